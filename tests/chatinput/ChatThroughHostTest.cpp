// Through the reference host with the module loaded as a library: keys typed into the chat
// line's edit control on the host's main window, the channel switched with the host's keyboard,
// the player's guild role written into the host's records, and the host calls and the screen
// checked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "chatinput/ChatInputTestSupport.h"
#include "host/HostSession.h"
#include "support/SessionFixture.h"
#include "platform/Surface.h"
#include "platform/UserWindows.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftTyping.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;
namespace soft = platform::soft;

// Runs the chat line end to end, with the module loaded by a host session, and judges it by
// recorded host calls, the field's text and pixels of the back buffer. SetUp finds the edit
// control among the main window's children, since no module object is reached directly; say types
// into it and runs a frame. Roles are written straight into the host's records. The last fixture
// swaps in its own word list, which has to be in place before the module loads and stay until it
// is unloaded. The constant is the scene's pixel value, against which sceneChanged finds what has
// been drawn over.
constexpr std::uint16_t kScene = 0x29EA;

class ChatThroughHostTest : public test::SessionFixture {
protected:
    void beforeLoad() override { soft::useBuiltinFont(true); }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        session.records().setGuildName("Lanterns");
        session.frames(1);
        // The chat line's control: a single-line field limited to 60 characters, made first.
        for (pf::WindowHandle h : soft::childWindows(session.host().mainWindow())) {
            const auto style = static_cast<std::uint32_t>(pf::getWindowLongPtr(h, pf::kGwlStyle));
            // Both tests are needed to tell the field from the other child windows, and the first
            // match ends the search. If nothing fits, field stays null and the assertion below
            // stops the test.
            if ((style & pf::kWsHScroll) != 0 &&
                pf::sendMessage(h, pf::kEmGetLimitText, 0, 0) == 60) {
                field = h;
                break;
            }
        }
        ASSERT_NE(field, nullptr);
        session.recorder().clear();
    }

    void say(const char* text) {
        soft::typeText(field, text);
        soft::pressKey(field, pf::kVkReturn);
        session.frames(1);
    }
    std::vector<std::string> calls(const char* name) { return callsOf(name); }
    int countPixels(int left, int top, int right, int bottom, std::uint16_t value) {
        return test::countSurfacePixels(session.host().backBuffer(), left, top, right, bottom, value);
    }
    // The final true turns the count round: pixels that no longer hold the scene's value.
    int sceneChanged(int left, int top, int right, int bottom) {
        return test::countSurfacePixels(session.host().backBuffer(), left, top, right, bottom, kScene, true);
    }

    pf::WindowHandle field = nullptr;
};

TEST_F(ChatThroughHostTest, TypedLinesGoOutFilteredAndOnTheChosenChannel) {
    say("hello");
    say("a bad-word here");
    // Ctrl+D on the host's keyboard: the next channel.
    session.key(pf::kVkControl, true);
    // The key is held across a frame so that the host's keyboard state shows it together with
    // Ctrl. Both are up again before typing, because the line ignores characters typed while Ctrl
    // is down.
    session.key('D', true);
    session.frames(1);
    session.key('D', false);
    session.key(pf::kVkControl, false);
    session.frames(1);
    say("hello");
    say("/w bob hi");
    // The hyphen is a separator like the spaces, so "a bad-word here" is matched as
    // "abadwordhere". The channel mark is added to "hello" but not to "/w bob hi", which has its
    // own.
    EXPECT_EQ(calls("hostSendChat"),
              (std::vector<std::string>{"hostSendChat \": hello\"", "hostSendChat \": anicehere\"",
                                        "hostSendChat \": !hello\"", "hostSendChat \": /w bob hi\""}));
    EXPECT_EQ(soft::editText(field), "");
}

TEST_F(ChatThroughHostTest, TypedLineIsDrawnOnTheBottomBar) {
    session.frames(25);
    // The open main bar draws the line and gives it the keyboard.
    EXPECT_EQ(pf::getFocus(), field);
    // The bar may have white pixels of its own here, so the later counts are compared with this
    // one: over 60 more with the text drawn, and less than 20 more once Enter has cleared it.
    const int before = countPixels(229, 579, 229 + 60, 591, 0xFFFF);
    soft::typeText(field, "WWWWWWWWWW");
    session.frames(1);
    EXPECT_GT(countPixels(229, 579, 229 + 60, 591, 0xFFFF), before + 60);
    soft::pressKey(field, pf::kVkReturn);
    session.frames(1);
    EXPECT_LT(countPixels(229, 579, 229 + 60, 591, 0xFFFF), before + 20);
}

TEST_F(ChatThroughHostTest, GuildCommandsFollowTheRoleInTheHostsRecord) {
    // Only the host's record is changed, with no call to tell the module; the next command must
    // find the new role there.
    session.records().character(0).setGuildRole(0);
    say("/gdisband");
    EXPECT_TRUE(calls("hostGuildChatCommand288").empty());
    session.records().character(0).setGuildRole(1);
    say("/gdisband");
    say("/gexpel abcdefghijklm");
    say("/gexpel bob");
    EXPECT_EQ(calls("hostGuildChatCommand288"),
              std::vector<std::string>{"hostGuildChatCommand288 \"Lanterns\""});
    EXPECT_EQ(calls("hostGuildChatCommand368"), std::vector<std::string>{"hostGuildChatCommand368 \"bob\""});
    // Neither the refused /gdisband nor the name of 13 characters may slip out as ordinary chat.
    EXPECT_TRUE(calls("hostSendChat").empty());
}

TEST_F(ChatThroughHostTest, MemberLeavingOpensTheRequestQueueOnScreen) {
    // Lets the screen settle first, so that the difference measured later comes from the queue.
    session.frames(25);
    const int before = sceneChanged(300, 360, 500, 380);
    session.records().character(0).setGuildRole(2);
    say("/gleave");
    EXPECT_EQ(calls("hostPlaySound"), std::vector<std::string>{"hostPlaySound 2 12"});
    session.frames(25);
    // The queue's skin has slid up to its place at the bottom centre.
    EXPECT_GT(sceneChanged(300, 360, 500, 380), before + 2000);
    // Opening the queue only asks; the host is not told to confirm anything yet.
    EXPECT_TRUE(calls("hostConfirmRequestKind3").empty());
}

TEST_F(ChatThroughHostTest, ArrowKeysBrowseTheHistory) {
    say("one");
    say("two");
    say("two");
    soft::pressKey(field, pf::kVkUp);
    EXPECT_EQ(soft::editText(field), "two");
    // The repeated "two" was recorded once, so the second Up already reaches "one".
    soft::pressKey(field, pf::kVkUp);
    EXPECT_EQ(soft::editText(field), "one");
    // The cursor stands one past the entry shown, so the first Down shows "one" again and only the
    // second moves to "two".
    soft::pressKey(field, pf::kVkDown);
    EXPECT_EQ(soft::editText(field), "one");
    soft::pressKey(field, pf::kVkDown);
    EXPECT_EQ(soft::editText(field), "two");
    soft::pressKey(field, pf::kVkReturn);
    EXPECT_EQ(calls("hostSendChat").back(), "hostSendChat \": two\"");
}

TEST_F(ChatThroughHostTest, HostOperationsFillTheLine) {
    CallOutcome out = session.call("fillChatInputWithName", {test::text("bob")});
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_EQ(soft::editText(field), "/w bob ");
    // The caret was left behind the closing space, so typing carries on the message.
    soft::typeText(field, "hi");
    EXPECT_EQ(soft::editText(field), "/w bob hi");
    // Replaces the whole line, and Enter then treats the host's text just like a typed command.
    out = session.call("setChatInput", {test::text("/addname carol")});
    ASSERT_TRUE(out.ok) << out.error;
    soft::pressKey(field, pf::kVkReturn);
    EXPECT_EQ(soft::editText(field), "Name added to the list.");
    EXPECT_TRUE(calls("hostSendChat").empty());
}

TEST_F(ChatThroughHostTest, AFullHistoryDropsItsOldestBeforeARepeatIsCompared) {
    for (int i = 0; i <= 20; ++i) say(("line" + std::to_string(i)).c_str());
    // The history holds "line1" to "line20". The repeat drops "line1" and is then not added, so
    // "line2" is the oldest of 19.
    say("line20");
    // Up past the oldest entry stops there.
    for (int i = 0; i < 25; ++i) soft::pressKey(field, pf::kVkUp);
    EXPECT_EQ(soft::editText(field), "line2");
    soft::pressKey(field, pf::kVkDown);
    EXPECT_EQ(soft::editText(field), "line2");
    soft::pressKey(field, pf::kVkDown);
    EXPECT_EQ(soft::editText(field), "line3");
}

// A game folder of the generated files whose word list is the test's own.
class OwnWordList {
public:
    explicit OwnWordList(const std::string& list) {
        namespace fs = std::filesystem;
        // The process id keeps test processes running side by side out of each other's folder;
        // remove_all clears what an earlier process with the same id may have left.
        root_ = fs::temp_directory_path() / ("tolvaren-words-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "rz2");
        const fs::path assets = TOLVAREN_ASSET_DIR;
        for (const auto& e : fs::directory_iterator(assets)) {
            // "rz2" is made as a real directory instead of a link, so that one file in it can
            // differ without touching the shared assets.
            if (e.path().filename() != "rz2") fs::create_symlink(e.path(), root_ / e.path().filename());
        }
        for (const auto& e : fs::directory_iterator(assets / "rz2")) {
            // Were this name linked too, the write below would follow the link and overwrite the
            // asset itself.
            if (e.path().filename() != "icurse.spr")
                fs::create_symlink(e.path(), root_ / "rz2" / e.path().filename());
        }
        // The stream is a temporary, closed at the end of the statement, so the list is completely
        // on disk before the folder becomes the game root.
        std::ofstream(root_ / "rz2" / "icurse.spr", std::ios::binary) << list;
        soft::setGameRoot(root_.string());
    }
    ~OwnWordList() {
        // The root is changed before the folder goes. Removal deletes the links and not their
        // targets, and the error code form keeps a failure from throwing out of the destructor.
        soft::setGameRoot("");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would remove the same folder a second time, or while the other object still needs it.
    OwnWordList(const OwnWordList&) = delete;
    OwnWordList& operator=(const OwnWordList&) = delete;

private:
    std::filesystem::path root_;
};

class ChatFilterThroughHostTest : public ChatThroughHostTest {
protected:
    void beforeLoad() override {
        ChatThroughHostTest::beforeLoad();
        // Made here, ahead of loading, so that the module finds this list when it reads the game
        // folder.
        words = std::make_unique<OwnWordList>("ab\twxyz\n");
    }
    void TearDown() override {
        // The base goes first: the session ends while its game folder still exists, and only then
        // is the folder removed.
        ChatThroughHostTest::TearDown();
        words.reset();
    }
    std::unique_ptr<OwnWordList> words;
};

TEST_F(ChatFilterThroughHostTest, AReplacementLongerThanTheLineLeavesTheWordOut) {
    // The room is the typed line's length less one byte; its separators go before the test.
    say("ab");           // 4 bytes in a room of 1
    say("x ab yy");      // xwxyzyy: 7 bytes in a room of 6
    say("x  ab  yy");    // 7 in a room of 8
    // "ab" is found across the space between its letters, since separators are taken out before
    // the search.
    say("a b c d e f");  // wxyzcdef: 8 in 10
    // A line whose only word was left out is still sent, as the bare ": ".
    EXPECT_EQ(calls("hostSendChat"),
              (std::vector<std::string>{"hostSendChat \": \"", "hostSendChat \": xyy\"",
                                        "hostSendChat \": xwxyzyy\"",
                                        "hostSendChat \": wxyzcdef\""}));
}

}  // namespace
}  // namespace tolvaren::host
