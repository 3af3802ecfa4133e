/*
 * Owns the windows in a map keyed by the number behind each handle. A pointer from find is valid
 * only until destroy is called for that handle.
 */
#include "platform/soft/WindowRegistry.h"

namespace tolvaren::platform::soft {

WindowHandle WindowRegistry::createTopLevel(const std::string& title) {
    const std::uintptr_t id = next_;
    // Handles run 0x10, 0x14, 0x18 and so on.
    next_ += 4;  // aligned like real handles, never zero
    auto* handle = reinterpret_cast<WindowHandle>(id);
    windows_.emplace(id, std::make_unique<Window>(handle, Window::Kind::TopLevel, title));
    return handle;
}

void WindowRegistry::destroy(WindowHandle handle) {
    // An unknown handle erases nothing.
    windows_.erase(reinterpret_cast<std::uintptr_t>(handle));
}

Window* WindowRegistry::find(WindowHandle handle) const {
    auto it = windows_.find(reinterpret_cast<std::uintptr_t>(handle));
    return it != windows_.end() ? it->second.get() : nullptr;
}

}  // namespace tolvaren::platform::soft
