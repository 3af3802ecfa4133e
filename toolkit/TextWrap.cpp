/*
 * Copies a text byte by byte, adding up its pixel width and inserting a newline once a line
 * exceeds the width its id selects. The copy loop carries the state that decides where a break may
 * go: whether a character is half written and whether continuation lines are indented. Ids without
 * a rule bypass all this and get their own pointer back.
 */
#include "toolkit/TextWrap.h"

#include <cstring>

namespace tolvaren {

namespace {

char gWrapBuffer[kWrapBufferBytes];

constexpr int kPixelsPerByte = 7;
constexpr int kIndentPixels = 14;

struct WrapRule {
    bool wrapped;
    int width;
    bool listMode;
};

WrapRule ruleFor(int id, int width) {
    switch (id) {
        case 740:
        case 955: return {true, 180, false};
        case 746:
        case 747:
        case 748:
        case 899: return {true, 170, true};
        case 880: return {true, 340, false};
        case 881: return {true, 170, false};
        default: return {id < 0, width, false};
    }
}

bool isHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// A single '!', '.' or '?' must not begin a line; "..." may.
bool keepsLineGoing(const char* next) {
    if (next[0] == '!') return true;
    if (next[0] == '.' || next[0] == '?') return next[1] != '.';
    return false;
}

}  // namespace

const char* wrapText(const char* text, int id, int width, int* lineCount) {
    return wrapTextInto(gWrapBuffer, text, id, width, lineCount);
}

const char* wrapTextInto(char* out, const char* text, int id, int width, int* lineCount) {
    const WrapRule rule = ruleFor(id, width);
    // Tested before the null check, so with an unwrapped id a null text comes back as null and out
    // stays untouched.
    if (!rule.wrapped) return text;
    if (text == nullptr) text = "";

    // A caller may pass an earlier result back in.
    char source[kWrapBufferBytes];
    if (text >= out && text < out + kWrapBufferBytes) {
        std::memcpy(source, out, kWrapBufferBytes);
        source[kWrapBufferBytes - 1] = '\0';
        text = source;
    }

    const std::size_t limit = kWrapBufferBytes - 1;
    std::size_t o = 0;
    int lineWidth = 0;
    bool lead = false;
    bool indent = false;
    int newlines = 0;

    for (std::size_t i = 0; text[i] != '\0'; ++i) {
        const char c = text[i];
        const char next = text[i + 1];
        // lead is set after a character's first byte and cleared after its second, whatever value
        // the second has. No break is made while it is set.
        if (!lead && isHigh(c)) {
            lead = true;
        } else if (lead) {
            lead = false;
        }

        // A single space right after a newline is dropped; a run of two or more is kept.
        if (c == ' ' && o >= 2 && out[o - 1] == '\n' && next != '\n' && next != ' ') continue;

        // Once a '*' or a number such as "3)" has been seen, indent stays set for the rest of the
        // text.
        if (rule.listMode && (c == '*' || (c >= '1' && c <= '9' && next == ')'))) indent = true;

        if (c == '\n') {
            if (o + 1 > limit) break;
            out[o++] = c;
            ++newlines;
            lineWidth = 0;
            continue;
        }

        // The first half of a character goes in only with room for its second half.
        const std::size_t need = (lead && next != '\0') ? 2 : 1;
        if (o + need > limit) break;
        out[o++] = c;
        lineWidth += kPixelsPerByte;
        // The width is tested after the byte is written, so a line runs slightly over: at width
        // 170, 24 bytes make 168 and the break follows the 25th, at 175.
        if (lineWidth > rule.width && !lead && !keepsLineGoing(text + i + 1)) {
            const std::size_t breakBytes = indent ? 3 : 1;
            if (o + breakBytes > limit) break;
            out[o++] = '\n';
            ++newlines;
            lineWidth = 0;
            if (indent) {
                out[o++] = ' ';
                out[o++] = ' ';
                // The two spaces count towards the new line, which at width 170 therefore breaks
                // after 23 more bytes.
                lineWidth = kIndentPixels;
            }
        }
    }
    out[o] = '\0';
    if (lineCount != nullptr) *lineCount = newlines;
    return out;
}

}  // namespace tolvaren
