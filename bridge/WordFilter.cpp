/*
 * Loads a list of forbidden words, tests text against it and rewrites text that holds one of them.
 * Loading from a path or from memory goes through the same text-mode reader into one module-wide
 * buffer, which the test and the rewrite both scan line by line; until a load has run the list is
 * empty and nothing matches. A list line holds a word and, behind a tab, its replacement. Text is
 * compared after its separators are stripped, and positions advance by whole characters. The list
 * and the working buffers are static and unlocked, so calls must not overlap.
 */
#include "bridge/WordFilter.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/Files.h"
#include "platform/TextScan.h"

namespace tolvaren {

namespace {

// Kept terminated, with gWordListLength at most kWordListBytes - 1, so that scans can run to the
// NUL without a length.
char gWordList[kWordListBytes];
std::size_t gWordListLength = 0;

constexpr std::size_t kPieceBytes = 127;
constexpr int kEnd = -1;
constexpr int kCtrlZ = 0x1A;

// A file's bytes as text mode delivers them: CR LF reads as LF, Ctrl+Z ends the text.
class TextModeReader {
public:
    explicit TextModeReader(std::FILE* file) : file_(file) {}
    TextModeReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    int get() {
        if (ended_) return kEnd;
        int c = raw();
        if (c == '\r') {
            const int next = raw();
            if (next == '\n') {
                c = '\n';
            } else {
                // The byte behind a lone CR is kept for the next call: CR CR LF gives CR, then LF.
                // An end of input is held the same way, which is why kNone differs from kEnd.
                pushedBack_ = next;
            }
        }
        if (c == kCtrlZ || c == kEnd) {
            // The end is latched, so bytes behind a Ctrl+Z stay unread even when the caller asks
            // again.
            ended_ = true;
            return kEnd;
        }
        return c;
    }

    // fgets with 128 bytes: up to 127 bytes, ending after a newline. Returns the byte count,
    // 0 at the end of the text.
    std::size_t piece(char (&out)[kPieceBytes + 1]) {
        std::size_t n = 0;
        while (n < kPieceBytes) {
            const int c = get();
            if (c == kEnd) break;
            out[n++] = static_cast<char>(c);
            if (c == '\n') break;
        }
        out[n] = '\0';
        return n;
    }

private:
    int raw() {
        if (pushedBack_ != kNone) {
            const int c = pushedBack_;
            pushedBack_ = kNone;
            return c;
        }
        if (file_ != nullptr) {
            const int c = std::fgetc(file_);
            return c == EOF ? kEnd : c;
        }
        // data_ is touched only while pos_ is below size_, so a null pointer with size 0 reads as
        // an empty text.
        return pos_ < size_ ? data_[pos_++] : kEnd;
    }

    static constexpr int kNone = -2;
    std::FILE* file_ = nullptr;
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t pos_ = 0;
    int pushedBack_ = kNone;
    bool ended_ = false;
};

const char* shown(const char* path) { return path != nullptr ? path : ""; }

void readWordList(TextModeReader& reader, const char* path) {
    std::size_t appended = 0;
    char piece[kPieceBytes + 1];
    while (reader.piece(piece) > 0) {
        if (piece[0] == '$' || piece[0] == ';' || piece[0] == '\n') continue;
        const std::size_t n = std::strlen(piece);  // a NUL byte ends what a piece gives
        // One byte stays reserved for the terminator. With 32700 bytes held and a piece of 100,
        // the room is 67: the list then ends at 32767 bytes and the NUL takes the last place.
        if (gWordListLength + n >= kWordListBytes) {
            const std::size_t room = kWordListBytes - 1 - gWordListLength;
            std::memcpy(gWordList + gWordListLength, piece, room);
            gWordListLength += room;
            appended += room;
            gWordList[gWordListLength] = '\0';
            std::fprintf(stderr, "! %s is too long, pass.\n", shown(path));
            break;
        }
        std::memcpy(gWordList + gWordListLength, piece, n + 1);
        gWordListLength += n;
        appended += n;
    }
    std::fprintf(stderr, "* parsing [%s]. %d bytes read\n", shown(path),
                 static_cast<int>(appended));
}

void clearWordList() {
    gWordList[0] = '\0';
    gWordListLength = 0;
}

bool isHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Bytes of the character at text[i]: a match never starts at the second byte of one.
std::size_t characterAt(const char* text, std::size_t length, std::size_t i) {
    return platform::TextScan::characterBytes(std::string_view(text, length), i);
}

// The word of a list line: after its leading tabs, up to a tab or the line's end; 127 at most.
std::size_t lineWord(const char* line, const char*& word) {
    while (*line == '\t') ++line;
    // The word stays inside the list and is not terminated there, so callers need the returned
    // length: 3 for a line "bad", tab, "good".
    word = line;
    std::size_t n = 0;
    while (line[n] != '\0' && line[n] != '\t' && line[n] != '\n') ++n;
    return n < kFilterWordBytes - 1 ? n : kFilterWordBytes - 1;
}

bool matchesAt(const char* text, const char* word, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (text[i] != word[i]) return false;  // the text's end never equals a word byte
    return true;
}

// First character position at or after from where word occurs in text, or -1.
long findFrom(const char* text, std::size_t textLength, const char* word, std::size_t length,
              std::size_t from) {
    if (length > textLength) return -1;
    // Walks from 0 even when from is larger: stepping from the start keeps p on character
    // boundaries, which a jump to from could miss.
    for (std::size_t p = 0; p + length <= textLength; p += characterAt(text, textLength, p))
        if (p >= from && matchesAt(text + p, word, length)) return static_cast<long>(p);
    return -1;
}

}  // namespace

void loadWordList(const char* path) {
    // Cleared before the file is opened, so a failed open leaves an empty list and not the earlier
    // one.
    clearWordList();
    std::FILE* file = platform::openFile(path, "r");
    if (file == nullptr) {
        std::fprintf(stderr, "! can't open [%s]\n", shown(path));
        return;
    }
    TextModeReader reader(file);
    readWordList(reader, path);
    std::fclose(file);
}

void loadWordListFromBytes(const unsigned char* data, std::size_t size, const char* path) {
    clearWordList();
    TextModeReader reader(data, data != nullptr ? size : 0);
    readWordList(reader, path);
}

const char* wordListText() { return gWordList; }

std::size_t stripSeparators(const char* source, char* destination, std::size_t size,
                            const char* separators) {
    if (destination == nullptr || size == 0) return 0;
    std::size_t n = 0;
    if (source != nullptr) {
        const std::string_view text(source);
        const std::string_view set(separators != nullptr ? separators : "");
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t bytes = platform::TextScan::characterBytes(text, i);
            const bool separator = bytes == 1 && set.find(text[i]) != std::string_view::npos;
            if (!separator) {
                // Equality stops too, as the terminator needs a byte: size 4 takes three single
                // bytes, but after two single bytes a double-byte character no longer fits.
                if (n + bytes >= size) break;  // whole characters only
                std::memcpy(destination + n, source + i, bytes);
                n += bytes;
            }
            i += bytes;
        }
    }
    destination[n] = '\0';
    return n;
}

const char* nextToken(const char* source, char delimiter, char* destination, std::size_t size) {
    // Terminated before the null test, so that a null source still yields an empty token.
    if (destination != nullptr && size > 0) destination[0] = '\0';
    if (source == nullptr) return nullptr;
    while (*source == delimiter && *source != '\0') ++source;
    std::size_t n = 0;
    // Bytes that do not fit are passed over, not left for the next call: the returned position is
    // the end of the whole token.
    for (; *source != '\0' && *source != delimiter; ++source)
        if (destination != nullptr && n + 1 < size) destination[n++] = *source;
    if (destination != nullptr && size > 0) destination[n] = '\0';
    return source;
}

int containsFilteredWord(const char* text) {
    if (text == nullptr) return 0;
    static char stripped[kWordListBytes];
    if (stripSeparators(text, stripped, sizeof stripped, kFilterSeparators) == 0) return 0;

    const char* line = gWordList;
    while (true) {
        while (*line == '\n') ++line;
        if (*line == '\0') return 0;
        const char* word;
        const std::size_t length = lineWord(line, word);
        if (length > 0) {
            // Character by character; the last byte never starts a match.
            const std::size_t strippedLength = std::strlen(stripped);
            for (std::size_t s = 0; s + 1 < strippedLength; s += characterAt(stripped, strippedLength, s)) {
                if (matchesAt(stripped + s, word, length)) return 1;
            }
        }
        // Goes on from the newline and not from the end of the word, so the replacement column is
        // not tested as a word.
        const char* end = std::strchr(line, '\n');
        if (end == nullptr) return 0;
        line = end + 1;
    }
}

char* replaceFilteredWords(char* text, std::size_t size) {
    // The size limit also protects work: a result that fits room then fits work as well.
    if (text == nullptr || size == 0 || size >= kWordListBytes || containsFilteredWord(text) == 0)
        return text;

    static char work[kWordListBytes];
    static char line[kWordListBytes];
    std::size_t length = stripSeparators(text, work, sizeof work, kFilterSeparators);
    const std::size_t room = size - 1;

    const char* next = gWordList;
    while (true) {
        next = nextToken(next, '\n', line, sizeof line);
        // nextToken skips repeated newlines, so an empty token here means the end of the list.
        if (line[0] == '\0') break;
        char word[kFilterWordBytes];
        char replacement[kFilterWordBytes];
        const char* rest = nextToken(line, '\t', word, sizeof word);
        nextToken(rest, '\t', replacement, sizeof replacement);
        const std::size_t wordLength = std::strlen(word);
        if (wordLength == 0) continue;
        const std::size_t replacementLength = std::strlen(replacement);

        // A replacement holding its own word would be found again for ever: the search then
        // goes on behind it. Either way the rounds are bounded.
        const bool selfContaining = findFrom(replacement, replacementLength, word, wordLength, 0) >= 0;
        std::size_t from = 0;
        for (std::size_t round = 0; round < kWordListBytes; ++round) {
            const long found = findFrom(work, length, word, wordLength, from);
            if (found < 0) break;
            if (replacementLength == 0) {
                text[0] = '\0';
                return text;
            }
            const std::size_t p = static_cast<std::size_t>(found);
            const std::size_t after = length - p - wordLength;
            // For 8 stripped bytes, a 3-byte word and size 10, room is 9: a 4-byte replacement
            // gives 9 bytes and goes in, while a 5-byte one would give 10, so the word is removed
            // instead.
            if (p + replacementLength + after <= room) {
                // The tail moves first, since a longer replacement would overwrite its beginning;
                // after + 1 carries the terminator along.
                std::memmove(work + p + replacementLength, work + p + wordLength, after + 1);
                std::memcpy(work + p, replacement, replacementLength);
                length = length - wordLength + replacementLength;
                from = selfContaining ? p + replacementLength : 0;
            } else {
                std::memmove(work + p, work + p + wordLength, after + 1);
                length -= wordLength;
                // Removal can join the two sides into the word again: taking "ab" out of "aabb"
                // leaves "ab", which the restart at 0 finds.
                from = selfContaining ? p : 0;
            }
        }
    }

    // At most size - 1 bytes, whole characters.
    std::size_t keep = 0;
    while (keep < length && keep < room) {
        // A high byte counts as the first of a pair, so a pair that would straddle the limit is
        // left out: with room 5, four single bytes and then a pair keep 4.
        const std::size_t step = isHigh(work[keep]) && keep + 1 < length ? 2 : 1;
        if (keep + step > room) break;
        keep += step;
    }
    std::memcpy(text, work, keep);
    text[keep] = '\0';
    return text;
}

}  // namespace tolvaren
