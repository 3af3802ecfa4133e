#include "toolkit/MessageTexts.h"

#include "toolkit/TextWrap.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/User.h"

namespace tolvaren {

namespace {
platform::ModuleHandle gLibrary = nullptr;

// Each id's text, read once and kept while its library is loaded: callers hold several texts
// at once and ask for them every frame. Node-based, so a kept text never moves.
struct KeptTexts {
    std::unordered_map<unsigned, std::string> byId;
    ~KeptTexts() { gone = true; }
    // A host may shut the module down from its own static destructors, after ours have run:
    // then there is nothing left to clear. Trivially destructible, so it outlives the map.
    static inline bool gone = false;
};

std::unordered_map<unsigned, std::string>& keptTexts() {
    static KeptTexts kept;
    return kept.byId;
}

std::string readText(unsigned id) {
    char fetched[kFetchBufferBytes];
    int n = platform::loadString(gLibrary, id, fetched, kFetchBufferBytes);
    if (n <= 0 || n >= kFetchBufferBytes) n = 0;
    fetched[n] = '\0';
    if (n == 0) return {};
    // Wrapped into a buffer of its own: the shared wrap buffer may be a caller's.
    char wrapped[kWrapBufferBytes];
    return wrapTextInto(wrapped, fetched, static_cast<int>(id), 0, nullptr);
}
}  // namespace

void setMessageLibrary(platform::ModuleHandle library) {
    gLibrary = library;
    if (!KeptTexts::gone) std::unordered_map<unsigned, std::string>().swap(keptTexts());
}

platform::ModuleHandle messageLibrary() { return gLibrary; }

const char* messageText(unsigned id) {
    // Ids above 65535 do not exist in a string table, and would turn negative as wrap ids.
    if (gLibrary == nullptr || id > 0xFFFFu || KeptTexts::gone) return "";
    auto& kept = keptTexts();
    auto found = kept.find(id);
    if (found == kept.end()) found = kept.emplace(id, readText(id)).first;
    return found->second.c_str();
}

std::size_t gbkPrefixLength(const char* text, std::size_t maxBytes) {
    if (text == nullptr) return 0;
    std::size_t i = 0;
    while (i < maxBytes && text[i] != '\0') {
        const bool lead = static_cast<unsigned char>(text[i]) >= 0x80;
        // A lead byte in the last place is left out without reading past the bound.
        if (lead && i + 2 > maxBytes) break;
        if (lead && text[i + 1] != '\0') {
            i += 2;
        } else {
            ++i;
        }
    }
    return i;
}

std::size_t copyTextBounded(char* dest, std::size_t size, const char* text) {
    if (dest == nullptr || size == 0) return 0;
    // One pass: a lead byte is taken with its trail when both fit, and never without it.
    const std::size_t room = size - 1;
    std::size_t n = 0;
    if (text != nullptr) {
        while (n < room) {
            const unsigned char c = static_cast<unsigned char>(text[n]);
            if (c == 0) break;
            if (c >= 0x80) {
                if (n + 2 > room || text[n + 1] == '\0') break;
                n += 2;
            } else {
                ++n;
            }
        }
    }
    if (n > 0) std::memcpy(dest, text, n);
    dest[n] = '\0';
    return n;
}

std::size_t copyTextBounded(char* dest, std::size_t size, std::string_view text) {
    if (dest == nullptr || size == 0) return 0;
    const std::size_t nul = text.find('\0');
    const std::size_t end = nul == std::string_view::npos ? text.size() : nul;
    const std::size_t room = size - 1;
    std::size_t n = 0;
    while (n < end && n < room) {
        if (static_cast<unsigned char>(text[n]) >= 0x80) {
            if (n + 1 >= end || n + 2 > room) break;
            n += 2;
        } else {
            ++n;
        }
    }
    if (n > 0) std::memcpy(dest, text.data(), n);
    dest[n] = '\0';
    return n;
}

int splitLines(const char* text, char (*lines)[kTextLineBytes], int maxLines) {
    if (text == nullptr || lines == nullptr || maxLines <= 0) return 0;
    const std::size_t total = gbkPrefixLength(text, kFetchBufferBytes - 1);
    int count = 0;
    std::size_t start = 0;
    while (start < total && count < maxLines) {
        std::size_t end = start;
        while (end < total && text[end] != '\n') ++end;
        if (end > start) {
            const std::size_t len = gbkPrefixLength(text + start,
                                                    std::min<std::size_t>(end - start,
                                                                          kTextLineBytes - 1));
            std::memcpy(lines[count], text + start, len);
            lines[count][len] = '\0';
            ++count;
        }
        start = end + 1;
    }
    return count;
}

}  // namespace tolvaren
