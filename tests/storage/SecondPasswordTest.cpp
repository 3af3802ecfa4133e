// The second password window through the module: set up as the inventory and the NPC pages set
// it up, digits clicked on the shuffled keypad, OK and Cancel clicked, the host's answers given
// through the interface operations, and what reaches the host, the message box and the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "items/ItemRules.h"
#include "storage/StorageTestSupport.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren::test {
namespace {

using SPW = SecondPasswordWindow;

// Each test sets the keypad up through openPassword, clicks digits with typeDigits, sends them
// with ok and plays the host's reply with report. The digits themselves are compared through the
// copies in hostSeen, which the base SetUp empties, because the recorder hides the text. Expected
// box wording is fetched from the message texts by id, not spelled out here.
class SecondPasswordTest : public StorageModuleTest {
protected:
    // The key that shows digit c ('0'..'9').
    Point keyFor(char c) const {
        // The keypad numbers its digits in the order 1 to 9, then 0: '1' is 0, '7' is 6 and '0' is
        // 9.
        const int cell = c == '0' ? 9 : c - '1';
        // The keys are shuffled at set-up, so the position is searched for on the current layout.
        // A point kept from before a set-up may lie on another digit.
        for (int i = 0; i < SPW::kKeyCount; ++i) {
            if (password->keypadDigit(i) == cell) return centre(password->keyButton(i));
        }
        // ADD_FAILURE does not stop the test: the caller still clicks, at (0, 0), and later checks
        // may fail as a result.
        ADD_FAILURE() << "no key for " << c;
        return {0, 0};
    }
    // Looks each digit up afresh and clicks it, so the string must hold only '0' to '9' and the
    // window must already be set up.
    void typeDigits(const char* digits) {
        for (const char* p = digits; *p != '\0'; ++p) click(keyFor(*p));
    }
    void ok() { click(centre(password->okButton())); }
    // Answers through the first of the result operations, then runs two frames so that the checks
    // see the windows after the answer has been through the frame loop.
    void report(std::int32_t result) {
        mi.reportSecondPasswordResult(result);
        frames(2);
    }
    std::string boxLine(int i) const { return box->line(i); }
    // Splits the message into at most three rows and returns one, so line must be 0 to 2. The
    // buffer starts zeroed, so a row that splitLines leaves alone reads as empty.
    static std::string firstLines(unsigned id, int line) {
        char lines[3][kTextLineBytes] = {};
        splitLines(messageText(id), lines, 3);
        return lines[line];
    }
    // Returns just the first row of the filled-in message, as only one row is split off. Text
    // passed as a pointer must stay valid until the call returns.
    static std::string formatted(unsigned id, std::initializer_list<FormatArg> args) {
        char out[kFetchBufferBytes];
        char format[kFetchBufferBytes];
        copyTextBounded(format, sizeof format, messageText(id));
        formatText(out, sizeof out, format, args);
        char lines[1][kTextLineBytes] = {};
        splitLines(out, lines, 1);
        return lines[0];
    }
    static std::string name(unsigned id) { return messageText(id); }
};

TEST_F(SecondPasswordTest, TheKeypadIsAFreshPermutationAtEverySetUp) {
    std::set<std::vector<int>> orders;
    for (int n = 0; n < 6; ++n) {
        // The window is not shown here, since setting the mode up is enough to shuffle the keys.
        password->setupPasswordMode(mi.renderer(), SPW::kViewKey, SPW::kKindStorage, 0);
        std::vector<int> order;
        for (int i = 0; i < SPW::kKeyCount; ++i) order.push_back(password->keypadDigit(i));
        // Ten different values whose smallest is 0 and largest is 9 can only be 0 to 9 once each,
        // so no digit is missing or doubled.
        EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 10u);
        EXPECT_EQ(*std::min_element(order.begin(), order.end()), 0);
        EXPECT_EQ(*std::max_element(order.begin(), order.end()), 9);
        orders.insert(order);
    }
    // Six set-ups in the same second: ten factorial orders make a repeat all but impossible.
    EXPECT_GE(orders.size(), 5u);
}

TEST_F(SecondPasswordTest, NpcStorageOpensWithTheRightPassword) {
    // 0x10000 in the state flags is the storage lock, which hasPasswordFlag reads under index 1.
    records.setSecondPasswordFlags(0x10000);
    ASSERT_EQ(SPW::hasPasswordFlag(1), 1);
    // Item slot 0 with the storage kind selects kModeOpenStorage; the same view and kind with slot
    // 23 would select kModeRemove.
    openPassword(SPW::kViewKey, SPW::kKindStorage, 0);
    EXPECT_EQ(password->mode(), SPW::kModeOpenStorage);
    EXPECT_EQ(inputState().inputFlag(SPW::kInputFlag), 1);
    EXPECT_TRUE(password->passwordField().hasFocus());
    EXPECT_TRUE(hasText(pass(), text(931).substr(0, text(931).find('\n'))));

    typeDigits("1234");
    EXPECT_EQ(password->entryLength(), 4);
    EXPECT_EQ(clickSounds(), 4u);
    ok();
    ASSERT_EQ(hostSeen().passwords, std::vector<std::string>{"1234"});
    // The recorded call keeps no digits.
    EXPECT_EQ(callsOf({"hostSecondPasswordMode5"}), std::vector<std::string>{"hostSecondPasswordMode5 <hidden>"});

    // 0 is the host's yes for opening the storage. The open state changes within report's two
    // frames, while visibility is checked after 25 more.
    report(0);
    EXPECT_EQ(password->visible(), 0);
    EXPECT_EQ(storage->openState(), WindowBase::kOpen);
    frames(25);
    EXPECT_EQ(storage->visible(), 1);
    EXPECT_EQ(storage->storagePage(), StorageWindow::kPageWithdrawItems);
    // Every copy of the digits is gone, the one the host was handed included.
    EXPECT_FALSE(password->holdsDigits());
    // seePassword kept the address the module passed, so this reads that same buffer after the
    // flow has ended. All kEntryBytes are checked, not just the four that held digits.
    const char* handed = hostSeen().passwordAddresses[0];
    for (int i = 0; i < SPW::kEntryBytes; ++i) EXPECT_EQ(handed[i], 0);
    EXPECT_EQ(inputState().inputFlag(SPW::kInputFlag), 0);
}

TEST_F(SecondPasswordTest, EveryResultSlotReachesTheWindow) {
    using Report = std::int32_t (MainInterface::*)(std::int32_t);
    // The operations share one signature, so a member pointer can take the same flow through each
    // of them.
    const Report slots[] = {&MainInterface::reportSecondPasswordResult,
                            &MainInterface::reportSecondPasswordResult81,
                            &MainInterface::reportSecondPasswordResult82,
                            &MainInterface::reportSecondPasswordResult83};
    for (Report slot : slots) {
        openPassword(SPW::kViewKey, SPW::kKindStorage, 0);
        typeDigits("9999");
        ok();
        EXPECT_EQ((mi.*slot)(0), 0);
        frames(2);
        EXPECT_EQ(password->visible(), 0);
        EXPECT_EQ(storage->openState(), WindowBase::kOpen);
        // Left open, the storage would satisfy the kOpen check of the next pass even if that slot
        // did nothing.
        storage->setShown(WindowBase::kClosed, 1);
    }
}

TEST_F(SecondPasswordTest, AWrongPasswordIsTypedAgain) {
    // Slot 0 opens the storage and slot 23 removes its lock. Opening takes 0 as a yes and removal
    // takes the kind, 1 for the storage, so the wrong answer is 1 in the first pass and 0 in the
    // second.
    for (std::int32_t slot : {0, 23}) {
        SCOPED_TRACE(slot);
        openPassword(SPW::kViewKey, SPW::kKindStorage, slot);
        EXPECT_EQ(password->mode(), slot == 0 ? SPW::kModeOpenStorage : SPW::kModeRemove);
        typeDigits("4321");
        ok();
        report(slot == 0 ? 1 : 0);  // anything but 0 (storage) or the kind (removal)
        EXPECT_EQ(password->visible(), 1);
        EXPECT_EQ(password->entryLength(), 0);
        EXPECT_EQ(box->visible(), 1);
        EXPECT_EQ(box->kind(), 1);
        EXPECT_EQ(std::string(box->title()), firstLines(927, 0));
        EXPECT_EQ(std::string(box->text()), firstLines(927, 1));
        EXPECT_EQ(storage->openState(), WindowBase::kClosed);
        // OK on the box gives the keypad the front back.
        click(centre(box->firstButton()));
        frames(2);
        EXPECT_EQ(password->frontRequest(), 1);
        password->setShown(WindowBase::kClosed, 0);
        frames(2);
    }
}

TEST_F(SecondPasswordTest, RemovingALockNamesTheLockItem) {
    struct Case {
        std::int32_t kind;
        unsigned kindText;
        int lockItem;
    };
    // Kind 0 is the bag and kind 1 the storage; each has its own name text and its own lock item.
    for (const Case& c : {Case{0, 922, 2806}, Case{1, 920, 2805}}) {
        SCOPED_TRACE(c.kind);
        // The whole password list is compared below, so the entry from the previous kind has to go
        // first.
        hostSeen() = HostSeen{};
        openPassword(SPW::kViewKey, c.kind, 30);
        typeDigits("556677");
        ok();
        EXPECT_EQ(hostSeen().passwords, std::vector<std::string>{"556677"});
        EXPECT_EQ(callsOf({"hostSecondPasswordItem4"}),
                  std::vector<std::string>{"hostSecondPasswordItem4 " + std::to_string(c.kind) +
                                           " <hidden> 30"});
        // The host confirms a removal by echoing the kind, so 0 is the yes for the bag and 1 for
        // the storage.
        report(c.kind);
        EXPECT_EQ(password->visible(), 0);
        EXPECT_EQ(box->kind(), 12);
        const std::string kind = name(c.kindText);
        // itemName takes the item number less one, so lock item 2806 is looked up with 2805. The
        // kind's name is passed twice, from a named string that outlives the call.
        EXPECT_EQ(boxLine(0), formatted(928, {kind.c_str(), kind.c_str(), itemName(c.lockItem - 1)}));
        EXPECT_EQ(box->lineColour(0), 0xE1FFu);
        click(centre(box->firstButton()));
        frames(2);
        recorder.clear();
    }
}

TEST_F(SecondPasswordTest, ANewPasswordIsAskedTwice) {
    // This test does not set 0x40000, the flag of an existing password, so set-up chooses kModeNew
    // and the requested kViewSetLock becomes kViewSetUp.
    openPassword(SPW::kViewSetLock, SPW::kKindBag, 21);
    EXPECT_EQ(password->mode(), SPW::kModeNew);
    EXPECT_EQ(password->view(), SPW::kViewSetUp);

    // Three digits are too few.
    typeDigits("123");
    ok();
    EXPECT_EQ(box->visible(), 1);
    EXPECT_EQ(box->kind(), 1);
    EXPECT_EQ(std::string(box->title()), text(921));
    // Too short an entry is kept, unlike a wrong repeat, so the next clicks carry on from these
    // three digits.
    EXPECT_EQ(password->entryLength(), 3);
    click(centre(box->firstButton()));
    frames(2);

    // Six digits at most: the seventh changes nothing.
    typeDigits("4567");
    // "123" and "4567" make seven clicks; the entry stops at 123456 and the 7 is dropped.
    EXPECT_EQ(password->entryLength(), 6);
    ok();
    // The first entry is held for comparison and the field starts empty again. Nothing goes to the
    // host until the repeat matches.
    EXPECT_EQ(password->mode(), SPW::kModeRepeat);
    EXPECT_EQ(password->entryLength(), 0);
    EXPECT_TRUE(hostSeen().passwords.empty());

    // A different repeat is refused and cleared.
    typeDigits("123457");
    // 123457 differs from 123456 in its last digit. Only the repeat is cleared: the first entry
    // stays, which is why typing 123456 once is then enough to send it.
    ok();
    EXPECT_EQ(password->entryLength(), 0);
    EXPECT_EQ(box->kind(), 12);
    EXPECT_EQ(boxLine(0), firstLines(918, 0));
    EXPECT_EQ(boxLine(2), firstLines(918, 2));
    EXPECT_TRUE(hostSeen().passwords.empty());
    click(centre(box->firstButton()));
    frames(2);

    typeDigits("123456");
    ok();
    EXPECT_EQ(hostSeen().passwords, std::vector<std::string>{"123456"});
    EXPECT_EQ(callsOf({"hostSecondPasswordItem3"}),
              std::vector<std::string>{"hostSecondPasswordItem3 0 <hidden> 21"});

    // The host refuses: the player types again in the same mode.
    report(2);
    // A refusal with 2 leaves the flow in kModeRepeat with an empty entry, so the player repeats
    // the password instead of starting over.
    EXPECT_EQ(password->visible(), 1);
    EXPECT_EQ(password->mode(), SPW::kModeRepeat);
    EXPECT_EQ(boxLine(0), firstLines(923, 0));
    EXPECT_EQ(password->entryLength(), 0);
    click(centre(box->firstButton()));
    frames(2);
    typeDigits("123456");
    ok();
    report(SPW::kKindBag);
    EXPECT_EQ(password->visible(), 0);
    // The string returned by name lives until the end of the full expression, so its c_str pointer
    // is still valid inside formatted.
    EXPECT_EQ(boxLine(0), formatted(919, {name(922).c_str()}));
    EXPECT_FALSE(password->holdsDigits());
}

TEST_F(SecondPasswordTest, AnExistingPasswordIsSentAtOnce) {
    // With 0x40000 set, the same kViewSetLock asks once, in kModeExisting, with no repeat. The
    // digits leave through the same host call as a new password.
    records.setSecondPasswordFlags(0x40000);
    openPassword(SPW::kViewSetLock, SPW::kKindStorage, 17);
    EXPECT_EQ(password->mode(), SPW::kModeExisting);
    typeDigits("2468");
    ok();
    EXPECT_EQ(hostSeen().passwords, std::vector<std::string>{"2468"});
    EXPECT_EQ(callsOf({"hostSecondPasswordItem3"}),
              std::vector<std::string>{"hostSecondPasswordItem3 1 <hidden> 17"});
    report(7);  // neither the kind nor a refusal: nothing
    EXPECT_EQ(password->visible(), 1);
    EXPECT_EQ(box->visible(), 0);
    // The kind, 1 here, is the yes. The box then shows message 925, not the 919 that follows a new
    // password.
    report(SPW::kKindStorage);
    EXPECT_EQ(password->visible(), 0);
    EXPECT_EQ(boxLine(0), formatted(925, {name(920).c_str()}));
}

TEST_F(SecondPasswordTest, DigitsAreNeverShownOrTypedIn) {
    openPassword(SPW::kViewKey, SPW::kKindBag, 12);
    typeDigits("8080");
    // The keyboard reaches neither the entry nor the field.
    const platform::WindowHandle field = password->passwordField().handle();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(platform::getFocus(), field);
    // The characters go straight to the focused field's handle, so the check cannot pass merely
    // because they were typed somewhere else.
    soft::typeText(field, "5555");
    frames(1);
    EXPECT_EQ(password->entryLength(), 4);
    char typed[HiddenTextField::kReadBytes];
    EXPECT_EQ(password->passwordField().readText(typed), 0);

    const std::vector<DrawEntry> entries = pass();
    int stars = 0;
    for (const DrawEntry& e : entries) {
        // The comparison adds 1 or 0, so stars counts the entries that are exactly one asterisk:
        // four for 8080, one for each digit.
        stars += std::string(e.text) == "*";
        EXPECT_EQ(std::string(e.text).find("8080"), std::string::npos);
    }
    EXPECT_EQ(stars, 4);

    // The clear key takes the last digit away.
    click(centre(password->clearButton()));
    EXPECT_EQ(password->entryLength(), 3);

    // Three digits are still entered. Cancel must wipe them, release the input flag and send
    // nothing.
    click(centre(password->cancelButton()));
    frames(2);
    EXPECT_EQ(password->visible(), 0);
    EXPECT_FALSE(password->holdsDigits());
    EXPECT_EQ(inputState().inputFlag(SPW::kInputFlag), 0);
    EXPECT_TRUE(hostSeen().passwords.empty());
}

TEST_F(SecondPasswordTest, AnswersWithoutAFlowDoNothing) {
    // Before any set-up.
    report(0);
    // With a storage flow waiting, 0 would open the storage and 1 would bring up the
    // wrong-password box; with none, neither may happen.
    report(1);
    EXPECT_EQ(storage->openState(), WindowBase::kClosed);
    EXPECT_EQ(box->visible(), 0);

    // After the player cancelled, a late answer opens nothing.
    openPassword(SPW::kViewKey, SPW::kKindStorage, 0);
    typeDigits("1111");
    ok();
    click(centre(password->cancelButton()));
    frames(2);
    // 0 would open the storage if the keypad were still waiting. Cancel ended the flow, so the
    // answer is dropped although the digits had already been sent.
    report(0);
    EXPECT_EQ(storage->openState(), WindowBase::kClosed);
    EXPECT_EQ(box->visible(), 0);
}

TEST_F(SecondPasswordTest, LockFlagsAreReadFromTheHostRecords) {
    // The bag lock is bit 20 of the extended record; the storage lock, 0x10000, and the existing
    // password, 0x40000, sit in the separate state flags.
    struct Case {
        std::uint32_t extFlags;
        std::uint32_t stateFlags;
        std::int32_t bag, storageLocked, exists;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {1u << 20, 0, 1, 0, 0},
        {0, 0x10000, 0, 1, 0},
        {0, 0x40000, 0, 0, 1},
        {~(1u << 20), ~0x50000u, 0, 0, 0},
    };
    // The last row sets all bits but these three, 0x50000 being 0x10000 and 0x40000 together, so
    // reading a wrong bit or testing the whole word for non-zero would be caught.
    for (const Case& c : cases) {
        records.extended(0).setFlags(c.extFlags);
        records.setSecondPasswordFlags(c.stateFlags);
        EXPECT_EQ(SPW::hasPasswordFlag(0), c.bag);
        EXPECT_EQ(SPW::hasPasswordFlag(1), c.storageLocked);
        EXPECT_EQ(SPW::hasPasswordFlag(2), c.exists);
        // An index outside 0 to 2 stands for no flag and reads as not set, whatever the records
        // hold.
        EXPECT_EQ(SPW::hasPasswordFlag(3), 0);
        EXPECT_EQ(SPW::hasPasswordFlag(-1), 0);
    }
}

}  // namespace
}  // namespace tolvaren::test
