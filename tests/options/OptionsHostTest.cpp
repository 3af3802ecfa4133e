// Through the reference host with the module loaded as a library: the options window opened
// with Ctrl+Z, its sliders written back into the host's game state and drawn, its check boxes
// changing the player's flag byte, Save writing the settings file and telling the host, Exit
// handing over to the exit confirmation; the revive dialog opened by leaveGame and its answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "support/SessionFixture.h"
#include "platform/Surface.h"
#include "platform/VirtualKeys.h"
#include "settings/SettingsTestSupport.h"
#include "chat/SettingsFile.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;
using test::RecordBuilder;

// Key given to the player in SetUp. A settings entry is matched to the player by it, so entries
// built or read back here carry the same number.
constexpr std::int32_t kKey = 4242;
constexpr const char* kFile = "qe/demo.tqd";
// Screen corner of the options window once it has slid in. The bar, button and check box positions
// below are offsets from it, so they hold only after the opening frames have run.
constexpr int kWx = 543;
constexpr int kWy = 43;
constexpr int kBarLeft = kWx + 93;
constexpr int kBarOneY = kWy + 66;
constexpr int kBarTwoY = kWy + 97;
constexpr int kReviveX = 285;
constexpr int kReviveY = 350;

// Packs a colour whose red is in the lowest byte into a 5-6-5 pixel. For 0x0ac6dc red is 220,
// green 198 and blue 10, which become 27, 49 and 1, giving 0xDE21. Pixel comparisons need this
// exact value because the low bits are lost.
std::uint16_t rgb565(std::uint32_t colourRef) {
    const std::uint32_t r = colourRef & 0xFFu;
    const std::uint32_t g = (colourRef >> 8) & 0xFFu;
    const std::uint32_t b = (colourRef >> 16) & 0xFFu;
    return static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}
const std::uint16_t kSliderOne = rgb565(0x0ac6dc);
const std::uint16_t kSliderTwo = rgb565(0x0588ea);
// Pixel value of the scene behind the windows. Tests compare against it to tell that a window no
// longer covers a point.
constexpr std::uint16_t kScene = 0x29EA;

using test::number;

// Drives the module from the host's side: input and slider bytes go in through the session, and
// results are read from the game state, the drawn pixels, the recorded host calls and the settings
// file. Tests load the items, open the window, which also empties the recorder, then act and run
// frames before checking, since the window works during frames.
class OptionsHostTest : public test::SessionFixture {
protected:
    // A click's release is followed by one frame.
    int framesAfterRelease() const override { return 1; }
    // The base set-up comes first because it provides the session and player. The key must be in
    // place before the tests load items, as the load looks up saved settings by it.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        player().setSettingsKey(kKey);
        session.frames(1);
    }

    // Reads the host's own byte, 5778 for slider one and 5779 for slider two, so a test sees what
    // the module wrote back and not its inner copy.
    std::uint8_t slider(int which) { return session.records().gameState().u8(5778 + which); }
    // Stores the raw bytes without limiting them. Values such as 0 or 200 stay until an open
    // options window runs a frame.
    void setSliders(std::uint8_t a, std::uint8_t b) { session.records().setOptionSliders(a, b); }
    void call(const char* operation, const std::vector<CallArgument>& args) {
        callOperation(operation, args);
    }
    // The 24 frames let the window finish sliding in. Clearing the recorder afterwards keeps the
    // opening's sounds out of the counts the tests make.
    void openOptions() {
        ctrl('Z');
        session.frames(24);
        session.recorder().clear();
    }

    // The frame between move and press lets the window see the pointer over the button first. No
    // frame follows the press, so the caller's next frames are exactly the held ones.
    void press(int x, int y) {
        session.mouseMove(x, y);
        session.frames(1);
        session.mousePress(false, x, y);
    }
    // The frame run here still counts for a held step button, so a press, three frames and a
    // release make four steps.
    void release(int x, int y) {
        session.mouseRelease(false, x, y);
        session.frames(1);
    }
    // Rows are 24 pixels apart, and the added 34 and 11 land inside the button. Row 1 saves, row 2
    // leads to the exit confirmation and row 3 closes; row 1 is clicked at 678, 195.
    void clickCommand(int row) { click(kWx + 101 + 34, kWy + 117 + 24 * row + 11); }

    // The length of the run of colour on row y from x.
    int runFrom(int x, int y, std::uint16_t colour) {
        // Gives 0 when the first pixel already differs. The limit of 800 ends the scan when the
        // colour runs on to the right edge.
        int n = 0;
        while (x + n < 800 && pixel(x + n, y) == colour) ++n;
        return n;
    }
    // Collects the pixels row by row, so two blocks of the same size can be compared as whole
    // vectors.
    std::vector<std::uint16_t> block(int x, int y, int w, int h) {
        std::vector<std::uint16_t> out;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) out.push_back(pixel(x + i, y + j));
        return out;
    }
    std::size_t countOf(const char* name) { return session.recorder().callsOf(name).size(); }
    // Formats each call with its arguments, in the order recorded, so that both the order of calls
    // and a particular sound can be looked up as text.
    std::vector<std::string> callNames() {
        std::vector<std::string> out;
        for (const RecordedCall& c : session.recorder().calls()) out.push_back(CallRecorder::formatCall(c));
        return out;
    }
    // Byte offset in the settings file of the entry the tests use. The field offsets from
    // SettingsFile are added to it.
    std::size_t entryAt() const { return RecordBuilder::entryAt(0, 0); }

    // Constructed with the fixture, so the folder is there before SetUp starts the session.
    test::SettingsFolder folder{true, true};
};

TEST_F(OptionsHostTest, HostSlidersAreLimitedWrittenBackAndDrawn) {
    // The allowed range is 1 to 20: a host value of 0 becomes 1 and 200 becomes 20, while values
    // already inside pass unchanged.
    const struct {
        std::uint8_t host1, host2, shown1, shown2;
    } cases[] = {{0, 200, 1, 20}, {200, 0, 20, 1}, {7, 13, 7, 13}, {20, 1, 20, 1}};
    loadItems();
    openOptions();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.host1) + " " + std::to_string(c.host2));
        setSliders(c.host1, c.host2);
        // The limiting, the write-back and the drawing happen in this frame; before it the host
        // still holds the raw bytes.
        session.frames(1);
        EXPECT_EQ(slider(0), c.shown1);
        EXPECT_EQ(slider(1), c.shown2);
        // The full bar is 84 pixels for 20, with the division rounding down: 7 draws 29 pixels, 13
        // draws 54 and 1 draws 4.
        EXPECT_EQ(runFrom(kBarLeft, kBarOneY + 4, kSliderOne), c.shown1 * 84 / 20);
        EXPECT_EQ(runFrom(kBarLeft, kBarTwoY + 4, kSliderTwo), c.shown2 * 84 / 20);
    }
    // The mirrored values are what Save stores.
    clickCommand(1);
    const std::vector<std::uint8_t> saved = folder.read(kFile);
    ASSERT_EQ(saved.size(), SettingsFile::kRecordSize);
    EXPECT_EQ(RecordBuilder::keyAt(saved, 0, 0), kKey);
    // 20 and 1 are the last row of the table, the values mirrored just before the save.
    EXPECT_EQ(saved[entryAt() + SettingsFile::kEntrySliderOne], 20);
    EXPECT_EQ(saved[entryAt() + SettingsFile::kEntrySliderTwo], 1);
}

TEST_F(OptionsHostTest, ClicksOnTheBarsSetTheSliders) {
    // The results fit offset * 20 / 84 rounded down and raised to at least 1: 42 gives 10, 63
    // gives 15 and 83 gives 19. Offsets 0 and 84 lie just outside the bar, so the sliders keep 7
    // and no click sounds.
    const struct {
        int bar;
        int offset;
        std::uint8_t want;
        std::size_t sounds;
    } cases[] = {
        {0, 83, 19, 1}, {0, 1, 1, 1},  {0, 4, 1, 1},  {0, 5, 1, 1}, {0, 42, 10, 1},
        {0, 0, 7, 0},   {0, 84, 7, 0}, {1, 83, 19, 1}, {1, 63, 15, 1},
    };
    loadItems();
    openOptions();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bar) + " +" + std::to_string(c.offset));
        // Starting each case from 7, a value no accepted click in the table produces, makes both a
        // change and a refused click visible.
        setSliders(7, 7);
        session.frames(1);
        session.recorder().clear();
        click(kBarLeft + c.offset, (c.bar == 0 ? kBarOneY : kBarTwoY) + 5);
        EXPECT_EQ(slider(c.bar), c.want);
        // The other slider must keep its 7, so a click on one bar cannot spill over to its
        // neighbour.
        EXPECT_EQ(slider(1 - c.bar), 7);
        EXPECT_EQ(clickSounds(), c.sounds);
        session.mouseMove(300, 300);
        session.frames(1);
    }
}

TEST_F(OptionsHostTest, StepButtonsRunAtFrameRateWithinTheRange) {
    loadItems();
    openOptions();
    setSliders(1, 10);
    // Slider 1 up held for 25 frames from 1 stops at 20.
    press(kWx + 179 + 12, kWy + 64 + 6);
    // Nineteen steps bring 1 to 20; the remaining held frames must not push it further.
    session.frames(25);
    EXPECT_EQ(slider(0), 20);
    release(kWx + 179 + 12, kWy + 64 + 6);
    EXPECT_EQ(slider(0), 20);
    // Slider 2 down: three held frames and the release.
    press(kWx + 66 + 13, kWy + 95 + 6);
    session.frames(3);
    release(kWx + 66 + 13, kWy + 95 + 6);
    // 10 less three held frames and the release frame is 6. These two further frames show that
    // stepping has ended with the release.
    session.frames(2);
    EXPECT_EQ(slider(1), 6);
    EXPECT_EQ(slider(0), 20);
    // Slider 2 down held long enough to pass the bottom stays at 1.
    press(kWx + 66 + 13, kWy + 95 + 6);
    // From 6, five steps reach 1, and the rest of the ten frames must neither go to 0 nor wrap the
    // byte.
    session.frames(10);
    release(kWx + 66 + 13, kWy + 95 + 6);
    EXPECT_EQ(slider(1), 1);
    EXPECT_EQ(runFrom(kBarLeft, kBarTwoY + 4, kSliderTwo), 4);
}

TEST_F(OptionsHostTest, CheckBoxesChangeOnlyTheirBitAndShowTheirMark) {
    RecordBuilder r;
    // The file entry carries the low bits 0x0F, while the player's flags start as 0x70, so the two
    // sources can be told apart after loading.
    r.entry(0, 0, kKey, 0x0F, 9, 9);
    folder.write(kFile, r.bytes);
    player().setFlags(0x70);
    loadItems();
    // The load brings the low four bits in from the file and keeps the upper ones: 0x70 and 0x0F
    // give 0x7F. Both boxes therefore start marked.
    ASSERT_EQ(player().flags(), 0x7F);
    openOptions();
    const int boxX = kWx + 102;
    const int boxAY = kWy + 46;
    const int boxBY = kWy + 78;
    // Reference pictures of both boxes with their marks, taken before the first click.
    const std::vector<std::uint16_t> markedA = block(boxX, boxAY, 17, 17);
    const std::vector<std::uint16_t> markedB = block(boxX, boxBY, 17, 17);

    click(boxX + 8, boxAY + 8);
    // Box A owns bit 0x04, so 0x7F becomes 0x7B with the other bits untouched.
    EXPECT_EQ(player().flags(), 0x7B);
    EXPECT_EQ(clickSounds(), 1u);
    session.mouseMove(300, 300);
    session.frames(1);
    EXPECT_NE(block(boxX, boxAY, 17, 17), markedA);
    EXPECT_EQ(block(boxX, boxBY, 17, 17), markedB);

    click(boxX + 8, boxBY + 8);
    // Box B owns bit 0x08: 0x7B becomes 0x73, and bit 0x04 stays cleared from the click before.
    EXPECT_EQ(player().flags(), 0x73);
    session.mouseMove(300, 300);
    session.frames(1);
    EXPECT_NE(block(boxX, boxBY, 17, 17), markedB);

    // A second click brings the mark and the bit back.
    click(boxX + 8, boxAY + 8);
    EXPECT_EQ(player().flags(), 0x77);
    session.mouseMove(300, 300);
    session.frames(1);
    EXPECT_EQ(block(boxX, boxAY, 17, 17), markedA);

    clickCommand(1);
    const std::vector<std::uint8_t> saved = folder.read(kFile);
    ASSERT_EQ(saved.size(), SettingsFile::kRecordSize);
    std::uint16_t options = 0;
    std::memcpy(&options, saved.data() + entryAt() + SettingsFile::kEntryOptions, 2);
    // The flags are 0x77 at this point, and the entry holds just the low four bits, 0x07. The
    // upper 0x70 does not reach the file.
    EXPECT_EQ(options, 0x07);
}

TEST_F(OptionsHostTest, SaveWritesTheFileTellsTheHostOnceAndCloses) {
    loadItems();
    // Loading must not have created the file, otherwise its presence after the click would prove
    // nothing.
    ASSERT_FALSE(folder.exists(kFile));
    openOptions();
    clickCommand(1);
    EXPECT_TRUE(folder.exists(kFile));
    EXPECT_EQ(countOf("hostOptionsSaved"), 1u);
    // The click sound comes before the host hears of the save.
    const std::vector<std::string> calls = callNames();
    const auto saved = std::find(calls.begin(), calls.end(), "hostOptionsSaved");
    ASSERT_NE(saved, calls.end());
    // The search ends at the save call, so getting that end back means no click sound was recorded
    // earlier.
    EXPECT_NE(std::find(calls.begin(), saved, "hostPlaySound 2 9"), saved);
    session.mouseMove(300, 300);
    session.frames(25);
    EXPECT_EQ(countOf("hostOptionsSaved"), 1u);
    // The window has slid off the screen: the scene shows where its bars were.
    EXPECT_EQ(pixel(kBarLeft + 2, kBarOneY + 4), kScene);
    EXPECT_EQ(pixel(kWx + 130, kWy + 150), kScene);
}

TEST_F(OptionsHostTest, ExitHandsOverToTheExitConfirmation) {
    loadItems();
    openOptions();
    clickCommand(2);
    // The Exit button alone neither confirms the exit nor saves. The host is asked only after the
    // confirmation's own button is clicked.
    EXPECT_EQ(countOf("hostConfirmExit"), 0u);
    EXPECT_EQ(countOf("hostOptionsSaved"), 0u);
    session.mouseMove(300, 300);
    session.frames(25);
    EXPECT_EQ(pixel(kWx + 130, kWy + 150), kScene);
    // The confirmation is in front: its Yes button answers.
    click(329 + 23 + 20, 350 + 50 + 9);
    EXPECT_EQ(countOf("hostConfirmExit"), 1u);
}

TEST_F(OptionsHostTest, CloseOnlyCloses) {
    loadItems();
    openOptions();
    setSliders(5, 6);
    clickCommand(3);
    session.mouseMove(300, 300);
    session.frames(25);
    EXPECT_EQ(pixel(kWx + 130, kWy + 150), kScene);
    // One sound for the click, and neither a save message nor a file, although the sliders had
    // been changed.
    EXPECT_EQ(clickSounds(), 1u);
    EXPECT_EQ(countOf("hostOptionsSaved"), 0u);
    EXPECT_FALSE(folder.exists(kFile));
    // Closed, it no longer touches the host's sliders.
    setSliders(0, 200);
    session.frames(2);
    // An open window would have turned these into 1 and 20 within a frame.
    EXPECT_EQ(slider(0), 0);
    EXPECT_EQ(slider(1), 200);
}

// Reuses the session and pixel helpers for the revive dialog, which is opened by a host call
// instead of a key.
class ReviveHostTest : public OptionsHostTest {
protected:
    // The argument 1 makes leaveGame bring up the dialog. The frames finish its slide, and the
    // clear drops the calls made while opening.
    void openRevive() {
        call("leaveGame", {number(1)});
        session.frames(25);
        session.recorder().clear();
    }
    void clickRevive() { click(kReviveX + 66 + 24, kReviveY + 55 + 9); }
    void clickClose() { click(kReviveX + 115 + 24, kReviveY + 55 + 9); }
};

TEST_F(ReviveHostTest, ReviveAsksTheHostOnceAndCloses) {
    openRevive();
    // This point lies inside the dialog, so it differs from the scene while the dialog is up and
    // matches it again after closing.
    EXPECT_NE(pixel(kReviveX + 115, kReviveY + 40), kScene);
    clickRevive();
    EXPECT_EQ(countOf("hostRevive"), 1u);
    EXPECT_EQ(clickSounds(), 1u);
    session.mouseMove(300, 300);
    session.frames(25);
    // Counting again after the slide shows that the closing frames do not repeat the request.
    EXPECT_EQ(countOf("hostRevive"), 1u);
    EXPECT_EQ(pixel(kReviveX + 115, kReviveY + 40), kScene);
}

TEST_F(ReviveHostTest, CloseIsSilentTowardsTheHost) {
    openRevive();
    clickClose();
    session.mouseMove(300, 300);
    session.frames(25);
    EXPECT_EQ(countOf("hostRevive"), 0u);
    EXPECT_EQ(clickSounds(), 1u);
    // A single sound is allowed here, so any other recorded call fails the test, not just
    // hostRevive.
    for (const RecordedCall& c : session.recorder().calls()) EXPECT_EQ(c.name, "hostPlaySound");
    EXPECT_EQ(pixel(kReviveX + 115, kReviveY + 40), kScene);
}

}  // namespace
}  // namespace tolvaren::host
