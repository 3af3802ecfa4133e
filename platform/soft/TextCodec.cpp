/*
 * Converts text between GBK or other code pages and Unicode through iconv descriptors. The two GBK
 * descriptors are opened on construction, while those towards UTF-8 are opened on first use of a
 * code page and kept until destruction. A descriptor carries state between calls, so conversions
 * start by resetting it. In whole texts, a byte that does not convert becomes '?' and reading
 * resumes at the next byte.
 */
#include "platform/soft/TextCodec.h"

#include <cerrno>
#include <cstring>

namespace tolvaren::platform::soft {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

iconv_t openFirst(const char* to, const char* from, const char* fromAlt) {
    iconv_t cd = iconv_open(to, from);
    if (cd == kNoConverter && fromAlt != nullptr) cd = iconv_open(to, fromAlt);
    return cd;
}

// Converts one short run; true when all of it converted. out receives what was produced.
bool convertRun(iconv_t cd, const char* in, std::size_t inLen, char* out, std::size_t outCap,
                std::size_t* produced) {
    // Back to the initial state, so that nothing left by an earlier failed run affects this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in);
    char* dst = out;
    std::size_t left = inLen, room = outCap;
    const std::size_t r = iconv(cd, &src, &left, &dst, &room);
    *produced = outCap - room;
    // A positive r only counts inexact conversions, so those still pass as success.
    return r != static_cast<std::size_t>(-1) && left == 0;
}

}  // namespace

TextCodec::TextCodec()
    : fromGbk_(openFirst("UTF-32LE", "GBK", "CP936")),
      toGbk_(iconv_open("GBK", "UTF-32LE")) {
    if (toGbk_ == kNoConverter) toGbk_ = iconv_open("CP936", "UTF-32LE");
}

TextCodec::~TextCodec() {
    if (fromGbk_ != kNoConverter) iconv_close(fromGbk_);
    if (toGbk_ != kNoConverter) iconv_close(toGbk_);
    for (auto& [cp, cd] : toUtf8_)
        if (cd != kNoConverter) iconv_close(cd);
}

void TextCodec::gbkToUtf32(const char* text, std::size_t len, std::vector<char32_t>& out) {
    out.clear();
    const auto* b = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    // ASCII bytes skip iconv; the others are tried as two-byte characters, one pair at a time, so
    // a bad pair cannot spoil its neighbours.
    while (i < len) {
        if (b[i] < 0x80) {
            out.push_back(b[i]);
            ++i;
            continue;
        }
        bool done = false;
        if (fromGbk_ != kNoConverter && b[i] >= 0x81 && b[i] <= 0xFE && i + 1 < len) {
            char buf[8];
            std::size_t produced = 0;
            // Four bytes are exactly one UTF-32 unit; a pair giving more or less is refused.
            if (convertRun(fromGbk_, text + i, 2, buf, sizeof buf, &produced) && produced == 4) {
                char32_t cp = 0;
                // Joins the little-endian bytes from the top down: 2D 4E 00 00 gives 0x4E2D.
                for (int k = 3; k >= 0; --k) cp = (cp << 8) | static_cast<unsigned char>(buf[k]);
                out.push_back(cp);
                i += 2;
                done = true;
            }
        }
        if (!done) {
            out.push_back(U'?');
            // Only the first byte is given up. In 81 20 the 81 becomes '?' and the 20 is read
            // again as a space.
            ++i;
        }
    }
}

const char* TextCodec::charsetName(unsigned codePage, std::string& storage) {
    switch (codePage) {
        case 936: return "GBK";
        case 949: return "CP949";
        case 65001: return "UTF-8";
        default:
            // The caller's storage owns the built name, so the returned pointer outlives this
            // call.
            storage = "CP" + std::to_string(codePage);
            return storage.c_str();
    }
}

iconv_t TextCodec::converter(unsigned codePage) {
    auto it = toUtf8_.find(codePage);
    if (it != toUtf8_.end()) return it->second;
    std::string storage;
    const iconv_t cd = iconv_open("UTF-8", charsetName(codePage, storage));
    // A failed open is kept too, so an unsupported code page is not looked up in iconv again for
    // each text.
    toUtf8_.emplace(codePage, cd);
    return cd;
}

bool TextCodec::toUtf8(const char* text, std::size_t len, unsigned codePage, std::string& out) {
    out.clear();
    if (text == nullptr || len == 0) return true;
    const iconv_t cd = converter(codePage);
    if (cd == kNoConverter) {
        out.assign(text, len);
        return false;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(text);
    std::size_t left = len;
    char buf[256];
    while (left > 0) {
        char* dst = buf;
        std::size_t room = sizeof buf;
        const std::size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buf, sizeof buf - room);
        if (r == static_cast<std::size_t>(-1)) {
            // The buffer was full, not the input bad: src and left have already moved on, so the
            // next pass continues there with an empty buffer and the state untouched.
            if (errno == E2BIG) continue;
            // Invalid or cut-off sequence: one byte becomes '?'.
            out += '?';
            ++src;
            --left;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return true;
}

std::size_t TextCodec::codePointToGbk(char32_t cp, char out[4]) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (toGbk_ == kNoConverter) return 0;
    char in[4];
    // Lays the code point out as UTF-32LE whatever the machine's byte order: 0x4E2D becomes 2D 4E
    // 00 00.
    for (int k = 0; k < 4; ++k) in[k] = static_cast<char>((cp >> (8 * k)) & 0xFFu);
    std::size_t produced = 0;
    if (!convertRun(toGbk_, in, 4, out, 4, &produced)) return 0;
    return produced;
}

}  // namespace tolvaren::platform::soft
