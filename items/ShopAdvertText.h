// The stall's advert as the player types it into its multi-line field and as the host keeps
// it: the field's wrapped lines read one by one, joined with newlines for the host, and the
// host's stored text put back into the field as one run of text.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolvaren {

class HiddenTextField;

class ShopAdvertText {
public:
    static constexpr int kLines = 4;
    // One line read from the field: at most 255 bytes and a terminator.
    static constexpr int kLineBytes = 256;
    // The text sent to the host: at most 255 bytes and a terminator.
    static constexpr int kSendBytes = 256;

    // Line `line` of the field's wrapped text, cut on a character boundary to size - 1 bytes
    // and terminated; "" past the last line or while the field does not exist. Returns the
    // length.
    static int readLine(const HiddenTextField& field, int line, char* out, int size);
    // Byte position of the first character of `line` (-1: the caret's line); -1 past the last
    // line or without a field.
    static std::int32_t lineStart(const HiddenTextField& field, int line);
    // The non-empty ones of lines 0..3, each but line 0 after a newline. Returns the length.
    static int joinLines(const HiddenTextField& field, char* out, int size);
    // The stored text without its newlines, cut to size - 1 bytes on a character boundary.
    static int withoutNewlines(std::string_view stored, char* out, int size);
};

}  // namespace tolvaren
