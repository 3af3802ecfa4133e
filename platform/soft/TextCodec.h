// Code-page conversions through iconv: the only place where GBK meets Unicode.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace tolvaren::platform::soft {

class TextCodec {
public:
    TextCodec();
    ~TextCodec();
    TextCodec(const TextCodec&) = delete;
    TextCodec& operator=(const TextCodec&) = delete;

    // GBK bytes to code points; a byte that starts no valid character becomes '?'.
    void gbkToUtf32(const char* text, std::size_t len, std::vector<char32_t>& out);
    // Bytes of a code page to UTF-8, '?' for what does not convert. False (and out the raw
    // bytes) when there is no converter for the code page.
    bool toUtf8(const char* text, std::size_t len, unsigned codePage, std::string& out);
    // One code point as GBK bytes; 0 when GBK has no form for it.
    std::size_t codePointToGbk(char32_t cp, char out[4]);

private:
    iconv_t converter(unsigned codePage);
    static const char* charsetName(unsigned codePage, std::string& storage);

    iconv_t fromGbk_;
    iconv_t toGbk_;
    std::map<unsigned, iconv_t> toUtf8_;
};

}  // namespace tolvaren::platform::soft
