// The host's notices that act on windows, sounds and module state: the countdown, quiz, timed
// event, group list, party and item option windows, the message box questions, the exit
// dialog's bottom notice, the mask locks and the premium-currency flag.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "community/CountdownTimerWindow.h"
#include "community/GroupListWindow.h"
#include "community/PartyRequestPrompt.h"
#include "community/PartyWindow.h"
#include "community/QuizWindow.h"
#include "community/TimedEventWindow.h"
#include "host/CharacterFields.h"
#include "hud/MasteryWindow.h"
#include "hud/CompanionEquipWindow.h"
#include "items/InventoryModel.h"
#include "items/InventoryWindow.h"
#include "items/ItemOptionChoiceDialog.h"
#include "items/ItemSlot.h"
#include "hud/ExitConfirmDialog.h"
#include "bridge/ModuleValues.h"
#include "systemnotices/SystemNoticesTestSupport.h"
#include "toolkit/MessageBoxWindow.h"

namespace tolvaren::test {
namespace {

// Sends notices through the host's entry and then reads the state of the windows, slots and flags
// they act on, with the centre notices checked alongside where a type has both effects. The tests
// set up a visible starting state first, such as front requests, a locked slot or a fixed tick
// count, so that a change can be traced to the call. Closing is checked after settle(), because a
// window slides shut over several frames. Within a test the steps build on each other, and their
// order matters.
constexpr int kFirstCharm = 3117;
// Both are item ids counted from 1, as itemNameText() expects them; an id of 0 marks an empty slot
// in the character records below.
constexpr int kSecondCharm = 3417;

class SystemNoticeWindowsTest : public SystemNoticesTest {
protected:
    const WindowRegistry& windows() const { return mi.windows(); }
    // Makes the host call as well as reading its lines, so a use inside an expectation also
    // changes the windows.
    std::vector<std::string> texts(std::int32_t type, std::int32_t a, std::int32_t b) {
        return textsOf(posted(type, a, b));
    }
    ItemSlot* slotOf(int kind, int index) { return mi.inventory()->containerSlot(kind, index); }
};

TEST_F(SystemNoticeWindowsTest, SoundsFollowTheirNotices) {
    notice(151, 0, 0);
    // Comparing the whole list of recorded calls proves that the sound was played exactly once.
    EXPECT_EQ(callsOf("hostPlaySound"), std::vector<std::string>{"hostPlaySound 2 13"});
    for (std::int32_t type = 152; type <= 154; ++type) {
        // Without this the calls of the earlier notices would still be in the list and the
        // comparison would fail.
        recorder.clear();
        notice(type, 0, 0);
        EXPECT_EQ(callsOf("hostPlaySound"), std::vector<std::string>{"hostPlaySound 2 14"});
    }
    recorder.clear();
    // Type 155 is the first one past the group with sounds, and it marks where that group ends.
    notice(155, 0, 0);
    EXPECT_TRUE(callsOf("hostPlaySound").empty());
}

TEST_F(SystemNoticeWindowsTest, CountdownWindowOpensWithItsTimeAndClosesCleared) {
    CountdownTimerWindow* countdown = windows().countdownTimerWindow;
    // The soft clock is set by hand so that the recorded start can be compared exactly.
    soft::setTickCount(200000);
    // The time comes in milliseconds and is kept in seconds: 90000 becomes 90. Minutes and seconds
    // are still 0 below because no frame has run since the call.
    notice(114, 1000, 90000);
    EXPECT_EQ(countdown->openState(), WindowBase::kOpen);
    EXPECT_EQ(countdown->kind(), 1000);
    EXPECT_EQ(countdown->totalSeconds(), 90);
    EXPECT_EQ(countdown->minutes(), 0);
    EXPECT_EQ(countdown->seconds(), 0);
    EXPECT_EQ(countdown->countdownStart(), 200000u);

    // A time below a second counts as seconds.
    notice(114, 7, 500);
    EXPECT_EQ(countdown->totalSeconds(), 500);
    settle();

    // An a of 0 closes the window, and the time sent with it is ignored: the total ends at 0, not
    // 90.
    notice(114, 0, 90000);
    settle();
    EXPECT_EQ(countdown->openState(), WindowBase::kClosed);
    EXPECT_EQ(countdown->kind(), 0);
    EXPECT_EQ(countdown->totalSeconds(), 0);
}

TEST_F(SystemNoticeWindowsTest, ItemOptionDialogGetsBothValues) {
    // Gives two other windows a front request, so that the last check shows the dialog taking it
    // from them.
    setSomeFronts();
    notice(150, 1234, 20);
    const ItemOptionChoiceDialog* dialog = windows().itemOptionChoiceDialog;
    EXPECT_EQ(dialog->openState(), WindowBase::kOpen);
    EXPECT_EQ(dialog->reference(), 1234);
    EXPECT_EQ(dialog->bagSlot(), 20);
    EXPECT_TRUE(someFrontsCleared());
}

TEST_F(SystemNoticeWindowsTest, QuizOpensWithItsTimerAndClosesAfterItsText) {
    QuizWindow* quiz = windows().quizWindow;
    setSomeFronts();
    soft::setTickCount(300000);
    // a is the question number and b the time limit, which stays in milliseconds, unlike the
    // countdown window's total.
    notice(170, 2, 15000);
    EXPECT_EQ(quiz->openState(), WindowBase::kOpen);
    EXPECT_EQ(quiz->questionNumber(), 2);
    EXPECT_EQ(quiz->timeLimit(), 15000);
    EXPECT_EQ(quiz->questionStart(), 300000u);
    // Only the first question clears the front requests.
    EXPECT_FALSE(someFrontsCleared());
    // Question 1 comes after question 2 on purpose: the requests set at the start must survive the
    // first call and go with this one.
    notice(170, 1, 20000);
    EXPECT_TRUE(someFrontsCleared());
    EXPECT_EQ(quiz->questionNumber(), 1);

    settle();
    EXPECT_EQ(texts(169, 1, 0), std::vector<std::string>{"T1307"});
    settle();
    EXPECT_EQ(quiz->openState(), WindowBase::kClosed);
    // Opens the window again so that the next notice has something to close.
    notice(170, 3, 0);
    settle();
    // 5 selects no text, yet the window must still close: closing does not depend on a text being
    // found.
    EXPECT_TRUE(texts(169, 5, 0).empty());
    settle();
    EXPECT_EQ(quiz->openState(), WindowBase::kClosed);
}

TEST_F(SystemNoticeWindowsTest, PremiumRepliesAndPendingEndClearThePendingFlag) {
    for (std::int32_t type : {191, 7890}) {
        // For type 191, 4 has a text and 9 has none, so the flag is seen to clear in both cases.
        for (std::int32_t a : {4, 9}) {
            moduleValues().premiumPending = 1;
            notice(type, a, 0);
            EXPECT_EQ(moduleValues().premiumPending, 0) << type << " " << a;
        }
    }
    moduleValues().premiumPending = 1;
    // The same a that gives type 191 its yellow reply posts nothing here; this type just ends the
    // waiting state.
    EXPECT_TRUE(texts(7890, 4, 0).empty());
    EXPECT_EQ(moduleValues().premiumPending, 0);
    moduleValues().premiumPending = 1;
    // The counter-check: a neighbouring type leaves the flag at 1.
    notice(192, 4, 0);
    EXPECT_EQ(moduleValues().premiumPending, 1);
}

TEST_F(SystemNoticeWindowsTest, TimedEventStatesSelectTheResultText) {
    TimedEventWindow* event = windows().timedEventWindow;
    soft::setTickCount(400000);
    // a is stored as the try count, and 3 also starts the countdown with b in milliseconds, so
    // 60000 gives 60 seconds.
    notice(9900, 3, 60000);
    EXPECT_EQ(event->countdownState(), 1);
    EXPECT_EQ(event->tryCount(), 3);
    EXPECT_EQ(event->totalSeconds(), 60);
    EXPECT_EQ(event->countdownStart(), 400000u);

    // Moves the clock on so that the start of the highlight differs from the start of the
    // countdown.
    soft::setTickCount(401000);
    // Result 2 picks its text by the tries stored before: 3 gives T1170, 2 gives T1171 and 1 gives
    // T1172. b becomes the highlighted choice.
    EXPECT_EQ(texts(9902, 2, 4), std::vector<std::string>{"T1170"});
    EXPECT_EQ(event->choiceHighlight(), 4);
    EXPECT_EQ(event->highlightStart(), 401000u);

    notice(9900, 2, 5000);
    EXPECT_EQ(event->tryCount(), 2);
    EXPECT_EQ(event->totalSeconds(), 60);  // only kind 3 starts a countdown
    EXPECT_EQ(texts(9902, 2, 1), std::vector<std::string>{"T1171"});
    notice(9900, 1, 0);
    EXPECT_EQ(texts(9902, 2, 1), std::vector<std::string>{"T1172"});

    notice(9901, 6, 0);
    EXPECT_EQ(event->statusIndex(), 6);

    // Closing ends the pending notice and the seconds left.
    event->setShown(WindowBase::kOpen, 0);
    settle();
    // Both values are set to something other than 0, so that the zeros at the end can only come
    // from closing.
    event->setCountdownState(2);
    event->setSecondsLeft(30);
    EXPECT_EQ(texts(9902, 1, 0), (std::vector<std::string>{"T1169", "T1169b"}));
    settle();
    EXPECT_EQ(event->openState(), WindowBase::kClosed);
    EXPECT_EQ(event->countdownState(), 0);
    EXPECT_EQ(event->secondsLeft(), 0);
}

TEST_F(SystemNoticeWindowsTest, GroupListMasteryAndPartyWindowsComeUp) {
    setSomeFronts();
    notice(9903, 0, 0);
    EXPECT_EQ(windows().groupListWindow->openState(), WindowBase::kOpen);
    EXPECT_TRUE(someFrontsCleared());

    // The gauge window comes up even when a names no gauge text.
    setSomeFronts();
    // 9 lies outside the gauge texts, which end at 8, so the window has to open without a notice.
    EXPECT_TRUE(texts(126, 9, 0).empty());
    EXPECT_EQ(windows().masteryWindow->openState(), WindowBase::kOpen);
    EXPECT_TRUE(someFrontsCleared());

    PartyWindow* party = windows().partyWindow;
    notice(9907, 0, 0);
    EXPECT_EQ(party->openState(), WindowBase::kOpen);
    settle();
    // The same notice works as a switch: the second one closes the party window. Settling in
    // between lets the opening finish first.
    notice(9907, 0, 0);
    settle();
    EXPECT_EQ(party->openState(), WindowBase::kClosed);
}

TEST_F(SystemNoticeWindowsTest, PartyPromptNamesTheMemberWithTheId) {
    // The members sit at places 0, 3 and 5, so the search has to go past unused places and match
    // the id, not the position.
    records.setPartyMember(0, 1, "Leader", 40, 0, 0);
    records.setPartyMember(3, 1, "Second", 41, 0, 0);
    // A name that fills its field has no terminator there: the prompt keeps 15 bytes.
    records.setPartyMember(5, 1, "ABCDEFGHIJKLMNOPQ", 42, 0, 0);
    PartyRequestPrompt* prompt = windows().partyRequestPrompt;
    notice(9906, 41, 0);
    EXPECT_STREQ(prompt->requesterName(), "Second");
    EXPECT_EQ(prompt->openState(), WindowBase::kOpen);
    notice(9906, 42, 0);
    EXPECT_STREQ(prompt->requesterName(), "ABCDEFGHIJKLMNO");
    // No member with the id: the name stays, the prompt opens.
    prompt->setShown(WindowBase::kClosed, 1);
    notice(9906, 99, 0);
    EXPECT_STREQ(prompt->requesterName(), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(prompt->openState(), WindowBase::kOpen);
}

TEST_F(SystemNoticeWindowsTest, DeathQuestionOpensTheBox) {
    setSomeFronts();
    notice(9905, 0, 0);
    const MessageBoxWindow* box = windows().messageBoxWindow;
    EXPECT_EQ(box->kind(), 3);
    EXPECT_EQ(box->subKind(), 22);
    EXPECT_STREQ(box->title(), "T269");
    EXPECT_STREQ(box->text(), "");
    EXPECT_EQ(box->textColour(), 0x00E1FFu);
    EXPECT_EQ(box->openState(), WindowBase::kOpen);
    EXPECT_EQ(box->frontRequest(), 1);
    // At least two windows held a front request before; now the box alone has one.
    EXPECT_EQ(frontCount(), 1);
}

// held lists the ids placed in the bag from slot 15 on. item is the charm that must be named,
// either in the question when asked is true or in the red notice when it is false.
struct CharmCase {
    const char* what;
    std::vector<int> held;
    std::int32_t a;
    int item;
    bool asked;
};

TEST_F(SystemNoticeWindowsTest, CharmQuestionAsksForTheHeldCharmOrNamesTheMissingOne) {
    // With a at 0 the first charm is preferred, the second is taken if only that one is held, and
    // the first is named when both are missing. With 1 or -1 only the second counts, so holding
    // just the first still reports the second as missing.
    const std::vector<CharmCase> cases = {
        {"both, a 0", {kFirstCharm, kSecondCharm}, 0, kFirstCharm, true},
        {"the second, a 0", {kSecondCharm}, 0, kSecondCharm, true},
        {"none, a 0", {}, 0, kFirstCharm, false},
        {"the first, a 1", {kFirstCharm}, 1, kSecondCharm, false},
        {"both, a 1", {kFirstCharm, kSecondCharm}, 1, kSecondCharm, true},
        {"the second, a -1", {kSecondCharm}, -1, kSecondCharm, true},
    };
    MessageBoxWindow* box = windows().messageBoxWindow;
    for (const CharmCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (int k = 15; k < 17; ++k) {
            const std::size_t i = static_cast<std::size_t>(k - 15);
            // Slots beyond the held list are written as empty, otherwise a charm from the case
            // before would still be found.
            const int id = i < c.held.size() ? c.held[i] : 0;
            records.character(0).setItemAt(k, static_cast<std::uint16_t>(id), 0, id != 0 ? 1 : 0);
        }
        // The records alone are not enough: the module works on its own item slots, which this
        // call fills from them.
        mi.loadPlayerItems(0);
        box->setShown(WindowBase::kClosed, 1);
        // A kind left at 3 by an earlier case would let the check below pass without a new
        // question.
        box->setMessageKind(0);
        const std::vector<ChatLine> lines = posted(9904, c.a, 0);
        if (c.asked) {
            EXPECT_TRUE(lines.empty());
            EXPECT_EQ(box->openState(), WindowBase::kOpen);
            EXPECT_EQ(box->kind(), 3);
            EXPECT_EQ(box->subKind(), 21);
            EXPECT_EQ(std::string(box->title()), "[" + itemNameText(c.item) + "]");
            EXPECT_STREQ(box->text(), "T1145");
            EXPECT_EQ(box->textColour(), 0x00E1FFu);
            // The box carries the item id along with the question, so it must match the charm
            // named in the title.
            EXPECT_EQ(box->value(1), c.item);
            EXPECT_EQ(box->frontRequest(), 1);
        } else {
            EXPECT_EQ(textsOf(lines),
                      std::vector<std::string>{"T1059 " + itemNameText(c.item) + " 1"});
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].colour, 0x0000FFu);
            EXPECT_EQ(box->openState(), WindowBase::kClosed);
        }
    }
}

TEST_F(SystemNoticeWindowsTest, BottomItemNoticeTakesTheItemAndTheCount) {
    ExitConfirmDialog* dialog = windows().exitConfirmDialog;
    // Types 70 and 71 differ in the text they take, 982 and 983; a is the item id and b the count,
    // which keeps its sign.
    notice(70, 22, 3);
    EXPECT_EQ(std::string(itemNoticeText), "T982 " + itemNameText(22) + " 3");
    notice(71, 23, -2);
    EXPECT_EQ(std::string(itemNoticeText), "T983 " + itemNameText(23) + " -2");
    // An id outside the table names no item.
    notice(71, INT_MIN, 2);
    // The empty name leaves two blanks in a row: "T983 " is followed by nothing and then " 2".
    EXPECT_EQ(std::string(itemNoticeText), "T983  2");
    // A count of 0 sets nothing, and above all no countdown.
    notice(70, 22, 0);
    EXPECT_EQ(std::string(itemNoticeText), "T983  2");
    EXPECT_EQ(dialog->countdownSet(), 0);
    EXPECT_EQ(dialog->countdown(), 0u);
    EXPECT_TRUE(log->centreNotices().empty());
}

TEST_F(SystemNoticeWindowsTest, BottomCountdownsTakeTheirTextChoiceAndSeconds) {
    ExitConfirmDialog* dialog = windows().exitConfirmDialog;
    // a gives the seconds. The text choice follows from the type, 1 for 55 and 0 for 52, and the
    // 99 in b has no influence.
    notice(55, 12, 99);
    EXPECT_EQ(dialog->countdown(), 12u);
    EXPECT_EQ(dialog->countdownText(), 1u);
    EXPECT_EQ(dialog->countdownSet(), 1);
    // A running countdown keeps its seconds and text.
    notice(52, 30, 0);
    EXPECT_EQ(dialog->countdown(), 12u);
    EXPECT_EQ(dialog->countdownText(), 1u);
    // From now on item notices are not kept.
    const std::string before = itemNoticeText;
    // The same call sets the item text in the test above; here the running countdown makes the
    // dialog ignore it.
    notice(70, 22, 3);
    EXPECT_EQ(std::string(itemNoticeText), before);
}

// Needs a test of its own, because a countdown already running would keep its own seconds and
// text.
TEST_F(SystemNoticeWindowsTest, BottomCountdownOfTextChoiceZero) {
    notice(52, 10, 0);
    EXPECT_EQ(windows().exitConfirmDialog->countdown(), 10u);
    EXPECT_EQ(windows().exitConfirmDialog->countdownText(), 0u);
}

TEST_F(SystemNoticeWindowsTest, CompanionMaskSlotIsUnlockedWhateverTheText) {
    CompanionEquipWindow* equip = windows().companionEquipWindow;
    ItemSlot* slot = slotOf(InventoryModel::kCompanionAKind, 17);
    ASSERT_NE(slot, nullptr);
    // Busy is set together with locked to show that the notice clears the lock bit and leaves the
    // other flag alone.
    slot->changeSlotFlags(ItemSlot::kSetFlags, ItemSlot::kLocked | ItemSlot::kBusy);
    equip->setLastMaskSlot(17);
    EXPECT_TRUE(texts(13, 4, 1).empty());
    EXPECT_FALSE(slot->isLocked());
    EXPECT_TRUE(slot->isBusy());

    // Only the lock is renewed. The window still remembers slot 17, so a second notice can unlock
    // it again.
    slot->changeSlotFlags(ItemSlot::kSetFlags, ItemSlot::kLocked);
    EXPECT_EQ(texts(13, 4, 0), std::vector<std::string>{"T612 4"});
    EXPECT_FALSE(slot->isLocked());
}

TEST_F(SystemNoticeWindowsTest, MaskSlotsOutsideTheirArraysChangeNothing) {
    ItemSlot* player = slotOf(InventoryModel::kPlayerKind, 15);
    ItemSlot* companion = slotOf(InventoryModel::kCompanionAKind, 15);
    // Slot 15 of both kinds serves as a witness: a stray index that ended up there would take its
    // lock away.
    player->changeSlotFlags(ItemSlot::kSetFlags, ItemSlot::kLocked);
    companion->changeSlotFlags(ItemSlot::kSetFlags, ItemSlot::kLocked);
    // No mask asked for yet.
    ASSERT_EQ(windows().inventoryWindow->lastMaskSlot(), InventoryWindow::kNoSlot);
    notice(12, 0, 1);
    notice(83, 0, 0);
    // Type 13 reads its slot from the companion window, so the indexes are set there: one on
    // either side of the array, then the extremes of the integer type.
    for (std::int32_t index : {-1, 65, INT_MAX, INT_MIN}) {
        windows().companionEquipWindow->setLastMaskSlot(index);
        notice(13, 0, 1);
    }
    EXPECT_TRUE(player->isLocked());
    EXPECT_TRUE(companion->isLocked());
}

}  // namespace
}  // namespace tolvaren::test
