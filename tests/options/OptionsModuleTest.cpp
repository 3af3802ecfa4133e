// The options window and the revive dialog inside the module on the reference host's context:
// the guide button's hand-over to the topic page, the saved options reaching the check boxes,
// the name list's mirror of the sliders, a window not in front, and the revive dialog's text
// and its answer to the death notice.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/ModuleFixture.h"
#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "hud/OptionsWindow.h"
#include "hud/ReviveDialog.h"
#include "npc/GuideTopicMenu.h"
#include "npc/GuideTopicPage.h"
#include "platform/User.h"
#include "platform/soft/SoftPlatform.h"
#include "settings/SettingsTestSupport.h"
#include "chat/ChatNameList.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/WindowRegistry.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren {
namespace {

namespace soft = platform::soft;
using test::RecordBuilder;

// Key set on character 0 in SetUp. The entries written by the tests use it so that loading finds
// them.
constexpr std::int32_t kKey = 77;
constexpr const char* kFile = "qe/demo.tqd";

// Works on the module's own objects, so tests can read window state, front requests and draw lists
// that the host cannot see. Ordinary input goes through the fixture's frames, where the manager
// chooses the front window. The direct helpers draw one window alone to keep a chosen front state.
class OptionsModuleTest : public test::ModuleFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        // The windows come from the module's registry and the fixture never deletes them. The
        // checks below stop a test before it uses a null pointer.
        options = mi.windows().optionsWindow;
        revive = mi.windows().reviveDialog;
        ASSERT_NE(options, nullptr);
        ASSERT_NE(revive, nullptr);
        records.character(0).setSettingsKey(kKey);
    }

    // Lets the slide finish and then empties the recorder, so later sound counts start from a
    // window at rest. A failed check leaves only this helper, not the calling test, and then the
    // recorder is not cleared.
    void open(WindowBase* w) {
        w->setShown(WindowBase::kOpen, 0);
        frames(25);
        ASSERT_EQ(w->visible(), 1);
        recorder.clear();
    }
    // The pointer leaves for the open ground afterwards.
    void click(int x, int y) {
        ModuleFixture::click(x, y);
        message(kMouseMove, 0, 300, 300);
    }
    // The window's own frame alone, without the manager's front choice, which a press over
    // the window would change.
    void directFrame(WindowBase* w) {
        // Time has to be moved by hand, since this path bypasses the fixture's usual frames.
        // Ending the input frame after drawing keeps one message from being handled as new in the
        // next frame.
        soft::advanceTicks(16);
        w->drawFrame(mi.renderer());
        inputState().endFrame();
        flush();
    }
    // Hover, press and release each get a frame of their own, so the window is given the full
    // course of a click and a missing reaction is not due to a skipped step.
    void directClick(WindowBase* w, int x, int y) {
        message(kMouseMove, 0, x, y);
        directFrame(w);
        message(kLeftDown, 1, x, y);
        directFrame(w);
        message(kLeftUp, 0, x, y);
        directFrame(w);
        message(kMouseMove, 0, 300, 300);
    }
    // Compares the surface pointer of the image slot and the exact position, so the same picture
    // drawn elsewhere does not count.
    bool hasSprite(const std::vector<DrawEntry>& list, int x, int y, int slot) {
        const DisplaySurface* surface = mi.renderer()->imageSlot(slot);
        for (const DrawEntry& e : list)
            if (e.surface == surface && e.x == x && e.y == y) return true;
        return false;
    }
    // Leaves sounds out, so a test can demand that the host was told nothing while still counting
    // clicks separately.
    std::size_t hostCalls() const {
        std::size_t n = 0;
        for (const host::RecordedCall& c : recorder.calls()) n += c.name != "hostPlaySound" ? 1 : 0;
        return n;
    }
    // A close has begun: the window slides away.
    static bool closing(const WindowBase* w) {
        // The state remains kOpen during the slide and turns to kClosed when it ends, so openState
        // alone cannot tell a closing window from a resting one.
        return w->openState() == WindowBase::kOpen && w->sliding() == 1 && w->opening() == 0;
    }
    int commandX() const { return options->x() + 101 + 34; }
    // Same layout as the command column on screen: row 0 is the guide button, 1 saves and 3
    // closes. Reading the position from the window keeps the clicks on target wherever it stands.
    int commandY(int row) const { return options->y() + 117 + 24 * row + 11; }

    test::SettingsFolder folder{true, true};
    OptionsWindow* options = nullptr;
    ReviveDialog* revive = nullptr;
};

TEST_F(OptionsModuleTest, GuideButtonClosesTheMenuAndOpensTopicFive) {
    auto* menu = static_cast<GuideTopicMenu*>(manager->findWindow(GuideTopicMenu::kWindowId));
    auto* page = static_cast<GuideTopicPage*>(manager->findWindow(GuideTopicPage::kWindowId));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(page, nullptr);
    open(menu);
    // The menu gives up the front before the options window opens, so that the options window
    // takes the click while the menu is still open behind it.
    menu->setFrontRequest(0);
    open(options);
    ASSERT_EQ(options->frontRequest(), 1);
    click(commandX(), commandY(0));
    EXPECT_TRUE(closing(menu));
    EXPECT_EQ(page->openState(), WindowBase::kOpen);
    EXPECT_EQ(page->frontRequest(), 1);
    // Topics are numbered from the page's window id, so topic five is the id plus 5.
    EXPECT_EQ(page->topic(), GuideTopicPage::kWindowId + 5);
    // The options window only yields the front to the page; it stays open behind it.
    EXPECT_EQ(options->frontRequest(), 0);
    EXPECT_EQ(options->openState(), WindowBase::kOpen);
    EXPECT_EQ(recorder.countOf("hostPlaySound"), 3u);  // the menu's close, the page's open, the click
    EXPECT_EQ(hostCalls(), 0u);
}

TEST_F(OptionsModuleTest, WhileNotInFrontNothingReactsAndNoHeaderIsDrawn) {
    open(options);
    std::vector<DrawEntry> list = pass();
    // First shows that the header picture is drawn while the window is in front, which gives its
    // absence below a meaning.
    EXPECT_TRUE(hasSprite(list, options->x() + 100, options->y() + 3, 176));
    options->setFrontRequest(0);
    list = pass();
    EXPECT_FALSE(hasSprite(list, options->x() + 100, options->y() + 3, 176));
    // With 7 in both sliders, a bar click that got through would set slider 1 to 19, and an up
    // step would move slider 2 away from 7.
    records.setOptionSliders(7, 7);
    const std::uint8_t flags = records.character(0).flags();
    directClick(options, options->x() + 93 + 83, options->y() + 66 + 5);   // slider 1 bar
    directClick(options, options->x() + 179 + 12, options->y() + 95 + 6);  // slider 2 up
    directClick(options, options->x() + 102 + 8, options->y() + 46 + 8);   // check box A
    directClick(options, commandX(), commandY(1));                         // save
    directClick(options, commandX(), commandY(3));                         // close
    EXPECT_EQ(records.gameState().u8(5778), 7);
    EXPECT_EQ(records.gameState().u8(5779), 7);
    EXPECT_EQ(records.character(0).flags(), flags);
    EXPECT_EQ(options->optionCheckA(), 0);
    EXPECT_EQ(options->openState(), WindowBase::kOpen);
    // Sounds are included in this count, so the clicks must be silent as well as without effect.
    EXPECT_EQ(recorder.calls().size(), 0u);
    EXPECT_FALSE(folder.exists(kFile));
}

TEST_F(OptionsModuleTest, SavedOptionsReachTheCheckBoxesOnTheFirstLoads) {
    // Only bits 0x04 and 0x08 matter to the boxes: 0x0F sets both, while 0x03 leaves both empty.
    const struct {
        std::uint16_t options;
        std::int32_t a, b;
    } cases[] = {{0x00, 0, 0}, {0x04, 1, 0}, {0x08, 0, 1}, {0x0F, 1, 1}, {0x03, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        RecordBuilder r;
        r.entry(0, 0, kKey, c.options, 5, 6);
        folder.write(kFile, r.bytes);
        // Resetting the counter makes each round count as a first load again; the saved options
        // are expected to reach the boxes on such loads.
        mi.chatNames()->loadCount = 0;
        // Both boxes start at the opposite of the expected value, so the load has to write each of
        // them, including the zeros.
        options->setOptionCheckA(1 - c.a);
        options->setOptionCheckB(1 - c.b);
        mi.loadPlayerItems(0);
        EXPECT_EQ(options->optionCheckA(), c.a);
        EXPECT_EQ(options->optionCheckB(), c.b);
    }
    // Only 1 sets a box.
    options->setOptionCheckA(2);
    EXPECT_EQ(options->optionCheckA(), 0);
}

TEST_F(OptionsModuleTest, TheNameListMirrorsTheSlidersAndTheBoxBits) {
    ChatNameList& names = *mi.chatNames();
    // Bits outside the two boxes are set beforehand to show that toggling a box leaves them alone.
    names.savedOptions = 0x0103;
    open(options);
    records.setOptionSliders(0, 200);
    frames(1);
    // The list receives the limited values, not the host's raw 0 and 200.
    EXPECT_EQ(names.sliderOne, 1);
    EXPECT_EQ(names.sliderTwo, 20);
    click(options->x() + 102 + 8, options->y() + 78 + 8);  // check box B
    // Box B turns 0x0103 into 0x010B. The player's flags gain the same 0x08 but do not pick up the
    // 0x03 held in the list.
    EXPECT_EQ(names.savedOptions, 0x010B);
    EXPECT_EQ(records.character(0).flags() & 0x0F, 0x08);
    click(options->x() + 102 + 8, options->y() + 78 + 8);
    EXPECT_EQ(names.savedOptions, 0x0103);
    EXPECT_EQ(records.character(0).flags() & 0x0F, 0x00);
}

TEST_F(OptionsModuleTest, SliderValueOfABarClick) {
    const struct {
        std::int32_t offset;
        std::uint8_t want;
    } cases[] = {{1, 1}, {4, 1}, {5, 1}, {8, 1}, {9, 2}, {42, 10}, {83, 19}, {-50, 1}, {500, 19}};
    for (const auto& c : cases) {
        EXPECT_EQ(OptionsWindow::sliderAtClick(100 + c.offset, 100), c.want) << c.offset;
    }
}

// Adds the message box beneath the dialog, because reviving may also have to answer an open death
// notice.
class ReviveModuleTest : public OptionsModuleTest {
protected:
    void clickRevive() { click(revive->x() + 66 + 24, revive->y() + 55 + 9); }
    void clickClose() { click(revive->x() + 115 + 24, revive->y() + 55 + 9); }
    // The box under the dialog, as when the dialog opens over the death notice.
    void openNoticeThenRevive(std::int32_t subKind) {
        box->setMessageKind(1);
        box->setSubKind(subKind);
        open(box);
        box->setFrontRequest(0);
        open(revive);
        ASSERT_EQ(revive->frontRequest(), 1);
    }
};

TEST_F(ReviveModuleTest, ReviveAlsoAnswersAndClosesTheDeathNotice) {
    openNoticeThenRevive(MessageBoxWindow::kSubKindDeathNotice);
    clickRevive();
    EXPECT_EQ(recorder.countOf("hostRevive"), 1u);
    // Both close in the same frame.
    EXPECT_TRUE(closing(revive));
    // The notice is answered with 1 as well as closed, so whatever reads the box finds a reply.
    EXPECT_EQ(box->value(1), 1);
    EXPECT_TRUE(closing(box));
    frames(25);
    EXPECT_EQ(revive->openState(), WindowBase::kClosed);
    EXPECT_EQ(box->openState(), WindowBase::kClosed);
}

TEST_F(ReviveModuleTest, ReviveLeavesAnyOtherMessageBoxAlone) {
    // Open or closed, a box of another sub-kind keeps its state and gets no answer.
    for (const std::int32_t subKind : {0, 7, 21, 23}) {
        SCOPED_TRACE(subKind);
        openNoticeThenRevive(subKind);
        // The state is noted after both windows are open, so the later comparison shows whether
        // the click itself touched the box.
        const std::int32_t state = box->openState();
        const std::int32_t sliding = box->sliding();
        clickRevive();
        // The count is 1 in each round because opening the dialog empties the recorder.
        EXPECT_EQ(recorder.countOf("hostRevive"), 1u);
        EXPECT_TRUE(closing(revive));
        EXPECT_EQ(box->openState(), state);
        EXPECT_EQ(box->sliding(), sliding);
        EXPECT_EQ(box->value(1), 0);
        // The untouched box is closed by hand and given time to slide away, so the next sub-kind
        // starts with a closed box.
        box->setShown(WindowBase::kClosed, 1);
        frames(25);
    }
}

TEST_F(ReviveModuleTest, CloseOnlyClosesAndNotInFrontNothingReacts) {
    open(revive);
    revive->setFrontRequest(0);
    // A normal frame could bring the pressed window to the front, which would undo the state under
    // test, so both buttons are clicked through direct frames.
    directClick(revive, revive->x() + 66 + 24, revive->y() + 55 + 9);
    directClick(revive, revive->x() + 115 + 24, revive->y() + 55 + 9);
    EXPECT_EQ(revive->openState(), WindowBase::kOpen);
    EXPECT_EQ(recorder.calls().size(), 0u);
    // With the front restored, the same button reacts, so the earlier silence was due to the front
    // request and not to the click's position.
    revive->setFrontRequest(1);
    clickClose();
    EXPECT_TRUE(closing(revive));
    EXPECT_EQ(hostCalls(), 0u);
    EXPECT_EQ(recorder.countOf("hostPlaySound"), 2u);  // the slide and the click
}

// The line holds at most 55 bytes. After 53 letters the two-byte character just fits and the b is
// dropped; after 54 it would need byte 56, so it is left out whole and 54 bytes remain. The text
// with percent signs must come through literally, not be used as a format.
TEST_F(ReviveModuleTest, TheLineIsMessageTextCutOnACharacterBoundary) {
    const std::string zhong = "\xE4\xB8\xAD";  // one double-byte character in the module's texts
    const struct {
        std::string text;
        std::string want;
    } cases[] = {
        {std::string(60, 'x'), std::string(55, 'x')},
        {std::string(53, 'a') + zhong + "b", std::string(53, 'a') + "\xD6\xD0"},
        {std::string(54, 'a') + zhong, std::string(54, 'a')},
        {"%s %d", "%s %d"},
    };
    for (const auto& c : cases) {
        // Each case installs its own text before the dialog opens. A failure in the helper ends
        // the test here, so no case runs on the previous text.
        ASSERT_NO_FATAL_FAILURE(useOwnTexts({{ReviveDialog::kLineText, c.text}, {1, "one"}}, "revive",
                                            folder.root().string()));

        open(revive);
        const std::vector<DrawEntry> list = pass();
        // Checks the stored line first and the draw list after it, so a cutting error can be told
        // from a drawing error.
        EXPECT_EQ(std::string(revive->line()), c.want);
        bool drawn = false;
        for (const DrawEntry& e : list) {
            // Text entries have no surface. Position, text, alignment and colour must all match in
            // one entry.
            if (e.surface == nullptr && e.x == revive->x() + 115 && e.y == revive->y() + 27 &&
                std::string(e.text) == c.want && e.align == 6 && e.colour == 0xFFFFFF)
                drawn = true;
        }
        EXPECT_TRUE(drawn);
        revive->setShown(WindowBase::kClosed, 1);
    }
}

}  // namespace
}  // namespace tolvaren
