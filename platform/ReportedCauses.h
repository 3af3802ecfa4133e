// The causes said so far by reportOnce, for both back ends: each is taken once, and the set
// is bounded, so that outside text can neither flood the output nor grow the set for ever.
#pragma once

#include <cstddef>
#include <set>
#include <string>

namespace tolvaren::platform {

class ReportedCauses {
public:
    static constexpr std::size_t kMaxCauses = 1024;
    static constexpr std::size_t kMaxCauseBytes = 160;
    static constexpr std::size_t kMaxLineBytes = 400;

    // Whether cause is new (and now taken); false for a repeat, and for every cause once the
    // set is full.
    bool take(const char* cause) {
        if (cause == nullptr || causes_.size() >= kMaxCauses) return false;
        return causes_.insert(bounded(cause, kMaxCauseBytes)).second;
    }
    void clear() { causes_.clear(); }

    // The line as it is written: prefixed, bounded, control characters as spaces (a text
    // from outside must not rewrite a terminal).
    static std::string format(const char* line) {
        std::string out = "tolvaren: " + bounded(line != nullptr ? line : "", kMaxLineBytes);
        for (char& c : out)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
        return out;
    }

private:
    static std::string bounded(const char* text, std::size_t limit) {
        std::size_t n = 0;
        while (n < limit && text[n] != '\0') ++n;
        return std::string(text, n);
    }

    std::set<std::string> causes_;
};

}  // namespace tolvaren::platform
