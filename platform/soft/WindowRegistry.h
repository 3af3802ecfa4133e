// Every window alive, by handle. Handles are numbers that are never reused, so a stale handle
// finds nothing instead of another window.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/PlatformTypes.h"
#include "platform/soft/Window.h"

namespace tolvaren::platform::soft {

class WindowRegistry {
public:
    WindowHandle createTopLevel(const std::string& title);
    void destroy(WindowHandle handle);
    // Null for an unknown or destroyed handle.
    Window* find(WindowHandle handle) const;
    std::size_t count() const { return windows_.size(); }

private:
    std::uintptr_t next_ = 0x10;
    std::map<std::uintptr_t, std::unique_ptr<Window>> windows_;
};

}  // namespace tolvaren::platform::soft
