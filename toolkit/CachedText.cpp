/*
 * Formats a text again only when its inputs differ from those kept. text compares size, format and
 * arguments through same, formats on a difference, and has keep store the new inputs for the next
 * comparison. The returned pointer is the object's own buffer, which a later call with other
 * inputs overwrites.
 */
#include "toolkit/CachedText.h"

#include <cstring>

#include "toolkit/TextFormatter.h"

namespace tolvaren {

namespace {

// Reals are compared by bit pattern, so a NaN with the same bits matches and 0.0 differs from
// -0.0.
std::uint64_t valueBits(const FormatArg& a) {
    if (a.kind() == FormatArg::Kind::Real) {
        const double v = a.realValue();
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    }
    return a.bits();
}

}  // namespace

bool CachedText::same(std::size_t size, const char* format, const FormatArg* args,
                      std::size_t n) const {
    // The format is compared by address, so its characters must not change in place between calls.
    if (count_ != n || format_ != format || size_ != size) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const Kept& k = args_[i];
        const FormatArg& a = args[i];
        if (k.kind != a.kind()) return false;
        if (a.kind() != FormatArg::Kind::Text) {
            if (k.bits != valueBits(a)) return false;
            continue;
        }
        const char* t = a.text();
        if (t == nullptr || k.nullText) {
            // Null matches only a kept null, not an empty text.
            if ((t == nullptr) != k.nullText) return false;
            continue;
        }
        // The kept copy is terminated within its bytes, so the compare stops there.
        if (std::strncmp(k.text, t, kTextArgBytes) != 0) return false;
    }
    return true;
}

bool CachedText::keep(std::size_t size, const char* format, const FormatArg* args,
                      std::size_t n) {
    if (n > kMaxArgs) return false;
    for (std::size_t i = 0; i < n; ++i) {
        Kept& k = args_[i];
        const FormatArg& a = args[i];
        k.kind = a.kind();
        k.bits = 0;
        k.nullText = false;
        if (a.kind() != FormatArg::Kind::Text) {
            k.bits = valueBits(a);
            continue;
        }
        const char* t = a.text();
        if (t == nullptr) {
            k.nullText = true;
            continue;
        }
        const void* end = std::memchr(t, '\0', kTextArgBytes);
        if (end == nullptr) return false;  // too long to keep: formatted every time
        const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(end) - t);
        std::memcpy(k.text, t, length + 1);
    }
    format_ = format;
    size_ = size;
    count_ = n;
    return true;
}

const char* CachedText::text(std::size_t size, const char* format,
                             std::initializer_list<FormatArg> args) {
    // Clamped before the comparison, so same, formatText and keep see one size.
    if (size > kBytes) size = kBytes;
    if (same(size, format, args.begin(), args.size())) return text_;
    formatText(text_, size, format, args.begin(), args.size());
    // keep may have overwritten part of args_ before giving up, so the count is marked invalid to
    // keep those leftovers from being taken for a match.
    if (!keep(size, format, args.begin(), args.size())) count_ = kInvalid;
    return text_;
}

}  // namespace tolvaren
