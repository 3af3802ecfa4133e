// The server's broadcast notices: "number,field,field,field" filled into one of sixteen
// built-in templates.
#pragma once

#include <cstddef>

namespace tolvaren {

class ServerNotice {
public:
    static constexpr int kTemplateCount = 16;
    static constexpr std::size_t kFieldBytes = 32;  // 31 bytes and the terminator
    static constexpr int kFieldCount = 3;
    static constexpr std::size_t kTextBytes = 256;

    // The template of a number 1..16 (GBK); null for any other number.
    static const char* templateText(int number);

    // Reads the number and up to three fields from data. Each field runs to the next comma or
    // apostrophe and is cut to 31 bytes on a character boundary; reading stops at the first
    // field that is empty or not preceded by a comma, leaving it and the rest empty. Returns
    // false when data is null or does not begin with a number.
    bool parse(const char* data);

    // The notice text into out (size bytes, terminated); false, with out empty, when the
    // number has no template.
    bool format(char* out, std::size_t size) const;

    int number() const { return number_; }
    const char* field(int index) const;

private:
    int number_ = 0;
    char fields_[kFieldCount][kFieldBytes] = {};
};

}  // namespace tolvaren
