// A text the host passed to an operation, read once through one bound.
#pragma once

#include <cstddef>

#include "toolkit/MessageTexts.h"

namespace tolvaren {

// The host's texts are outside input: their terminator may be missing, or lie past memory the
// host owns. The text is copied here reading at most `bound` bytes (terminator included, at
// most one line); one without a terminator inside the bound is cut there on a character
// boundary. The operation then works on this copy only.
class HostText {
public:
    static constexpr std::size_t kLineBytes = kTextLineBytes;

    explicit HostText(const char* text, std::size_t bound = kLineBytes);
    HostText(const HostText&) = delete;
    HostText& operator=(const HostText&) = delete;

    // Null when the host passed null, which some operations tell apart from an empty text.
    const char* get() const { return null_ ? nullptr : text_; }
    // Never null.
    const char* text() const { return text_; }

private:
    char text_[kLineBytes];  // the copy terminates it: not cleared first, drawn texts come every frame
    bool null_;
};

}  // namespace tolvaren
