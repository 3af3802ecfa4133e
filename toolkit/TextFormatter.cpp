/*
 * Formats printf-style text into a fixed buffer from a list of typed arguments, so a placeholder
 * that does not match its argument cannot make the code read the wrong type. The main loop copies
 * plain bytes, parses a placeholder into a spec, takes the next argument and picks a writer by
 * conversion and argument kind. The writers append to one bounded output, which notes when
 * something was cut and ends the loop. Whole numbers are converted here, while real numbers and
 * those with the '#' flag go through snprintf with a rebuilt description. Bytes from 0x80 up are
 * treated as the first half of a two-byte character, so cuts do not split one.
 */
#include "toolkit/TextFormatter.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace tolvaren {

namespace {

// Upper limit for widths and precisions; the fixed buffers below are sized on it.
constexpr int kMaxWidth = 512;

// Bounded writer over the caller's buffer. One byte is held back for the terminator, so size must
// be at least 1, and length_ stays at or below cap_.
class Output {
public:
    Output(char* out, std::size_t size) : out_(out), cap_(size - 1) {}

    void put(char c) {
        if (length_ < cap_) {
            out_[length_++] = c;
        } else {
            truncated_ = true;
        }
    }
    void put(const char* text, std::size_t n) {
        const std::size_t room = cap_ - length_;
        const std::size_t taken = n < room ? n : room;
        if (taken > 0) std::memmove(out_ + length_, text, taken);
        length_ += taken;
        if (taken < n) truncated_ = true;
    }
    void pad(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) put(' ');
    }
    // True once something was dropped, not when the buffer is exactly full; text that just fits is
    // not treated as cut.
    bool full() const { return truncated_; }

    // Terminates; a cut result loses a first half whose second half did not fit.
    std::size_t finish() {
        if (truncated_) {
            // The walk starts at the front because a second half may also be 0x80 or above, so the
            // last byte alone does not tell which half it is. With the bytes 41 B0 A1 B0 kept, i
            // goes 0, 1, 3 and stops there, leaving three bytes.
            std::size_t i = 0;
            while (i < length_) {
                const bool lead = static_cast<unsigned char>(out_[i]) >= 0x80;
                if (lead && i + 1 >= length_) break;
                i += lead ? 2 : 1;
            }
            length_ = i;
        }
        out_[length_] = '\0';
        return length_;
    }

private:
    char* out_;
    std::size_t cap_;
    std::size_t length_ = 0;
    bool truncated_ = false;
};

// One parsed placeholder. A width or precision of -1 means none was given, which for precision
// differs from 0.
struct Spec {
    char flags[8] = {};
    int flagCount = 0;
    int width = -1;
    int precision = -1;
    int bits = 32;  // integer width the conversion reads: 8, 16, 32 or 64
    char conversion = 0;

    unsigned flagBits = 0;  // one bit per flag character seen, for quick tests

    static unsigned bitOf(char f) {
        switch (f) {
            case '-': return 1u;
            case '+': return 2u;
            case ' ': return 4u;
            case '#': return 8u;
            case '0': return 16u;
            default: return 0u;
        }
    }
    bool hasFlag(char f) const { return (flagBits & bitOf(f)) != 0; }
    void addFlag(char f) {
        // Repeated flags are stored once. With five distinct flags the array and the description
        // built from it stay small however long the run of flags in the text.
        if (!hasFlag(f) && flagCount < 7) {
            flags[flagCount++] = f;
            flagBits |= bitOf(f);
        }
    }
};

int clampWidth(std::int64_t v) { return v > kMaxWidth ? kMaxWidth : static_cast<int>(v); }

// Hands out the arguments in order. peek and take do not check the range, so empty() has to be
// tested first.
class ArgCursor {
public:
    ArgCursor(const FormatArg* args, std::size_t count) : args_(args), count_(count) {}
    bool empty() const { return next_ >= count_; }
    const FormatArg& peek() const { return args_[next_]; }
    const FormatArg& take() { return args_[next_++]; }

private:
    const FormatArg* args_;
    std::size_t count_;
    std::size_t next_ = 0;
};

bool isIntegerConversion(char c) {
    return c == 'd' || c == 'i' || c == 'u' || c == 'o' || c == 'x' || c == 'X' || c == 'c';
}
bool isRealConversion(char c) {
    return c == 'f' || c == 'F' || c == 'e' || c == 'E' || c == 'g' || c == 'G' || c == 'a' ||
           c == 'A';
}

// Writes 0..kMaxWidth in decimal at buffer + n; returns the new end.
std::size_t putDecimal(char* buffer, std::size_t n, int value) {
    char digits[8];
    int count = 0;
    // The loop body runs at least once so that 0 gives a digit, as a precision of 0 needs.
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 8);
    while (count > 0) buffer[n++] = digits[--count];
    return n;
}

// Builds "%<flags><width>.<precision><length><conversion>" for snprintf from checked parts.
void buildSpec(char* buffer, const Spec& s, const char* length, char conversion,
               bool withPrecision) {
    // The parts are bounded: five flags, three digits each for width and precision, and a short
    // length, so the result stays well under the callers' 40 bytes.
    std::size_t n = 0;
    buffer[n++] = '%';
    for (int i = 0; i < s.flagCount; ++i) buffer[n++] = s.flags[i];
    if (s.width > 0) n = putDecimal(buffer, n, s.width);
    if (withPrecision && s.precision >= 0) {
        buffer[n++] = '.';
        n = putDecimal(buffer, n, s.precision);
    }
    for (const char* l = length; *l != '\0'; ++l) buffer[n++] = *l;
    buffer[n++] = conversion;
    buffer[n] = '\0';
}

// Room for the longest real: the largest double in f form has 309 digits before the point, and
// with a sign, the point and 512 decimals comes to 823 bytes.
constexpr std::size_t kPieceBytes = 2 * kMaxWidth + 400;

// One number through snprintf; the length kept, cut to the piece, 0 when nothing was written.
template <typename T>
std::size_t printPiece(char (&piece)[kPieceBytes], const char* description, T value) {
    // snprintf returns the length it wanted to write, which can exceed the buffer, hence the clamp
    // below.
    const int n = std::snprintf(piece, sizeof piece, description, value);
    if (n <= 0) return 0;
    return static_cast<std::size_t>(n) < sizeof piece ? static_cast<std::size_t>(n) : sizeof piece - 1;
}

// Formats one number through snprintf into the output.
template <typename T>
void putNumber(Output& out, const Spec& s, const char* length, char conversion, bool withPrecision,
               T value) {
    char description[40];
    buildSpec(description, s, length, conversion, withPrecision);
    char piece[kPieceBytes];
    const std::size_t len = printPiece(piece, description, value);
    if (len == 0) return;
    out.put(piece, len);
}

// An integer as printf's d, i, u, x, X or o conversion writes it (the '#' flag aside), without
// going through snprintf: windows format their numbers every frame.
void putWholeNumber(Output& out, const Spec& s, char conversion, bool negative,
                    std::uint64_t magnitude, bool withPrecision) {
    const unsigned base = conversion == 'o' ? 8u : (conversion == 'x' || conversion == 'X') ? 16u : 10u;
    const char* digitsOf = conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    // 64 bits take at most 22 digits, in octal. The digits are collected lowest first and written
    // out backwards at the end; the value 0 collects none and gets its digit from the minimum
    // below.
    char digits[24];
    int count = 0;
    if (base == 10) {
        // A constant divisor: most numbers are decimal, and a division by a variable is slow.
        for (std::uint64_t v = magnitude; v != 0; v /= 10) digits[count++] = static_cast<char>('0' + v % 10);
    } else {
        for (std::uint64_t v = magnitude; v != 0; v /= base) digits[count++] = digitsOf[v % base];
    }
    const int precision = withPrecision ? s.precision : -1;
    // At least one digit, unless a precision of 0 meets the value 0.
    const int minimum = precision >= 0 ? precision : 1;
    const int zeros = minimum > count ? minimum - count : 0;
    const bool isSigned = conversion == 'd' || conversion == 'i';
    const char sign = !isSigned ? '\0' : negative ? '-' : s.hasFlag('+') ? '+' : s.hasFlag(' ') ? ' ' : '\0';
    // For -5 with width 8 and precision 3: one digit, two zeros and the sign make a body of 4, so
    // 4 spaces come first and the result ends in -005.
    const int body = (sign != '\0' ? 1 : 0) + zeros + count;
    const int width = s.width > 0 ? s.width : 0;
    const int padding = width > body ? width - body : 0;
    const bool left = s.hasFlag('-');
    // The 0 flag pads with zeros after the sign, unless the text is left-aligned or has a precision.
    const bool zeroPad = !left && precision < 0 && s.hasFlag('0');
    if (!left && !zeroPad) out.pad(static_cast<std::size_t>(padding));
    if (sign != '\0') out.put(sign);
    // Zero padding joins the precision zeros after the sign: 42 with flags + and 0 and width 6
    // gives +00042.
    const int leading = zeros + (zeroPad ? padding : 0);
    for (int i = 0; i < leading; ++i) out.put('0');
    while (count > 0) out.put(digits[--count]);
    if (left) out.pad(static_cast<std::size_t>(padding));
}

// Real numbers go through snprintf; a frame formats the same few values again and again, so the
// last results are kept by their description and value.
void putRealNumber(Output& out, const Spec& s, char conversion, bool withPrecision, double value) {
    struct Kept {
        char description[40];
        std::uint64_t bits;
        char piece[48];
        std::size_t length;
        bool used;
    };
    // Sixteen slots shared by all calls. Two keys that fall on the same slot replace each other,
    // which costs a new snprintf but not a wrong result.
    static Kept kept[16];
    char description[40];
    buildSpec(description, s, "", conversion, withPrecision);
    std::uint64_t bits = 0;
    // The key is the bit pattern, not the numeric value: 0.0 and -0.0 compare equal but print
    // differently, and a NaN would not equal itself.
    std::memcpy(&bits, &value, sizeof bits);
    std::uint64_t hash = bits ^ (bits >> 29) ^ static_cast<unsigned char>(conversion);
    for (const char* d = description; *d != '\0'; ++d) hash = hash * 31 + static_cast<unsigned char>(*d);
    Kept& k = kept[(hash ^ (hash >> 17)) % (sizeof kept / sizeof kept[0])];
    // The hash just picks the slot; the full bits and description must match before the kept text
    // is used.
    if (k.used && k.bits == bits && std::strcmp(k.description, description) == 0) {
        out.put(k.piece, k.length);
        return;
    }
    char piece[kPieceBytes];
    const std::size_t len = printPiece(piece, description, value);
    if (len == 0) return;
    out.put(piece, len);
    // Longer results are printed but not kept. The copy has no terminator, so length is what
    // delimits it.
    if (len < sizeof k.piece) {
        std::memcpy(k.description, description, sizeof k.description);
        k.bits = bits;
        std::memcpy(k.piece, piece, len);
        k.length = len;
        k.used = true;
    }
}

void putText(Output& out, const Spec& s, const char* text, bool usePrecision) {
    // A null text prints as an empty one, still padded to the width.
    if (text == nullptr) text = "";
    std::size_t len = 0;
    const std::size_t max =
        usePrecision && s.precision >= 0 ? static_cast<std::size_t>(s.precision) : SIZE_MAX;
    // A precision cut keeps whole characters.
    while (len < max && text[len] != '\0') {
        // A high byte right before the terminator counts as one byte, so the scan does not step
        // over the end of the text.
        const bool lead = static_cast<unsigned char>(text[len]) >= 0x80 && text[len + 1] != '\0';
        const std::size_t step = lead ? 2 : 1;
        // With precision 3 and two two-byte characters, len reaches 2 and the next step would make
        // 4, so two bytes are written.
        if (len + step > max) break;
        len += step;
    }
    // Width counts bytes. Padding is made of spaces here even with the 0 flag.
    const std::size_t width = s.width > 0 ? static_cast<std::size_t>(s.width) : 0;
    const std::size_t padding = width > len ? width - len : 0;
    if (!s.hasFlag('-')) out.pad(padding);
    out.put(text, len);
    if (s.hasFlag('-')) out.pad(padding);
}

// Cuts the value to the placeholder's width, then extends its sign: 70000 read as 16 bits gives
// 4464, and 0xFFFF gives -1.
std::int64_t signedOfWidth(std::uint64_t bits, int width) {
    switch (width) {
        case 8: return static_cast<std::int8_t>(bits);
        case 16: return static_cast<std::int16_t>(bits);
        case 32: return static_cast<std::int32_t>(bits);
        default: return static_cast<std::int64_t>(bits);
    }
}

// As above without a sign: the bits of -1 read as 32 bits give 4294967295.
std::uint64_t unsignedOfWidth(std::uint64_t bits, int width) {
    switch (width) {
        case 8: return static_cast<std::uint8_t>(bits);
        case 16: return static_cast<std::uint16_t>(bits);
        case 32: return static_cast<std::uint32_t>(bits);
        default: return bits;
    }
}

void putSigned(Output& out, const Spec& s, char conversion, std::int64_t value, bool withPrecision) {
    // The whole-number writer does not handle '#', so snprintf does. The value is already
    // narrowed, which is why the 64-bit length fits whatever modifier the text had.
    if (s.hasFlag('#')) {
        putNumber(out, s, "ll", conversion, withPrecision, static_cast<long long>(value));
        return;
    }
    const std::uint64_t magnitude =
        value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    putWholeNumber(out, s, conversion, value < 0, magnitude, withPrecision);
}

void putUnsigned(Output& out, const Spec& s, char conversion, std::uint64_t value,
                 bool withPrecision) {
    if (s.hasFlag('#')) {
        putNumber(out, s, "ll", conversion, withPrecision, static_cast<unsigned long long>(value));
        return;
    }
    putWholeNumber(out, s, conversion, false, value, withPrecision);
}

// An argument that does not suit its placeholder: printed by what it is.
void putByKind(Output& out, const Spec& s, const FormatArg& arg) {
    // Flags and width are kept, so columns still line up, but the precision is dropped because it
    // was meant for another kind of value. The length modifier is not applied either: the argument
    // prints at its full size.
    Spec plain = s;
    plain.precision = -1;
    switch (arg.kind()) {
        case FormatArg::Kind::Signed: putSigned(out, plain, 'd', arg.signedValue(), false); break;
        case FormatArg::Kind::Unsigned: putUnsigned(out, plain, 'u', arg.unsignedValue(), false); break;
        case FormatArg::Kind::Real: putRealNumber(out, plain, 'g', false, arg.realValue()); break;
        case FormatArg::Kind::Text: putText(out, plain, arg.text(), false); break;
    }
}

void putInteger(Output& out, const Spec& s, const FormatArg& arg) {
    const char c = s.conversion;
    if (c == 'c') {
        // The byte goes out as a one-character text so that width and alignment apply. A NUL gives
        // an empty text, leaving just the padding.
        const char byte = static_cast<char>(arg.bits() & 0xFF);
        Spec padded = s;
        padded.precision = -1;
        const char text[2] = {byte, '\0'};
        putText(out, padded, text, false);
        return;
    }
    if (c == 'd' || c == 'i') {
        putSigned(out, s, c, signedOfWidth(arg.bits(), s.bits), true);
    } else {
        putUnsigned(out, s, c, unsignedOfWidth(arg.bits(), s.bits), true);
    }
}

// Reads a width or precision: digits, or '*' taking an integer argument. False when the '*'
// has no argument left.
bool readNumber(const char*& p, ArgCursor& args, int& value, bool& fromArgument,
                std::int64_t& argumentValue) {
    // Without digits value becomes -1. After a '*' value is merely a placeholder 0, and the caller
    // must work out the real one from argumentValue, because a negative number means different
    // things for width and precision.
    fromArgument = false;
    if (*p == '*') {
        ++p;
        if (args.empty()) return false;
        const FormatArg& a = args.take();
        fromArgument = true;
        // An argument that is not an integer is still used up and counts as 0.
        argumentValue = a.isInteger() ? signedOfWidth(a.bits(), 32) : 0;
        value = 0;
        return true;
    }
    std::int64_t v = -1;
    while (*p >= '0' && *p <= '9') {
        v = (v < 0 ? 0 : v) * 10 + (*p - '0');
        // Clamping inside the loop keeps v from overflowing on a long run of digits: 99999 stays
        // at 512 from the fourth digit on.
        if (v > kMaxWidth) v = kMaxWidth;
        ++p;
    }
    value = static_cast<int>(v);
    return true;
}

// Parses the length modifier; returns the integer width it implies.
int readLength(const char*& p) {
    // Moves p past the modifier, or leaves it in place and returns 32 when there is none.
    // Two-letter forms are tested first, since their first letter is also valid alone.
    switch (*p) {
        case 'h':
            if (p[1] == 'h') {
                p += 2;
                return 8;
            }
            ++p;
            return 16;
        case 'l':
            if (p[1] == 'l') {
                p += 2;
                return 64;
            }
            ++p;
            return 32;  // long is 32 bits where the texts were written
        case 'L':
        case 'j': ++p; return 64;
        case 'z':
        case 't': ++p; return 32;
        case 'I':
            if (p[1] == '6' && p[2] == '4') {
                p += 3;
                return 64;
            }
            if (p[1] == '3' && p[2] == '2') {
                p += 3;
                return 32;
            }
            ++p;
            return 32;
        default: return 32;
    }
}

}  // namespace

// Returns the number of bytes written without the terminator. Unlike snprintf, a cut result gives
// the shortened length, not the length that was wanted.
int formatText(char* out, std::size_t size, const char* format, const FormatArg* args,
               std::size_t argCount) {
    if (out == nullptr || size == 0) return 0;
    Output o(out, size);
    if (format == nullptr) format = "";
    // With no arguments, placeholders that need one are printed as written.
    if (args == nullptr) argCount = 0;
    ArgCursor cursor(args, argCount);

    const char* p = format;
    while (*p != '\0' && !o.full()) {
        if (*p != '%') {
            o.put(*p++);
            continue;
        }
        // The bare %d, %c and %s with an argument of their kind, as most texts use them: what
        // the full path below would write for them, without parsing a placeholder.
        if ((p[1] == 'd' || p[1] == 's' || p[1] == 'c') && !cursor.empty()) {
            const FormatArg& next = cursor.peek();
            if (p[1] == 'd' && next.isInteger()) {
                cursor.take();
                p += 2;
                const std::int64_t v = signedOfWidth(next.bits(), 32);
                const std::uint64_t magnitude =
                    v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
                putWholeNumber(o, Spec{}, 'd', v < 0, magnitude, true);
                continue;
            }
            if (p[1] == 'c' && next.isInteger()) {
                // One byte; a NUL ends its one-byte text, so nothing is written for it.
                cursor.take();
                p += 2;
                const char byte = static_cast<char>(next.bits() & 0xFF);
                if (byte != '\0') o.put(byte);
                continue;
            }
            if (p[1] == 's' && next.kind() == FormatArg::Kind::Text) {
                cursor.take();
                p += 2;
                putText(o, Spec{}, next.text(), true);
                continue;
            }
        }
        // start keeps the position of the percent sign so that a placeholder that cannot be filled
        // can be copied whole.
        const char* start = p++;
        Spec s;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') s.addFlag(*p++);

        bool fromArg = false;
        std::int64_t argValue = 0;
        // Leading zeros were taken as flags above, so 05 arrives here as the 0 flag and width 5.
        bool ok = readNumber(p, cursor, s.width, fromArg, argValue);
        if (ok && fromArg) {
            if (argValue < 0) {
                // A negative '*' width means left-aligned: -8 becomes the '-' flag and width 8.
                // The argument was read as 32 bits, so negating it in 64 cannot overflow.
                s.addFlag('-');
                argValue = -argValue;
            }
            s.width = clampWidth(argValue);
        }
        if (ok && *p == '.') {
            ++p;
            ok = readNumber(p, cursor, s.precision, fromArg, argValue);
            // A negative '*' precision counts as none given, where missing digits after the point
            // count as 0.
            if (ok && fromArg) s.precision = argValue < 0 ? -1 : clampWidth(argValue);
            if (ok && s.precision < 0 && !fromArg) s.precision = 0;  // "%.d" means precision 0
        }
        if (ok) s.bits = readLength(p);
        s.conversion = *p;

        const bool known = isIntegerConversion(s.conversion) || isRealConversion(s.conversion) ||
                           s.conversion == 's' || s.conversion == '%';
        // Arguments already taken by a '*' are not given back: %*d with a single argument uses it
        // for the width, finds none for the value and prints as %*d.
        if (!ok || !known || (s.conversion != '%' && cursor.empty())) {
            // Printed as written (without the terminator when the text ends inside it).
            if (*p != '\0') ++p;
            o.put(start, static_cast<std::size_t>(p - start));
            continue;
        }
        ++p;
        // A percent sign takes no argument, and a width or flags given with it have no effect.
        if (s.conversion == '%') {
            o.put('%');
            continue;
        }
        const FormatArg& arg = cursor.take();
        if (isIntegerConversion(s.conversion) && arg.isInteger()) {
            putInteger(o, s, arg);
        } else if (isRealConversion(s.conversion) && arg.kind() == FormatArg::Kind::Real) {
            putRealNumber(o, s, s.conversion, true, arg.realValue());
        } else if (s.conversion == 's' && arg.kind() == FormatArg::Kind::Text) {
            putText(o, s, arg.text(), true);
        } else {
            // Any other pairing prints by the argument's own kind, so %s with the integer 7 writes
            // 7.
            putByKind(o, s, arg);
        }
    }
    return static_cast<int>(o.finish());
}

}  // namespace tolvaren
