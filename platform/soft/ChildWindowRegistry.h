// The child windows of the soft back end (EDIT controls), the keyboard focus and the
// clipboard's text. Handles are never reused and never collide with top-level handles (those
// are multiples of four; these are two more than one).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformTypes.h"

namespace tolvaren::platform::soft {

class SoftEditControl;

class ChildWindowRegistry {
public:
    // Freed only at the library's unload: a module's static destructors may still destroy
    // their controls.
    static ChildWindowRegistry& instance();
    [[gnu::visibility("hidden")]] static void release();

    SoftEditControl* createEdit(WindowHandle parent, std::uint32_t style, int x, int y, int width,
                                int height, ModuleHandle instance);
    // Destroys the control and every child window of it; the focus is dropped when one of
    // them had it.
    bool destroy(WindowHandle window);
    // Destroys the children of a top-level window that goes.
    void destroyChildrenOf(WindowHandle parent);
    // Null for an unknown or destroyed handle.
    SoftEditControl* find(WindowHandle window) const;
    std::size_t count() const { return controls_.size(); }
    // The first control, in creation order, whose parent is parent; null when none.
    SoftEditControl* firstChildOf(WindowHandle parent) const;
    // Every control whose parent is parent, in creation order.
    std::vector<WindowHandle> childrenOf(WindowHandle parent) const;

    WindowHandle focus() const { return focus_; }
    void setFocusValue(WindowHandle window) { focus_ = window; }

    std::string& clipboard() { return clipboard_; }

private:
    ChildWindowRegistry() = default;
    ~ChildWindowRegistry() = default;

    std::uintptr_t next_ = 0x40000002u;
    std::map<std::uintptr_t, std::unique_ptr<SoftEditControl>> controls_;
    WindowHandle focus_ = nullptr;
    std::string clipboard_;
};

}  // namespace tolvaren::platform::soft
