#include "chat/ChatArea.h"

namespace tolvaren {

void ChatArea::push_front(const ChatLine& line) {
    if (size_ == kCapacity) --size_;
    head_ = (head_ + kCapacity - 1) % kCapacity;
    lines_[head_] = line;
    ++size_;
}

void ChatArea::push_back(const ChatLine& line) {
    if (size_ == kCapacity) return;  // the oldest line would be dropped at once
    lines_[(head_ + size_) % kCapacity] = line;
    ++size_;
}

void ChatArea::pop_back() {
    if (size_ > 0) --size_;
}

}  // namespace tolvaren
