// The tips of the fixed bars' own areas (the orbs, the top status bar, the menu bar's corners)
// show while the mouse rests on them, and not while a window the player dragged there lies
// over the area.
#include <string>
#include <vector>

#include "hud/OptionsWindow.h"
#include "shell/WindowRegistry.h"
#include "tests/hud/HudTestSupport.h"

namespace tolvaren::test {
namespace {

class CoveredTipsTest : public HudTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HudTest::SetUp());
        inFront();
        settle();
    }
    OptionsWindow* options() { return mi.windows().optionsWindow; }
    // Dragged by a plain spot of its panel until its corner is at (x, y).
    void dragOptionsTo(int x, int y) {
        const Point grip{options()->x() + 57, options()->y() + 307};
        drag(grip, {grip.first + x - options()->x(), grip.second + y - options()->y()});
        settle();
        ASSERT_EQ(options()->x(), x);
        ASSERT_EQ(options()->y(), y);
    }
    bool tipShownAt(Point at, const std::string& tip) {
        moveTo(at);
        return !textsOf(ModuleFixture::pass(), tip).empty();
    }
};

TEST_F(CoveredTipsTest, ATipUnderAWindowIsNotShown) {
    struct Case {
        const char* what;
        Point at;
        unsigned text;
        Point optionsAt;  // a place of the options window that covers the point
    } cases[] = {
        {"life orb", {395, 68}, 328, {343, 43}},
        {"status bar value", {150, 10}, 323, {93, 3}},
        {"menu bar action indicator", {787, 575}, 330, {543, 243}},
        {"menu bar channel", {13, 577}, 1116, {3, 243}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string tip = messageText(c.text);
        ASSERT_FALSE(tip.empty());
        EXPECT_TRUE(tipShownAt(c.at, tip));

        ctrl('Z');
        settle();
        ASSERT_EQ(options()->visible(), 1);
        ASSERT_NO_FATAL_FAILURE(dragOptionsTo(c.optionsAt.first, c.optionsAt.second));
        EXPECT_FALSE(tipShownAt(c.at, tip));
        const std::int32_t top = manager->topWindowAtMouse();
        ASSERT_GE(top, 0);
        EXPECT_EQ(manager->windowAt(static_cast<std::uint32_t>(top)), options());
        ctrl('Z');
        settle();
    }
}

}  // namespace
}  // namespace tolvaren::test
