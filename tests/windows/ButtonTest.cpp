/*
 * Feeds mouse samples and clock times to trackButton and drawStandardButton and checks what each
 * call returns, draws and plays. The first tests call the tracker alone, one call per frame,
 * because a click exists only as a press and a later release seen by the same Button. The later
 * ones go through the painter with an owner window, and read the renderer's draw list, the sound
 * log and the window's drag flag to see its effects. The clock is set by hand, so double-click
 * limits are tested to the millisecond.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/User.h"
#include "toolkit/Button.h"
#include "toolkit/MessageTexts.h"
#include "windows/WindowTestSupport.h"

namespace tolvaren::test {
namespace {

struct Step {
    std::int32_t mx, my, down;
    std::uint32_t afterMs;  // clock advance before this step
    // 0 is idle, 1 hovered, 2 pressed and 3 clicked. A press that began inside and is held outside
    // also gives 1, and a press that began outside gives 0 even over the button.
    std::int32_t result;
    // Set only in the step whose release completes the pair; the next step reads 0 again.
    std::int32_t doubleClicked;
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
    // Every click flips it, the second of a double click too, so two clicks end at 0 and three at
    // 1.
    std::int32_t toggled;  // after the last step
};

class ButtonTest : public WindowFixture {};

// Button at (100, 100), 50 x 20: inside is 101..149 x 101..119.
TEST_F(ButtonTest, PressReleaseSequences) {
    // Double clicks are timed from release to release: in the 400 ms case the releases come at 100
    // and 100 + 200 + 200 = 500. The two clicks must share the exact pixel. In the last case the
    // releases come at 0, 600 and 800: the second is too late for the first but still becomes the
    // one the third is measured from.
    const Sequence sequences[] = {
        {"hover and leave", {{110, 110, 0, 0, 1, 0}, {90, 110, 0, 0, 0, 0}}, 0},
        {"press then release inside", {{110, 110, 1, 0, 2, 0}, {110, 110, 0, 16, 3, 0}}, 1},
        {"held press stays pressed",
         {{110, 110, 1, 0, 2, 0}, {120, 105, 1, 16, 2, 0}, {120, 105, 0, 16, 3, 0}},
         1},
        {"press began outside",
         {{90, 110, 1, 0, 0, 0}, {110, 110, 1, 16, 0, 0}, {110, 110, 0, 16, 0, 0},
          {110, 110, 0, 16, 1, 0}},
         0},
        {"out and back in while held",
         {{110, 110, 1, 0, 2, 0}, {160, 110, 1, 16, 1, 0}, {110, 110, 1, 16, 2, 0},
          {110, 110, 0, 16, 3, 0}},
         1},
        {"released outside cancels",
         {{110, 110, 1, 0, 2, 0}, {160, 110, 1, 16, 1, 0}, {160, 110, 0, 16, 0, 0},
          {110, 110, 0, 16, 1, 0}, {110, 110, 0, 16, 1, 0}},
         0},
        {"edges are outside",
         {{100, 110, 0, 0, 0, 0}, {150, 110, 0, 0, 0, 0}, {110, 100, 0, 0, 0, 0},
          {110, 120, 0, 0, 0, 0}, {101, 101, 0, 0, 1, 0}, {149, 119, 0, 0, 1, 0}},
         0},
        {"double click within 400 ms",
         {{110, 110, 1, 0, 2, 0}, {110, 110, 0, 100, 3, 0}, {110, 110, 1, 200, 2, 0},
          {110, 110, 0, 200, 3, 1}, {110, 110, 0, 16, 1, 0}},
         0},
        {"double click at exactly 500 ms",
         {{110, 110, 1, 0, 2, 0}, {110, 110, 0, 0, 3, 0}, {110, 110, 1, 250, 2, 0},
          {110, 110, 0, 250, 3, 1}},
         0},
        {"no double click at 600 ms",
         {{110, 110, 1, 0, 2, 0}, {110, 110, 0, 0, 3, 0}, {110, 110, 1, 300, 2, 0},
          {110, 110, 0, 300, 3, 0}},
         0},
        {"no double click one pixel off",
         {{110, 110, 1, 0, 2, 0}, {110, 110, 0, 0, 3, 0}, {111, 110, 1, 200, 2, 0},
          {111, 110, 0, 200, 3, 0}},
         0},
        {"third click pairs with the second",
         {{110, 110, 1, 0, 2, 0}, {110, 110, 0, 0, 3, 0}, {110, 110, 1, 300, 2, 0},
          {110, 110, 0, 300, 3, 0}, {110, 110, 1, 100, 2, 0}, {110, 110, 0, 100, 3, 1}},
         1},
    };
    for (const Sequence& seq : sequences) {
        // A new button for each sequence, since press flags, the toggle and the last click would
        // otherwise carry over into the next one.
        Button b;
        b.setRect(100, 100, 50, 20);
        at(0);
        std::uint32_t now = 0;
        for (std::size_t i = 0; i < seq.steps.size(); ++i) {
            const Step& s = seq.steps[i];
            // Steps hold gaps, while at() takes the time since the start tick, so the gaps are
            // summed.
            now += s.afterMs;
            at(now);
            EXPECT_EQ(trackButton(b, s.mx, s.my, s.down), s.result) << seq.name << " step " << i;
            EXPECT_EQ(b.state, s.result) << seq.name << " step " << i;
            EXPECT_EQ(b.doubleClicked, s.doubleClicked) << seq.name << " step " << i;
        }
        EXPECT_EQ(b.toggled, seq.toggled) << seq.name;
    }
}

TEST_F(ButtonTest, ClickRemembersItsPlaceAndTime) {
    Button b;
    b.setRect(100, 100, 50, 20);
    at(1234);
    trackButton(b, 120, 110, 1);
    trackButton(b, 120, 110, 0);
    EXPECT_EQ(b.lastClickX, 120);
    EXPECT_EQ(b.lastClickY, 110);
    // The tick is kept as an absolute clock value, not as the offset handed to at().
    EXPECT_EQ(b.lastClickTick, kStartTick + 1234);
}

TEST_F(ButtonTest, DisabledButtonReportsIdle) {
    Button b;
    b.setRect(100, 100, 50, 20);
    b.enabled = 0;
    EXPECT_EQ(trackButton(b, 110, 110, 1), 0);
    EXPECT_EQ(trackButton(b, 110, 110, 0), 0);
    EXPECT_EQ(b.toggled, 0);
    EXPECT_EQ(b.pressedInside, 0);
    // Its press flags are kept as they were.
    b.enabled = 1;
    // Pressed while enabled, then released while disabled: the disabled call does not process the
    // release, so the flag set by the press is still 1.
    trackButton(b, 110, 110, 1);
    b.enabled = 0;
    trackButton(b, 110, 110, 0);
    EXPECT_EQ(b.pressedInside, 1);
}

// The painter: image slot and cells of every style.
class StandardButtonTest : public ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        // These are the image slots the thirteen styles draw from. A 200 x 100 surface covers
        // every cell in the table below, whose furthest edges are 183 across and 90 down.
        for (int slot : {101, 74, 75, 91, 76, 85, 73}) {
            DisplaySurface* s = renderer.imageSlot(slot);
            ASSERT_NE(s, nullptr);
            makeFilledSurface(display.device, *s, 200, 100, 0x0F0F);
        }
        owner = std::make_unique<TestWindow>(1, makeSkin(300, 200, 0x1234), 0, 0, 0, 0, 0.0f);
        // The inside is 201..259 x 151..179, so the tests use (220, 160) as a point on the button
        // and (10, 10) as one off it.
        button.setRect(200, 150, 60, 30);
    }
    // The cell queued by this call; left -1 when nothing was queued.
    pf::Rect run(int style, std::int32_t mx, std::int32_t my, std::int32_t down,
                 std::int32_t* result, const DisplaySurface** surface = nullptr) {
        // The draw list keeps the entries of earlier calls, so only those added after this count
        // belong to the call under test.
        const int before = renderer.entryCount();
        frame(mx, my, down);
        *result = drawStandardButton(style, &renderer, owner.get(), button);
        for (int i = before; i < renderer.entryCount(); ++i) {
            const DrawEntry* e = renderer.entry(i);
            // Text entries have no surface; skipping them keeps a hint from being taken for the
            // button's cell.
            if (e->surface == nullptr) continue;
            EXPECT_EQ(e->x, 200);
            EXPECT_EQ(e->y, 150);
            if (surface) *surface = e->surface;
            return e->sourceRect;
        }
        return pf::Rect{-1, -1, -1, -1};
    }

    Button button;
    std::unique_ptr<TestWindow> owner;
};

bool sameRect(const pf::Rect& a, const pf::Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(StandardButtonTest, EveryStyleDrawsItsCells) {
    struct Style {
        int slot;
        pf::Rect normal, pressed;
    };
    // Equal to what run() returns when nothing is queued, so the styles that draw nothing while
    // idle (6, 10, 11 and 12) pass through the same comparison as the others.
    const pf::Rect none{-1, -1, -1, -1};
    // The index is the style number given to drawStandardButton, so the order of the rows matters.
    const Style styles[13] = {
        {101, {0, 0, 49, 18}, {49, 0, 98, 18}},   {101, {0, 72, 49, 90}, {49, 72, 98, 90}},
        {74, {0, 0, 65, 21}, {65, 0, 129, 21}},   {75, {0, 0, 92, 24}, {92, 0, 183, 24}},
        {75, {0, 25, 92, 49}, {92, 25, 183, 49}}, {75, {0, 50, 92, 74}, {92, 50, 183, 74}},
        {91, none, {0, 0, 17, 12}},               {76, {0, 18, 62, 36}, {62, 18, 125, 36}},
        {76, {0, 36, 62, 54}, {62, 36, 125, 54}}, {85, {28, 0, 42, 14}, {28, 0, 42, 14}},
        {73, none, {0, 0, 25, 15}},               {73, none, {25, 0, 50, 15}},
        {91, none, {0, 12, 17, 24}},
    };
    for (int style = 0; style < 13; ++style) {
        const Style& s = styles[style];
        // Clears the click of the style before; a second click at the same place and time would
        // count as a double click.
        button = Button{};
        button.setRect(200, 150, 60, 30);
        std::int32_t result = -2;
        const DisplaySurface* surface = nullptr;
        EXPECT_TRUE(sameRect(run(style, 10, 10, 0, &result, &surface), s.normal)) << style;
        EXPECT_EQ(result, 0) << style;
        if (s.normal.left >= 0) {
            EXPECT_EQ(surface, renderer.imageSlot(s.slot)) << style;
        }
        surface = nullptr;
        // A drag is put under way so that the press has one to stop; the check on dragging() below
        // relies on it.
        owner->setDragging(1);
        EXPECT_TRUE(sameRect(run(style, 220, 160, 1, &result, &surface), s.pressed)) << style;
        EXPECT_EQ(result, 2) << style;
        EXPECT_EQ(surface, renderer.imageSlot(s.slot)) << style;
        EXPECT_EQ(owner->dragging(), 0) << style;
        // The release frame still shows the pressed cell, although the mouse button is already up.
        EXPECT_TRUE(sameRect(run(style, 220, 160, 0, &result), s.pressed)) << style;
        EXPECT_EQ(result, 3) << style;
    }
    // One sound for each style's single click, and none for the idle and pressed frames.
    EXPECT_EQ(soundLog().size(), 13u);
}

// The result -1 lies apart from the tracker's 0 to 3. The mouse is down over the button, so
// pressedInside staying 0 shows that the press was not tracked at all.
TEST_F(StandardButtonTest, StyleOutsideTheTableDoesNothing) {
    for (int style : {13, -1, 100}) {
        frame(220, 160, 1);
        EXPECT_EQ(drawStandardButton(style, &renderer, owner.get(), button), -1);
        EXPECT_EQ(button.pressedInside, 0);
    }
    EXPECT_EQ(renderer.entryCount(), 0);
}

TEST_F(StandardButtonTest, ClickSoundPlaysOnceInTheReleaseFrame) {
    std::int32_t r = 0;
    run(0, 220, 160, 1, &r);
    run(0, 220, 160, 1, &r);
    EXPECT_TRUE(soundLog().empty());
    run(0, 220, 160, 0, &r);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(soundLog(), (std::vector<std::pair<int, int>>{{2, 9}}));
    // The mouse is still over the button, so this frame is a plain hover and must not repeat the
    // sound.
    run(0, 220, 160, 0, &r);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(soundLog().size(), 1u);
    // A hover does not stop the window's drag.
    owner->setDragging(1);
    run(0, 220, 160, 0, &r);
    EXPECT_EQ(owner->dragging(), 1);
}

TEST_F(StandardButtonTest, StyleNineShowsItsHintWhileHovered) {
    soft::setGameRoot(TOLVAREN_ASSET_DIR);
    pf::ModuleHandle library = pf::loadLibrary("msg.dll");
    ASSERT_NE(library, nullptr);
    setMessageLibrary(library);
    std::string hint = messageText(168);
    // An empty hint would make the comparison with the drawn text prove nothing.
    ASSERT_FALSE(hint.empty());

    std::int32_t r = 0;
    frame(220, 160, 0);
    r = drawStandardButton(9, &renderer, owner.get(), button);
    EXPECT_EQ(r, 1);
    const DrawEntry* text = nullptr;
    for (int i = 0; i < renderer.entryCount(); ++i)
        if (renderer.entry(i)->surface == nullptr) text = renderer.entry(i);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text->text), hint);
    // The hint starts 7 to the right of and 17 above the button's corner at (200, 150).
    EXPECT_EQ(text->x, 207);
    EXPECT_EQ(text->y, 133);
    EXPECT_EQ(text->outlined, 1);
    EXPECT_EQ(text->fontHeight, 12);
    EXPECT_EQ(text->mainColour, 0x00D8FFu);
    EXPECT_EQ(text->colour, 0u);
    EXPECT_EQ(text->align, 6u);

    // Pressed: no hint, only the cell.
    const int before = renderer.entryCount();
    frame(220, 160, 1);
    drawStandardButton(9, &renderer, owner.get(), button);
    // Exactly one new entry, and one with a surface, together rule out a hint.
    ASSERT_EQ(renderer.entryCount(), before + 1);
    EXPECT_NE(renderer.entry(before)->surface, nullptr);

    // The message texts let go of the library before it is freed, so that no later lookup uses a
    // dead handle.
    setMessageLibrary(nullptr);
    pf::freeLibrary(library);
    soft::setGameRoot("");
}

TEST_F(StandardButtonTest, EmptyImageSlotDrawsNothingButStillWorks) {
    // Style 0 draws from this slot. Without its surface nothing is queued, yet the press and the
    // click are still reported, so input does not depend on the image being there.
    renderer.imageSlot(101)->releaseSurface();
    std::int32_t r = 0;
    EXPECT_EQ(run(0, 220, 160, 1, &r).left, -1);
    EXPECT_EQ(r, 2);
    run(0, 220, 160, 0, &r);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(renderer.entryCount(), 0);
}

}  // namespace
}  // namespace tolvaren::test
