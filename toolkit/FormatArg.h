// One argument of formatText, carrying its real kind.
#pragma once

#include <cstdint>

namespace tolvaren {

// Wraps one value together with a tag saying which union member was stored, so a formatter can go
// by the real type instead of trusting the format text. The implicit constructors let plain values
// stand in an argument list. Check kind() or isInteger() before reading a value, since the getters
// do not. A text is held as a pointer only, so its characters must outlive the argument.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Real, Text };

    FormatArg(int v) : kind_(Kind::Signed), signed_(v) {}
    FormatArg(long v) : kind_(Kind::Signed), signed_(v) {}
    FormatArg(long long v) : kind_(Kind::Signed), signed_(v) {}
    FormatArg(unsigned v) : kind_(Kind::Unsigned), unsigned_(v) {}
    FormatArg(unsigned long v) : kind_(Kind::Unsigned), unsigned_(v) {}
    FormatArg(unsigned long long v) : kind_(Kind::Unsigned), unsigned_(v) {}
    FormatArg(double v) : kind_(Kind::Real), real_(v) {}
    FormatArg(const char* v) : kind_(Kind::Text), text_(v) {}

    Kind kind() const { return kind_; }
    bool isInteger() const { return kind_ == Kind::Signed || kind_ == Kind::Unsigned; }
    // The integer's bits, as a printf conversion of 64 bits would read them.
    std::uint64_t bits() const {
        // A negative value keeps its two's complement pattern: -1 becomes 0xFFFFFFFFFFFFFFFF.
        return kind_ == Kind::Signed ? static_cast<std::uint64_t>(signed_) : unsigned_;
    }
    std::int64_t signedValue() const { return signed_; }
    std::uint64_t unsignedValue() const { return unsigned_; }
    double realValue() const { return real_; }
    const char* text() const { return text_; }  // may be null

private:
    Kind kind_;
    union {
        std::int64_t signed_;
        std::uint64_t unsigned_;
        double real_;
        const char* text_;
    };
};

}  // namespace tolvaren
