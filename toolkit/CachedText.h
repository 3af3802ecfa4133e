// A text formatted from a few values and kept with them: formatted again only when the format,
// the size or a value differs from the last call. Windows that draw the same numbers every
// frame keep one per place they draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "toolkit/FormatArg.h"

namespace tolvaren {

class CachedText {
public:
    static constexpr std::size_t kBytes = 64;      // the largest destination it stands for
    static constexpr std::size_t kMaxArgs = 4;
    static constexpr std::size_t kTextArgBytes = 32;  // longer text arguments are not kept

    // formatText(out, size, format, args) into the kept text; size is cut to kBytes. The format
    // is compared by address, so it must be a constant text.
    const char* text(std::size_t size, const char* format, std::initializer_list<FormatArg> args);

    // Forgets the kept text, so the next call formats.
    void clear() { count_ = kInvalid; }

private:
    static constexpr std::size_t kInvalid = kMaxArgs + 1;

    struct Kept {
        FormatArg::Kind kind = FormatArg::Kind::Signed;
        std::uint64_t bits = 0;
        bool nullText = false;
        char text[kTextArgBytes] = {};
    };

    bool same(std::size_t size, const char* format, const FormatArg* args, std::size_t n) const;
    bool keep(std::size_t size, const char* format, const FormatArg* args, std::size_t n);

    const char* format_ = nullptr;
    std::size_t size_ = 0;
    std::size_t count_ = kInvalid;
    Kept args_[kMaxArgs];
    char text_[kBytes] = {};
};

}  // namespace tolvaren
