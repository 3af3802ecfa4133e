// The production window's frame: every mode's skin, title and first recipe, the arrows and
// tabs, the confirmation panel, the active-window rule and the mode reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "hud/WorldZones.h"
#include "platform/User.h"
#include "production/ProductionTestSupport.h"
#include "tools/kit/MessageCatalogue.h"
#include "tools/kit/MsgDllWriter.h"

namespace tolvaren::test {
namespace {

// Each row gives the low byte of a mode and what the frame must show for it. The test opens the
// mode by that byte, compares the background with the image slot in skin and the title text with
// message number title.
struct ModeCase {
    int low;
    int skin;
    unsigned title;  // 0: none at the title place
};

// Two rules hold over the table: 0x0c is the only row without a title, and 0x15 has no row, since
// the list goes from 0x14 straight to 0x16. A new mode is covered only once it has a row here.
constexpr ModeCase kModes[] = {
    {0x01, 246, 160}, {0x02, 246, 158}, {0x03, 246, 154}, {0x04, 246, 177},  {0x05, 233, 232},
    {0x06, 246, 230}, {0x07, 233, 236}, {0x08, 246, 232}, {0x09, 246, 448},  {0x0a, 246, 483},
    {0x0b, 233, 158}, {0x0c, 230, 0},   {0x0d, 246, 578}, {0x0e, 246, 582},  {0x0f, 233, 597},
    {0x10, 246, 675}, {0x11, 233, 675}, {0x12, 246, 1074}, {0x13, 246, 1131}, {0x14, 246, 1189},
    {0x16, 246, 1337},
};

using ProductionWindowTest = ProductionModuleTest;

TEST_F(ProductionWindowTest, EveryModeShowsItsSkinTitleAndFirstRecipe) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.low);
        open(c.low);
        const auto list = pass();
        EXPECT_EQ(window->background(), mi.renderer()->imageSlot(c.skin));
        // Every position below is an offset from the window's corner, so the checks hold wherever
        // the window is placed.
        const int x = window->x();
        const int y = window->y();
        const DrawEntry* title = findAt(list, x + 115, y + 46);
        if (c.title == 0) {
            EXPECT_EQ(title, nullptr);
        } else {
            // A fatal check is needed here because the next line reads through the pointer.
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(std::string(title->text), text(c.title));
            EXPECT_EQ(title->mainColour, 0x00FF00u);
        }
        // Mode 0x0c has no recipe at all, not even at tab 0, page 0, so the lookup must give null
        // there. Elsewhere the product name must be drawn at the recipe's place.
        const CraftingRecipe* first = recipe(c.low, 0, 0);
        if (c.low == 0x0c) {
            EXPECT_EQ(first, nullptr);
        } else {
            ASSERT_NE(first, nullptr);
            const DrawEntry* name = findAt(list, x + 115, y + 153);
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(std::string(name->text), nameOf(first->product()));
        }
        // The active-window mark sits further right on the repair skin.
        bool marked = false;
        // The surface and the x position alone decide a match, and one matching entry in the whole
        // draw list is enough. The offset is 84 for mode 0x0c and 80 for the others.
        for (const DrawEntry& e : list)
            marked |= e.surface == mi.renderer()->imageSlot(176) && e.x == x + (c.low == 0x0c ? 84 : 80);
        EXPECT_TRUE(marked);
    }
}

TEST_F(ProductionWindowTest, ModeFiveTitleFollowsTheZone) {
    int inside[2] = {-1, -1};
    int outside[2] = {-1, -1};
    // Walks a grid of 250 units until a point of zone 17 turns up. The outer condition is tested
    // only between rows, so the row with the hit is still finished. The first point met of each
    // sort is kept, because a slot is written only while it holds -1.
    for (int z = 250; z < 130000 && inside[0] < 0; z += 250) {
        for (int x = 250; x < 64000; x += 250) {
            int* slot = zoneAt(x, z) == 17 ? inside : outside;
            if (slot[0] < 0) {
                slot[0] = x;
                slot[1] = z;
            }
        }
    }
    // A coordinate still at -1 means the sweep met no such point, and the title checks would then
    // place the player nowhere useful.
    ASSERT_GE(inside[0], 0);
    ASSERT_GE(outside[0], 0);
    open(0x05);
    // The window is opened once and only the player moves between the passes, so the title has to
    // be chosen again while the window stays open: 1339 inside zone 17, 232 outside it.
    for (const auto& [place, title] : {std::pair{inside, 1339u}, std::pair{outside, 232u}}) {
        player().setWorldX(place[0]);
        player().setWorldZ(place[1]);
        const auto list = pass();
        const DrawEntry* e = findAt(list, window->x() + 115, window->y() + 46);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(std::string(e->text), text(title));
    }
}

TEST_F(ProductionWindowTest, ArrowsWrapAndATabStartsAtItsFirstRecipe) {
    open(0x02);
    // Going back from page 0 lands on 8, so this tab has nine recipes, and one step forward from 8
    // returns to 0. Each of the two presses makes one click sound.
    press(window->prevButton());
    EXPECT_EQ(window->pageIndex(), 8);
    press(window->nextButton());
    EXPECT_EQ(window->pageIndex(), 0);
    EXPECT_EQ(clickSounds(), 2);

    // Moves to page 1 first, so that a page index of 0 after the tab press proves a reset and not
    // an index that never moved.
    press(window->nextButton());
    press(window->tabButton(2));
    pass();
    EXPECT_EQ(window->tabIndex(), 2);
    EXPECT_EQ(window->pageIndex(), 0);
    EXPECT_EQ(window->tabButton(2).toggled, 1);
    EXPECT_EQ(window->tabButton(0).toggled, 0);
    // Tab 2 is the wide one now.
    EXPECT_EQ(window->tabButton(2).width, 66);
    const auto list = pass();
    EXPECT_EQ(std::string(findAt(list, window->x() + 115, window->y() + 153)->text),
              nameOf(recipe(0x02, 2, 0)->product()));

    // A one-recipe page shows its recipe whatever the arrows do.
    open(0x06);
    for (int i = 0; i < 3; ++i) press(window->nextButton());
    EXPECT_EQ(window->pageIndex(), 0);
}

TEST_F(ProductionWindowTest, NewModeResetsTabPageAndPanel) {
    open(0x02);
    // Tab 1, page 3 and an open panel are all set up on purpose: each of them differs from its
    // starting value, so the checks after the mode change can tell a reset from a value left
    // alone.
    press(window->tabButton(1));
    goTo(2);  // recipe 14 needs no confirmation; 15 does
    goTo(3);
    ASSERT_EQ(recipe(0x02, 1, 3)->recipeId(), 15);
    giveIngredients(*recipe(0x02, 1, 3));
    activate();
    press(window->makeButton());
    ASSERT_TRUE(window->confirmPanelOpen());

    // The mode is changed directly on the open window, with no close in between and without
    // answering the panel.
    window->setProductionMode(modeCode(0x07), 0);
    EXPECT_FALSE(window->confirmPanelOpen());
    EXPECT_EQ(window->tabIndex(), 0);
    EXPECT_EQ(window->pageIndex(), 0);
    EXPECT_EQ(window->productionMode(), modeCode(0x07));
    // The drawn name is checked as well as the indices, so a window that reset its counters but
    // kept the old mode's recipe on screen would fail.
    const auto list = pass();
    EXPECT_EQ(std::string(findAt(list, window->x() + 115, window->y() + 153)->text),
              nameOf(recipe(0x07, 0, 0)->product()));
}

TEST_F(ProductionWindowTest, PanelBlocksCloseAndNoClosesSilently) {
    open(0x03);
    goTo(2);
    ASSERT_EQ(recipe(0x03, 0, 2)->recipeId(), 34);
    giveIngredients(*recipe(0x03, 0, 2));
    activate();
    press(window->makeButton());
    ASSERT_TRUE(window->confirmPanelOpen());
    // The window is made active again so that the refused close below is due to the panel. An
    // inactive window ignores its close button anyway, and the check would then prove nothing.
    activate();
    // The panel's text is queued in its own colour.
    const auto list = pass();
    EXPECT_NE(find(list, "Make this now?"), nullptr);
    // From here the recorder holds only what the close and No presses cause. Both must be silent,
    // and No must not send the recipe.
    recorder.clear();
    press(window->closeButton());
    EXPECT_EQ(window->openState(), WindowBase::kOpen);
    press(window->confirmNoButton());
    EXPECT_FALSE(window->confirmPanelOpen());
    EXPECT_EQ(clickSounds(), 0);
    EXPECT_EQ(recorder.countOf("hostCraftRecipe"), 0u);
}

TEST_F(ProductionWindowTest, PanelPiecesKeepTheirRowsEmptyOnesIncluded) {
    open(0x03);
    goTo(2);
    giveIngredients(*recipe(0x03, 0, 2));
    activate();
    press(window->makeButton());
    ASSERT_TRUE(window->confirmPanelOpen());

    // The game's texts with a confirmation of a blank second and a blank last line.
    kit::MessageTexts texts = kit::MessageCatalogue::texts();
    // Message 155 is the confirmation text. Its line feeds split it into five pieces, numbered 0
    // to 4, of which 1 and 3 are blank.
    texts[155] = "First\n\nThird\n\nFifth";
    // The random number keeps test runs at the same time from sharing a folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tolvaren-panel-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    {
        const std::vector<std::uint8_t> bytes = kit::writeMsgDll(texts);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the library is loaded from the file.
        std::ofstream(folder / "msg.dll", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The root points at the temporary folder for this one load only and is set again right after
    // it.
    soft::setGameRoot(folder.string());
    const platform::ModuleHandle library = platform::loadLibrary("msg.dll");
    soft::setGameRoot("");
    ASSERT_NE(library, nullptr);
    // The handle in use is kept so that it can be put back before the generated library is freed.
    const platform::ModuleHandle game = messageLibrary();
    setMessageLibrary(library);

    activate();
    const auto list = pass();
    // The text starts 24 right of and 98 below the window's corner, with rows 14 apart. "Third" is
    // piece 2 and so sits at py + 28, "Fifth" at py + 56.
    const int px = window->x() + 10 + 14;
    const int py = window->y() + 83 + 15;
    const struct {
        int row;
        const char* text;
    } rows[] = {{0, "First"}, {2, "Third"}, {4, "Fifth"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        const DrawEntry* e = findAt(list, px, py + 14 * r.row);
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->text, r.text);
    }
    // A blank piece uses up its row but queues no draw entry. If blanks were skipped instead,
    // "Third" would turn up here.
    EXPECT_EQ(findAt(list, px, py + 14), nullptr);
    EXPECT_EQ(findAt(list, px, py + 14 * 3), nullptr);

    // The order matters: the old library goes back first so that no lookup uses a freed one, and
    // the folder goes last because Windows does not delete the file of a loaded library. The error
    // code keeps a failed removal from throwing.
    setMessageLibrary(game);
    platform::freeLibrary(library);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

TEST_F(ProductionWindowTest, InactiveWindowIgnoresItsButtonsUntilClicked) {
    open(0x02);
    // Dropping the front request takes effect on the buttons with the next pass, which is why one
    // runs before they are checked.
    window->setFrontRequest(0);
    pass();
    for (const Button* b : {&window->nextButton(), &window->prevButton(), &window->makeButton(),
                            &window->closeButton(), &window->tabButton(1)}) {
        EXPECT_EQ(b->enabled, 0);
    }
    activate();
    EXPECT_EQ(window->frontRequest(), 1);
    press(window->nextButton());
    EXPECT_EQ(window->pageIndex(), 1);
    press(window->closeButton());
    // The close is not checked at once: 25 frames run before the window must be invisible.
    frames(25);
    EXPECT_EQ(window->visible(), 0);
    // Mode and page survive a close; the next opening shows them again.
    EXPECT_EQ(window->productionMode(), modeCode(0x02));
}

TEST_F(ProductionWindowTest, DescriptionRowsAreCutAndCounted) {
    open(0x0f);
    pass();
    ASSERT_EQ(window->descriptionRowCount(), 1);
    EXPECT_EQ(std::string(window->descriptionLine(0)), text(598));
    // A description far longer than the list holds.
    window->setPageDescription(nullptr, 881);
    // Message 881 only has to stay within the limits, so these are upper bounds: no more rows than
    // kDescriptionRows and at most 48 bytes in each, without the terminator.
    EXPECT_LE(window->descriptionRowCount(), ProductionWindow::kDescriptionRows);
    for (int i = 0; i < window->descriptionRowCount(); ++i)
        EXPECT_LE(std::strlen(window->descriptionLine(i)), 48u);
}

}  // namespace
}  // namespace tolvaren::test
