// Request dialogs A and B: the host's requests and results by kind, asked and answered with
// the mouse, the answers and notices checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "community/RequestDialogA.h"
#include "community/RequestDialogB.h"
#include "requests/RequestsTestSupport.h"

namespace tolvaren::test {
namespace {

// Shows dialogs A and B with a request kind, checks the page that the kind selects, and clicks its
// buttons to see which host answer, if any, comes out. Asking kinds have two buttons and report a
// choice, informing kinds have a single OK that only closes, and kinds without a page close on
// their own. Each dialog keeps one name and one kind, so a later request overwrites the shown one.
// Some kinds of dialog A also post a centre notice, which is checked apart from the page.
constexpr platform::ColorRef kYellow = 0x00FFFF;
constexpr platform::ColorRef kRed = 0x0000FF;
// The item id that marks a bag cell as taken; the tests depend only on it not being 0, the id
// written to empty cells.
constexpr int kPotion = 170;

class RequestDialogsTest : public RequestsModuleTest {
protected:
    // The base set-up has to run first because the dialogs are fetched from the windows it
    // provides. A failed ASSERT in SetUp keeps the test body from running, so the tests can use
    // both pointers without checking them.
    void SetUp() override {
        RequestsModuleTest::SetUp();
        dialogA = windows().requestDialogA;
        dialogB = windows().requestDialogB;
        ASSERT_NE(dialogA, nullptr);
        ASSERT_NE(dialogB, nullptr);
    }
    // Bag cells 15..64 filled but for `empty` of them.
    void fillBag(int empty) {
        // The range holds 50 cells and the empty ones come first: with empty = 1 only cell 15 is
        // free, with 5 cells 15 to 19 are, and with 0 none is.
        for (int k = 15; k <= 64; ++k) {
            const bool leave = k < 15 + empty;
            records.character(0).setItemAt(k, leave ? 0 : kPotion, 0, leave ? 0 : 1);
        }
        // The load follows the loop so that it takes over the finished cells; records changed
        // after it would need another load.
        mi.loadPlayerItems(0);
    }
    // "dy text" of every line queued inside w, checking colour and alignment.
    static std::vector<std::string> lines(const std::vector<DrawEntry>& list, const WindowBase& w,
                                          platform::ColorRef colour, int dx, std::uint32_t align) {
        // The caller passes dx and align as a pair: 24 with 0 for text starting near the left
        // edge, or half the window width with 6 for text centred on that point.
        std::vector<std::string> out;
        for (const DrawEntry& e : textsIn(list, w)) {
            EXPECT_EQ(e.colour, colour) << e.text;
            EXPECT_EQ(e.align, align) << e.text;
            EXPECT_EQ(e.x, w.x() + dx) << e.text;
            out.push_back(std::to_string(e.y - w.y()) + " " + e.text);
        }
        return out;
    }
    RequestDialogA* dialogA = nullptr;
    RequestDialogB* dialogB = nullptr;
};

TEST_F(RequestDialogsTest, AcceptingIntoTheBagNeedsAnEmptyCell) {
    struct Case {
        int emptyCells;
        bool accept;
        std::vector<std::string> sent;
        std::string notice;
    };
    // The bag matters only when accepting. With no empty cell the accept sends nothing and raises
    // notice T726, while a refusal is sent as 1 whether the bag is full or has room. The dialog
    // closes in each of these cases, including the blocked accept.
    const Case cases[] = {
        {1, true, {"hostAnswerRequestDialogA 0"}, ""},
        {0, true, {}, "T726"},
        {0, false, {"hostAnswerRequestDialogA 1"}, ""},
        {5, false, {"hostAnswerRequestDialogA 1"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emptyCells);
        recorder.clear();
        // A marker notice replaces whatever the previous case left, so a case that should stay
        // silent can prove it by finding the marker untouched.
        log->addCentreNotice("<none>", 0);
        fillBag(c.emptyCells);
        api().showRequestDialogA("Ivy", 2);
        const std::vector<DrawEntry> list = pass();
        EXPECT_EQ(lines(list, *dialogA, kYellow, 24, 0),
                  (std::vector<std::string>{"29 T486 Ivy", "42 T487"}));
        const std::vector<DrawEntry> faces = spritesOf(list, 98);
        ASSERT_EQ(faces.size(), 2u);
        EXPECT_EQ(faces[0].x, kX + 115);
        EXPECT_EQ(faces[1].x, kX + 154);
        EXPECT_EQ(faces[0].y, kY + 55);
        // The click lands in the middle of a 39 by 18 face: 115 + 19 = 134 or 154 + 19 = 173
        // pixels from the left edge, and 55 + 9 = 64 from the top.
        click(c.accept ? kX + 115 + 19 : kX + 154 + 19, kY + 55 + 9);
        EXPECT_EQ(answers(), c.sent);
        EXPECT_EQ(std::string(centre().text), c.notice.empty() ? "<none>" : c.notice);
        frames(1);
        EXPECT_EQ(dialogA->openState(), WindowBase::kClosed);
        EXPECT_EQ(dialogA->visible(), 0);
    }
}

// Kind 4 uses its own host answer, which carries the index of the chosen button, and its page
// shows no name, so a null name is enough here.
TEST_F(RequestDialogsTest, KindFourOffersTwoChoices) {
    for (int choice = 0; choice < 2; ++choice) {
        SCOPED_TRACE(choice);
        recorder.clear();
        api().showRequestDialogA(nullptr, 4);
        const std::vector<DrawEntry> list = pass();
        const std::vector<DrawEntry> texts = textsIn(list, *dialogA);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_STREQ(texts[0].text, "T490");
        EXPECT_EQ(texts[0].outlined, 1);
        EXPECT_EQ(texts[0].mainColour, 0x000000u);
        EXPECT_EQ(texts[0].colour, 0xFFFFFFu);
        EXPECT_EQ(texts[0].x, kX + 115);
        EXPECT_EQ(texts[0].y, kY + 30);
        const std::vector<DrawEntry> faces = spritesOf(list, 100);
        ASSERT_EQ(faces.size(), 2u);
        // The faces are 69 by 23 pixels, one row for each choice; the pressed version lies 69
        // pixels to the right in the same row.
        EXPECT_TRUE(sameRect(faces[0].sourceRect, {0, 690, 69, 713}));
        EXPECT_TRUE(sameRect(faces[1].sourceRect, {0, 713, 69, 736}));
        // The buttons stand side by side, since 46 + 69 = 115. Adding half a face gives 80 for the
        // first choice and 149 for the second.
        const int x = choice == 0 ? kX + 46 + 34 : kX + 115 + 34;
        press(x, kY + 49 + 11);
        // The pressed face shows while held and in the frame of the click.
        const std::vector<DrawEntry> clicked = spritesOf(releaseAndPass(x, kY + 60), 100);
        ASSERT_EQ(clicked.size(), 2u);
        EXPECT_TRUE(sameRect(clicked[choice].sourceRect,
                             choice == 0 ? platform::Rect{69, 690, 138, 713}
                                         : platform::Rect{69, 713, 138, 736}));
        EXPECT_EQ(answers(),
                  std::vector<std::string>{"hostAnswerRequestDialogA4 " + std::to_string(choice)});
        EXPECT_TRUE(clickSounded());
        frames(1);
        EXPECT_EQ(dialogA->visible(), 0);
    }
}

// Kinds 1 and 3 report a result: their text appears both as a centre notice and on a red page, and
// the OK click sends no answer to the host.
TEST_F(RequestDialogsTest, InformingKindsOfDialogAShowOk) {
    // Kind 1 turns an open kind-2 request into its page and tells the player.
    api().showRequestDialogA("Ivy", 2);
    frames(1);
    api().showRequestDialogA("Ivy", 1);
    EXPECT_STREQ(centre().text, "T485");
    EXPECT_EQ(centre().colour, 0xC0C0C0u);
    std::vector<DrawEntry> list = pass();
    // This page centres its single line, hence half the width as offset and alignment 6.
    EXPECT_EQ(lines(list, *dialogA, kRed, dialogA->width() / 2, 6),
              std::vector<std::string>{"34 T485"});
    std::vector<DrawEntry> ok = spritesOf(list, 101);
    ASSERT_EQ(ok.size(), 1u);
    // The OK face is 24 pixels left of the middle, so the click below at half the width hits its
    // centre.
    EXPECT_EQ(ok[0].x, kX + dialogA->width() / 2 - 24);
    EXPECT_EQ(ok[0].y, kY + 50);
    click(kX + dialogA->width() / 2, kY + 50 + 9);
    EXPECT_TRUE(answers().empty());
    frames(1);
    EXPECT_EQ(dialogA->openState(), WindowBase::kClosed);

    // Kind 3 on a dialog not open: its page is drawn only when opened another way.
    api().showRequestDialogA("Oak", 2);
    frames(1);
    // Closing by code and not by a button gives kind 3 a closed dialog to arrive at, with no
    // answer sent for the open request.
    dialogA->setShown(WindowBase::kClosed, 1);
    api().showRequestDialogA("Oak", 3);
    // The notice joins both parts into one string without a space between them, whereas the page
    // below draws them as two lines.
    EXPECT_STREQ(centre().text, "T488 OakT489");
    EXPECT_EQ(dialogA->openState(), WindowBase::kClosed);
    // The request left its kind and name in the dialog although it did not open it, so showing the
    // window now brings up the kind-3 page.
    dialogA->setShown(WindowBase::kOpen, 0);
    list = pass();
    EXPECT_EQ(lines(list, *dialogA, kRed, 24, 0),
              (std::vector<std::string>{"29 T488 Oak", "42 T489"}));
    ok = spritesOf(list, 101);
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_EQ(ok[0].x, kX + 91);
    click(kX + 91 + 24, kY + 55 + 9);
    EXPECT_TRUE(answers().empty());
    frames(1);
    EXPECT_EQ(dialogA->openState(), WindowBase::kClosed);
}

TEST_F(RequestDialogsTest, KindsWithoutAPageCloseInTheNextFrame) {
    api().showRequestDialogA("Ivy", 2);
    frames(1);
    // Kind 5 while open: the notice, then the dialog closes by itself.
    api().showRequestDialogA(nullptr, 5);
    EXPECT_STREQ(centre().text, "T545");
    // The dialog is still open straight after the call; it is the frames that follow, not the
    // request itself, that close it.
    EXPECT_EQ(dialogA->openState(), WindowBase::kOpen);
    frames(2);
    EXPECT_EQ(dialogA->openState(), WindowBase::kClosed);
    api().showRequestDialogA(nullptr, 0);
    EXPECT_EQ(dialogA->openState(), WindowBase::kOpen);
    frames(2);
    EXPECT_EQ(dialogA->openState(), WindowBase::kClosed);

    // Dialog B treats a kind beyond its pages the same way: 7 opens it, and it closes without a
    // click or an answer.
    api().showRequestDialogB("Oak", 7);
    EXPECT_EQ(dialogB->openState(), WindowBase::kOpen);
    frames(2);
    EXPECT_EQ(dialogB->openState(), WindowBase::kClosed);
    EXPECT_TRUE(answers().empty());
}

TEST_F(RequestDialogsTest, DialogBAsksOrInformsByKind) {
    struct Case {
        std::int32_t kind;
        std::vector<std::string> lines;
        platform::ColorRef colour;
        // Buttons: the faces of slot 98 (asking kinds) or one OK face of slot 101.
        std::vector<platform::Rect> faces;
        std::vector<std::string> firstSends, secondSends;
    };
    // Kinds 1 and 4 ask and differ in faces and host callback; kind 4 uses faces 17 pixels high,
    // not 18. The other four only inform, in yellow for 2 and 5 and in red for 3 and 6. An empty
    // face list marks a case as informing and sends the loop to the OK branch.
    const Case cases[] = {
        {1, {"29 T491 Elm", "42 T492"}, kYellow, {{117, 0, 156, 18}, {156, 0, 195, 18}},
         {"hostAnswerRequestDialogB 0"}, {"hostAnswerRequestDialogB 1"}},
        {2, {"29 T493", "42 T494"}, kYellow, {}, {}, {}},
        {3, {"29 T495", "42 T496"}, kRed, {}, {}, {}},
        {4, {"29 T497 Elm", "42 T498"}, kYellow, {{0, 0, 39, 17}, {78, 0, 117, 17}},
         {"hostAnswerRequestDialogB4 0"}, {"hostAnswerRequestDialogB4 1"}},
        {5, {"29 T499", "42 T500"}, kYellow, {}, {}, {}},
        {6, {"29 T501", "42 T502"}, kRed, {}, {}, {}},
    };
    for (const Case& c : cases) {
        for (int button = 0; button < 2; ++button) {
            SCOPED_TRACE(std::to_string(c.kind) + " button " + std::to_string(button));
            // An informing page has one button, so a second round would only repeat the first.
            if (c.faces.empty() && button == 1) continue;
            recorder.clear();
            api().showRequestDialogB("Elm", c.kind);
            const std::vector<DrawEntry> list = pass();
            EXPECT_EQ(lines(list, *dialogB, c.colour, 24, 0), c.lines);
            if (c.faces.empty()) {
                const std::vector<DrawEntry> ok = spritesOf(list, 101);
                ASSERT_EQ(ok.size(), 1u);
                EXPECT_EQ(ok[0].x, kX + 91);
                EXPECT_EQ(ok[0].y, kY + 55);
                click(kX + 91 + 24, kY + 55 + 9);
                EXPECT_TRUE(answers().empty());
            } else {
                const std::vector<DrawEntry> faces = spritesOf(list, 98);
                ASSERT_EQ(faces.size(), 2u);
                EXPECT_TRUE(sameRect(faces[0].sourceRect, c.faces[0]));
                EXPECT_TRUE(sameRect(faces[1].sourceRect, c.faces[1]));
                // Both asking kinds place their buttons at the same offsets, so one pair of click
                // points serves them.
                click((button == 0 ? kX + 115 : kX + 154) + 19, kY + 55 + 9);
                EXPECT_EQ(answers(), button == 0 ? c.firstSends : c.secondSends);
            }
            EXPECT_TRUE(clickSounded());
            frames(1);
            EXPECT_EQ(dialogB->openState(), WindowBase::kClosed);
        }
    }
}

// A new request overwrites kind and name without sending an answer for the one it replaces. A null
// name leaves the stored name alone, which is No Name until a first name arrives.
TEST_F(RequestDialogsTest, NewRequestReplacesTheShownOneUnanswered) {
    EXPECT_STREQ(dialogB->requestName(), "No Name");
    api().showRequestDialogB(nullptr, 1);
    std::vector<DrawEntry> list = pass();
    EXPECT_EQ(lines(list, *dialogB, kYellow, 24, 0),
              (std::vector<std::string>{"29 T491 No Name", "42 T492"}));
    api().showRequestDialogB("Ash", 4);
    // Kind 4 with the name Ash is replaced before it is ever drawn; the kind-1 page then appears
    // with Ash still in it.
    api().showRequestDialogB(nullptr, 1);
    list = pass();
    EXPECT_EQ(lines(list, *dialogB, kYellow, 24, 0),
              (std::vector<std::string>{"29 T491 Ash", "42 T492"}));
    EXPECT_TRUE(answers().empty());
    // A host name longer than the field is cut on a character boundary.
    api().showRequestDialogB((std::string(15, 'n') + "\xC4\xE3").c_str(), 1);
    list = pass();
    // The name sent is 17 bytes long. Cutting it at 16 would leave half of the double-byte
    // character, so only the 15 letters remain.
    EXPECT_EQ(lines(list, *dialogB, kYellow, 24, 0),
              (std::vector<std::string>{"29 T491 " + std::string(15, 'n'), "42 T492"}));
}

}  // namespace
}  // namespace tolvaren::test
