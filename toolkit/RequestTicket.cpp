/*
 * Notes a window and its opening number, and holds only while that window is open, not sliding
 * shut and still on that number.
 */
#include "toolkit/RequestTicket.h"

#include "toolkit/WindowBase.h"

namespace tolvaren {

void RequestTicket::issue(const WindowBase& window) {
    window_ = &window;
    opening_ = window.openingNumber();
}

bool RequestTicket::holds() const {
    if (window_ == nullptr || window_->openState() != WindowBase::kOpen) return false;
    const bool closing = window_->sliding() != 0 && window_->opening() == 0;
    return !closing && window_->openingNumber() == opening_;
}

}  // namespace tolvaren
