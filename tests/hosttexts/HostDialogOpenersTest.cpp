// The host's message boxes (kind, texts, colour, stored answer) and the windows it opens with
// what it hands them.
#include <string>

#include "community/ConfirmPrompt.h"
#include "community/InvitationPrompt.h"
#include "community/QuizWindow.h"
#include "community/RequestDialogA.h"
#include "community/RequestDialogB.h"
#include "community/RequestQueueWindow.h"
#include "community/RequestRecord.h"
#include "crafting/CraftResultDialog.h"
#include "items/ItemDisplay.h"
#include "npc/DestinationMapWindow.h"
#include "shell/HostDialogOpeners.h"
#include "HostTextsTestSupport.h"

namespace tolvaren::test {
namespace {

// Drives the calls by which a host opens message boxes and other windows, then reads the windows'
// state directly. Most message box tests first spoil the box with staleBox, make one call and
// compare the result with expectBox, so a field the opener forgets to set shows up. Front requests
// are counted too, because some openers clear those of other windows and some leave them. Later
// tests cover the request dialogs, prompts and plain windows, the death question that holds the
// box against the host, and the quiz timer.
constexpr std::uint32_t kWhite = 0xFFFFFF;
// Red sits in the low byte: red is 0x0000FF, and yellow adds green to make 0x00FFFF.
constexpr std::uint32_t kYellow = 0x00FFFF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kRed = 0x0000FF;

// Item ids count from 1 while getItemName counts from 0, so id 352 reads entry 351.
std::string nameOf(int itemId) { return getItemName(itemId - 1); }

class HostDialogOpenersTest : public HostTextsModuleTest {
protected:
    // The box as a host sees it after asking: every front request gone, the box opening.
    void expectBox(std::int32_t kind, const std::string& title, const std::string& text,
                   std::uint32_t colour) {
        // Opening asks for the front; nothing else holds it.
        EXPECT_EQ(frontCount(), 1);
        // With a count of one, this shows that the single request left is the box's own.
        EXPECT_EQ(box->frontRequest(), 1);
        EXPECT_EQ(box->openState(), WindowBase::kOpen);
        EXPECT_EQ(box->kind(), kind);
        // The result, sub kind and line count must be back at zero; staleBox leaves 2, 21 and 4
        // there.
        EXPECT_EQ(box->result(), 0);
        EXPECT_EQ(box->subKind(), 0);
        EXPECT_EQ(box->lineCount(), 0);
        EXPECT_EQ(std::string(box->title()), title);
        EXPECT_EQ(std::string(box->text()), text);
        EXPECT_EQ(box->textColour(), colour);
    }
    // A box left from an earlier question, to be replaced.
    void staleBox() {
        // These values differ from what the openers set, kind 3 included, so a test cannot pass on
        // leftovers.
        box->setMessageKind(3);
        box->setSubKind(21);
        box->setResult(2);
        box->setLineCount(4);
        box->setShown(WindowBase::kClosed, 1);
        // Raises front requests on two other windows, which an opener that takes the front has to
        // clear.
        setSomeFronts();
    }
};

TEST_F(HostDialogOpenersTest, ItemListBoxJoinsTheNames) {
    staleBox();
    const std::int32_t ids[] = {1, 170, 352};
    api().showItemListBox(ids, 3);
    expectBox(0, nameOf(1) + "," + nameOf(170) + "," + nameOf(352), "T534", kWhite);
}

TEST_F(HostDialogOpenersTest, ItemListBoxIsBoundedAndTakesBadInput) {
    // Far more names than fit: the title is cut at 259 bytes.
    std::vector<std::int32_t> ids(5000, 352);
    api().showItemListBox(ids.data(), static_cast<std::int32_t>(ids.size()));
    std::string joined;
    // The 299 commas alone are longer than 259 bytes, so this text covers the longest title
    // whatever the item's name.
    for (int i = 0; i < 300; ++i) joined += (i > 0 ? "," : "") + nameOf(352);
    const std::string title = box->title();
    EXPECT_LE(title.size(), 259u);
    // The title may fall short of the limit by at most one name and its comma, so a cut at a whole
    // name passes as well as a cut at a byte.
    EXPECT_GE(title.size(), 259u - nameOf(352).size() - 1);
    EXPECT_EQ(joined.substr(0, title.size()), title);

    // Ids outside the table have no name.
    const std::int32_t odd[] = {0, 1, -5, 99999};
    api().showItemListBox(odd, 4);
    // A missing name still keeps its place: four ids give three commas, with only the second name
    // filled in.
    EXPECT_EQ(std::string(box->title()), "," + nameOf(1) + ",,");
    staleBox();
    // A null list or a negative count gives an empty title, but the box opens all the same.
    api().showItemListBox(nullptr, 3);
    expectBox(0, "", "T534", kWhite);
    staleBox();
    api().showItemListBox(odd, -1);
    expectBox(0, "", "T534", kWhite);
}

TEST_F(HostDialogOpenersTest, FixedMessageBoxes) {
    staleBox();
    api().showMessage573();
    expectBox(0, "T573", "", kWhite);
    staleBox();
    api().showMessage603();
    expectBox(6, "T603a", "T603b", kYellow);
    staleBox();
    api().showMessage669();
    expectBox(7, "T669a", "T669b", kYellow);
}

TEST_F(HostDialogOpenersTest, MessageByTypeTable) {
    struct Case {
        std::int32_t a, type;
        std::int32_t kind;
        std::string title, text;
        std::uint32_t colour;
    };
    // The first number picks a group and the second a message in it: group 0 has types 0 to 3,
    // group 1 has 0 to 2.
    const Case cases[] = {
        {0, 0, 0, "T692a", "T692b", kGreen},  {0, 1, 1, "T693a", "T693b", kYellow},
        {0, 2, 0, "T871a", "T871b", kGreen},  {0, 3, 1, "T872a", "T872b", kYellow},
        {1, 0, 0, "T978a", "", kYellow},      {1, 1, 0, "T979a", "", kRed},
        {1, 2, 0, "T980a", "", kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << "," << c.type);
        staleBox();
        api().showMessageByType(c.a, c.type);
        expectBox(c.kind, c.title, c.text, c.colour);
    }
    // One type past the end of both groups, then groups on either side of them.
    for (const auto& [a, type] : {std::pair{0, 4}, std::pair{1, 3}, std::pair{2, 0},
                                  std::pair{-1, 0}}) {
        staleBox();
        api().showMessageByType(a, type);
        // An unknown message opens nothing and leaves the old kind, yet the two front requests
        // from staleBox are cleared.
        EXPECT_EQ(frontCount(), 0);
        EXPECT_EQ(box->openState(), WindowBase::kClosed);
        EXPECT_EQ(box->kind(), 3);
    }
}

TEST_F(HostDialogOpenersTest, ItemBoxesAnswerTheirValue) {
    struct Case {
        std::int32_t value;
        std::string title, text;
        std::int32_t answer;
    };
    // From 10001 up, the value is 10000 plus an item id, and the stored answer is 10000: 10352
    // shows item 352. Smaller values are their own answer and show either a fixed title without
    // text or a listed item's name in brackets.
    const Case cases[] = {
        {10352, "[" + nameOf(352) + "]", "T694", 10000},
        {9, "T873", "", 9},   {10, "T874", "", 10}, {11, "T875", "", 11},
        {14, "T975", "", 14}, {15, "T976", "", 15}, {16, "T977", "", 16},
        {0, "[" + nameOf(1951) + "]", "T694", 0},  {2, "[" + nameOf(1954) + "]", "T694", 2},
        {5, "[" + nameOf(2686) + "]", "T694", 5},  {12, "[" + nameOf(2802) + "]", "T694", 12},
        {18, "[" + nameOf(2676) + "]", "T694", 18}, {29, "[" + nameOf(2869) + "]", "T694", 29},
        {37, "[" + nameOf(2883) + "]", "T694", 37}, {48, "[" + nameOf(3112) + "]", "T694", 48},
        {56, "[" + nameOf(3374) + "]", "T694", 56}, {57, "[" + nameOf(3430) + "]", "T694", 57},
        {73, "[" + nameOf(3429) + "]", "T694", 73},
        // An item id past the table: no name, the host still gets its answer.
        {10000 + 9999, "[]", "T694", 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        staleBox();
        api().showMessage694Items(c.value);
        expectBox(8, c.title, c.text, kYellow);
        EXPECT_EQ(box->value(1), c.answer);
    }
    // 74 lies just past the last listed value, and 10000 would mean item 0; both are refused like
    // the negative ones.
    for (std::int32_t value : {74, 5000, 10000, -1, INT32_MIN}) {
        SCOPED_TRACE(value);
        staleBox();
        api().showMessage694Items(value);
        EXPECT_EQ(frontCount(), 0);
        EXPECT_EQ(box->openState(), WindowBase::kClosed);
    }
    // 9 has a fixed message, so it maps to no item; 66 is a listed value the table above leaves
    // out.
    EXPECT_EQ(HostDialogOpeners::itemOfValue(9), 0);
    EXPECT_EQ(HostDialogOpeners::itemOfValue(66), 3422);
}

TEST_F(HostDialogOpenersTest, ItemBoxOkSendsTheStoredValueThroughTheHost) {
    api().showMessage694Items(10352);
    // The box needs frames to become visible and take the front; the asserts stop the test before
    // a click that could not land.
    frames(25);
    ASSERT_EQ(box->visible(), 1);
    ASSERT_EQ(box->frontRequest(), 1);
    // Drops the calls recorded while opening, so what is compared below comes from the click.
    recorder.clear();
    // The point is worked out from the box's present place: 20 pixels right of its middle and 64
    // below its top.
    const int okX = box->x() + box->width() / 2 + 1 + 19;
    const int okY = box->y() + 55 + 9;
    message(kMouseMove, 0, okX, okY);
    frames(1);
    message(kLeftDown, 1, okX, okY);
    frames(1);
    message(kLeftUp, 0, okX, okY);
    frames(2);
    // The whole list is compared, so one click must make exactly one call, carrying the stored
    // 10000 and not the 10352 passed in.
    EXPECT_EQ(callsOf("hostMessageBoxValue"), std::vector<std::string>{"hostMessageBoxValue 10000"});
}

TEST_F(HostDialogOpenersTest, CraftResultRequestsAndInvitation) {
    CraftResultDialog* craft = mi.windows().craftResultDialog;
    setSomeFronts();
    api().showCraftResult(352, 1);
    EXPECT_EQ(craft->resultItemId(), 352);
    EXPECT_EQ(craft->resultSuccess(), 1);
    EXPECT_EQ(craft->openState(), WindowBase::kOpen);
    // This opener leaves other requests alone: two from setSomeFronts and the dialog's own make
    // three.
    EXPECT_EQ(frontCount(), 3);

    InvitationPrompt* invitation = mi.windows().invitationPrompt;
    EXPECT_STREQ(invitation->requesterName(), "No Name");
    api().showInvitation("Rowan");
    EXPECT_STREQ(invitation->requesterName(), "Rowan");
    EXPECT_EQ(invitation->openState(), WindowBase::kOpen);
    // Names are held to 16 bytes, cut on a character boundary; null keeps the name.
    api().showInvitation("ABCDEFGHIJKLMNO\xC4\xE3Z");
    // Fifteen letters and the terminator fill the 16 bytes, so the two-byte character is dropped
    // whole rather than split.
    EXPECT_STREQ(invitation->requesterName(), "ABCDEFGHIJKLMNO");
    api().showInvitation(nullptr);
    EXPECT_STREQ(invitation->requesterName(), "ABCDEFGHIJKLMNO");
    const char text[] = "Name\0next";
    // The setter returns the address just past the terminator, here the start of "next": four
    // letters and the zero make 5.
    EXPECT_EQ(invitation->setRequesterName(text), text + 5);
    EXPECT_EQ(invitation->setRequesterName(nullptr), nullptr);
}

TEST_F(HostDialogOpenersTest, RequestDialogAByKind) {
    RequestDialogA* dialog = mi.windows().requestDialogA;
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->requestName(), "No Name");
    struct Case {
        std::int32_t kind;
        std::string notice;  // "" for none
        bool opens;
    };
    // Kinds 1 and 5 post a notice and leave the dialog closed; the others open it without one. The
    // kind and name are stored in both cases.
    const Case cases[] = {
        {1, "T485", false}, {5, "T545", false}, {2, "", true}, {4, "", true}, {9, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        dialog->setShown(WindowBase::kClosed, 1);
        // A marker notice goes in first, so a call that posts nothing can be told from one that
        // does.
        log->addCentreNotice("<none>", 0);
        api().showRequestDialogA("Ivy", c.kind);
        EXPECT_EQ(dialog->kind(), c.kind);
        EXPECT_STREQ(dialog->requestName(), "Ivy");
        EXPECT_EQ(dialog->openState(), c.opens ? WindowBase::kOpen : WindowBase::kClosed);
        EXPECT_EQ(std::string(centre().text), c.notice.empty() ? "<none>" : c.notice);
        if (!c.notice.empty()) {
            EXPECT_EQ(centre().colour, 0xC0C0C0u);
        }
    }
    // Kind 3 closes the open dialog and tells the player, with the kept name.
    api().showRequestDialogA("Ivy", 2);
    frames(25);
    ASSERT_EQ(dialog->visible(), 1);
    // The null name keeps "Ivy", which then appears between the two notice texts.
    api().showRequestDialogA(nullptr, 3);
    frames(25);
    EXPECT_EQ(dialog->visible(), 0);
    EXPECT_EQ(dialog->openState(), WindowBase::kClosed);
    EXPECT_STREQ(centre().text, "T488 IvyT489");
    EXPECT_EQ(centre().colour, 0xC0C0C0u);
    api().showRequestDialogA(std::string(40, 'q').c_str(), 3);
    // A name of 40 letters is cut to 15 in the notice too.
    EXPECT_EQ(std::string(centre().text), "T488 " + std::string(15, 'q') + "T489");
}

TEST_F(HostDialogOpenersTest, RequestsAreQueuedWithTheirKind) {
    RequestQueueWindow* queue = mi.windows().requestQueueWindow;
    ASSERT_NE(queue, nullptr);
    api().pushNamedRequest("Ash");
    api().pushRequest("Birch", 2);
    api().pushRequest(nullptr, 7);
    ASSERT_EQ(queue->requests().size(), 3u);
    EXPECT_EQ(queue->openState(), WindowBase::kOpen);
    std::vector<std::pair<std::int32_t, std::string>> got;
    for (const RequestRecord& r : queue->requests()) {
        got.emplace_back(r.kind, r.name);
        EXPECT_STREQ(r.secondName, "");
    }
    // The order is not that of the calls: "Ash" was pushed first but stands behind "Birch". A
    // request pushed by name alone has kind 0, and a null name is queued as an empty one.
    const std::vector<std::pair<std::int32_t, std::string>> want = {
        {2, "Birch"}, {0, "Ash"}, {7, ""}};
    EXPECT_EQ(got, want);
}

TEST_F(HostDialogOpenersTest, RequestDialogBKeepsAndOpens) {
    RequestDialogB* dialog = mi.windows().requestDialogB;
    api().showRequestDialogB("Oak", 6);
    EXPECT_EQ(dialog->kind(), 6);
    EXPECT_STREQ(dialog->requestName(), "Oak");
    EXPECT_EQ(dialog->openState(), WindowBase::kOpen);
    // A null name changes the kind but keeps the stored name.
    api().showRequestDialogB(nullptr, 2);
    EXPECT_EQ(dialog->kind(), 2);
    EXPECT_STREQ(dialog->requestName(), "Oak");
}

TEST_F(HostDialogOpenersTest, ConfirmPromptsAndDestinationMap) {
    ConfirmPrompt* prompt = mi.windows().confirmPrompt;
    setSomeFronts();
    api().showConfirmPromptB();
    EXPECT_EQ(prompt->mode(), 1);
    EXPECT_EQ(prompt->openState(), WindowBase::kOpen);
    EXPECT_EQ(frontCount(), 1);
    // Closed again, so that the open state checked next comes from the second call.
    prompt->setShown(WindowBase::kClosed, 1);
    setSomeFronts();
    api().showConfirmPromptA();
    EXPECT_EQ(prompt->mode(), 0);
    EXPECT_EQ(prompt->openState(), WindowBase::kOpen);
    EXPECT_EQ(frontCount(), 1);

    DestinationMapWindow* map = mi.windows().destinationMapWindow;
    // No map has been chosen until the host asks for one.
    EXPECT_EQ(map->mapIndex(), -1);
    setSomeFronts();
    api().showDestinationMap(4);
    EXPECT_EQ(map->mapIndex(), 4);
    EXPECT_EQ(map->openState(), WindowBase::kOpen);
    EXPECT_EQ(map->frontRequest(), 1);
    EXPECT_EQ(frontCount(), 1);
}

TEST_F(HostDialogOpenersTest, PlainOpenersAndTheirFrontRequests) {
    struct Case {
        const char* name;
        std::int32_t (MainInterfaceApi::*op)();
        std::uint32_t id;
        // Whether the opener clears the other windows' front requests before making its own.
        bool clears;
    };
    const Case cases[] = {
        {"named notice", &MainInterfaceApi::showNamedNotice, 0xffd60000u, true},
        {"travel", &MainInterfaceApi::showTravelDialog, 0xffd50000u, true},
        {"exit", &MainInterfaceApi::showExitConfirm, 0xffeb0000u, true},
        {"host choice", &MainInterfaceApi::showHostChoice, 0xffc80000u, true},
        {"list board", &MainInterfaceApi::showListBoard, 0xffd10000u, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowBase* w = manager->findWindow(c.id);
        ASSERT_NE(w, nullptr);
        setSomeFronts();
        (api().*c.op)();
        EXPECT_EQ(w->openState(), WindowBase::kOpen);
        EXPECT_EQ(w->frontRequest(), 1);
        // Two requests were raised beforehand, so an opener that clears leaves 1 and the list
        // board leaves 3.
        EXPECT_EQ(frontCount(), (c.clears ? 0 : 2) + 1);
        mi.windows().inventoryWindow->setFrontRequest(0);
        mi.windows().characterWindow->setFrontRequest(0);
        w->setFrontRequest(0);
    }
}

// While the death question is open, every question the host asks is refused: the question,
// its place and what it holds stay, and the other windows keep their front requests.
TEST_F(HostDialogOpenersTest, TheDeathQuestionKeepsTheBoxAgainstEveryHostQuestion) {
    api().postSystemNotice(9905, 0, 0);
    frames(2);
    const std::string title = box->title();
    // Makes sure the death question is really up; without it the refusals below would prove
    // nothing.
    ASSERT_EQ(box->subKind(), MessageBoxWindow::kSubKindDeathNotice);
    const std::int32_t ids[] = {1, 170};
    const struct {
        const char* name;
        // Lambdas without captures fit a plain function pointer; the ids matter only to the item
        // list.
        void (*ask)(MainInterfaceApi&, const std::int32_t*);
    } cases[] = {
        {"item list", [](MainInterfaceApi& a, const std::int32_t* i) { a.showItemListBox(i, 2); }},
        {"573", [](MainInterfaceApi& a, const std::int32_t*) { a.showMessage573(); }},
        {"603", [](MainInterfaceApi& a, const std::int32_t*) { a.showMessage603(); }},
        {"669", [](MainInterfaceApi& a, const std::int32_t*) { a.showMessage669(); }},
        {"by type", [](MainInterfaceApi& a, const std::int32_t*) { a.showMessageByType(0, 1); }},
        {"694 items", [](MainInterfaceApi& a, const std::int32_t*) { a.showMessage694Items(9); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setSomeFronts();
        c.ask(api(), ids);
        // A refused question must return before it clears front requests, so this is read before
        // more frames run.
        EXPECT_EQ(mi.windows().characterWindow->frontRequest(), 1);
        frames(2);
        EXPECT_EQ(box->openState(), WindowBase::kOpen);
        EXPECT_EQ(box->kind(), 3);
        EXPECT_EQ(box->subKind(), MessageBoxWindow::kSubKindDeathNotice);
        EXPECT_EQ(std::string(box->title()), title);
        // The 694 question would have stored 9 here had it got through.
        EXPECT_EQ(box->value(1), 0);
        EXPECT_EQ(box->x(), 285);
        mi.windows().inventoryWindow->setFrontRequest(0);
        mi.windows().characterWindow->setFrontRequest(0);
    }
    // Answered, the question gives the box up: the next one is asked.
    box->setValue(1, 1);
    // The box is free once the answer is stored, the box closed and two frames have run.
    box->setShown(WindowBase::kClosed, 0);
    frames(2);
    api().showMessage573();
    EXPECT_EQ(box->kind(), 0);
    EXPECT_EQ(std::string(box->title()), "T573");
}

TEST_F(HostDialogOpenersTest, QuizTimerStartsNow) {
    QuizWindow* quiz = mi.windows().quizWindow;
    // Fixes the clock, so the start time can be compared exactly.
    soft::setTickCount(555000);
    HostDialogOpeners(mi.windows(), manager).startQuizTimer(12, 20000);
    EXPECT_EQ(quiz->questionNumber(), 12);
    EXPECT_EQ(quiz->timeLimit(), 20000);
    EXPECT_EQ(quiz->questionStart(), 555000u);
    // Starting the timer fills in the question's number, limit and start but does not open the
    // window.
    EXPECT_EQ(quiz->openState(), WindowBase::kClosed);
}

}  // namespace
}  // namespace tolvaren::test
