// The string table (RT_STRING) of a PE resource library, read without loading it as code.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tolvaren::platform::soft {

class PeStringTable {
public:
    // Parses image bytes; false (and nothing kept) when the file is not a PE image with a
    // well-formed resource section. Every offset and size is checked against the image.
    bool parse(const std::uint8_t* data, std::size_t size);
    bool load(const std::string& path);
    // UTF-16 text of string id, null when absent (language: the first found for the block).
    const std::u16string* find(unsigned id) const;
    std::size_t size() const { return strings_.size(); }

private:
    std::map<unsigned, std::u16string> strings_;
};

}  // namespace tolvaren::platform::soft
