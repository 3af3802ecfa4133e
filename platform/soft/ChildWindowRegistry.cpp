/*
 * Owns the edit controls and maps each window handle, which is just a number, to its control. One
 * registry is shared by all callers: it is made on first use and deleted with its controls on
 * release, after which the next use starts an empty one. Destroying a window takes its descendants
 * with it and clears the focus if one of them held it.
 */
#include "platform/soft/ChildWindowRegistry.h"

#include <vector>

#include "platform/soft/LibraryRelease.h"
#include "platform/soft/SoftEditControl.h"

namespace tolvaren::platform::soft {

namespace {
ChildWindowRegistry* registry = nullptr;
}  // namespace

ChildWindowRegistry& ChildWindowRegistry::instance() {
    if (registry == nullptr) registry = new ChildWindowRegistry();
    return *registry;
}

void ChildWindowRegistry::release() {
    delete registry;
    registry = nullptr;
}

void releaseChildWindows() { ChildWindowRegistry::release(); }

SoftEditControl* ChildWindowRegistry::createEdit(WindowHandle parent, std::uint32_t style, int x,
                                                 int y, int width, int height,
                                                 ModuleHandle instance) {
    // The handle is a counter value, not an address, so looking up a stale one finds nothing
    // instead of touching freed memory.
    const std::uintptr_t id = next_;
    next_ += 4;
    auto* handle = reinterpret_cast<WindowHandle>(id);
    auto control =
        std::make_unique<SoftEditControl>(handle, parent, style, x, y, width, height, instance);
    SoftEditControl* raw = control.get();
    controls_.emplace(id, std::move(control));
    // The map keeps ownership; the pointer is good until the control is destroyed or the registry
    // released.
    return raw;
}

bool ChildWindowRegistry::destroy(WindowHandle window) {
    auto it = controls_.find(reinterpret_cast<std::uintptr_t>(window));
    if (it == controls_.end()) return false;
    // Children go first, each through destroy, so grandchildren and a focus held further down are
    // dealt with too.
    destroyChildrenOf(window);
    if (focus_ == window) focus_ = nullptr;
    controls_.erase(reinterpret_cast<std::uintptr_t>(window));
    return true;
}

void ChildWindowRegistry::destroyChildrenOf(WindowHandle parent) {
    // childrenOf returns a separate list, so destroy can erase from controls_ while this loop
    // runs.
    for (WindowHandle child : childrenOf(parent)) destroy(child);
}

SoftEditControl* ChildWindowRegistry::find(WindowHandle window) const {
    auto it = controls_.find(reinterpret_cast<std::uintptr_t>(window));
    return it != controls_.end() ? it->second.get() : nullptr;
}

SoftEditControl* ChildWindowRegistry::firstChildOf(WindowHandle parent) const {
    for (const auto& [id, control] : controls_)
        if (control->parent() == parent) return control.get();
    return nullptr;
}

std::vector<WindowHandle> ChildWindowRegistry::childrenOf(WindowHandle parent) const {
    std::vector<WindowHandle> out;
    for (const auto& [id, control] : controls_)
        if (control->parent() == parent) out.push_back(control->handle());
    return out;
}

}  // namespace tolvaren::platform::soft
