// The recipe book as the player uses it on the reference host: Ctrl+I, the category buttons,
// the tree, the search field, the details of a chosen recipe and the drop sources of the
// material under the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RecipeBookSupport.h"
#include "platform/soft/SoftTyping.h"
#include "support/CompositionLayout.h"
#include "toolkit/GameDataFile.h"
#include "crafting/RecipeBookDetails.h"
#include "crafting/RecipeTables.h"
#include "toolkit/TextFormatter.h"
#include "tools/kit/DropSourceFileWriter.h"

namespace tolvaren::test {
namespace {

std::string text(unsigned id) { return messageText(id); }
std::string format(unsigned id, std::initializer_list<FormatArg> args) {
    const std::string f = text(id);
    char out[260];
    formatText(out, sizeof out, f.c_str(), args);
    return out;
}

TEST_F(RecipeBookModuleTest, CtrlIOpensCategoryZeroWithTheClassRecipes) {
    openBook();
    EXPECT_EQ(book->category(), 0);
    EXPECT_EQ(rootTexts(), (std::vector<std::string>{text(936), text(940)}));
    auto* tree = const_cast<TreeListControl*>(book->tree());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->maxRowBytes, 35);
    EXPECT_EQ(tree->grid.visibleRows, 13);
    TreeListNode* weapons = tree->root(0);
    ASSERT_EQ(weapons->childCount(), 3);
    EXPECT_STREQ(weapons->child(0)->text, text(937).c_str());
    EXPECT_EQ(weapons->child(0)->childCount(), 8);
    EXPECT_EQ(weapons->child(0)->indent, 14);
    EXPECT_EQ(weapons->child(0)->gapBelow, 5);
    EXPECT_EQ(weapons->child(0)->child(0)->colour, 0xB4B4B4u);
    EXPECT_STREQ(weapons->child(0)->child(0)->text, itemNameOf(3).c_str());

    // For class 105 the twelve recipes under the second root carry the class products.
    const int expected[] = {2726, 2727, 2728, 2730, 2731, 2732, 1417, 1427, 1646, 1653, 2138, 2145};
    TreeListNode* classRoot = tree->root(1);
    ASSERT_EQ(classRoot->childCount(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_STREQ(classRoot->child(i)->text, itemNameOf(expected[i]).c_str()) << i;
        EXPECT_EQ(classRoot->child(i)->indent, 0);
    }

    // A click on a root opens it and selects nothing.
    clickText(text(940));
    EXPECT_EQ(classRoot->expanded, 1);
    EXPECT_EQ(book->details().materialCount(), 0);
    const auto list = pass();
    EXPECT_NE(find(list, itemNameOf(2726)), nullptr);
    EXPECT_EQ(find(list, itemNameOf(3)), nullptr);  // under the closed first root

    // Ctrl+I again closes it; the tree and every list go with the slide's end.
    toggleBook();
    frames(25);
    EXPECT_EQ(book->visible(), 0);
    EXPECT_EQ(book->tree(), nullptr);
}

TEST_F(RecipeBookModuleTest, CategoryButtonsShowTheirTrees) {
    openBook();
    recorder.clear();
    click(8 + 22 + 30, 43 + 70 + 35 * 2 + 10);
    EXPECT_EQ(clickSounds(), 1u);
    EXPECT_EQ(book->category(), 2);
    EXPECT_EQ(rootTexts(), (std::vector<std::string>{text(941), text(942)}));
    auto* tree = const_cast<TreeListControl*>(book->tree());
    EXPECT_EQ(tree->root(0)->childCount(), 7);
    ASSERT_EQ(tree->root(1)->childCount(), 7);
    // Groups labelled with the first four bytes of an item's name.
    EXPECT_EQ(std::string(tree->root(1)->child(0)->text), itemNameOf(942).substr(0, 4));
    EXPECT_EQ(tree->root(1)->child(6)->childCount(), 9);

    // The highlight follows the category.
    const auto list = pass();
    bool highlighted = false;
    for (const DrawEntry& e : list) {
        if (e.x == 8 + 14 && e.y == 43 + 70 + 70 && e.sourceRect.top == 62 && e.sourceRect.bottom == 93)
            highlighted = true;
    }
    EXPECT_TRUE(highlighted);

    click(8 + 22 + 30, 43 + 70 + 35 * 1 + 10);
    EXPECT_EQ(rootTexts().size(), 8u);
    EXPECT_EQ(rootTexts()[0], itemNameOf(71).substr(0, 2));
    click(8 + 22 + 30, 43 + 70 + 35 * 6 + 10);
    EXPECT_EQ(rootTexts().size(), static_cast<std::size_t>(RecipeTables::kRecipeBookCombinationCount));
}

TEST_F(RecipeBookModuleTest, ClickingARecipeShowsItsDetails) {
    openBook();
    click(8 + 22 + 30, 43 + 70 + 35 * 4 + 10);  // category 4: recipes as roots
    ASSERT_EQ(book->category(), 4);
    clickText(itemNameOf(368));
    const RecipeBookDetails& d = book->details();
    EXPECT_STREQ(d.selectedName(), itemNameOf(368).c_str());
    ASSERT_EQ(d.materialCount(), 1);
    EXPECT_EQ(std::string(d.fullLine(0)), itemNameOf(352) + "(10,100)");
    // Recipe id 0 is made in sections 3, 8 and 15.
    ASSERT_EQ(d.makerCount(), 3);
    const auto noSpaces = [](std::string s) {
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        return s;
    };
    const std::string first = format(901, {noSpaces(text(176)).c_str(), 932, 153});
    const std::string second = format(902, {noSpaces(text(232)).c_str(), 1938, 89});
    const std::string third = format(903, {noSpaces(text(448)).c_str(), 599, 873});
    EXPECT_EQ(std::string(d.makerLine(0)), first);
    EXPECT_EQ(std::string(d.makerLine(1)), second);
    EXPECT_EQ(std::string(d.makerLine(2)), third);

    const auto list = pass();
    const DrawEntry* header = find(list, "[" + itemNameOf(368) + "]");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->x, 8 + 345);
    EXPECT_EQ(header->y, 43 + 79);
    EXPECT_EQ(header->mainColour, 0xF8FC00u);
    const DrawEntry* maker = find(list, first);
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->x, 8 + 207);
    EXPECT_EQ(maker->y, 43 + 326);
    EXPECT_EQ(maker->align, 6u);
    // The note box: the further maker lines through message text 908.
    const DrawEntry* also = find(list, format(908, {second.c_str()}));
    ASSERT_NE(also, nullptr);
    EXPECT_EQ(also->x, 8 + 83);
    EXPECT_EQ(also->y, 43 + 357);
    EXPECT_NE(find(list, format(908, {third.c_str()})), nullptr);
    const DrawEntry* row = find(list, itemNameOf(352) + "(10,100)");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->x, 8 + 345);
    EXPECT_EQ(row->y, 43 + 107);
}

TEST_F(RecipeBookModuleTest, CombinationRecipesAreMadeInTheCombinationWindow) {
    openBook();
    click(8 + 22 + 30, 43 + 70 + 35 * 6 + 10);
    const CraftingRecipe* first = RecipeTables::instance().recipeBookCombinations()[0];
    ASSERT_NE(first, nullptr);
    clickText(itemNameOf(first->product()));
    const RecipeBookDetails& d = book->details();
    ASSERT_EQ(d.makerCount(), 1);
    EXPECT_EQ(std::string(d.makerLine(0)), text(907));
}

TEST_F(RecipeBookModuleTest, ARestingMouseShowsTheMaterialsDropSources) {
    openBook();
    // Recipe 12 makes item 3; its first material 2459 has two sources in the game folder.
    clickText(text(936));
    clickText(text(937));
    clickText(itemNameOf(3));
    const RecipeBookDetails& d = book->details();
    ASSERT_GE(d.materialCount(), 2);
    const std::string full = d.fullLine(0);
    ASSERT_EQ(full.substr(0, itemNameOf(2459).size()), itemNameOf(2459));

    const int rowX = 8 + 345;
    const int rowY = 43 + 107;
    message(kMouseMove, 0, rowX + 3, rowY + 5);
    // First frame on the row: the row is left out, nothing else shows.
    auto list = pass();
    EXPECT_EQ(find(list, full), nullptr);
    EXPECT_EQ(find(list, "Old mine[" + kit::listedDropSourceKind() + "]"), nullptr);
    EXPECT_EQ(d.dropSourceState(), 0);
    // Second frame: the whole line in its hover colour and the tooltip from the file.
    list = pass();
    const DrawEntry* line = find(list, full);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->mainColour, 0xA8806Cu);
    EXPECT_EQ(d.dropSourceState(), 1);
    ASSERT_EQ(d.keptRecordCount(), 2);
    const DrawEntry* a = find(list, "Old mine[" + kit::listedDropSourceKind() + "]");
    const DrawEntry* b = find(list, "Cave bat[second floor-" + kit::listedDropSourceKind() + "]");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->x, rowX + 6 * static_cast<int>(full.size()) + 12);
    EXPECT_EQ(a->y, rowY);
    EXPECT_EQ(b->y, rowY + 14);
    EXPECT_EQ(a->colour, 0xE1FFu);

    // Another row frees the records; coming back reads the file again.
    message(kMouseMove, 0, rowX + 3, rowY + 14 + 5);
    pass();
    EXPECT_EQ(d.dropSourceState(), 0);
    EXPECT_EQ(d.keptRecordCount(), 0);
    message(kMouseMove, 0, rowX + 3, rowY + 5);
    pass();
    pass();
    EXPECT_EQ(d.keptRecordCount(), 2);
}

TEST_F(RecipeBookModuleTest, TooltipsStayOnScreen) {
    RecipeBookDetails details(nullptr);
    std::vector<std::uint8_t> bytes;
    kit::DropSourceFileDef def;
    for (int i = 0; i < 5; ++i) def.records.push_back({3, "Place " + std::to_string(i), "'", "k"});
    bytes = kit::writeDropSourceFile(def);
    ASSERT_EQ(details.loadMatchingDropSourcesFrom(GameDataFile::fromMemory(bytes), (itemNameOf(3) + "(1)").c_str()), 1);
    ASSERT_EQ(details.keptRecordCount(), 5);
    const struct {
        int y, top;
    } rows[] = {{590, 600 - 5 - 14 * 5}, {2, 10}, {300, 300}};
    for (const auto& r : rows) {
        Renderer renderer(nullptr);
        details.drawDropSourceTooltip(&renderer, 100, r.y);
        ASSERT_EQ(renderer.entryCount(), 6);
        EXPECT_EQ(renderer.entry(0)->y, r.top - 10);
        EXPECT_EQ(renderer.entry(0)->sourceRect.bottom, 14 * 5 + 16);
        EXPECT_EQ(renderer.entry(1)->y, r.top);
        EXPECT_EQ(std::string(renderer.entry(1)->text), "Place 0[k]");
    }
    // A name that stands before no "(" is the whole line; nothing else matches it.
    ASSERT_EQ(details.loadMatchingDropSourcesFrom(GameDataFile::fromMemory(bytes), "Place"), 1);
    EXPECT_EQ(details.keptRecordCount(), 0);
    EXPECT_EQ(details.loadMatchingDropSourcesFrom(GameDataFile{}, itemNameOf(3).c_str()), 0);
}

TEST_F(RecipeBookModuleTest, TheSearchFieldFindsAProductByName) {
    renameItem(948, "Pine Hammer");
    renameItem(3, "Oak Sword");
    openBook();
    frames(1);
    recorder.clear();
    // Exact name in category 0.
    typeSearch("Oak Sword");
    soft::pressKey(platform::getFocus(), platform::kVkReturn);
    EXPECT_EQ(book->category(), 0);
    EXPECT_STREQ(book->details().selectedName(), "Oak Sword");
    EXPECT_GE(book->details().materialCount(), 1);
    EXPECT_EQ(soft::editText(book->searchField().handle()), "");
    // ASCII case is ignored only in category 2.
    typeSearch("pine HAMMER");
    soft::pressKey(platform::getFocus(), platform::kVkReturn);
    EXPECT_EQ(book->category(), 2);
    EXPECT_STREQ(book->details().selectedName(), "pine HAMMER");
    auto* tree = const_cast<TreeListControl*>(book->tree());
    EXPECT_EQ(tree->root(0)->expanded, 0);
    // Another category's name in other letter case matches nothing: the shown one stays.
    typeSearch("oak sword");
    soft::pressKey(platform::getFocus(), platform::kVkReturn);
    EXPECT_EQ(book->category(), 2);
    EXPECT_EQ(book->details().materialCount(), 0);

    // The search button does the same with the mouse.
    typeSearch("Oak Sword");
    click(8 + 440 + 10, 43 + 322 + 10);
    EXPECT_EQ(book->category(), 0);
    EXPECT_STREQ(book->details().selectedName(), "Oak Sword");
    EXPECT_EQ(soft::editText(book->searchField().handle()), "");
    EXPECT_EQ(clickSounds(), 1u);
}

TEST_F(RecipeBookModuleTest, TheSearchFieldRefusesTabEscCtrlAndPaste) {
    openBook();
    frames(1);
    typeSearch("ab");
    const platform::WindowHandle field = platform::getFocus();
    soft::pressKey(field, platform::kVkTab);
    soft::pressKey(field, platform::kVkEscape);
    soft::setClipboardText("pasted");
    soft::pasteFromMenu(field);
    soft::pressPasteShortcut(field);
    soft::setKeyDown(platform::kVkControl, true);
    soft::typeChar(field, 'x');
    soft::setKeyDown(platform::kVkControl, false);
    EXPECT_EQ(soft::editText(field), "ab");
    EXPECT_TRUE(inputState().inputFlag(RecipeBookWindow::kInputFlag) != 0);
    // The field's text is drawn at its place with the caret after it.
    const auto list = pass();
    const DrawEntry* shown = find(list, "ab");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->x, 8 + 353);
    EXPECT_EQ(shown->y, 43 + 326);
    // A long text shows the ten bytes before the caret.
    typeSearch("cdefghijklmnop");
    const auto later = pass();
    EXPECT_NE(find(later, "ghijklmnop"), nullptr);
}

TEST_F(RecipeBookModuleTest, SearchCompositionBoxTextCursorAndCaretFollowTheShownCaret) {
    openBook();
    frames(1);
    const platform::WindowHandle field = book->searchField().handle();
    ASSERT_EQ(platform::getFocus(), field);
    const struct {
        const char* typed;
        int caret;
        int shownBeforeCaret;
        const char* composition;
        int cursor;
    } cases[] = {
        {"ab", 2, 2, "\xC4\xE3\xBA\xC3", 2},
        {"sword", 0, 0, "\xC4\xE3", 0},
        {"abcdefghijkl", 12, 12, "xyz", 3},
        // Past the twelfth byte the field shows the ten bytes before the caret.
        {"abcdefghijklmnop", 16, 10, "\xC4\xE3", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        platform::setWindowText(field, c.typed);
        platform::sendMessage(field, platform::kEmSetSel, static_cast<platform::WParam>(c.caret),
                              c.caret);
        ASSERT_TRUE(soft::startComposition(field, c.composition, c.cursor));
        CompositionLayout want;
        want.composition = c.composition;
        want.cursor = c.cursor;
        want.caretX = 8 + 353 + 6 * c.shownBeforeCaret;
        want.lineY = 43 + 326;
        want.caretY = 43 + 326;
        expectCompositionLayout([this] { return pass(); }, want);
        ASSERT_TRUE(soft::commitComposition(field, ""));
    }
}

}  // namespace
}  // namespace tolvaren::test
