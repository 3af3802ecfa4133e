/*
 * Moves text between a multi-line edit control and bounded byte buffers. readLine fetches one
 * line, joinLines strings up to kLines of them together with newlines, and withoutNewlines strips
 * the newlines from a stored text. These three write at most size bytes including the closing zero
 * and return the length without it.
 */
#include "items/ShopAdvertText.h"

#include <cstring>

#include "platform/UserWindows.h"
#include "toolkit/HiddenTextField.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren {

namespace pf = platform;

namespace {

// Appends text to out (length used of size bytes), cut on a character boundary; false when
// not all of it fitted.
bool append(char* out, int size, int& used, const char* text) {
    // used must not exceed size - 1, or the difference would turn into a huge unsigned room.
    const std::size_t room = static_cast<std::size_t>(size - 1 - used);
    const std::size_t length = std::strlen(text);
    const std::size_t n = length <= room ? length : gbkPrefixLength(text, room);
    std::memcpy(out + used, text, n);
    used += static_cast<int>(n);
    out[used] = '\0';
    return n == length;
}

}  // namespace

int ShopAdvertText::readLine(const HiddenTextField& field, int line, char* out, int size) {
    if (out == nullptr || size <= 0) return 0;
    out[0] = '\0';
    if (!field.created() || line < 0 || size < 3) return 0;
    char buffer[kLineBytes] = {};
    // The control reads the room it may fill from the buffer's first word.
    const int limit = (size < kLineBytes ? size : kLineBytes) - 1;
    const auto room = static_cast<std::uint16_t>(limit);
    std::memcpy(buffer, &room, sizeof room);
    const pf::LResult copied = pf::sendMessage(field.handle(), pf::kEmGetLine,
                                               static_cast<pf::WParam>(line),
                                               reinterpret_cast<pf::LParam>(buffer));
    // EM_GETLINE writes no closing zero, so the count is held within 0..limit before it serves as
    // an index.
    const int n = copied < 0 ? 0 : (copied > limit ? limit : static_cast<int>(copied));
    buffer[n] = '\0';
    // A two-byte character cut by the room is dropped whole.
    const std::size_t kept = gbkPrefixLength(buffer, static_cast<std::size_t>(n));
    std::memcpy(out, buffer, kept);
    out[kept] = '\0';
    return static_cast<int>(kept);
}

std::int32_t ShopAdvertText::lineStart(const HiddenTextField& field, int line) {
    if (!field.created()) return -1;
    // Line -1 asks for the line with the caret; the cast through intptr_t keeps its sign.
    const pf::LResult start = pf::sendMessage(
        field.handle(), pf::kEmLineIndex,
        static_cast<pf::WParam>(static_cast<std::intptr_t>(line)), 0);
    return start < 0 || start > INT32_MAX ? -1 : static_cast<std::int32_t>(start);
}

int ShopAdvertText::joinLines(const HiddenTextField& field, char* out, int size) {
    if (out == nullptr || size <= 0) return 0;
    out[0] = '\0';
    int used = 0;
    for (int i = 0; i < kLines; ++i) {
        char line[kLineBytes];
        // An empty line is skipped together with its newline: "ab", "" and "cd" give two lines,
        // not three.
        if (readLine(field, i, line, sizeof line) == 0) continue;
        if (i != 0 && !append(out, size, used, "\n")) break;
        if (!append(out, size, used, line)) break;
    }
    return used;
}

int ShopAdvertText::withoutNewlines(std::string_view stored, char* out, int size) {
    if (out == nullptr || size <= 0) return 0;
    int used = 0;
    for (std::size_t i = 0; i < stored.size() && used < size - 1;) {
        const auto byte = static_cast<unsigned char>(stored[i]);
        if (stored[i] == '\n') {
            ++i;
            continue;
        }
        // A lead byte takes its second byte along, except before a newline or at the end of the
        // text, where it goes alone.
        const std::size_t step =
            byte >= 0x80 && i + 1 < stored.size() && stored[i + 1] != '\n' ? 2 : 1;
        // With size 3 and one byte written, a pair would need 1 + 2 = 3 of 2 places, so the copy
        // stops before it.
        if (static_cast<std::size_t>(used) + step > static_cast<std::size_t>(size - 1)) break;
        std::memcpy(out + used, stored.data() + i, step);
        used += static_cast<int>(step);
        i += step;
    }
    out[used] = '\0';
    return used;
}

}  // namespace tolvaren
