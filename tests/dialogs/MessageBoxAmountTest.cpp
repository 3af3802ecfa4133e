// Kinds 9 and 14: the two number fields the player fills with the amounts the box shows.
#include <string>
#include <vector>

#include "dialogs/DialogTestSupport.h"

namespace tolvaren::test {
namespace {

// The four values differ from one another, so a recorded call such as "hostRequest 27 1 4 3 5"
// shows which of them went into which place.
constexpr std::int32_t kEntry = 4;
constexpr std::int32_t kAmount = 3;
constexpr std::int32_t kMoney = 1000;
constexpr std::int32_t kPremium = 5;

class MessageBoxAmountTest : public DialogFixture {
protected:
    // The base set-up has to run first, because box, display and renderer are used right after it.
    // A failed ASSERT in SetUp keeps the test body from running.
    void SetUp() override {
        DialogFixture::SetUp();
        ASSERT_TRUE(box->createNumberEdit(display.device.ownerWindow, renderer.fontFor(12), 6, 12,
                                          MessageBoxWindow::kEditLimit));
    }

    // The premium total is set before ask, so it is in place when the box opens and picks its
    // starting field.
    void askAmounts(std::int32_t kind, std::uint32_t premiumTotal) {
        purchasePremium() = premiumTotal;
        ask(kind, 3, kEntry, kAmount, kMoney, kPremium);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_EQ(box->visible(), 1);
    }
    std::int32_t cx() const { return box->x() + box->width() / 2; }
    // The two rows are 20 pixels apart and the click lands 8 pixels into one. Field 1 gives y +
    // 148 + 20 + 8 = y + 176, inside the row that begins at y + 168.
    void clickField(int field) { click(box->x() + 56 + 55, box->y() + 148 + 20 * field + 8); }
    void clickOk() { click(cx() - 20, box->y() + 201); }
    void clickCancel() { click(cx() + 20, box->y() + 201); }
    // Types into the active field and lets a frame take the number.
    void enter(const char* digits) {
        type(digits);
        idle();
    }
    // Reads the edit that both fields share, so it gives the active field's text, not what is
    // drawn.
    std::string fieldText() const {
        char text[HiddenTextField::kReadBytes];
        box->numberEdit().readText(text);
        return text;
    }
    // Gives the number as drawn in the row. If there is not exactly one text at that place it
    // returns the count, such as "<0>", so a failed comparison tells how many were found.
    std::string shown(int field) const {
        const auto at = textsAt(box->x() + 157, box->y() + 152 + 20 * field);
        return at.size() == 1 ? std::string(at[0]->text) : "<" + std::to_string(at.size()) + ">";
    }
};

TEST_F(MessageBoxAmountTest, MatchingAmountsConfirmThePurchase) {
    askAmounts(9, kPremium);
    EXPECT_EQ(box->activeField(), 0);
    EXPECT_EQ(inputState().inputFlag(7), 1);
    EXPECT_EQ(pf::getFocus(), box->numberEdit().handle());
    enter("5");
    EXPECT_EQ(box->firstFieldValue(), 5);
    // Switching loads the other field's number into the shared edit. An untouched field loads as
    // "0", and typing 1000 after that still gives the value 1000.
    clickField(1);
    EXPECT_EQ(box->activeField(), 1);
    EXPECT_EQ(fieldText(), "0");
    enter("1000");
    EXPECT_EQ(box->secondFieldValue(), 1000);
    EXPECT_EQ(box->firstFieldValue(), 5);
    EXPECT_EQ(shown(0), "5");
    EXPECT_EQ(shown(1), "1,000");
    const auto first = textsAt(box->x() + 157, box->y() + 152);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->align, 2u);
    EXPECT_EQ(first[0]->colour, 0xFFFFFFu);

    recorder.clear();
    clickOk();
    // The result is set by the click itself; the box closes in the frame after it.
    EXPECT_EQ(box->result(), 1);
    idle();
    EXPECT_EQ(box->openState(), WindowBase::kClosed);
    EXPECT_EQ(calls(), (std::vector<std::string>{"hostPlaySound 2 9", "hostPlaySound 2 12",
                                                 "hostConfirmShopPurchase 4 3"}));
    EXPECT_EQ(inputState().inputFlag(7), 0);
}

TEST_F(MessageBoxAmountTest, ThePurchaseGoesToTheShopWindowFound) {
    // The recorder replaces the default confirmer, so the window that is passed can be checked and
    // hostConfirmShopPurchase stays uncalled.
    box->setPurchaseConfirmer(&recordPurchase);
    askAmounts(9, kPremium);
    enter("5");
    clickField(1);
    enter("1000");
    recorder.clear();
    clickOk();
    // No idle has run since the click, so the purchase is made during the click and does not wait
    // for the close.
    ASSERT_EQ(purchaseLog().size(), 1u);
    EXPECT_EQ(purchaseLog()[0].window, shopWindow.get());
    EXPECT_EQ(purchaseLog()[0].entry, kEntry);
    EXPECT_EQ(purchaseLog()[0].amount, kAmount);
    EXPECT_EQ(recorder.countOf("hostConfirmShopPurchase"), 0u);

    // No shop window to be found: the box still closes with its result, nothing else happens.
    WindowManager withoutShop;
    box->setManager(&withoutShop);
    // The log still holds the first purchase, which would hide whether the second one added an
    // entry.
    purchaseLog().clear();
    askAmounts(9, kPremium);
    enter("5");
    clickField(1);
    enter("1000");
    clickOk();
    EXPECT_EQ(box->result(), 1);
    EXPECT_TRUE(purchaseLog().empty());
    // The box goes back to the fixture's manager before the local withoutShop is destroyed.
    box->setManager(&manager);
}

// Besides plain wrong numbers, the pairs cover an empty first field, which counts as 0, the right
// numbers in swapped fields, and 10000, which merely begins with the right digits.
TEST_F(MessageBoxAmountTest, AMismatchLeavesTheBoxOpenWithoutAnswer) {
    struct Typed {
        const char* first;
        const char* second;
    };
    // The first field must hold the premium total (5), the second the money total (1000).
    for (const Typed& t : {Typed{"5", "999"}, Typed{"6", "1000"}, Typed{"", "1000"},
                           Typed{"1000", "5"}, Typed{"5", "10000"}}) {
        SCOPED_TRACE(std::string(t.first) + " / " + t.second);
        askAmounts(9, kPremium);
        enter(t.first);
        clickField(1);
        enter(t.second);
        recorder.clear();
        clickOk();
        idle();
        EXPECT_EQ(box->openState(), WindowBase::kOpen);
        EXPECT_EQ(box->result(), 0);
        // The click on OK gives sound 9 alone. Sound 12, which a matching OK adds, and the
        // purchase call are both absent.
        EXPECT_EQ(calls(), (std::vector<std::string>{"hostPlaySound 2 9"}));
        // With 1 as second argument the close takes effect without a frame, so the next pair
        // starts on a closed box.
        box->setShown(WindowBase::kClosed, 1);
    }
}

TEST_F(MessageBoxAmountTest, SwitchingFieldsLoadsTheirNumbers) {
    askAmounts(9, kPremium);
    enter("5");
    // One button serves both rows and lies over the inactive one: field 0 is active, so it stands
    // at 148 + 20 = 168.
    EXPECT_EQ(box->fieldButton().y, box->y() + 168) << "over the field that is not active";
    clickField(1);
    idle();
    EXPECT_EQ(box->fieldButton().y, box->y() + 148);
    enter("999");
    clickField(0);
    EXPECT_EQ(box->activeField(), 0);
    EXPECT_EQ(fieldText(), "5");
    // The loaded "5" stays in the edit and the new digit is added behind it, which makes 56, not
    // 6.
    enter("6");
    EXPECT_EQ(box->firstFieldValue(), 56);
    EXPECT_EQ(box->secondFieldValue(), 999);
    clickField(1);
    EXPECT_EQ(fieldText(), "999");
    // Clicking the active field's own line changes nothing.
    clickField(1);
    EXPECT_EQ(box->activeField(), 1);
    EXPECT_EQ(fieldText(), "999");
}

TEST_F(MessageBoxAmountTest, CancelClosesWithoutResult) {
    askAmounts(9, kPremium);
    enter("5");
    recorder.clear();
    clickCancel();
    EXPECT_EQ(box->result(), 0);
    idle();
    EXPECT_EQ(box->openState(), WindowBase::kClosed);
    // The two sounds come in the opposite order from those of OK.
    EXPECT_EQ(calls(), (std::vector<std::string>{"hostPlaySound 2 12", "hostPlaySound 2 9"}));
}

TEST_F(MessageBoxAmountTest, KindFourteenSendsTheAmountRequest) {
    askAmounts(14, kPremium);
    enter("5");
    clickField(1);
    enter("1000");
    recorder.clear();
    clickOk();
    EXPECT_EQ(box->result(), 1);
    idle();
    EXPECT_EQ(box->openState(), WindowBase::kClosed);
    // The request ends with the entry, the amount and the premium; the money total is compared
    // with the second field but not sent.
    EXPECT_EQ(calls(), (std::vector<std::string>{"hostPlaySound 2 9", "hostPlaySound 2 12",
                                                 "hostRequest 27 1 4 3 5"}));
}

TEST_F(MessageBoxAmountTest, WithoutPremiumOnlyTheSecondFieldIsUsed) {
    purchasePremium() = 0;
    ask(9, 3, kEntry, kAmount, kMoney, 0);
    EXPECT_EQ(box->activeField(), 1);
    // With no premium the button stays over row 1 although that row is active, so a click on row 0
    // misses it and cannot switch fields.
    EXPECT_EQ(box->fieldButton().y, box->y() + 168);
    clickField(0);
    EXPECT_EQ(box->activeField(), 1);
    enter("1000");
    EXPECT_EQ(box->secondFieldValue(), 1000);
    EXPECT_EQ(box->firstFieldValue(), 0);
    // The caret stays on the second line.
    bool caretSeen = false;
    // The caret may be in its dark phase in any one frame, so up to three frames a second apart
    // are tried. The first row must have no caret in any of them.
    for (int i = 0; i < 3 && !caretSeen; ++i) {
        at(1000u * static_cast<std::uint32_t>(i + 1));
        idle();
        caretSeen = textsAt(box->x() + 154, box->y() + 172).size() == 1;
        EXPECT_TRUE(textsAt(box->x() + 154, box->y() + 152).empty());
    }
    EXPECT_TRUE(caretSeen);
    recorder.clear();
    clickOk();
    idle();
    EXPECT_EQ(box->openState(), WindowBase::kClosed);
    EXPECT_EQ(recorder.countOf("hostConfirmShopPurchase"), 1u);
}

TEST_F(MessageBoxAmountTest, CaretBlinksEveryHalfSecond) {
    askAmounts(9, kPremium);
    // The count is tested before the first entry is read, so an empty list gives false.
    auto caretShown = [&] {
        return textsAt(box->x() + 154, box->y() + 152).size() == 1 &&
               textsAt(box->x() + 154, box->y() + 152)[0]->text == std::string("|");
    };
    at(10000);
    idle();
    // The starting phase is not fixed, so later frames are compared with this one. 10501 and 11002
    // each lie 501 ms after the previous change point.
    const bool first = caretShown();
    at(10400);
    idle();
    EXPECT_EQ(caretShown(), first) << "400 ms: no toggle";
    at(10501);
    idle();
    EXPECT_NE(caretShown(), first);
    at(11002);
    idle();
    EXPECT_EQ(caretShown(), first);
}

TEST_F(MessageBoxAmountTest, ReopeningClearsTheFields) {
    askAmounts(9, kPremium);
    enter("5");
    clickField(1);
    enter("77");
    box->setShown(WindowBase::kClosed, 0);
    idle();
    askAmounts(9, kPremium);
    EXPECT_EQ(box->firstFieldValue(), 0);
    EXPECT_EQ(box->secondFieldValue(), 0);
    EXPECT_EQ(box->activeField(), 0);
    EXPECT_EQ(box->typedValue(), 0);
    EXPECT_EQ(fieldText(), "0");
}

TEST_F(MessageBoxAmountTest, TheFieldKeepsNineDigitsAndDropsEnterAndEsc) {
    askAmounts(9, kPremium);
    // The literal is split because \x takes in every hex digit that follows it, so "\x1b123" would
    // be read as one number. The edit starts with "0", which uses one of the nine digits and
    // leaves room for 12345678.
    enter("\r\x1b" "123456789123");
    EXPECT_EQ(box->firstFieldValue(), 12345678);
    EXPECT_EQ(shown(0), "12,345,678");
    EXPECT_EQ(box->openState(), WindowBase::kOpen);
    EXPECT_EQ(box->result(), 0);
}

TEST_F(MessageBoxAmountTest, NoWheelStepsFromThisField) {
    askAmounts(9, kPremium);
    const std::int32_t before = inputState().wheelSteps;
    // The wheel distance travels in the high word of the parameter; 240 is two notches of 120.
    pf::sendMessage(box->numberEdit().handle(), pf::kWmMouseWheel,
                    static_cast<pf::WParam>(static_cast<std::uint32_t>(240) << 16), 0);
    EXPECT_EQ(inputState().wheelSteps, before);
}

}  // namespace
}  // namespace tolvaren::test
