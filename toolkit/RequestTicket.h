// The opening of a window that a request to the host left from. The host's report on it
// answers that request only while the window is still open in that same opening: a report
// that comes after the window has closed, or after it has been opened again, is stale.
#pragma once

#include <cstdint>

namespace tolvaren {

class WindowBase;

class RequestTicket {
public:
    // The request leaves now, from the window's current opening.
    void issue(const WindowBase& window);
    // The window is open, not closing, in the opening the request left from.
    bool holds() const;
    // Some window's opening was taken.
    bool issued() const { return window_ != nullptr; }
    // Back to no window's.
    void clear() { window_ = nullptr; }

private:
    const WindowBase* window_ = nullptr;
    std::uint32_t opening_ = 0;
};

}  // namespace tolvaren
