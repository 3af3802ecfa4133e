// The texts of the crafting displays: ingredient rows and boxes, the recipe book's material
// lines and the craft result dialog's result text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "crafting/CraftResultDialog.h"
#include "crafting/CraftingRecipe.h"
#include "crafting/IngredientListDisplay.h"
#include "crafting/RecipeTables.h"
#include "items/ItemRules.h"
#include "platform/User.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren::test {
namespace {

// itemName takes an index one below the item id used in recipes, so name(170) reads index 169.
std::string name(int id) { return itemName(id - 1); }
std::string text(unsigned id) { return messageText(id); }
// The local string f keeps the pattern alive while formatText reads it through a raw pointer. The
// result must fit the 260-byte buffer, whose size is passed along.
std::string format(unsigned id, std::initializer_list<FormatArg> args) {
    const std::string f = text(id);
    char out[260];
    formatText(out, sizeof out, f.c_str(), args);
    return out;
}

class CraftingTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        library = platform::loadLibrary("msg.dll");
        // A fatal failure here skips the test body, so a null handle is not registered as the
        // message library.
        ASSERT_NE(library, nullptr);
        setMessageLibrary(library);
    }
    void TearDown() override {
        // The registration goes before the module is freed, so the message code is not left
        // holding a handle to an unloaded library.
        setMessageLibrary(nullptr);
        platform::freeLibrary(library);
    }
    // Copies the queued entries in drawing order. The tests rely on that order: entry 0 is the box
    // behind the text, and the text entries follow from 1.
    static std::vector<DrawEntry> entries(const Renderer& r) {
        std::vector<DrawEntry> out;
        for (int i = 0; i < r.entryCount(); ++i) out.push_back(*r.entry(i));
        return out;
    }
    platform::ModuleHandle library = nullptr;
};

TEST_F(CraftingTextsTest, FreeRecipesDropTheMoneyRowOnlyInThePlainList) {
    CraftingRecipe paid(900, 3, {170, 2, 175, 1000, 352, 1500});
    CraftingRecipe free(901, 3, {170, 2, 175, 1000, 352, 0});
    Renderer a(nullptr);
    Renderer b(nullptr);
    const int edgeA = IngredientListDisplay::drawIngredientList(paid, &a, 100, 200);
    IngredientListDisplay::drawIngredientList(free, &b, 100, 200);
    const auto ea = entries(a);
    const auto eb = entries(b);
    ASSERT_EQ(ea.size(), 4u);
    ASSERT_EQ(eb.size(), 3u);
    EXPECT_EQ(ea[0].sourceRect.bottom, 14 * 3 + 24);
    // The free recipe loses two rows of 14, the money row and the gap above it, so its box is 66 -
    // 28 = 38 high.
    EXPECT_EQ(eb[0].sourceRect.bottom - ea[0].sourceRect.bottom, -28);
    EXPECT_EQ(std::string(ea[2].text), name(175) + "(1,000)");
    // The money row after a gap of one row.
    EXPECT_EQ(std::string(ea[3].text), name(352) + "(1,500)");
    // Rows are 14 apart from y 200: the two materials take the first two places, the third stays
    // empty, and the money lands at 200 + 42 = 242.
    EXPECT_EQ(ea[3].y, 200 + 14 * 3);
    EXPECT_EQ(ea[1].colour, 0x48D8F8u);
    EXPECT_EQ(ea[0].x, 95);
    EXPECT_EQ(ea[0].alpha, 200u);
    // The right edge: x + 6 * widest row + 7, which lets a second box stand beside it.
    std::size_t widest = 0;
    for (std::size_t i = 1; i < ea.size(); ++i) widest = std::max(widest, std::string(ea[i].text).size());
    // Text counts 6 per character. With a widest row of 20 characters the edge is 100 + 120 + 7 =
    // 227, which is also the box's left side 95 plus its width of 132.
    EXPECT_EQ(edgeA, 100 + 6 * static_cast<int>(widest) + 7);
    EXPECT_EQ(ea[0].sourceRect.right, 6 * static_cast<int>(widest) + 12);

    // The requirement list shows the money row, also at 0.
    Renderer c(nullptr);
    IngredientListDisplay::drawRequirementList(free, &c, 100, 200);
    const auto ec = entries(c);
    ASSERT_EQ(ec.size(), 4u);
    EXPECT_EQ(std::string(ec[3].text), name(352) + "(0)");
    EXPECT_EQ(ec[0].sourceRect.bottom, 14 * 3 + 22);
}

TEST_F(CraftingTextsTest, RequirementRowsCarryTheirLabel) {
    // The expected label rows use substr(2), which throws on a name shorter than two characters
    // and leaves nothing of a name with exactly two.
    ASSERT_GE(name(395).size(), 3u);
    CraftingRecipe graded(902, 396, {395, 1, 352, 10});
    CraftingRecipe whole(903, 851, {843, 1, 352, 10});
    CraftingRecipe unlabelled(904, 1368, {1367, 1, 352, 10});
    Renderer r(nullptr);
    IngredientListDisplay::drawRequirementList(graded, &r, 50, 60);
    auto e = entries(r);
    // The label is an entry of its own, so one labelled ingredient and the money give four entries
    // with the box. The name follows 40 to the right of the label, without its first two
    // characters and without a count.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(std::string(e[1].text), text(331));
    EXPECT_EQ(e[1].colour, 0x0000FFu);
    EXPECT_EQ(e[1].x, 50);
    EXPECT_EQ(std::string(e[2].text), name(395).substr(2));
    EXPECT_EQ(e[2].x, 90);

    Renderer r2(nullptr);
    IngredientListDisplay::drawRequirementList(whole, &r2, 50, 60);
    e = entries(r2);
    // The label for item 843 stands beside the full name; nothing is cut from it as it is for item
    // 395.
    EXPECT_EQ(std::string(e[1].text), text(600));
    EXPECT_EQ(std::string(e[2].text), name(843));

    Renderer r3(nullptr);
    IngredientListDisplay::drawRequirementList(unlabelled, &r3, 50, 60);
    e = entries(r3);
    // Without a label the row is a single entry, and it does show its count, even a count of 1.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(std::string(e[1].text), name(1367) + "(1)");

    // Tier rows: message text 565 with the item's name.
    CraftingRecipe tier(905, 15, {3, 1, 170, 2, 352, 5});
    Renderer r4(nullptr);
    IngredientListDisplay::drawWeaponTierList(tier, &r4, 50, 60);
    e = entries(r4);
    ASSERT_EQ(e.size(), 4u);
    // The tier row comes from the message pattern and carries no count, while the ordinary
    // material below it keeps its "(2)".
    EXPECT_EQ(std::string(e[1].text), format(565, {name(3).c_str()}));
    EXPECT_EQ(std::string(e[2].text), name(170) + "(2)");

    // One pair on one line.
    CraftingRecipe buy(0, 368, {352, 10100});
    Renderer r5(nullptr);
    IngredientListDisplay::drawOneLineIngredients(buy, &r5, 50, 60);
    e = entries(r5);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].sourceRect.bottom, 19);
    EXPECT_EQ(std::string(e[1].text), name(352) + "(10,100)");
}

TEST_F(CraftingTextsTest, MaterialLinesOfTheRecipeBook) {
    // Works in two passes: a call without buffers returns the number of lines, then a second call
    // fills that many. The buffers are all created before their addresses are taken, so no growth
    // moves them, and they start zeroed. The 49 passed on must match the array size.
    const auto lines = [](const CraftingRecipe& r) {
        const std::uint16_t n = IngredientListDisplay::formatIngredientLines(r, nullptr, 0);
        std::vector<std::array<char, 49>> buffers(n);
        std::vector<char*> ptrs;
        for (auto& b : buffers) ptrs.push_back(b.data());
        IngredientListDisplay::formatIngredientLines(r, ptrs.data(), 49);
        std::vector<std::string> out;
        for (auto& b : buffers) out.emplace_back(b.data());
        return out;
    };
    // Combination recipe 2: two ingredients in any amount and a free money pair.
    const CraftingRecipe* two = RecipeTables::instance().baseCombination(2);
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->product(), 1810);
    // A count of 0 is written as the range 1~1,000. The money pair of 0 gives no line, so three
    // pairs make two lines.
    EXPECT_EQ(lines(*two), (std::vector<std::string>{name(170) + "(1~1,000)", name(175) + "(1~1,000)"}));

    CraftingRecipe labelled(906, 396, {395, 1, 766, 1, 170, 3, 352, 2500});
    const auto l = lines(labelled);
    ASSERT_EQ(l.size(), 4u);
    // In the recipe book the label, the shortened name and the count share one line, unlike the
    // separate entries of the requirement list.
    EXPECT_EQ(l[0], text(331) + " " + name(395).substr(2) + "(1)");
    EXPECT_EQ(l[1], format(565, {name(766).c_str()}) + "(1)");
    EXPECT_EQ(l[2], name(170) + "(3)");
    EXPECT_EQ(l[3], name(352) + "(2,500)");

    // Lines longer than their buffers are cut, never overrun.
    CraftingRecipe many(907, 3, {170, 1000000, 352, 0});
    char small[8];
    // One pointer is enough because the free money pair yields no line. The count alone,
    // "(1,000,000)", takes 11 characters, so the line cannot fit in 7 characters and a terminator.
    char* one[] = {small};
    IngredientListDisplay::formatIngredientLines(many, one, sizeof small);
    EXPECT_LE(std::string(small).size(), 7u);
}

TEST_F(CraftingTextsTest, ResultTextFollowsThePendingProduct) {
    CraftResultDialog dialog(nullptr, 285, 600, 285, 350, 300);
    // The pending product selects the message pattern, while the item passed to setCraftResult
    // supplies the name and success the wording. All of them must be set before
    // composeCraftResultText runs.
    const auto compose = [&](int pending, int plain, int item, int success) {
        dialog.pendingProduct = pending;
        dialog.plainResultText = plain;
        dialog.setCraftResult(item, success);
        dialog.composeCraftResultText();
        return std::string(dialog.resultText());
    };
    const std::string n = name(170);
    const struct {
        int pending;
        // These patterns take the success word first and the item name second. 161 is the
        // fallback: 852 has its own pattern 471, but its neighbour 853 gets 161, as do 0 and 9999.
        unsigned format;
    } wordFirst[] = {{0, 161},   {11, 339},  {643, 339}, {534, 340}, {600, 340}, {23, 350},
                     {661, 350}, {852, 471}, {853, 161}, {766, 472}, {1357, 571}, {1367, 572},
                     {1770, 599}, {1782, 161}, {1937, 699}, {9999, 161}};
    for (const auto& r : wordFirst) {
        SCOPED_TRACE(r.pending);
        EXPECT_EQ(CraftResultDialog::formatTextFor(r.pending), r.format);
        EXPECT_EQ(compose(r.pending, 0, 170, 1), format(r.format, {text(162).c_str(), n.c_str()}));
        EXPECT_EQ(compose(r.pending, 0, 170, 0), format(r.format, {text(163).c_str(), n.c_str()}));
    }
    // Pattern 342 reverses the order, name first, and uses its own pair of words, 344 for success
    // and 345 for failure, instead of 162 and 163.
    EXPECT_EQ(compose(679, 0, 170, 1), format(342, {n.c_str(), text(344).c_str()}));
    EXPECT_EQ(compose(2780, 0, 170, 0), format(342, {n.c_str(), text(345).c_str()}));
    // Pattern 354 takes the name alone, so no success word is passed for 22 or 34.
    EXPECT_EQ(compose(22, 0, 170, 1), format(354, {n.c_str()}));
    EXPECT_EQ(compose(34, 0, 170, 0), format(354, {n.c_str()}));
    // The plain flag wins over the product: 679 would otherwise select pattern 342.
    EXPECT_EQ(compose(679, 1, 170, 0), "[" + n + "] " + text(540));
    // A host item id outside the table names nothing.
    EXPECT_EQ(compose(0, 0, -7, 1), format(161, {text(162).c_str(), ""}));
    EXPECT_EQ(compose(0, 0, 90000, 1), format(161, {text(162).c_str(), ""}));
}

}  // namespace
}  // namespace tolvaren::test
