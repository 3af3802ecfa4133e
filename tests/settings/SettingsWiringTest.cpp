// The chat name list inside the module: built by init with the account name, loaded by the
// player's first two item refreshes, saved by the exit dialog; the dialog's answers and the
// bottom notices.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "SettingsTestSupport.h"
#include "host/CallRecorder.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftPlatform.h"
#include "chat/ChatNameList.h"
#include "hud/ExitConfirmDialog.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/ShellTestHost.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/GameStateBlock.h"

namespace tolvaren {
namespace {

namespace soft = platform::soft;
using test::RecordBuilder;

// Drives the global main interface with a fake clock, a recording host and a private game folder,
// and checks how chat names, sliders and options travel between settings file, name list, player
// record and game state. The fixture binds its own player and game state buffers before init; the
// tests then refresh items, feed input and run frames, and look at the host calls and the file's
// bytes. Because the interface is global, every test ends by shutting it down and clearing the
// bindings to those buffers. The later tests drive the bottom notices directly and read the
// renderer's draw list.
constexpr std::int32_t kKey = 5150;
constexpr const char* kFile = "qe/tester.tqd";
// The dialog's shown place and its buttons there.
constexpr std::int32_t kYesX = 329 + 23 + 20;
constexpr std::int32_t kNoX = 329 + 72 + 20;
// This is 409, which is right only when the dialog has slid to y 350; openByHost checks that.
constexpr std::int32_t kButtonY = 350 + 50 + 9;

class SettingsWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        inputState().reset();
        hostBindings().clear();
        // Time moves only through advanceTicks from here on, so slides and countdowns give the
        // same result on a slow machine.
        soft::setFakeClock(true);
        soft::setTickCount(100000);
        soft::releaseAllKeys();
        recorder.activate();
// Expands once for each callback in the host's list and points it at the recorder's thunk of the
// same name, so a callback added to the list is recorded without a change here.
#define SETTINGS_TEST_RECORD_(slot, name, Ret, params, args) \
    hostCallbacks().name = &host::CallRecorder::Thunks::name;
        TOLVAREN_HOST_CALLBACKS(SETTINGS_TEST_RECORD_)
#undef SETTINGS_TEST_RECORD_
        setPlayer(kKey, "Hero");
        // The bindings hold raw pointers into these vectors, so the vectors must not be resized
        // while the interface runs.
        hostBindings().player = player.data();
        hostBindings().gameState = gameState.data();
        ASSERT_EQ(mi.init(&host), 0);
        soft::setForegroundWindow(host.mainWindow());
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, while the host, the recorder and the
        // folder still exist.
        mi.shutdown(0);
        hostBindings().clear();
        soft::releaseAllKeys();
        soft::setFakeClock(false);
    }

    void setPlayer(std::int32_t key, const char* name) {
        // The key starts at odd offset 1, hence the byte copy. The name field is cleared first so
        // that a shorter name keeps no tail of the previous one.
        std::memcpy(player.data() + 1, &key, 4);
        std::memset(player.data() + 7, 0, CharacterRecord::kNameSize);
        std::memcpy(player.data() + 7, name, std::strlen(name));
    }
    ChatNameList& names() { return *mi.chatNames(); }
    ExitConfirmDialog& dialog() { return *mi.windows().exitConfirmDialog; }
    // The click sound of the dialog's buttons (the slide has its own).
    std::size_t clickSounds() const {
        std::size_t n = 0;
        for (const host::RecordedCall& c : recorder.callsOf("hostPlaySound"))
            if (c.args.size() == 2 && c.args[0].value == 2 && c.args[1].value == 9) ++n;
        return n;
    }

    void frame(std::uint32_t ms = 50) {
        soft::advanceTicks(ms);
        mi.updateFrame();
    }
    void mouse(std::uint32_t message, std::int32_t x, std::int32_t y) {
        host.setMessage(message, 0, test::ShellTestHost::pointParam(x, y));
        mi.onMouseMessage();
    }
    void click(std::int32_t x, std::int32_t y) {
        // Each message gets its own frame, so the dialog sees the pointer arrive, the button go
        // down and the button come up as separate states.
        mouse(512, x, y);
        frame();
        mouse(513, x, y);
        frame();
        mouse(514, x, y);
        frame();
    }
    // Opened by the host (slot 69) and slid in.
    void openByHost() {
        mi.showExitConfirm();
        // Ten frames of 50 ms give the slide half a second. A failed assertion here leaves only
        // this helper, not the calling test.
        for (int i = 0; i < 10; ++i) frame();
        ASSERT_EQ(dialog().y(), 350);
    }
    void key(int virtualKey) {
        soft::setKeyDown(virtualKey, true);
        // One frame sees the key down and the next sees it up, so a later press of the same key
        // counts as new.
        frame();
        soft::setKeyDown(virtualKey, false);
        frame();
    }

    test::SettingsFolder folder{true, true};
    test::ShellTestHost host;
    host::CallRecorder recorder;
    std::vector<std::uint8_t> player = std::vector<std::uint8_t>(CharacterRecord::kSize, 0);
    std::vector<std::uint8_t> gameState = std::vector<std::uint8_t>(GameStateBlock::kSize, 0);
    MainInterface& mi = mainInterfaceInstance;
};

TEST_F(SettingsWiringTest, InitCopiesTheAccountAndShutdownDeletesTheList) {
    ASSERT_NE(mi.chatNames(), nullptr);
    EXPECT_EQ(chatNameListInstance, mi.chatNames());
    EXPECT_NE(settingsFileInstance, nullptr);
    EXPECT_STREQ(names().account, "tester");
    EXPECT_EQ(dialog().chatNameList(), mi.chatNames());
    // TearDown shuts down once more, so shutdown has to accept an interface that is already
    // closed.
    mi.shutdown(0);
    EXPECT_EQ(mi.chatNames(), nullptr);
    EXPECT_EQ(chatNameListInstance, nullptr);
    EXPECT_EQ(settingsFileInstance, nullptr);
    EXPECT_STREQ(mi.accountName(), "");
    // Shutdown does not save.
    EXPECT_FALSE(folder.exists(kFile));
}

TEST_F(SettingsWiringTest, FirstRefreshWithoutAFileGivesDefaultsAndOnlyTwoRefreshesLoad) {
    // 0xA5 has bits in both halves: the low 5 must give way to the defaults' 0 while the high A
    // stays, giving 0xA0.
    player[739] = 0xA5;
    mi.loadPlayerItems(0);
    EXPECT_EQ(names().loadCount, 1);
    EXPECT_TRUE(names().names.empty());
    EXPECT_EQ(names().sliderOne, 20);
    EXPECT_EQ(names().sliderTwo, 20);
    EXPECT_EQ(gameState[5778], 20);
    EXPECT_EQ(gameState[5779], 20);
    EXPECT_EQ(player[739], 0xA0);  // option bits 0..3 from the file, the others kept

    mi.loadPlayerItems(0);
    EXPECT_EQ(names().loadCount, 2);
    // A file that appears now is not read by the third refresh.
    RecordBuilder r;
    r.entry(0, 0, kKey, 0x0F, 7, 8);
    folder.write(kFile, r.bytes);
    // The 3 is a marker: a third load would overwrite it with 7 from the file or with the default
    // 20.
    gameState[5778] = 3;
    mi.loadPlayerItems(0);
    EXPECT_EQ(names().loadCount, 2);
    EXPECT_EQ(names().sliderOne, 20);
    EXPECT_EQ(gameState[5778], 3);
}

// Sliders are accepted from 1 to 20 and anything outside becomes 20: 0 and 35 both load as 20, 7
// and 1 stay, and 21 becomes 20.
TEST_F(SettingsWiringTest, LoadTakesThePlayersEntryAndTheBlocksNames) {
    const struct {
        std::uint8_t s1, s2;
        std::uint8_t want1, want2;
    } cases[] = {{0, 35, 20, 20}, {7, 20, 7, 20}, {1, 21, 1, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.s1) + " " + std::to_string(c.s2));
        RecordBuilder r;
        // The first entry belongs to another key, so the player's values can only come from a
        // search by key.
        r.entry(0, 0, 11, 0, 2, 2);
        r.entry(0, 1, kKey, 0x1B, c.s1, c.s2);
        r.name(0, 0, "alice", 5);
        // Slots 1, 3 and 4 stay empty: loading skips the gaps and packs the three names together
        // in slot order.
        r.name(0, 2, "bob", 3);
        r.name(0, 5, "0123456789abcdefXYZ", 17);  // no terminator
        folder.write(kFile, r.bytes);
        player[739] = 0x80;
        // Loading stops after two refreshes, so the count is reset to make each round read its new
        // file.
        names().loadCount = 0;
        mi.loadPlayerItems(0);
        EXPECT_EQ(names().sliderOne, c.want1);
        EXPECT_EQ(names().sliderTwo, c.want2);
        EXPECT_EQ(gameState[5778], c.want1);
        EXPECT_EQ(gameState[5779], c.want2);
        // The list keeps the whole option value 0x1B, but the player's byte takes only its low
        // four bits: 0x80 with 0x0B gives 0x8B.
        EXPECT_EQ(names().savedOptions, 0x1B);
        EXPECT_EQ(player[739], 0x8B);
        EXPECT_EQ(names().keptValues[0], kKey * 10);
        EXPECT_EQ(names().keptValues[7], kKey * 10 + 7);
        // Still three in the later rounds: a load replaces the names of the previous one and does
        // not append to them.
        ASSERT_EQ(names().names.size(), 3u);
        EXPECT_STREQ(names().names[0].data(), "alice");
        EXPECT_STREQ(names().names[1].data(), "bob");
        EXPECT_STREQ(names().names[2].data(), "0123456789abcdef");
    }
}

TEST_F(SettingsWiringTest, AddAndRemoveAnswerWithTheirMessages) {
    const auto text = [](unsigned id) { return std::string(messageText(id)); };
    // If the texts were missing, the comparisons below could pass by matching empty strings.
    ASSERT_FALSE(text(214).empty());
    // The player's own name is refused with a message of its own and takes up no place in the
    // list.
    EXPECT_EQ(names().addListedName("Hero"), text(216));
    EXPECT_EQ(names().addListedName("alice"), text(214));
    EXPECT_EQ(names().addListedName("alice"), text(212));
    EXPECT_EQ(names().removeListedName("bob"), text(213));
    // Kept to 16 bytes; the same long name again is a duplicate.
    EXPECT_EQ(names().addListedName("a-very-long-name-indeed"), text(214));
    EXPECT_STREQ(names().names.back().data(), "a-very-long-name");
    // The name has to be cut before it is compared; the uncut text would never equal the stored 16
    // characters.
    EXPECT_EQ(names().addListedName("a-very-long-name-indeed"), text(212));
    // With "alice" and the long name already listed, these eight fill the list to its limit of
    // ten.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(names().addListedName(("n" + std::to_string(i)).c_str()), text(214));
    ASSERT_EQ(names().names.size(), 10u);
    // The eleventh is refused, whatever it is.
    EXPECT_EQ(names().addListedName("eleventh"), text(211));
    EXPECT_EQ(names().names.size(), 10u);
    EXPECT_EQ(names().removeListedName("alice"), text(215));
    // Removing the first name moves the rest up, and the next name added goes to the end.
    EXPECT_STREQ(names().names.front().data(), "a-very-long-name");
    EXPECT_EQ(names().addListedName("eleventh"), text(214));
    EXPECT_STREQ(names().names.back().data(), "eleventh");
}

TEST_F(SettingsWiringTest, TwoCharactersShareTheNamesAndKeepTheirOwnOptions) {
    mi.loadPlayerItems(0);
    names().addListedName("friend");
    names().sliderOne = 4;
    names().savedOptions = 0x3;
    ASSERT_TRUE(names().saveNameList());

    setPlayer(kKey + 1, "Other");
    // Stands in for a fresh start with the second character, who has no entry in the file yet.
    names().loadCount = 0;
    mi.loadPlayerItems(0);
    // Names belong to the block and so reach the new character, while sliders and options belong
    // to an entry and start from the defaults.
    ASSERT_EQ(names().names.size(), 1u);
    EXPECT_STREQ(names().names[0].data(), "friend");
    EXPECT_EQ(names().sliderOne, 20);
    EXPECT_EQ(names().savedOptions, 0);
    names().sliderOne = 9;
    ASSERT_TRUE(names().saveNameList());

    const std::vector<std::uint8_t> bytes = folder.read(kFile);
    ASSERT_EQ(bytes.size(), SettingsFile::kRecordSize);
    // A save puts the current player's entry first and moves the others down, so 5151 stands
    // before 5150, whose slider 4 and options 3 are unchanged.
    EXPECT_EQ(RecordBuilder::keyAt(bytes, 0, 0), kKey + 1);
    EXPECT_EQ(RecordBuilder::keyAt(bytes, 0, 1), kKey);
    EXPECT_EQ(bytes[RecordBuilder::entryAt(0, 0) + SettingsFile::kEntrySliderOne], 9);
    EXPECT_EQ(bytes[RecordBuilder::entryAt(0, 1) + SettingsFile::kEntrySliderOne], 4);
    EXPECT_EQ(bytes[RecordBuilder::entryAt(0, 1) + SettingsFile::kEntryOptions], 3);
}

TEST_F(SettingsWiringTest, EscThenEnterSavesAndLeavesOnce) {
    mi.loadPlayerItems(0);
    names().addListedName("friend");
    key(platform::kVkEscape);
    for (int i = 0; i < 10; ++i) frame();
    ASSERT_EQ(dialog().openState(), WindowBase::kOpen);
    // Opening the dialog alone must not tell the host to leave.
    EXPECT_EQ(recorder.countOf("hostConfirmExit"), 0u);
    key(platform::kVkReturn);
    EXPECT_EQ(recorder.countOf("hostConfirmExit"), 1u);
    EXPECT_EQ(dialog().visible(), 0);  // closed at once
    const std::vector<std::uint8_t> bytes = folder.read(kFile);
    ASSERT_EQ(bytes.size(), SettingsFile::kRecordSize);
    EXPECT_EQ(RecordBuilder::keyAt(bytes, 0, 0), kKey);
    // Seven bytes include the terminator, so a longer name that merely begins with "friend" would
    // fail.
    EXPECT_EQ(std::memcmp(bytes.data() + RecordBuilder::nameAt(0, 0), "friend", 7), 0);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(recorder.countOf("hostConfirmExit"), 1u);
}

TEST_F(SettingsWiringTest, YesSavesAndLeavesNoOnlyCloses) {
    mi.loadPlayerItems(0);
    openByHost();
    recorder.clear();
    click(kNoX, kButtonY);
    EXPECT_EQ(recorder.countOf("hostConfirmExit"), 0u);
    EXPECT_EQ(clickSounds(), 1u);
    // No file exists before Yes is clicked further down, so the full record found there can only
    // come from that save.
    EXPECT_FALSE(folder.exists(kFile));
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(dialog().visible(), 0);

    openByHost();
    recorder.clear();
    click(kYesX, kButtonY);
    EXPECT_EQ(recorder.countOf("hostConfirmExit"), 1u);
    EXPECT_EQ(clickSounds(), 1u);
    EXPECT_EQ(folder.read(kFile).size(), SettingsFile::kRecordSize);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(dialog().visible(), 0);
    EXPECT_EQ(recorder.countOf("hostConfirmExit"), 1u);
}

TEST_F(SettingsWiringTest, YesOutOfFrontAndAStaleEnterDoNothing) {
    // A lone Enter long before (a chat line) does not confirm a dialog the host opens.
    inputState().enterAlone = 1;
    openByHost();
    EXPECT_EQ(recorder.countOf("hostConfirmExit"), 0u);
    EXPECT_EQ(dialog().openState(), WindowBase::kOpen);

    // A press on the dialog brings it to the front before it draws, so the frames are run on
    // the dialog alone, with another window holding the front throughout.
    Renderer r(nullptr);
    ExitConfirmDialog& d = dialog();
    InputState& input = inputState();
    // Pointer over the button, press, release and one idle frame, in case the confirmation came a
    // frame late.
    for (const std::int32_t left : {0, 1, 0, 0}) {
        input.mouseX = kYesX;
        input.mouseY = kButtonY;
        input.leftDown = left;
        d.updateWindow();
        // Has to come after updateWindow, which may have raised the dialog for the press, and
        // before drawFrame, which acts on the button.
        d.setFrontRequest(0);
        EXPECT_EQ(d.drawFrame(&r), 1);
        input.endFrame();
        // Empties the draw list so that entries do not pile up over the passes.
        r.flushDrawList(nullptr);
    }
    EXPECT_EQ(recorder.countOf("hostConfirmExit"), 0u);
    EXPECT_EQ(clickSounds(), 0u);
    EXPECT_EQ(d.openState(), WindowBase::kOpen);
    EXPECT_FALSE(folder.exists(kFile));

    // The same frames with the dialog in front confirm.
    for (const std::int32_t left : {0, 1, 0}) {
        input.mouseX = kYesX;
        input.mouseY = kButtonY;
        input.leftDown = left;
        d.updateWindow();
        d.setFrontRequest(1);
        d.drawFrame(&r);
        input.endFrame();
        r.flushDrawList(nullptr);
    }
    EXPECT_EQ(recorder.countOf("hostConfirmExit"), 1u);
}

TEST_F(SettingsWiringTest, UnwritableFileStillLeavesAndLeavesNoFile) {
    // An account name that would leave the folder: nothing is written anywhere.
    mi.shutdown(0);
    // Set between shutdown and init because init is what copies the account name.
    host.accountText = "..\\..\\x";
    ASSERT_EQ(mi.init(&host), 0);
    mi.loadPlayerItems(0);
    openByHost();
    click(kYesX, kButtonY);
    // A save that fails does not keep the player in the game: the host is still told to leave.
    EXPECT_EQ(recorder.countOf("hostConfirmExit"), 1u);
    // A relative path is never empty, so each file found fails the check and is named. Linked
    // assets are not listed.
    for (const std::string& f : folder.files()) EXPECT_EQ(f, "") << "file written: " << f;
}

TEST_F(SettingsWiringTest, CountdownStepsEachSecondThroughUpdateFrame) {
    dialog().drawBottomNotice(nullptr, 1, 0, 3, 0);
    EXPECT_EQ(dialog().countdown(), 3u);
    // The count steps once more than a second has passed: at 500 ms it is still 3, at 1100 ms it
    // is 2.
    frame(500);
    EXPECT_EQ(dialog().countdown(), 3u);
    frame(600);
    EXPECT_EQ(dialog().countdown(), 2u);
    // A second countdown only restarts the step.
    dialog().drawBottomNotice(nullptr, 1, 1, 50, 0);
    EXPECT_EQ(dialog().countdown(), 2u);
    EXPECT_EQ(dialog().countdownText(), 0u);
    frame(900);
    EXPECT_EQ(dialog().countdown(), 2u);
    frame(200);
    frame(1001);
    EXPECT_EQ(dialog().countdown(), 0u);
    // One more second at zero shows that the count stops there and does not wrap round to a huge
    // unsigned value.
    frame(1001);
    EXPECT_EQ(dialog().countdown(), 0u);
}

// Finds the notice by its fixed place in the draw list. Returns null if none was drawn, and
// reports a failure if two were.
const DrawEntry* noticeEntry(const Renderer& r) {
    const DrawEntry* found = nullptr;
    for (int i = 0; i < r.entryCount(); ++i) {
        const DrawEntry* e = r.entry(i);
        if (e->x == 400 && e->y == 474) {
            EXPECT_EQ(found, nullptr) << "two bottom notices";
            found = e;
        }
    }
    return found;
}

TEST_F(SettingsWiringTest, CountdownTextHasTwoMovingStars) {
    Renderer r(nullptr);
    char plain[kTextLineBytes];
    std::snprintf(plain, sizeof plain, "%s", messageText(932));
    // The stars may reach position 3 in the left half, which takes at least eight characters: half
    // of 8 is 4, so positions 0 to 3 exist.
    ASSERT_GT(std::strlen(plain), 7u);
    dialog().drawBottomNotice(nullptr, 1, 0, 10, 0);
    std::vector<int> starPositions;
    // The draws fall at 0, 201, 402, 603 and 804 ms, so the number in the text stays 10
    // throughout.
    for (int step = 0; step < 5; ++step) {  // within the countdown's first second
        // Without this the notice of the previous step would still be listed and be counted as a
        // second one.
        r.flushDrawList(nullptr);
        dialog().drawBottomNotice(&r, 0, 0, 0, 0);
        const DrawEntry* e = noticeEntry(r);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->outlined, 1);
        EXPECT_EQ(e->mainColour, 0x0000FFu);
        EXPECT_EQ(e->align, 6u);
        EXPECT_EQ(e->fontHeight, 12);
        char expected[kTextLineBytes];
        std::snprintf(expected, sizeof expected, messageText(932), 10);
        const int n = static_cast<int>(std::strlen(expected));
        ASSERT_EQ(e->length, n);
        int p = -1;
        // Only the left half is searched. The other star must mirror it: in 20 characters, a star
        // at 2 has its partner at 17.
        for (int i = 0; i < n / 2; ++i) {
            if (e->text[i] == '*') {
                EXPECT_EQ(p, -1);
                p = i;
            } else {
                EXPECT_EQ(e->text[i], expected[i]);
            }
        }
        ASSERT_GE(p, 0);
        EXPECT_EQ(e->text[n - 1 - p], '*');
        starPositions.push_back(p);
        soft::advanceTicks(201);
    }
    // From the ends inward, at most one character every 200 ms.
    EXPECT_EQ(starPositions[0], 0);
    for (std::size_t i = 1; i < starPositions.size(); ++i) {
        EXPECT_LE(std::abs(starPositions[i] - starPositions[i - 1]), 1);
        EXPECT_LE(starPositions[i], 3);
    }
    // Guards against stars that never move, which the limits above would accept.
    EXPECT_GE(starPositions.back(), 2);
}

TEST_F(SettingsWiringTest, ItemNoticeShowsThreeSecondsUntilACountdownWasSet) {
    Renderer r(nullptr);
    dialog().drawBottomNotice(nullptr, 1, 70, 22, 3);
    // The last argument of a drawing call selects the notice: 1 here for the item, 0 in the
    // countdown test.
    dialog().drawBottomNotice(&r, 0, 0, 0, 1);
    const DrawEntry* e = noticeEntry(r);
    ASSERT_NE(e, nullptr);
    char expected[kTextLineBytes];
    std::snprintf(expected, sizeof expected, "%s", messageText(982));
    EXPECT_NE(std::string(e->text).find(" x 3"), std::string::npos) << e->text;
    EXPECT_EQ(e->mainColour, 0x00FFFFu);
    r.flushDrawList(nullptr);
    // Checks both sides of the limit: still shown at 2999 ms, gone at exactly 3000.
    soft::advanceTicks(2999);
    dialog().drawBottomNotice(&r, 0, 0, 0, 1);
    EXPECT_NE(noticeEntry(r), nullptr);
    r.flushDrawList(nullptr);
    soft::advanceTicks(1);
    dialog().drawBottomNotice(&r, 0, 0, 0, 1);
    EXPECT_EQ(noticeEntry(r), nullptr);

    // Once a countdown was set, item notices are neither stored nor shown.
    dialog().drawBottomNotice(nullptr, 1, 0, 1, 0);
    dialog().drawBottomNotice(nullptr, 1, 71, 22, 5);
    r.flushDrawList(nullptr);
    dialog().drawBottomNotice(&r, 0, 0, 0, 1);
    EXPECT_EQ(noticeEntry(r), nullptr);
    // The text buffer is checked too, since an empty draw list alone would not show whether the
    // new notice had been stored.
    EXPECT_EQ(std::string(itemNoticeText).find(" x 5"), std::string::npos);
    EXPECT_EQ(dialog().countdownSet(), 1);
}

}  // namespace
}  // namespace tolvaren
