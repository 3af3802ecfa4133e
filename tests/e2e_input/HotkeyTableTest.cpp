// Hotkeys and the automatic potion as a host sees them: the module loaded from its library,
// keys forwarded through the host's keyboard, effects read from the recorded host calls and
// the host's own records.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "platform/Clock.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftPlatform.h"
#include "shell/ModuleTestProbe.h"

namespace tolvaren::host {
namespace {

namespace pf = tolvaren::platform;

constexpr int kCtrl = pf::kVkControl;
constexpr int kF(int n) { return pf::vkFunction(n); }
constexpr int kKey(char c) { return pf::vkLetter(c); }

// One recorded call as its arguments.
using Args = std::vector<std::int64_t>;

// Fixture for the hotkey tests. Each test gets a loaded, started module with a prepared player,
// and an empty recorder to judge the host calls against.
class HotkeyTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(session.load(TOLVAREN_TEST_MODULE_PATH, &error)) << error;
        ASSERT_EQ(session.start(), 0);
        // The probe is reached through a function looked up by name in the loaded library, so the
        // load has to succeed first. The assertion ends SetUp before a null function pointer could
        // be called.
        auto fn = reinterpret_cast<ModuleTestProbeFn>(session.module().symbol(kModuleTestProbeSymbol));
        ASSERT_NE(fn, nullptr);
        probe = fn();
        player().setLevel(50);
        player().setWorldX(35000);
        player().setWorldZ(30000);
        records().extended(0).setMainSkillLevel(1);
        records().extended(0).setSecondSkillLevel(1);
        records().extended(0).setCrossClassKind(1);
        // One frame runs with the records filled in, then the clear drops what the start and that
        // frame recorded. A test therefore sees just the calls made after this point.
        session.frames(1);
        session.recorder().clear();
    }
    // A test may end with keys still down, as the one with another window in front does, so they
    // are let go here.
    void TearDown() override { session.keys().releaseAll(); }

    HostRecords& records() { return session.records(); }
    CharacterFields player() { return records().character(0); }

    // Reduces each recorded call to its argument values. Comparing the result with a nested list
    // checks the number of calls, their order and their arguments at once.
    std::vector<Args> callsOf(const char* name) {
        std::vector<Args> out;
        for (const RecordedCall& call : session.recorder().callsOf(name)) {
            Args args;
            for (const RecordedArg& a : call.args) args.push_back(a.value);
            out.push_back(args);
        }
        return out;
    }
    // The sounds other than the windows' slide sound (12), which only says a window moved.
    std::vector<Args> hotkeySounds() {
        std::vector<Args> out;
        for (const Args& a : callsOf("hostPlaySound")) {
            // The size is checked before the second argument is read. A sound call with another
            // number of arguments is left out here and so counts as a slide in slideSounds().
            if (a.size() == 2 && a[1] != 12) out.push_back(a);
        }
        return out;
    }
    // Total minus the others: three sound calls of which one is {2, 5} give two slides.
    std::size_t slideSounds() {
        return callsOf("hostPlaySound").size() - hotkeySounds().size();
    }
    void down(const std::vector<int>& keys) {
        // The keys go down in list order with no frame in between, so a row that lists Ctrl first
        // has it held by the time the letter arrives, and the next frame finds them all down.
        for (int vk : keys) session.key(vk, true);
    }
    void up(const std::vector<int>& keys) {
        for (int vk : keys) session.key(vk, false);
    }
    // Pressed for one frame, released for the next.
    void tap(const std::vector<int>& keys) {
        down(keys);
        session.frames(1);
        up(keys);
        session.frames(1);
    }

    HostSession session;
    const ModuleTestProbe* probe = nullptr;
};

// One key combination and what it must cause. In the call lists {{0}} is one call with the
// argument 0, and {} means no call may happen. actionModeByte is the player's mode afterwards,
// while chatChannel is the number of steps the channel moves, not its absolute value.
struct HotkeyRow {
    const char* keys;
    std::vector<int> press;
    std::vector<Args> quickSlots;
    std::vector<Args> actionModes;
    std::vector<Args> sounds;
    int actionModeByte;
    int chatChannel;
};

TEST_F(HotkeyTableTest, EachHotkeyReachesTheHost) {
    // F1 to F4 send quick slots 0 to 3, one less than the key's number; F5 to F8 send modes 1 to
    // 4; F9 to F12 send their own number. The combined rows fix which keys act together: F1 to F4
    // all act beside F9, but F9 suppresses Ctrl+D, and Ctrl+P suppresses the sound of Ctrl+Q.
    const HotkeyRow rows[] = {
        {"F1", {kF(1)}, {{0}}, {}, {}, 0, 0},
        {"F2", {kF(2)}, {{1}}, {}, {}, 0, 0},
        {"F3", {kF(3)}, {{2}}, {}, {}, 0, 0},
        {"F4", {kF(4)}, {{3}}, {}, {}, 0, 0},
        {"F5", {kF(5)}, {}, {{1}}, {}, 1, 0},
        {"F6", {kF(6)}, {}, {{2}}, {}, 2, 0},
        {"F7", {kF(7)}, {}, {{3}}, {}, 3, 0},
        {"F8", {kF(8)}, {}, {{4}}, {}, 4, 0},
        {"F9", {kF(9)}, {}, {{9}}, {}, 9, 0},
        {"F10", {kF(10)}, {}, {{10}}, {}, 10, 0},
        {"F11", {kF(11)}, {}, {{11}}, {}, 11, 0},
        {"F12", {kF(12)}, {}, {{12}}, {}, 12, 0},
        {"Ctrl+D", {kCtrl, kKey('D')}, {}, {}, {{2, 7}}, 0, 1},
        {"Ctrl+Q", {kCtrl, kKey('Q')}, {}, {}, {{2, 5}}, 0, 0},
        {"Ctrl+G", {kCtrl, kKey('G')}, {}, {}, {{2, 5}}, 0, 0},
        {"Ctrl+Q+G", {kCtrl, kKey('Q'), kKey('G')}, {}, {}, {{2, 5}, {2, 5}}, 0, 0},
        {"F1 to F4 with F9", {kF(1), kF(2), kF(3), kF(4), kF(9)}, {{0}, {1}, {2}, {3}}, {{9}}, {}, 9, 0},
        {"F9 before Ctrl+D", {kF(9), kCtrl, kKey('D')}, {}, {{9}}, {}, 9, 0},
        {"Ctrl+P before Ctrl+Q", {kCtrl, kKey('P'), kKey('Q')}, {}, {}, {}, 0, 0},
        {"D without Ctrl", {kKey('D')}, {}, {}, {}, 0, 0},
        {"Enter", {pf::kVkReturn}, {}, {}, {}, 0, 0},
    };
    for (const HotkeyRow& row : rows) {
        SCOPED_TRACE(row.keys);
        // The rows share one session, so the mode is put back to 0. A mode key pressed while its
        // mode is already set would send 0 instead, as the F5 test below shows.
        player().setActionMode(0);
        session.recorder().clear();
        // The channel is not reset between rows, so each row measures from where the earlier ones
        // left it.
        const int channelBefore = probe->chatChannel();
        tap(row.press);
        EXPECT_EQ(callsOf("hostUseQuickSlot"), row.quickSlots);
        EXPECT_EQ(callsOf("hostSetActionMode"), row.actionModes);
        EXPECT_EQ(hotkeySounds(), row.sounds);
        EXPECT_EQ(player().actionMode(), row.actionModeByte);
        // Adding 5 keeps the dividend from going negative when the channel wraps: from 4 to 0 it
        // is (0 - 4 + 5) % 5 = 1, one step forward.
        EXPECT_EQ((probe->chatChannel() - channelBefore + 5) % 5, row.chatChannel);
    }
}

TEST_F(HotkeyTableTest, F5WithTabActsOnceAndTabIsIgnored) {
    down({kF(5), pf::kVkTab});
    // Held for four frames, the key still gives a single call: the press acts, not the holding.
    session.frames(4);
    EXPECT_EQ(callsOf("hostSetActionMode"), (std::vector<Args>{{1}}));
    EXPECT_EQ(player().actionMode(), 1);
    // Tab would have opened the inventory window with its slide sound.
    EXPECT_EQ(slideSounds(), 0u);
    // A frame with the keys up lets the module see the release, so that the tap below counts as a
    // new press.
    up({kF(5), pf::kVkTab});
    session.frames(1);
    tap({kF(5), pf::kVkTab});
    // The recorder was not cleared in between, so both presses are listed: the first sets mode 1,
    // the second switches it back to 0.
    EXPECT_EQ(callsOf("hostSetActionMode"), (std::vector<Args>{{1}, {0}}));
    EXPECT_EQ(player().actionMode(), 0);
    EXPECT_EQ(slideSounds(), 0u);
}

TEST_F(HotkeyTableTest, KeysAreIgnoredWhileAnotherWindowIsInFront) {
    pf::WindowHandle other = pf::soft::createTopLevelWindow("other");
    session.keys().setForeground(other);
    down({kF(1), kF(5), kCtrl, kKey('D')});
    session.frames(3);
    // The whole recording has to be empty here, not just the hotkey calls.
    EXPECT_TRUE(session.recorder().calls().empty());
    EXPECT_EQ(probe->chatChannel(), 0);
    EXPECT_EQ(player().actionMode(), 0);

    // The game in front again with the keys still held: they act once, as newly pressed.
    session.keys().setForeground(session.host().mainWindow());
    session.frames(3);
    EXPECT_EQ(callsOf("hostUseQuickSlot"), (std::vector<Args>{{0}}));
    EXPECT_EQ(callsOf("hostSetActionMode"), (std::vector<Args>{{1}}));
    // D is held with Ctrl as well, but F5 suppresses it, just as F9 does in the table above, so
    // its sound {2, 7} is absent.
    EXPECT_EQ(hotkeySounds(), std::vector<Args>{});
    pf::soft::destroyWindow(other);
}

// One item with the health at which it must or must not be used.
struct PotionRow {
    std::uint16_t item;
    std::int16_t maxHp;
    std::int16_t hp;
    bool used;
};

TEST_F(HotkeyTableTest, TheAutomaticPotionKeepsToItsThresholds) {
    probe->setAutoHealth(1);
    // The rows come in pairs one health point apart, on either side of an item's limit. With a
    // maximum of 400, item 170 is left alone at 370 (30 missing) and used at 369 (31 missing); the
    // limits of 171, 1320 and 173 lie at 60, 100 and 150 missing. Item 174 is not used even at 0.
    const PotionRow rows[] = {
        {170, 400, 370, false}, {170, 400, 369, true},  {171, 400, 340, false},
        {171, 400, 339, true},  {1320, 400, 300, false}, {1320, 400, 299, true},
        {173, 400, 250, false}, {173, 400, 249, true},  {174, 400, 0, false},
    };
    for (const PotionRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "item " << row.item << " hp " << row.hp << "/" << row.maxHp);
        // The item lies in slot 1, so a use shows up as the quick slot call {1}, the same one F2
        // makes.
        player().setItemAt(1, row.item, 0, 10);
        player().setMaxHp(row.maxHp);
        player().setHp(row.maxHp);
        session.frames(30);  // at full health, until more than 400 ms since any earlier use
        session.recorder().clear();
        // Health drops only after the wait and the clear, so the single frame that follows decides
        // the row. Lowered earlier, the potion could be used during the 30 frames and still be
        // waiting here.
        player().setHp(row.hp);
        session.frames(1);
        EXPECT_EQ(callsOf("hostUseQuickSlot"), row.used ? std::vector<Args>{{1}} : std::vector<Args>{});
    }
}

TEST_F(HotkeyTableTest, TheAutomaticPotionWaitsMoreThan400Ms) {
    player().setItemAt(0, 173, 0, 10);
    player().setMaxHp(1000);
    player().setHp(100);
    // 40 frames are 640 ms, longer than the wait between two uses, so the lack of a call comes
    // from the option and not from the wait.
    session.frames(40);
    EXPECT_TRUE(callsOf("hostUseQuickSlot").empty()) << "the option is off";

    probe->setAutoHealth(1);
    std::vector<std::uint32_t> useTicks;
    for (int frame = 0; frame < 120; ++frame) {
        // Comparing the count before and after a single frame pins each use to the tick of its
        // frame. Health stays at 100 of 1000, so the need for a potion persists and the wait alone
        // sets the pace.
        const std::size_t before = callsOf("hostUseQuickSlot").size();
        session.frames(1);
        if (callsOf("hostUseQuickSlot").size() > before) useTicks.push_back(pf::tickCount());
    }
    // Three uses give at least two gaps to measure; with fewer than two uses the loop below would
    // check nothing.
    ASSERT_GE(useTicks.size(), 3u);
    for (std::size_t i = 1; i < useTicks.size(); ++i) {
        // 25 frames are 400 ms, which is not enough; the 26th frame uses the potion.
        EXPECT_EQ(useTicks[i] - useTicks[i - 1], 26u * HostSession::kFrameMs);
    }
    probe->setAutoHealth(0);
    session.recorder().clear();
    // 60 frames are 960 ms, time for two more uses if switching the option off had no effect.
    session.frames(60);
    EXPECT_TRUE(callsOf("hostUseQuickSlot").empty());
}

// The windows the hotkeys open play their slide sound once when they open and once when they
// close again.
TEST_F(HotkeyTableTest, WindowKeysOpenAndCloseTheirWindows) {
    const struct {
        const char* keys;
        std::vector<int> press;
    } rows[] = {
        {"Tab", {pf::kVkTab}},
        {"Esc", {pf::kVkEscape}},
        {"Ctrl+P", {kCtrl, kKey('P')}},
        {"Ctrl+A", {kCtrl, kKey('A')}},
        {"Ctrl+E", {kCtrl, kKey('E')}},
        {"Ctrl+K", {kCtrl, kKey('K')}},
        {"Ctrl+I", {kCtrl, kKey('I')}},
        {"Ctrl+C", {kCtrl, kKey('C')}},
        {"Ctrl+H", {kCtrl, kKey('H')}},
        {"Ctrl+M", {kCtrl, kKey('M')}},
        {"Ctrl+Z", {kCtrl, kKey('Z')}},
        {"Ctrl+Q", {kCtrl, kKey('Q')}},
        {"Ctrl+G", {kCtrl, kKey('G')}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keys);
        session.recorder().clear();
        tap(row.press);
        session.frames(40);  // the slide ends
        // The count runs on from the clear at the top of the row: one slide after opening, two
        // after closing. The {2, 5} sounds of Ctrl+Q and Ctrl+G are not slides and do not disturb
        // it.
        EXPECT_EQ(slideSounds(), 1u);
        tap(row.press);
        session.frames(40);
        EXPECT_EQ(slideSounds(), 2u);
    }
}

}  // namespace
}  // namespace tolvaren::host
