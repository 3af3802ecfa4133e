/*
 * Prepares and draws what the recipe book shows about one recipe: its materials, who makes it, a
 * note, and a tooltip of drop sources for the hovered material. The setters fill line buffers, and
 * draw renders from them. composeRecipeNote reads the maker list, so listRecipeMakers has to run
 * before it. The drop sources take another path: they are loaded from a file during drawing, once
 * the mouse rests on a material row, and dropped when it leaves.
 */
#include "crafting/RecipeBookDetails.h"

#include <algorithm>
#include <cstring>

#include "crafting/CraftingRecipe.h"
#include "crafting/DropSourceFile.h"
#include "crafting/IngredientListDisplay.h"
#include "crafting/RecipeTables.h"
#include "items/ItemRules.h"
#include "items/ItemTable.h"
#include "toolkit/GameDataFile.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextUtils.h"
#include "toolkit/TextWrap.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

namespace {

constexpr std::int32_t kFont = 12;
constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr platform::ColorRef kBlack = 0;
constexpr platform::ColorRef kHeaderColour = 0xF8FC00;
constexpr platform::ColorRef kHoveredLineColour = 0xA8806C;
constexpr platform::ColorRef kTooltipColour = 0xE1FF;
constexpr std::uint32_t kBoxAlpha = 200;
constexpr std::uint32_t kCentred = 6;
constexpr std::int32_t kRowStep = 14;
constexpr std::int32_t kByteWidth = 6;

// A run of positions first..last, both included, in one production table, with the texts that
// describe its maker. x and y are passed to the format after the name and go unused when format is
// 0.
struct MakerSection {
    int table;
    int first;
    int last;
    unsigned name;
    unsigned format;  // 0: the name alone
    std::int32_t x;
    std::int32_t y;
};

// The order decides which maker is listed first, and draw shows that one apart from the others.
// Runs may share positions: table 1, position 3 lies in both {1, 2, 6} and {1, 0, 4} and so can
// yield two lines.
constexpr MakerSection kSections[RecipeBookDetails::kMakerSections] = {
    {7, 29, 30, 160, 901, 992, 144},   {7, 20, 28, 176, 901, 932, 153},
    {7, 0, 19, 176, 901, 932, 153},    {6, 18, 31, 176, 901, 932, 153},
    {5, 0, 7, 176, 901, 932, 153},     {1, 14, 17, 601, 0, 0, 0},
    {6, 32, 58, 174, 901, 918, 138},   {6, 16, 17, 177, 901, 934, 120},
    {6, 8, 15, 232, 902, 1938, 89},    {6, 0, 7, 232, 902, 1938, 89},
    {5, 0, 7, 232, 902, 1938, 89},     {3, 36, 36, 230, 902, 1870, 57},
    {3, 27, 35, 236, 902, 1938, 121},  {3, 18, 26, 236, 902, 1938, 121},
    {3, 0, 17, 236, 902, 1938, 121},   {2, 72, 76, 448, 903, 599, 873},
    {2, 0, 71, 483, 904, 1628, 826},   {1, 54, 54, 576, 0, 0, 0},
    {1, 49, 53, 582, 905, 1195, 853},  {1, 40, 48, 597, 905, 1186, 860},
    {1, 36, 39, 675, 906, 0, 0},       {1, 27, 35, 675, 906, 0, 0},
    {1, 18, 26, 675, 906, 0, 0},       {1, 8, 13, 1074, 1113, 1655, 653},
    {1, 7, 7, 1131, 1135, 275, 38},    {1, 2, 6, 1189, 1200, 81, 261},
    {1, 0, 4, 1337, 1273, 321, 901},
};

// Notes filled with an item's name, or with a number, or plain.
enum class NoteFill { None, Item, Number };

struct ProductNote {
    std::int32_t product;
    unsigned text;
    NoteFill fill;
    // An item id for Item, the number itself for Number, unused for None.
    std::int32_t value;
};

constexpr ProductNote kNotes[] = {
    {1338, 910, NoteFill::Item, 528},   {1346, 910, NoteFill::Item, 839},
    {1810, 909, NoteFill::None, 0},     {1811, 909, NoteFill::None, 0},
    {1812, 909, NoteFill::None, 0},     {2701, 910, NoteFill::Item, 1623},
    {2703, 935, NoteFill::Number, 7},   {2704, 935, NoteFill::Number, 8},
    {2815, 910, NoteFill::Item, 1946},  {3115, 910, NoteFill::Item, 3099},
    {3150, 910, NoteFill::Item, 3137},  {3556, 910, NoteFill::Item, 3547},
};
constexpr std::int32_t kMaskedProducts[] = {1990, 2070, 2158, 2246, 2334, 2422, 2510, 2598, 2980,
                                            2991, 3002, 3013, 3024, 3035, 3046, 3057, 3068};
constexpr unsigned kMaskedNote = 1221;
constexpr std::int32_t kMaskedNoteItem = 3386;
// With kStepLast, bounds an inclusive run in which every fifth id carries the note: 1848, 1853 and
// so on up to 1933.
constexpr std::int32_t kStepFirst = 1848;
constexpr std::int32_t kStepLast = 1933;
constexpr unsigned kStepNote = 944;
constexpr unsigned kSeries25Note = 946;
constexpr unsigned kSeries26Note = 945;

const char* nameOf(std::int32_t itemId) { return itemId > 0 ? itemName(itemId - 1) : ""; }

bool holdsRecipe(const MakerSection& s, std::int32_t recipeId) {
    const RecipeTables& tables = RecipeTables::instance();
    for (int p = s.first; p <= s.last; ++p) {
        const CraftingRecipe* r = tables.productionRecipe(s.table, p);
        if (r != nullptr && r->recipeId() == recipeId) return true;
    }
    return false;
}

// The first rule that fits wins: the kNotes table, the stepped run, the masked list, then the item
// category. A product none of them covers leaves out empty.
void formatNote(std::int32_t productId, char (&out)[RecipeBookDetails::kNoteBytes]) {
    out[0] = '\0';
    char format[kTextLineBytes];
    for (const ProductNote& n : kNotes) {
        if (n.product != productId) continue;
        copyTextBounded(format, sizeof format, messageText(n.text));
        switch (n.fill) {
            case NoteFill::Item: formatText(out, format, {nameOf(n.value)}); break;
            case NoteFill::Number: formatText(out, format, {n.value}); break;
            case NoteFill::None: copyTextBounded(out, sizeof out, format); break;
        }
        return;
    }
    if (productId >= kStepFirst && productId <= kStepLast && (productId - kStepFirst) % 5 == 0) {
        copyTextBounded(out, sizeof out, messageText(kStepNote));
        return;
    }
    if (std::find(std::begin(kMaskedProducts), std::end(kMaskedProducts), productId) !=
        std::end(kMaskedProducts)) {
        copyTextBounded(format, sizeof format, messageText(kMaskedNote));
        formatText(out, format, {nameOf(kMaskedNoteItem)});
        return;
    }
    const int series = itemCategory(productId);
    if (series == 25) copyTextBounded(out, sizeof out, messageText(kSeries25Note));
    if (series == 26) copyTextBounded(out, sizeof out, messageText(kSeries26Note));
}

// Appends text to out (size bytes), cut on a character boundary.
void append(char* out, std::size_t size, const char* text) {
    const std::size_t used = std::strlen(out);
    if (used + 1 >= size) return;
    copyTextBounded(out + used, size - used, text);
}

}  // namespace

RecipeBookDetails::RecipeBookDetails(WindowBase* owner) : owner_(owner) {
    materialGrid_.owner = owner;
    materialGrid_.visibleRows = kMaterialRows;
    materialGrid_.rowHeight = kRowStep;
    materialGrid_.columns = 1;
    materialGrid_.thumbStyle = 2;
    materialGrid_.wheelOn = 0;
    noteGrid_.owner = owner;
    noteGrid_.visibleRows = 2;
    noteGrid_.rowHeight = kRowStep;
    noteGrid_.columns = 1;
    noteGrid_.thumbStyle = 1;
    noteGrid_.wheelOn = 0;
}

void RecipeBookDetails::setSelectedName(const char* name) {
    copyTextBounded(selectedName_, sizeof selectedName_, name != nullptr ? name : "");
}

const char* RecipeBookDetails::fullLine(int i) const {
    return i >= 0 && i < materialCount() ? fullLines_[static_cast<std::size_t>(i)].data() : "";
}

const char* RecipeBookDetails::shortLine(int i) const {
    return i >= 0 && i < materialCount() ? shortLines_[static_cast<std::size_t>(i)].data() : "";
}

const char* RecipeBookDetails::makerLine(int i) const {
    return i >= 0 && i < makerCount() ? makers_[static_cast<std::size_t>(i)].data() : "";
}

// Null leaves an empty list, which drawMaterials takes as nothing to draw.
void RecipeBookDetails::setMaterialList(const CraftingRecipe* recipe) {
    fullLines_.clear();
    shortLines_.clear();
    materialGrid_.firstRow = 0;
    if (recipe == nullptr) return;
    // Called without buffers it reports the line count; the second call fills that many lines.
    const std::uint16_t count = IngredientListDisplay::formatIngredientLines(*recipe, nullptr, 0);
    fullLines_.assign(count, MaterialLine{});
    shortLines_.assign(count, MaterialLine{});
    std::vector<char*> lines(count);
    // These point into fullLines_, so it must not be resized until the lines are formatted.
    for (std::size_t i = 0; i < count; ++i) lines[i] = fullLines_[i].data();
    IngredientListDisplay::formatIngredientLines(*recipe, lines.data(), kMaterialLineBytes);
    for (std::size_t i = 0; i < count; ++i)
        copyTextBounded(shortLines_[i].data(), kMaterialLineBytes,
                        truncateText(fullLines_[i].data(), kShortLineBytes));
}

void RecipeBookDetails::listRecipeMakers(std::int32_t recipeId, std::int32_t productId) {
    makers_.clear();
    MakerLine line{};
    // A combination product gets this single line and no section is searched.
    if (RecipeTables::instance().isRecipeProduct(productId) != 0) {
        copyTextBounded(line.data(), kMakerLineBytes, messageText(kCombinationMakerText));
        makers_.push_back(line);
        return;
    }
    char name[kTextLineBytes];
    char format[kTextLineBytes];
    for (const MakerSection& s : kSections) {
        if (!holdsRecipe(s, recipeId)) continue;
        line.fill('\0');
        if (s.format == 0) {
            copyTextBounded(line.data(), kMakerLineBytes, messageText(s.name));
        } else {
            copyTextBounded(name, sizeof name, messageText(s.name));
            // Moves the other characters forward and returns the new end, so "A B C" becomes "ABC"
            // once the terminator is written there; without it the old tail would remain.
            char* end = std::remove(name, name + std::strlen(name), ' ');
            *end = '\0';
            copyTextBounded(format, sizeof format, messageText(s.format));
            formatText(line.data(), kMakerLineBytes, format, {name, s.x, s.y});
        }
        makers_.push_back(line);
    }
}

// Needs the makers of the same recipe to be listed already. The wrapped product note goes last, so
// it is the first to be cut when note_ fills up.
void RecipeBookDetails::composeRecipeNote(std::int32_t productId) {
    char productNote[kNoteBytes];
    formatNote(productId, productNote);
    char wrapped[kNoteBytes];
    copyTextBounded(wrapped, sizeof wrapped, wrapText(productNote, -1, kNoteWidth, nullptr));

    note_[0] = '\0';
    char format[kTextLineBytes];
    char further[kTextLineBytes];
    // Starts at 1 because draw prints the first maker by itself. Each part follows a line break:
    // with makers A, B, C the note is a break, B's line, a break, C's line, a break and the
    // product note.
    for (std::size_t i = 1; i < makers_.size(); ++i) {
        copyTextBounded(format, sizeof format, messageText(kFurtherMakerText));
        formatText(further, format, {makers_[i].data()});
        append(note_, sizeof note_, "\n");
        append(note_, sizeof note_, further);
    }
    append(note_, sizeof note_, "\n");
    append(note_, sizeof note_, wrapped);
}

// Opens and reads the file on each call, so a caller that draws every frame has to keep the
// result.
std::int32_t RecipeBookDetails::loadMatchingDropSources(const char* materialLine) {
    const GameDataFile file = GameDataFile::open(DropSourceFile::kFileName, nullptr);
    return loadMatchingDropSourcesFrom(file, materialLine);
}

// Returns 1 whenever the file was open, even if no record matched; otherwise drops the kept
// records and returns 0.
std::int32_t RecipeBookDetails::loadMatchingDropSourcesFrom(const GameDataFile& file,
                                                          const char* materialLine) {
    if (!file.isOpen()) {
        kept_.clear();
        return 0;
    }
    std::vector<DropSourceRecord> records;
    DropSourceFile::read(file, records);
    const char* line = materialLine != nullptr ? materialLine : "";
    // The name ends at the first bracket: "Ore(5)" gives a length of 3, and a line without a
    // bracket counts whole.
    const char* open = std::strchr(line, '(');
    const std::size_t nameLength = open != nullptr ? static_cast<std::size_t>(open - line) : std::strlen(line);
    kept_.clear();
    for (const DropSourceRecord& r : records) {
        // A record of an id outside the item table names no material.
        if (r.itemId < 1 || r.itemId > ItemTable::kLastItemId) continue;
        const char* name = itemName(r.itemId - 1);
        // Comparing the lengths first keeps a name that merely begins alike, "Ore" and "Ore Dust",
        // from matching, and keeps memcmp within both texts.
        if (std::strlen(name) == nameLength && std::memcmp(name, line, nameLength) == 0)
            kept_.push_back(r);
    }
    return 1;
}

// clear alone keeps the capacity; shrink_to_fit asks for the memory back, which the library may
// decline.
void RecipeBookDetails::freeDropSources() {
    kept_.clear();
    kept_.shrink_to_fit();
}

void RecipeBookDetails::drawDropSourceTooltip(Renderer* renderer, std::int32_t x, std::int32_t y) {
    if (renderer == nullptr) return;
    const auto n = static_cast<std::int32_t>(std::min<std::size_t>(kept_.size(), 0x7FFF));
    if (y < 10) y = 10;
    // The bottom limit is applied last, so it wins over the top one: ten rows need 14 * 10 + 5 =
    // 145 pixels, and a y nearer to the bottom than that moves up.
    if (kRowStep * n + y + 5 > Renderer::kScreenHeight) y = Renderer::kScreenHeight - 5 - kRowStep * n;
    if (n <= 0) return;
    // The lines are formatted before anything is drawn because the box's width depends on the
    // longest one.
    std::vector<std::array<char, kTextLineBytes>> lines(static_cast<std::size_t>(n));
    std::int32_t width = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const DropSourceRecord& r = kept_[static_cast<std::size_t>(i)];
        char* line = lines[static_cast<std::size_t>(i)].data();
        if (r.hasDetail()) {
            formatText(line, kTextLineBytes, "%s[%s-%s]", {r.source, r.detail, r.kind});
        } else {
            formatText(line, kTextLineBytes, "%s[%s]", {r.source, r.kind});
        }
        width = std::max(width, static_cast<std::int32_t>(std::strlen(line)));
    }
    // Three rows with a longest line of 20 bytes give a box of 144 by 58; the text starts 10
    // pixels in from its corner.
    const platform::Rect box{0, 0, kByteWidth * width + 24, kRowStep * n + 16};
    renderer->addBox(x - 10, y - 10, &box, kBlack, kBoxAlpha);
    for (std::int32_t i = 0; i < n; ++i)
        renderer->addText(x, y + kRowStep * i, lines[static_cast<std::size_t>(i)].data(), kFont,
                          kTooltipColour, 0);
}

void RecipeBookDetails::drawMaterials(Renderer* renderer, std::int32_t wx, std::int32_t wy,
                                      std::int32_t front) {
    const std::int32_t count = materialCount();
    // The header is skipped too, so a kept selected name does not show without materials.
    if (count == 0) return;
    const std::int32_t rows = std::min(count, kMaterialRows);
    materialGrid_.x = wx + 345;
    materialGrid_.y = wy + 107;
    materialGrid_.setBarPosition(wx + 469, wy + 74, wx + 469, wy + 276);
    materialGrid_.setItemCount(count);
    materialGrid_.arrowsOn = front;
    materialGrid_.setFirstRow(materialGrid_.firstRow);
    const std::int32_t first = materialGrid_.firstRow;

    const InputState& in = inputState();
    // Header: the cut name, the whole name while the mouse is on it.
    char header[kNameBytes + 8];
    char cut[kTruncateBufferBytes];
    copyTextBounded(cut, sizeof cut, truncateText(selectedName_, kHeaderBytes));
    // Measured from the cut name without its brackets, so the area stays the same while the longer
    // whole name is shown.
    headerButton_.setRect(wx + 345, wy + 79, kByteWidth * static_cast<std::int32_t>(std::strlen(cut)), kRowStep);
    headerButton_.enabled = front;
    const std::int32_t headerState = trackButton(headerButton_, in.mouseX, in.mouseY, in.leftDown);
    if ((headerState == Button::kPressed || headerState == Button::kClicked) && owner_ != nullptr)
        owner_->setDragging(0);
    const bool whole = headerState == Button::kHover || headerState == Button::kPressed ||
                       headerState == Button::kClicked;
    formatText(header, "[%s]", {whole ? selectedName_ : cut});
    renderer->addOutlinedText(wx + 345, wy + 79, header, kFont, kHeaderColour, kBlack, 0);

    std::int32_t hovered = -1;
    bool same = false;
    for (std::int32_t i = 0; i < rows; ++i) {
        Button& b = rowButtons_[static_cast<std::size_t>(i)];
        const char* full = fullLine(first + i);
        b.setRect(wx + 345, wy + 107 + kRowStep * i,
                  kByteWidth * static_cast<std::int32_t>(std::strlen(full)), kRowStep);
        b.enabled = front;
        const std::int32_t state = trackButton(b, in.mouseX, in.mouseY, in.leftDown);
        if (state == Button::kIdle) continue;
        if (state == Button::kClicked) playClickSound();
        if ((state == Button::kPressed || state == Button::kClicked) && owner_ != nullptr)
            owner_->setDragging(0);
        hovered = i;
        // Compared before lastHoveredRow_ is overwritten. The row counts from the top of the list
        // (first 3, i 2 is row 5), so scrolling under a still mouse counts as a new row. A newly
        // hovered row gets its tooltip from the next frame on.
        same = first + i == lastHoveredRow_;
        lastHoveredRow_ = first + i;
    }

    std::vector<const char*> shortRows(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) shortRows[static_cast<std::size_t>(i)] = shortLine(i);
    materialGrid_.drawStringRows(renderer, shortRows.data(), hovered >= 0 ? 1 : 0, hovered);

    // With no row hovered same is still false, so hovered is 0 or more past this block. Resetting
    // the state makes the next steady hover load again.
    if (!same) {
        dropSourceState_ = 0;
        freeDropSources();
        return;
    }
    const char* full = fullLine(first + hovered);
    const std::int32_t rowX = wx + 345;
    const std::int32_t rowY = wy + 107 + kRowStep * hovered;
    renderer->addOutlinedText(rowX, rowY, full, kFont, kHoveredLineColour, kBlack, 0);
    // Loads once per hover; without the state the file would be read in every frame. It is set
    // even if the file could not be opened, so a failure is not retried while the mouse stays.
    if (dropSourceState_ == 0) {
        loadMatchingDropSources(full);
        dropSourceState_ = 1;
    }
    // The text starts 12 pixels past the line's end and the box 10 before that, so the box begins
    // 2 pixels after the line.
    drawDropSourceTooltip(renderer, rowX + kByteWidth * static_cast<std::int32_t>(std::strlen(full)) + 12, rowY);
}

void RecipeBookDetails::draw(Renderer* renderer, std::int32_t wx, std::int32_t wy,
                             std::int32_t front) {
    if (renderer == nullptr) return;
    drawMaterials(renderer, wx, wy, front);
    // Just the first maker is drawn here; composeRecipeNote puts the others in note_.
    if (!makers_.empty())
        renderer->addOutlinedText(wx + 207, wy + 326, makers_.front().data(), kFont, kWhite, kBlack, kCentred);
    noteGrid_.x = wx + 83;
    noteGrid_.y = wy + 357;
    noteGrid_.setBarPosition(wx + 387, wy + 337, wx + 387, wy + 390);
    noteGrid_.arrowsOn = front;
    if (noteGrid_.drawSplitText(renderer, note_) != 0 && owner_ != nullptr) owner_->setDragging(0);
}

// selectedName_, lastHoveredRow_ and the scroll positions stay; with the materials emptied,
// drawMaterials returns before it uses them.
void RecipeBookDetails::clear() {
    fullLines_.clear();
    shortLines_.clear();
    makers_.clear();
    note_[0] = '\0';
    dropSourceState_ = 0;
    freeDropSources();
}

}  // namespace tolvaren
