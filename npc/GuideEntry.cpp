/*
 * Reads one fixed-size record into memory: the page number is little-endian at offset 2, the title
 * starts at offset 5 and the body at 69.
 */
#include "npc/GuideEntry.h"

#include <cstring>
#include <memory>

#include "toolkit/GameDataFile.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren {

void GuideEntry::clear() {
    page = 0;
    std::memset(title, 0, sizeof title);
    std::memset(body, 0, sizeof body);
}

bool GuideEntry::read(const GameDataFile& file, std::uint64_t offset) {
    clear();
    // One byte more than the record, so the texts are terminated before they are cut.
    auto raw = std::make_unique<std::uint8_t[]>(kFileBytes + 1);
    if (!file.readAt(offset, raw.get(), kFileBytes)) return false;
    page = static_cast<std::uint16_t>(raw[2] | (raw[3] << 8));
    char* text = reinterpret_cast<char*>(raw.get());
    char* titleStart = text + 5;
    char* bodyStart = titleStart + kTitleBytes;
    // A title that fills all 64 bytes has no terminator and would run on into the body. The body's
    // first byte is therefore zeroed while the title is copied, and put back before the body is.
    const char keptTitleByte = *bodyStart;
    *bodyStart = '\0';
    copyTextBounded(title, sizeof title, titleStart);
    *bodyStart = keptTitleByte;
    copyTextBounded(body, sizeof body, bodyStart);
    return true;
}

}  // namespace tolvaren
