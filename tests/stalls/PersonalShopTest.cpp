// The player's stall on the reference host: items dragged in and out, prices typed into the
// amount dialog, the advert, opening and closing through the host, the conflict with other
// trading windows and what the window shows of the host's block.
#include <string>
#include <vector>

#include "StallTestSupport.h"
#include "items/ShopAdvertText.h"
#include "bridge/WindowIds.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren::test {
namespace {

// The shop's kind as the host's block stores it, given to openStall and setPersonalShopKind. The
// window follows a change of kind while it is open, so some tests switch from small to large
// halfway.
constexpr std::uint8_t kSmall = 0;
constexpr std::uint8_t kLarge = 1;

// The tests write the host's block directly and compare the calls the window sends back. A
// recorded call does not change the block, so a test that needs its result, such as an item lying
// in the stall, writes that itself with putInStall.
class PersonalShopTest : public StallTest {
protected:
    Point cell(int row) const { return centre(shop->cellButton(row)); }
    // The shop must be in front for its buttons: a first click on its skin brings it there.
    void clickInShop(const Button& b) {
        click(centre(b));
    }
    // Fills slot k of the stall in the host's block without any host call. The window shows the
    // item once a frame has run.
    void putInStall(int k, int id, std::int32_t amount) {
        records.setPersonalShopItem(k, static_cast<std::uint16_t>(id), 0, amount);
    }
    std::string messageFormatted(unsigned id, std::initializer_list<FormatArg> args) {
        char format[kTextLineBytes];
        // The message text serves as the format string here, so it is first copied into a line
        // buffer that bounds it; the expanded result is bounded in the same way.
        copyTextBounded(format, sizeof format, messageText(id));
        char out[kTextLineBytes];
        formatText(out, sizeof out, format, args);
        return out;
    }
};

TEST_F(PersonalShopTest, ItemsGoInByDragAndStackedOnesAskHowMany) {
    // Slots 15 and 16 of the player's items are what bagCell(0) and bagCell(1) show, so the calls
    // below name 15 and 16 and not the cell numbers.
    put(15, kSword, 1);
    put(16, kPotion, 30);
    openStall(kSmall, PersonalShopWindow::kModeSetUp);
    openInventory();
    drag(bagCell(0), cell(0));
    drag(bagCell(1), cell(1));
    // Only the potions ask for an amount: 5 of the stack of 30 go in. The single sword has already
    // been sent with amount 1 and no dialog.
    answerAmount("5");
    EXPECT_EQ(shopCalls(), (std::vector<std::string>{"hostAddShopItem 15 1", "hostAddShopItem 16 5"}));

    // What the host put into the block is shown; a stall item dragged to the bag goes back.
    putInStall(0, kSword, 1);
    frames(1);
    EXPECT_EQ(shop->filledCount(), 1);
    recorder.clear();
    // The target is named by item slot again: bagCell(4) is 15 + 4 = 19, so the call carries stall
    // slot 0, item slot 19 and amount 1.
    drag(cell(0), bagCell(4));
    EXPECT_EQ(shopCalls(), (std::vector<std::string>{"hostTakeShopItem 0 19 1"}));
}

TEST_F(PersonalShopTest, FullStallTakesNothingAndTheLargeOneHoldsTen) {
    put(15, kSword, 1);
    // Four filled slots are the small shop's whole capacity, so the drag that follows has no room
    // to go to.
    for (int k = 0; k < 4; ++k) putInStall(k, kSword, 1);
    openStall(kSmall, PersonalShopWindow::kModeSetUp);
    openInventory();
    drag(bagCell(0), cell(0));
    EXPECT_EQ(shop->filledCount(), 4);
    EXPECT_TRUE(shopCalls().empty());

    // The same four items leave room once the kind is large. The drop is accepted although cell 0
    // is occupied, because the call names the item slot and the amount but no stall slot.
    records.setPersonalShopKind(kLarge);
    frames(1);
    drag(bagCell(0), cell(0));
    EXPECT_EQ(shopCalls(), (std::vector<std::string>{"hostAddShopItem 15 1"}));
    // Outside setting-up the cells take no drop.
    recorder.clear();
    records.setPersonalShopMode(PersonalShopWindow::kModeOpen);
    drag(bagCell(0), cell(0));
    EXPECT_TRUE(shopCalls().empty());
}

TEST_F(PersonalShopTest, PricesAreTypedWithinTheLimitAndOnlyForFilledSlots) {
    putInStall(0, kSword, 1);
    openStall(kSmall, PersonalShopWindow::kModeSetUp);
    clickInShop(shop->priceButton(0));
    EXPECT_EQ(dialog->ownerId(), PersonalShopWindow::kWindowId);
    EXPECT_EQ(dialog->maximum(), PersonalShopWindow::kHighestPrice);
    answerAmount("1500");
    clickInShop(shop->premiumButton(0));
    // A premium price shares the dialog and the host call with the ordinary price and is told
    // apart by 0x100 added to the slot. Slot 0 therefore becomes 256 in the second expected call.
    EXPECT_EQ(shop->pendingPriceSlot(), 0x100);
    answerAmount("7");
    clickInShop(shop->priceButton(0));
    // Ten digits, more than 32 bits can hold. The amount must arrive as the limit 999999999,
    // neither wrapped round nor cut to its first digits.
    answerAmount("9876543210");
    frames(2);
    EXPECT_EQ(shopCalls(), (std::vector<std::string>{"hostSetShopPrice 0 1500", "hostSetShopPrice 256 7",
                                                     "hostSetShopPrice 0 999999999"}));

    // No price for an empty slot, and the large shop has no premium price.
    recorder.clear();
    clickInShop(shop->priceButton(1));
    frames(2);
    EXPECT_EQ(dialog->visible(), 0);
    // Slot 0 is still filled, so it is the large kind alone that keeps the premium dialog from
    // opening.
    records.setPersonalShopKind(kLarge);
    clickInShop(shop->premiumButton(0));
    frames(2);
    EXPECT_EQ(dialog->visible(), 0);
    EXPECT_TRUE(shopCalls().empty());
}

TEST_F(PersonalShopTest, PricesFromTheHostAreShownBesideFilledSlotsOnly) {
    putInStall(0, kSword, 1);
    records.setPersonalShopPrice(0, 1234567);
    records.setPersonalShopPrice(1, 50);  // an empty slot shows no price
    // The premium price is not in the block: the window asks for it with host request 24, and this
    // sets the answer to 3000 when the first argument is 1.
    recorder.answerRequest(24, 1, 3000);
    openStall(kSmall, PersonalShopWindow::kModeOpen);
    // Requests made while the stall was opening are dropped, so the count below covers the drawing
    // pass alone.
    recorder.clear();
    const std::vector<DrawEntry> drawn = pass();
    const DrawEntry* money = findText(drawn, "1,234,567");
    const DrawEntry* premium = findText(drawn, "3,000");
    ASSERT_NE(money, nullptr);
    ASSERT_NE(premium, nullptr);
    EXPECT_EQ(money->x, shop->x() + 172);
    EXPECT_EQ(money->y, shop->y() + 233);
    EXPECT_EQ(premium->y, shop->y() + 213);
    EXPECT_FALSE(hasText(drawn, "50"));
    int premiumRequests = 0;
    // Counts the calls that begin with this text; the space after the 1 keeps out longer numbers
    // such as 10. Four are expected though a single slot is filled.
    for (const std::string& c : callsOf({"hostRequest"}))
        premiumRequests += c.rfind("hostRequest 24 1 ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(premiumRequests, 4);
    EXPECT_TRUE(hasText(drawn, messageText(728)));
}

TEST_F(PersonalShopTest, TypedAdvertGoesToTheHostBeforeTheStallOpens) {
    openStall(kSmall, PersonalShopWindow::kModeSetUp);
    // A click on the advert area gives the hidden field the focus and raises the window's input
    // flag; the typed characters depend on that focus.
    click({shop->x() + 120, shop->y() + 150});
    ASSERT_TRUE(shop->advertField().hasFocus());
    EXPECT_EQ(inputState().inputFlag(PersonalShopWindow::kInputFlag), 1);
    // 25 characters: the first 20 fill line one and the other 5 go to line two, which is where the
    // newline in the sent advert comes from. The advert must be sent before the start call.
    typeChars("abcdefghijklmnopqrstuvwxy");
    clickInShop(shop->openButton());
    EXPECT_EQ(shopCalls(), (std::vector<std::string>{
                               "hostSendShopAdvert \"abcdefghijklmnopqrst\\nuvwxy\"",
                               "hostStartPersonalShop"}));
    // The small shop's field takes 41 characters; its two lines of 20 hold 40 of them.
    EXPECT_EQ(platform::sendMessage(shop->advertField().handle(), platform::kEmGetLimitText, 0, 0),
              PersonalShopWindow::kSmallAdvertLimit);
    // The field still holds the 25 characters from before, and these 31 would make 56, so the text
    // stops at its capacity.
    typeChars("0123456789012345678901234567890");
    char text[HiddenTextField::kReadBytes];
    EXPECT_EQ(shop->advertField().readText(text), 40);
}

TEST_F(PersonalShopTest, AdvertLinesJoinWithOneNewlineAndTheStoredOneLoadsWithout) {
    // The stored newline is dropped on loading, and the two parts meet without a space between
    // them.
    records.setPersonalShopAdvert("first line\nsecond");
    openStall(kLarge, PersonalShopWindow::kModeSetUp);
    char text[HiddenTextField::kReadBytes];
    shop->advertField().readText(text);
    EXPECT_STREQ(text, "first linesecond");
    EXPECT_EQ(platform::sendMessage(shop->advertField().handle(), platform::kEmGetLimitText, 0, 0),
              PersonalShopWindow::kLargeAdvertLimit);

    struct Case {
        const char* typed;
        const char* sent;
    };
    // In order: a wrap after 20 characters, an empty first line that keeps its newline, an empty
    // advert that is still sent, and a blank middle line that disappears, leaving one newline.
    const Case cases[] = {
        {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrst\nuvwxy"},
        {"\r\nsecond", "\nsecond"},
        {"", ""},
        {"one\r\n\r\nthree", "one\nthree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        recorder.clear();
        shop->advertField().setText(c.typed);
        shop->sendAdvertText();
        const std::vector<host::RecordedCall> sent = recorder.callsOf("hostSendShopAdvert");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].args[0].text, c.sent);
    }
    // The large shop's four lines hold 77 characters.
    shop->advertField().setText("");
    frames(1);
    // 90 characters are more than fit. The 77 that stay are three full lines of 20 and 17 on the
    // last, which is what readLine returns for line index 3.
    typeChars(std::string(90, 'z').c_str());
    EXPECT_EQ(shop->advertField().readText(text), 77);
    char line[ShopAdvertText::kLineBytes];
    EXPECT_EQ(ShopAdvertText::readLine(shop->advertField(), 3, line, sizeof line), 17);
}

TEST_F(PersonalShopTest, CloseAsksFirstAndOnlyYesClosesTheStall) {
    openStall(kSmall, PersonalShopWindow::kModeSetUp);
    clickInShop(shop->closeButton());
    frames(2);
    ASSERT_EQ(box->visible(), 1);
    EXPECT_EQ(box->kind(), 3);
    EXPECT_EQ(box->subKind(), PersonalShopWindow::kCloseQuestion);
    EXPECT_STREQ(box->title(), messageText(744));
    EXPECT_EQ(box->textColour(), 0x0000FFu);
    // The second button is the refusal: the box hides and the host hears nothing.
    click(centre(box->secondButton()));
    frames(2);
    EXPECT_EQ(box->visible(), 0);
    EXPECT_TRUE(shopCalls().empty());

    // A click elsewhere closes the question unanswered.
    clickInShop(shop->closeButton());
    frames(2);
    ASSERT_EQ(box->visible(), 1);
    click({shop->x() + 120, shop->y() + 150});
    frames(2);
    EXPECT_EQ(box->visible(), 0);
    EXPECT_TRUE(shopCalls().empty());

    clickInShop(shop->closeButton());
    frames(2);
    click(centre(box->firstButton()));
    frames(5);
    // Yes only sends the request. The stall stays up until closeShops is called in the host's
    // place, and the frames after that let it finish hiding.
    EXPECT_EQ(shopCalls(), (std::vector<std::string>{"hostClosePersonalShop 0"}));
    // The host closes the windows.
    mi.closeShops();
    frames(25);
    EXPECT_EQ(shop->visible(), 0);
}

TEST_F(PersonalShopTest, ModeButtonAndHeadlineFollowTheHostsMode) {
    struct Case {
        std::uint8_t mode;
        unsigned headline;
        bool modeButton;
    };
    // In mode 1 a click at the mode button's place sends the advert and starts the stall, just as
    // the open button does. Modes 0 and 2 send the mode call instead. The advert is empty because
    // nothing was typed.
    const Case cases[] = {{0, 730, true}, {1, 729, false}, {2, 728, true}};
    openStall(kSmall, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        records.setPersonalShopMode(c.mode);
        recorder.clear();
        EXPECT_TRUE(hasText(pass(), messageText(c.headline)));
        clickInShop(shop->modeButton());
        const std::vector<std::string> expected =
            c.modeButton ? std::vector<std::string>{"hostPersonalShopKind5"}
                         : std::vector<std::string>{"hostSendShopAdvert \"\"", "hostStartPersonalShop"};
        EXPECT_EQ(shopCalls(), expected);
    }
}

TEST_F(PersonalShopTest, AnotherTradingWindowKeepsAskingTheHostToCloseUntilTheStallHides) {
    openStall(kSmall, PersonalShopWindow::kModeOpen);
    frames(3);
    EXPECT_EQ(shop->conflict(), 0);
    EXPECT_TRUE(shopCalls().empty());
    WindowBase* npcShop = manager->findWindow(windowid::kNpcShopWindow);
    ASSERT_NE(npcShop, nullptr);
    npcShop->setShown(WindowBase::kOpen, 0);
    // Long enough for the other window to come up and for the stall to notice it. The calls made
    // meanwhile are cleared below, so that the count starts from zero.
    frames(30);
    EXPECT_EQ(shop->conflict(), 1);
    recorder.clear();
    npcShop->setShown(WindowBase::kClosed, 1);
    frames(10);
    // Still set: the stall itself must go.
    EXPECT_EQ(callsOf({"hostClosePersonalShop"}).size(), 10u);
    mi.closeShops();
    frames(25);
    recorder.clear();
    frames(5);
    EXPECT_EQ(shop->conflict(), 0);
    EXPECT_TRUE(shopCalls().empty());
}

TEST_F(PersonalShopTest, LargeShopShowsTheRemainingTime) {
    struct Case {
        std::uint8_t size;
        std::uint32_t ms;
        std::string shown;
    };
    openStall(kLarge, PersonalShopWindow::kModeOpen);
    // The time shown is the whole minutes plus one. 59999 ms gives 0 + 1 = 1 minute; 3600000 gives
    // 60 + 1 = 61, shown as 1 and 1; 7199999 gives 119 + 1 = 120, shown as 2 and 0. Zero time or a
    // small shop shows nothing.
    const Case cases[] = {
        {kLarge, 59999, messageFormatted(266, {1})},
        {kLarge, 3600000, messageFormatted(706, {1, 1})},
        {kLarge, 7199999, messageFormatted(706, {2, 0})},
        {kLarge, 0, ""},
        {kSmall, 59999, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        records.setPersonalShopKind(c.size);
        records.setShopRemainingTime(c.ms);
        const std::vector<DrawEntry> drawn = pass();
        bool found = false;
        for (const DrawEntry& e : drawn) {
            // The line is found by its place, and a null surface marks an entry without an image.
            // For the empty cases no such entry may be drawn at all, not even one with empty text.
            if (e.surface == nullptr && e.y == shop->y() + 145 && e.x == shop->x() + 117) {
                EXPECT_EQ(std::string(e.text), c.shown);
                EXPECT_EQ(e.mainColour, 0x00FF00u);
                found = true;
            }
        }
        EXPECT_EQ(found, !c.shown.empty());
    }
}

TEST_F(PersonalShopTest, ShopButtonFollowsThePlayersPermissionBit) {
    records.extended(0).setFlags(0);
    EXPECT_EQ(PersonalShopWindow::isShopButtonEnabled(0), 0);
    // An argument of 1 enables the button even with the permission bit clear; with 0 the bit
    // decides.
    EXPECT_EQ(PersonalShopWindow::isShopButtonEnabled(1), 1);
    records.extended(0).setFlags(2);
    EXPECT_EQ(PersonalShopWindow::isShopButtonEnabled(0), 1);
    // Every bit is set except the one with value 2, which shows that no other flag enables the
    // button.
    records.extended(0).setFlags(0xFFFFFFFDu);
    EXPECT_EQ(PersonalShopWindow::isShopButtonEnabled(0), 0);
}

}  // namespace
}  // namespace tolvaren::test
