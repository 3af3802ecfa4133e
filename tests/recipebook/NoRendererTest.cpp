// The recipe book and the craft result dialog drawn without a renderer: nothing is queued,
// the windows still answer the mouse.
#include <gtest/gtest.h>

#include "crafting/CraftResultDialog.h"
#include "recipebook/RecipeBookSupport.h"

namespace tolvaren::test {
namespace {

class NoRendererTest : public RecipeBookModuleTest {
protected:
    // One frame of the window with no renderer to draw on.
    static void bare(WindowBase& window) {
        soft::advanceTicks(16);
        EXPECT_EQ(window.drawFrame(nullptr), 1);
        inputState().endFrame();
    }
    void bareClick(WindowBase& window, Point p) {
        message(kMouseMove, 0, p.first, p.second);
        bare(window);
        message(kLeftDown, 1, p.first, p.second);
        bare(window);
        message(kLeftUp, 0, p.first, p.second);
        bare(window);
    }
};

TEST_F(NoRendererTest, TheRecipeBookStillTakesItsCategoryClicks) {
    openBook();
    book->setFrontRequest(1);
    recorder.clear();
    // Category button 2 of the book at (8, 43).
    bareClick(*book, {8 + 22 + 36, 43 + 70 + 35 * 2 + 15});
    EXPECT_EQ(book->category(), 2);
    EXPECT_EQ(clickSounds(), 1u);
    EXPECT_EQ(book->visible(), 1);
}

TEST_F(NoRendererTest, TheCraftResultDialogStillClosesOnOk) {
    CraftResultDialog* dialog = mi.windows().craftResultDialog;
    ASSERT_NE(dialog, nullptr);
    api().showCraftResult(170, 1);
    frames(25);
    ASSERT_EQ(dialog->visible(), 1);
    dialog->setFrontRequest(1);
    recorder.clear();
    bareClick(*dialog, centreOf(dialog->okButton()));
    EXPECT_EQ(clickSounds(), 1u);
    frames(25);
    EXPECT_EQ(dialog->visible(), 0);
}

}  // namespace
}  // namespace tolvaren::test
