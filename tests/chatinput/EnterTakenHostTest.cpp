// One Enter does one thing, through the reference host: while a window that answers Enter
// asks (the exit question, the amount dialog, a companion's rename), a line typed into the chat
// line stays there unsent and that window takes the Enter; the next Enter sends the line.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/HostRecords.h"
#include "platform/UserWindows.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftTyping.h"
#include "support/SessionFixture.h"

namespace tolvaren::test {
namespace {

namespace pf = platform;
namespace soft = platform::soft;
using Companion = host::HostRecords::Companion;

class EnterTaken;

// How a window comes to take Enter, and the call its Enter makes.
struct EnterTaker {
    const char* name;
    void (*ask)(EnterTaken&);
    const char* answer;
};

void PrintTo(const EnterTaker& taker, std::ostream* out) { *out << taker.name; }

class EnterTaken : public SessionFixture, public ::testing::WithParamInterface<EnterTaker> {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        player().setLevel(50);
        player().setClassCode(101);
        session.frames(25);
        chatField = chatLineField();
        ASSERT_NE(chatField, nullptr);
        ASSERT_EQ(pf::getFocus(), chatField);
        session.recorder().clear();
    }

    // A line typed into the chat line while it has the keyboard; none of its letters is a
    // key that would close the Enter-alone latch.
    void typeLine() {
        ASSERT_EQ(pf::getFocus(), chatField);
        ASSERT_TRUE(session.type("bye"));
    }
    // Esc: the exit question, slid in.
    void exitQuestion() {
        session.keyPress(pf::kVkEscape);
        session.frames(25);
        typeLine();
    }
    // The smith's shop; a click on a stack of his goods opens the amount dialog, and Enter
    // comes before the dialog's first frame.
    void amountDialogJustOpened() {
        session.recorder().answerRequest(4989, {2, 1}, 1);
        session.recorder().answerRequest(4989, {2, 2, 0}, 386);
        session.recorder().answerRequest(4989, {2, 3}, 100);
        player().setMoney(100000);
        callNumbers("openNpcService", {2, 4321});
        session.frames(25);
        click(659, 195);
        session.frames(25);
        typeLine();
        session.mouseMove(58, 116);
        session.frames(1);
        session.mousePress(false, 58, 116);
        session.frames(1);
        session.mouseRelease(false, 58, 116);
        session.frames(1);
    }
    // A companion's new name typed, then a click on the world: its window no longer has the
    // keyboard but is still renaming. Companion C's status window: its frame's status button,
    // then the window's Rename.
    void companionRenameBehind() {
        host::CharacterFields c = session.records().companion(Companion::kCompanionC, 0);
        c.setActive(1);
        c.setHp(40);
        c.setMaxHp(120);
        c.setName("Rover");
        session.frames(25);
        click(16, 161);
        session.frames(25);
        click(604, 73);
        ASSERT_TRUE(session.type("Rex"));
        click(400, 300);
        typeLine();
    }
    // The same on the character window (Ctrl+C): companion A's tab, then its Rename.
    void characterRenameBehind() {
        host::CharacterFields a = session.records().companion(Companion::kCompanionA, 0);
        a.setActive(1);
        a.setName("Rover");
        session.key(pf::kVkControl, true);
        session.keyPress('C');
        session.key(pf::kVkControl, false);
        session.frames(25);
        click(245, 203);
        click(72, 93);
        ASSERT_TRUE(session.type("Rex"));
        click(400, 300);
        typeLine();
    }


    pf::WindowHandle chatField = nullptr;
};

TEST_P(EnterTaken, TheChatLineKeepsItsLineUnsent) {
    const EnterTaker& taker = GetParam();
    taker.ask(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(soft::editText(chatField), "bye");

    session.keyPress(pf::kVkReturn);
    session.frames(2);
    EXPECT_EQ(callsOf(taker.answer).size(), 1u);
    EXPECT_TRUE(callsOf("hostSendChat").empty());
    EXPECT_EQ(soft::editText(chatField), "bye");

    // The window has answered; the next Enter is the line's.
    session.frames(25);
    ASSERT_EQ(pf::getFocus(), chatField);
    session.keyPress(pf::kVkReturn);
    EXPECT_EQ(callsOf("hostSendChat"), std::vector<std::string>{"hostSendChat \": bye\""});
}

const EnterTaker kTakers[] = {
    {"ExitQuestion", [](EnterTaken& t) { t.exitQuestion(); }, "hostConfirmExit"},
    {"AmountDialogJustOpened", [](EnterTaken& t) { t.amountDialogJustOpened(); }, "hostBuyItem"},
    {"CompanionStatusRename", [](EnterTaken& t) { t.companionRenameBehind(); },
     "hostRenameCompanionC"},
    {"CharacterWindowRename", [](EnterTaken& t) { t.characterRenameBehind(); },
     "hostRenameCompanionA"},
};

INSTANTIATE_TEST_SUITE_P(Takers, EnterTaken, ::testing::ValuesIn(kTakers),
                         [](const ::testing::TestParamInfo<EnterTaker>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tolvaren::test
