// USER services of the soft back end: recorded message boxes and string tables.
#include "platform/User.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/soft/ResourceLibrary.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftState.h"
#include "platform/soft/TextCodec.h"

namespace tolvaren::platform {

namespace {

// The low four bits of the type choose the button set; icon and default-button flags lie above
// them and must not affect the comparison.
constexpr unsigned kMbTypeMask = 0xFu;
constexpr unsigned kMbYesNoCancel = 0x3u;

}  // namespace

// Does not wait for anyone: the box is recorded, printed to stderr and answered at once with Yes
// or OK.
int messageBox(WindowHandle owner, const char* text, const char* caption, unsigned type,
               unsigned codePage) {
    soft::SoftState& state = soft::SoftState::instance();
    soft::MessageBoxRecord record;
    record.owner = owner;
    // The record keeps the caller's bytes and code page unchanged; only the UTF-8 copies made for
    // printing are altered below.
    record.text = text != nullptr ? text : "";
    record.caption = caption != nullptr ? caption : "";
    record.type = type;
    record.codePage = codePage;
    std::string textUtf8, captionUtf8;
    state.codec().toUtf8(record.text.data(), record.text.size(), codePage, textUtf8);
    state.codec().toUtf8(record.caption.data(), record.caption.size(), codePage, captionUtf8);
    // Control characters would let a text rewrite the terminal; show them as spaces.
    for (std::string* s : {&textUtf8, &captionUtf8})
        for (char& c : *s)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    std::fprintf(stderr, "[message box] %s: %s\n", captionUtf8.c_str(), textUtf8.c_str());
    state.messageBoxes.push_back(std::move(record));
    const unsigned buttons = type & kMbTypeMask;
    // Type 0x23 masks to 3, the Yes/No/Cancel set, and gives kIdYes. Sets without a Yes button get
    // kIdOk.
    return buttons == kMbYesNo || buttons == kMbYesNoCancel ? kIdYes : kIdOk;
}

// The handle is the ResourceLibrary pointer itself, owned by the caller until freeLibrary.
ModuleHandle loadLibrary(const char* path) {
    const std::string resolved = soft::resolveGamePath(path);
    if (resolved.empty()) return nullptr;
    auto* library = new soft::ResourceLibrary();
    // Registered only after the strings have loaded, so a failed load leaves no entry behind.
    if (!library->strings().load(resolved)) {
        delete library;
        return nullptr;
    }
    soft::SoftState::instance().addLibrary(library);
    return reinterpret_cast<ModuleHandle>(library);
}

void freeLibrary(ModuleHandle module) {
    auto* library = reinterpret_cast<soft::ResourceLibrary*>(module);
    soft::SoftState& state = soft::SoftState::instance();
    // The pointer is compared with the registered libraries before it is used, so null or an
    // already freed handle is ignored.
    if (!state.isLibrary(library)) return;
    state.removeLibrary(library);
    delete library;
}

int loadString(ModuleHandle module, unsigned id, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    // Terminated first, so that the failure returns below leave an empty string.
    buffer[0] = '\0';
    auto* library = reinterpret_cast<soft::ResourceLibrary*>(module);
    soft::SoftState& state = soft::SoftState::instance();
    if (!state.isLibrary(library)) return 0;
    const std::u16string* text = library->strings().find(id);
    if (text == nullptr) return 0;
    // Character by character, so that the cut falls between two GBK characters.
    int length = 0;
    const std::size_t n = text->size();
    for (std::size_t i = 0; i < n; ++i) {
        char32_t cp = (*text)[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && (*text)[i + 1] >= 0xDC00 &&
            (*text)[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i skips the second half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + ((*text)[i + 1] - 0xDC00);
            ++i;
        }
        if (cp == 0) break;
        char bytes[4];
        std::size_t count = state.codec().codePointToGbk(cp, bytes);
        // A character GBK cannot express still takes one place, as '?'.
        if (count == 0) {
            bytes[0] = '?';
            count = 1;
        }
        // One byte is kept for the terminator. With size 4, a one-byte and a two-byte character
        // fill the 3 bytes; another two-byte one would reach 5, so copying stops and 3 is
        // returned.
        if (length + static_cast<int>(count) > size - 1) break;
        std::memcpy(buffer + length, bytes, count);
        length += static_cast<int>(count);
    }
    buffer[length] = '\0';
    return length;
}

}  // namespace tolvaren::platform
