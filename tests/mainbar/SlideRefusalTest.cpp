// A toggle that its window refuses while it slides changes nothing that is kept for it: the
// bars' swap flags, the switches' toggled flags, the switch sound. Each case starts a slide,
// acts while it runs, and then shows that the same act works once the slide has ended.
#include "tests/mainbar/MainBarTestSupport.h"

#include <algorithm>

#include "hud/CompactMainBar.h"
#include "hud/TopStatusBar.h"

namespace tolvaren::test {
namespace {

class SlideRefusal;

struct RefusalCase {
    const char* name;
    // Starts the slide; returns the window that slides.
    WindowBase* (*start)(SlideRefusal&);
    // What the player does while it slides.
    void (*act)(SlideRefusal&);
    // Once the slide has ended, after the same act: the window that should be shown.
    std::uint32_t shownAfter;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class SlideRefusal : public MainBarTest, public ::testing::WithParamInterface<RefusalCase> {
public:
    struct Kept {
        std::int32_t pendingCompact, pendingMain, switchToggled, stripToggled;
        bool operator==(const Kept&) const = default;
    };
    Kept kept() const {
        const ModuleValues& v = moduleValues();
        return {v.pendingCompactBar, v.pendingMainBar, barButtons().compactSwitchButton.toggled,
                barButtons().statusStripButton.toggled};
    }
    std::size_t switchSounds() const {
        const std::vector<std::string> all = sounds();
        return static_cast<std::size_t>(
            std::count(all.begin(), all.end(), call("hostPlaySound", {2, 7})));
    }
    // Frames until the window slides open and reaches y (or 40 frames pass).
    void untilSlidingUpTo(const WindowBase* w, std::int32_t y) {
        for (int i = 0; i < 40 && !(w->sliding() != 0 && w->opening() != 0 && w->y() < y); ++i)
            frames(1);
    }
    // At the button's centre, or as low on the screen as the player can reach.
    void clickOnScreen(const Button& b) {
        click(b.x + b.width / 2, std::min(b.y + b.height / 2, 590));
    }
    void clickSwitch() { clickOnScreen(barButtons().compactSwitchButton); }
    void clickStrip() { clickOnScreen(barButtons().statusStripButton); }
    WindowBase* compactBar() const { return mi.windows().compactMainBar; }
    WindowBase* strip() const { return mi.windows().topStatusBar; }
    using MainBarTest::ctrl;
    using MainBarTest::settle;
    using MainBarTest::window;
};

TEST_P(SlideRefusal, ChangesNothingUntilTheSlideHasEnded) {
    const RefusalCase& c = GetParam();
    WindowBase* sliding = c.start(*this);
    ASSERT_NE(sliding, nullptr);
    ASSERT_EQ(sliding->sliding(), 1) << "the act comes during the slide";
    const Kept before = kept();
    recorder.clear();
    c.act(*this);
    ASSERT_EQ(sliding->sliding(), 1) << "and is done before the slide ends";
    EXPECT_EQ(kept(), before);
    EXPECT_EQ(switchSounds(), 0u);

    // The slide ends, and the same act then works.
    settle();
    settle();
    EXPECT_EQ(kept(), before) << "nothing was left pending";
    c.act(*this);
    EXPECT_EQ(switchSounds(), 1u);
    settle();
    settle();
    EXPECT_TRUE(isOpen(c.shownAfter));
    EXPECT_EQ(window(c.shownAfter)->visible(), 1);
    // One bar is shown, and the switch's flag says which.
    EXPECT_NE(isOpen(windowid::kMainMenuBar), isOpen(windowid::kCompactMainBar));
    EXPECT_EQ(barButtons().compactSwitchButton.toggled, isOpen(windowid::kCompactMainBar) ? 1 : 0);
    EXPECT_EQ(moduleValues().pendingCompactBar, 0);
    EXPECT_EQ(moduleValues().pendingMainBar, 0);
    // The strip's flag is set while the strip is hidden.
    EXPECT_EQ(barButtons().statusStripButton.toggled, isOpen(windowid::kTopStatusBar) ? 0 : 1);
}

// The compact bar's switch is on the screen once the bar has risen this far. The shortcuts
// (Ctrl+U, Ctrl+T) wait for the slide by their own rule: they are the controls.
constexpr std::int32_t kCompactSwitchSeen = 530;

const RefusalCase kCases[] = {
    {"CompactSwitchWhileTheCompactBarRises",
     [](SlideRefusal& t) -> WindowBase* {
         t.clickSwitch();
         t.untilSlidingUpTo(t.compactBar(), kCompactSwitchSeen);
         return t.compactBar();
     },
     [](SlideRefusal& t) { t.clickSwitch(); }, windowid::kMainMenuBar},
    {"CtrlUWhileTheCompactBarRises",
     [](SlideRefusal& t) -> WindowBase* {
         t.clickSwitch();
         t.untilSlidingUpTo(t.compactBar(), kCompactSwitchSeen);
         return t.compactBar();
     },
     [](SlideRefusal& t) { t.ctrl('U'); }, windowid::kMainMenuBar},
    {"MainSwitchWhileTheMainBarRisesAgain",
     [](SlideRefusal& t) -> WindowBase* {
         t.clickSwitch();
         t.settle();
         t.settle();
         t.clickSwitch();
         WindowBase* bar = t.window(windowid::kMainMenuBar);
         t.untilSlidingUpTo(bar, 560);
         return bar;
     },
     [](SlideRefusal& t) { t.clickSwitch(); }, windowid::kCompactMainBar},
    {"StripButtonWhileTheStripSlides",
     [](SlideRefusal& t) -> WindowBase* {
         t.clickStrip();
         return t.strip();
     },
     [](SlideRefusal& t) { t.clickStrip(); }, windowid::kTopStatusBar},
    {"CtrlTWhileTheStripSlides",
     [](SlideRefusal& t) -> WindowBase* {
         t.clickStrip();
         return t.strip();
     },
     [](SlideRefusal& t) { t.ctrl('T'); }, windowid::kTopStatusBar},
};

INSTANTIATE_TEST_SUITE_P(Toggles, SlideRefusal, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tolvaren::test
