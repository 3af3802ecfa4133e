// The lines of one chat or notice area, newest first, in a fixed ring: adding and dropping a
// line in steady play allocates nothing. Holds at most kCapacity lines; a line added at the
// front of a full area drops the oldest.
#pragma once

#include <array>
#include <cstddef>

#include "chat/ChatLine.h"

namespace tolvaren {

class ChatArea {
public:
    // The longest area: the line limit, the line over it and the trimmed-line notice.
    static constexpr std::size_t kCapacity = 64;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // i from 0 (newest) to size() - 1; callers check the index.
    const ChatLine& operator[](std::size_t i) const { return lines_[(head_ + i) % kCapacity]; }
    ChatLine& operator[](std::size_t i) { return lines_[(head_ + i) % kCapacity]; }
    const ChatLine& front() const { return (*this)[0]; }
    ChatLine& front() { return (*this)[0]; }
    const ChatLine& back() const { return (*this)[size_ - 1]; }
    ChatLine& back() { return (*this)[size_ - 1]; }

    void push_front(const ChatLine& line);
    void push_back(const ChatLine& line);
    void pop_back();
    void clear() { head_ = size_ = 0; }

    class Iterator {
    public:
        Iterator(const ChatArea* area, std::size_t i) : area_(area), i_(i) {}
        const ChatLine& operator*() const { return (*area_)[i_]; }
        const ChatLine* operator->() const { return &(*area_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return i_ == other.i_; }

    private:
        const ChatArea* area_;
        std::size_t i_;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size_}; }

private:
    std::array<ChatLine, kCapacity> lines_{};
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace tolvaren
