/*
 * Holds the drop-source records in memory, picks those of one item and draws them as a box of
 * text. A find leaves record indices in matches_, and formatDropSource turns one of them into text
 * in line_, so both speak of the last find only. drawIngredientSources goes through the
 * ingredients twice, first to measure the box and then to queue its lines.
 */
#include "crafting/DropSourceTable.h"

#include <algorithm>
#include <cstring>

#include "crafting/DropSourceFile.h"
#include "items/ItemRules.h"
#include "toolkit/GameDataFile.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/AsciiCase.h"

namespace tolvaren {

namespace {

constexpr std::int32_t kFont = 12;
constexpr platform::ColorRef kHeaderColour = 0xF8FC00;
constexpr platform::ColorRef kLineColour = 0xFFFFFF;
constexpr std::uint32_t kBoxAlpha = 200;
constexpr std::int32_t kRowStep = 14;

}  // namespace

void DropSourceTable::clearDropSources() {
    hasRecords_ = false;
    matchCount_ = 0;
}

void DropSourceTable::freeDropSources() {
    records_.clear();
    // clear alone keeps the vector's storage; this asks for it to be given back.
    records_.shrink_to_fit();
    hasRecords_ = false;
    matchCount_ = 0;
}

std::int32_t DropSourceTable::loadDropSources() {
    const GameDataFile file = GameDataFile::open(DropSourceFile::kFileName, nullptr);
    return loadDropSourcesFrom(file);
}

std::int32_t DropSourceTable::loadDropSourcesFrom(const GameDataFile& file) {
    if (!file.isOpen()) return 0;
    // Runs after the open test, so a failed open costs nothing. It also drops the matches, whose
    // indices belong to the records being replaced.
    freeDropSources();
    DropSourceFile::read(file, records_);
    hasRecords_ = true;
    return 1;
}

std::int32_t DropSourceTable::findDropSources(std::int32_t itemId) {
    matchCount_ = 0;
    if (!hasRecords_) return 0;
    char listedKind[kTextLineBytes];
    copyTextBounded(listedKind, sizeof listedKind, messageText(kListedKindText));
    for (std::size_t k = 0; k < records_.size() && matchCount_ < kMaxMatches; ++k) {
        const DropSourceRecord& r = records_[k];
        if (r.itemId == itemId && equalsIgnoringAsciiCase(r.kind, listedKind))
            matches_[matchCount_++] = static_cast<std::int32_t>(k);
    }
    return matchCount_;
}

const char* DropSourceTable::formatDropSource(std::int32_t j) {
    line_[0] = '\0';
    const std::int32_t k = match(j);
    if (!hasRecords_ || k < 0 || static_cast<std::size_t>(k) >= records_.size()) return line_;
    const DropSourceRecord& r = records_[static_cast<std::size_t>(k)];
    if (r.hasDetail()) {
        formatText(line_, "%s(%s)", {r.source, r.detail});
    } else {
        formatText(line_, "%s", {r.source});
    }
    return line_;
}

void DropSourceTable::drawIngredientSources(Renderer* renderer, std::int32_t x, std::int32_t y,
                                            std::int32_t count, const std::int32_t* ids) {
    if (renderer == nullptr || ids == nullptr || count <= 0) return;
    std::int32_t width = 0;
    std::int32_t rows = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t n = findDropSources(ids[i]);
        if (n <= 0) continue;
        for (std::int32_t j = 0; j < n; ++j)
            width = std::max(width, static_cast<std::int32_t>(std::strlen(formatDropSource(j))));
        // One header row and n source rows. A single ingredient with 3 matches makes 4 rows and a
        // box 14 * 4 + 10 = 66 high.
        rows += n + 1;
    }
    if (rows <= 0) return;
    const platform::Rect box{0, 0, 6 * width + 12, kRowStep * rows + 10};
    renderer->addBox(x + 2, y - 5, &box, 0, kBoxAlpha);
    std::int32_t offset = 0;
    char header[kLineBytes];
    for (std::int32_t i = 0; i < count; ++i) {
        // The find is repeated because matches_ now holds the matches of the last ingredient
        // measured, not of this one.
        const std::int32_t n = findDropSources(ids[i]);
        if (n <= 0) continue;
        formatText(header, "[%s]", {ids[i] > 0 ? itemName(ids[i] - 1) : ""});
        renderer->addText(x + 7, y + offset, header, kFont, kHeaderColour, 0);
        offset += kRowStep;
        for (std::int32_t j = 0; j < n; ++j) {
            renderer->addText(x + 7, y + offset, formatDropSource(j), kFont, kLineColour, 0);
            offset += kRowStep;
        }
    }
}

}  // namespace tolvaren
