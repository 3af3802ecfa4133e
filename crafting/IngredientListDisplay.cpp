/*
 * Lays out a recipe's ingredients, either as coloured rows over a box or as plain text lines in
 * the caller's buffers. The four box functions differ only in the ListShape they pass to drawList,
 * which measures all shown rows, queues the box and then formats and queues each row. Every row
 * passes through the recipe's one line buffer, so a row must be queued before the next is
 * formatted. The last pair of a recipe is its money cost, and both outputs treat it apart from the
 * other pairs.
 */
#include "crafting/IngredientListDisplay.h"

#include <algorithm>
#include <cstring>

#include "crafting/CraftingRecipe.h"
#include "items/ItemRules.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextUtils.h"

namespace tolvaren {

namespace {

constexpr std::int32_t kFont = 12;
constexpr platform::ColorRef kRowColour = 0x48D8F8;
constexpr platform::ColorRef kLabelColour = 0x0000FF;
constexpr std::uint32_t kBoxAlpha = 200;
// The first two requirement groups name grades of items whose names begin with a grade.
constexpr std::int32_t kLastGradedRequirement = 701;
constexpr int kGradeBytes = 2;
// Combination products whose ingredients go into the grid in any amount.
constexpr std::int32_t kAnyAmountProducts[] = {1810, 1811, 1812, 3387, 3388, 3389};
constexpr std::int32_t kTierMaterial = 766;

// Item ids start at 1 while itemName takes an index from 0, so id 5 asks for index 4. An id of
// zero or less has no name and gives an empty text.
const char* nameOf(std::int32_t itemId) { return itemId > 0 ? itemName(itemId - 1) : ""; }

// Label rows show a label and a name in two colours, tier rows put the name into a message text,
// and ordinary rows show the name with its amount.
enum class RowKind { Ordinary, Label, Tier };

struct Row {
    RowKind kind = RowKind::Ordinary;
    char label[kTextLineBytes] = {};
    int length = 0;
};

// Formats the row of pair into the recipe's line buffer (the name part for a label row) and
// measures it.
void formatRow(CraftingRecipe& recipe, const CraftingRecipe::Ingredient& pair, RowKind kind,
               Row& row) {
    // This buffer is shared by all rows of the recipe, so the text lasts only until the next
    // formatRow. The label has its own array in Row because queueRow draws it separately, in
    // another colour.
    char* line = recipe.lineBuffer();
    row.kind = kind;
    row.label[0] = '\0';
    switch (kind) {
        case RowKind::Label:
            copyTextBounded(row.label, sizeof row.label,
                            messageText(IngredientListDisplay::labelTextOf(pair.itemId)));
            copyTextBounded(line, CraftingRecipe::kLineBufferSize,
                            IngredientListDisplay::labelName(pair.itemId));
            break;
        case RowKind::Tier:
            formatText(line, CraftingRecipe::kLineBufferSize, messageText(IngredientListDisplay::kTierText),
                       {nameOf(pair.itemId)});
            break;
        case RowKind::Ordinary:
            formatText(line, CraftingRecipe::kLineBufferSize, "%s(%s)",
                       {nameOf(pair.itemId), formatThousands(static_cast<std::uint32_t>(pair.count))});
            break;
    }
    // Counted in bytes, label and name together, since drawList allows six pixels for each byte. A
    // label of 6 bytes and a name of 10 give 16, or 96 pixels.
    row.length = static_cast<int>(std::strlen(line) + std::strlen(row.label));
}

void queueRow(CraftingRecipe& recipe, const Row& row, Renderer* renderer, std::int32_t x,
              std::int32_t y) {
    if (row.kind == RowKind::Label) {
        renderer->addText(x, y, row.label, kFont, kLabelColour, 0);
        renderer->addText(x + IngredientListDisplay::kLabelNameOffset, y, recipe.lineBuffer(), kFont,
                          kRowColour, 0);
    } else {
        renderer->addText(x, y, recipe.lineBuffer(), kFont, kRowColour, 0);
    }
}

using KindOf = RowKind (*)(std::int32_t itemId);

RowKind ordinaryKind(std::int32_t) { return RowKind::Ordinary; }
RowKind requirementKind(std::int32_t itemId) {
    return IngredientListDisplay::labelTextOf(itemId) != 0 ? RowKind::Label : RowKind::Ordinary;
}
RowKind tierKind(std::int32_t itemId) {
    return CraftingRecipe::isWeaponTierId(itemId) ? RowKind::Tier : RowKind::Ordinary;
}

// What sets one list apart from another. kindOf is not asked about the money row, which is always
// formatted as an ordinary one.
struct ListShape {
    KindOf kindOf;
    bool moneyGap;        // the money row after an extra row step
    bool dropFreeMoney;   // a free recipe shows no money row
    std::int32_t extra;   // box height beyond the rows
};

// The rows one after another; the money row (the last pair) after a gap when asked. Returns
// the right edge.
std::int32_t drawList(CraftingRecipe& recipe, Renderer* renderer, std::int32_t x, std::int32_t y,
                      const ListShape& shape) {
    const auto pairs = recipe.ingredients();
    const auto n = static_cast<std::int32_t>(pairs.size());
    // The money row is hidden only when the shape allows it and the cost is zero; both loops below
    // skip it by this same flag, so measuring and drawing agree.
    const bool moneyShown = !(shape.dropFreeMoney && recipe.moneyCost() == 0);
    std::int32_t width = 0;
    Row row;
    for (std::int32_t i = 0; i < n; ++i) {
        const bool money = i == n - 1;
        if (money && !moneyShown) continue;
        formatRow(recipe, pairs[static_cast<std::size_t>(i)],
                  money ? RowKind::Ordinary : shape.kindOf(pairs[static_cast<std::size_t>(i)].itemId), row);
        width = std::max(width, row.length);
    }
    // The right edge depends on the text alone, so a caller without a renderer still gets it.
    if (renderer == nullptr) return x + 6 * width + 7;
    std::int32_t height = 0;
    if (!shape.moneyGap) {
        // A list without the gap has a fixed height, whatever the number of pairs.
        height = shape.extra;
    } else {
        // With the money shown, extra covers the gap of one row step and the margin: 4 pairs and
        // an extra of 24 give 14 * 4 + 24 = 80. With it hidden, n still counts the money pair, so
        // -4 takes that row back and leaves a margin of 10: 14 * 4 - 4 = 52 for three rows.
        height = IngredientListDisplay::kRowStep * n + (moneyShown ? shape.extra : -4);
    }
    const platform::Rect box{0, 0, 6 * width + 12, height};
    renderer->addBox(x - 5, y - 5, &box, 0, kBoxAlpha);
    std::int32_t rowY = y;
    for (std::int32_t i = 0; i < n; ++i) {
        const bool money = i == n - 1;
        if (money && !moneyShown) continue;
        if (money && shape.moneyGap) rowY += IngredientListDisplay::kRowStep;
        const auto& pair = pairs[static_cast<std::size_t>(i)];
        // Formatted again because measuring left only its last row in the line buffer.
        formatRow(recipe, pair, money ? RowKind::Ordinary : shape.kindOf(pair.itemId), row);
        queueRow(recipe, row, renderer, x, rowY);
        rowY += IngredientListDisplay::kRowStep;
    }
    return x + 6 * width + 7;
}

}  // namespace

unsigned IngredientListDisplay::labelTextOf(std::int32_t itemId) {
    CraftingRecipe::Requirement req{};
    // An id that is no requirement ends here with 0, which requirementKind and
    // formatIngredientLines take to mean an ordinary row.
    if (!CraftingRecipe::findRequirement(itemId, req)) return 0;
    switch (req.label) {
        case 1: return kLabelAText;
        case 2: return kLabelBText;
        case 3: return kLabelCText;
        default: return 0;
    }
}

const char* IngredientListDisplay::labelName(std::int32_t itemId) {
    const char* name = nameOf(itemId);
    const unsigned label = labelTextOf(itemId);
    // Both conditions must hold: an item with the third label, or with an id above 701, keeps its
    // full name.
    const bool graded = (label == kLabelAText || label == kLabelBText) && itemId <= kLastGradedRequirement;
    if (!graded) return name;
    const std::size_t length = std::strlen(name);
    // Returns a pointer into the name itself. A name shorter than two bytes gives its terminating
    // zero, an empty text, instead of a pointer past the end.
    return length >= kGradeBytes ? name + kGradeBytes : name + length;
}

std::int32_t IngredientListDisplay::drawIngredientList(CraftingRecipe& recipe, Renderer* renderer,
                                                       std::int32_t x, std::int32_t y) {
    return drawList(recipe, renderer, x, y, {&ordinaryKind, true, true, 24});
}

std::int32_t IngredientListDisplay::drawOneLineIngredients(CraftingRecipe& recipe,
                                                           Renderer* renderer, std::int32_t x,
                                                           std::int32_t y) {
    return drawList(recipe, renderer, x, y, {&ordinaryKind, false, false, 19});
}

std::int32_t IngredientListDisplay::drawRequirementList(CraftingRecipe& recipe, Renderer* renderer,
                                                        std::int32_t x, std::int32_t y) {
    return drawList(recipe, renderer, x, y, {&requirementKind, true, false, 22});
}

std::int32_t IngredientListDisplay::drawWeaponTierList(CraftingRecipe& recipe, Renderer* renderer,
                                                       std::int32_t x, std::int32_t y) {
    return drawList(recipe, renderer, x, y, {&tierKind, true, false, 22});
}

std::uint16_t IngredientListDisplay::formatIngredientLines(const CraftingRecipe& recipe,
                                                           char* const* lines,
                                                           std::size_t lineBytes) {
    const auto pairs = recipe.ingredients();
    // Capped so that the count fits the 16-bit return value.
    const auto n = static_cast<std::uint16_t>(std::min<std::size_t>(pairs.size(), 0xFFFF));
    if (lines == nullptr) {
        // The test of n comes first because an empty recipe has no last pair to look at.
        return static_cast<std::uint16_t>(n > 0 && pairs[n - 1].count == 0 ? n - 1 : n);
    }
    const bool anyAmount = std::find(std::begin(kAnyAmountProducts), std::end(kAnyAmountProducts),
                                     recipe.product()) != std::end(kAnyAmountProducts);
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const CraftingRecipe::Ingredient& pair = pairs[i];
        // Only the last pair can be skipped here, so the lines written stay without holes. An
        // earlier pair with a count of zero still gets its line.
        if (i + 1 == n && pair.count == 0) continue;
        char* line = lines[out++];
        // The line's index has already been used up, so a null entry loses its own text and the
        // later ones keep their places.
        if (line == nullptr || lineBytes == 0) continue;
        const unsigned label = labelTextOf(pair.itemId);
        // The order of these tests matters: a labelled requirement is shown as such before the
        // tier material and the any-amount products are considered.
        if (label != 0) {
            formatText(line, lineBytes, "%s %s(1)", {messageText(label), labelName(pair.itemId)});
        } else if (pair.itemId == kTierMaterial) {
            // The tier text is itself a format that takes the name, so it is filled in here first
            // and the amount is added in a second step.
            char tier[kTextLineBytes];
            formatText(tier, messageText(kTierText), {nameOf(pair.itemId)});
            formatText(line, lineBytes, "%s(1)", {tier});
        } else if (anyAmount) {
            formatText(line, lineBytes, "%s(1~1,000)", {nameOf(pair.itemId)});
        } else {
            formatText(line, lineBytes, "%s(%s)",
                       {nameOf(pair.itemId), formatThousands(static_cast<std::uint32_t>(pair.count))});
        }
    }
    return n;
}

}  // namespace tolvaren
