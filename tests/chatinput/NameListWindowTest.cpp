// The chat name list window: its rows follow the name list, a click on a name puts it into the
// chat line, the close button closes it, and nothing answers while it is not in front.
#include <string>
#include <vector>

#include "chatinput/ChatInputTestSupport.h"
#include "hud/BarButtons.h"

namespace tolvaren::test {
namespace {

class NameListWindowTest : public ChatModuleTest {
protected:
    void SetUp() override {
        ChatModuleTest::SetUp();
        names = chatNameListInstance;
        ASSERT_NE(names, nullptr);
        nameWindow->setShown(WindowBase::kOpen, 0);
        frames(2);
        ASSERT_EQ(nameWindow->visible(), 1);
        ASSERT_EQ(nameWindow->x(), 0);
        ASSERT_EQ(nameWindow->y(), 22);
        recorder.clear();
    }
    void addName(const char* name) {
        ChatNameList::Name n{};
        copyTextBounded(n.data(), n.size(), name);
        names->names.push_back(n);
    }
    // The mouse over a point for one pass, with the left button as given.
    std::vector<DrawEntry> at(int x, int y, bool down) {
        inputState().mouseX = x;
        inputState().mouseY = y;
        inputState().leftDown = down ? 1 : 0;
        return pass();
    }
    void click(int x, int y) {
        at(x, y, false);
        at(x, y, true);
        at(x, y, false);
    }
    static int rowY(int k) { return 22 + 19 + 14 * k; }
    // The entries queued inside the window's rectangle (other windows draw elsewhere).
    std::vector<DrawEntry> inWindow(const std::vector<DrawEntry>& entries) const {
        std::vector<DrawEntry> out;
        for (const DrawEntry& e : entries)
            if (e.x >= nameWindow->x() && e.x < nameWindow->x() + nameWindow->width() &&
                e.y >= nameWindow->y() && e.y < nameWindow->y() + nameWindow->height())
                out.push_back(e);
        return out;
    }

    ChatNameList* names = nullptr;
};

TEST_F(NameListWindowTest, EmptyListShowsBoxTitleAndClose) {
    const std::vector<DrawEntry> entries = inWindow(at(400, 400, false));
    const std::vector<DrawEntry> b = boxes(entries);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].x, 26);
    EXPECT_EQ(b[0].y, 22 + 17);
    EXPECT_EQ(b[0].sourceRect.right, 104);
    EXPECT_EQ(b[0].sourceRect.bottom, 152);
    EXPECT_EQ(b[0].alpha, 144u);
    const DrawEntry* title = findText(entries, text(189));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 113);
    EXPECT_EQ(title->y, 22 + 157);
    EXPECT_EQ(title->fontHeight, 11);
    EXPECT_EQ(title->colour, 0xEFC79Cu);
    EXPECT_EQ(title->align, 2u);
    int sprites = 0;
    for (const DrawEntry& e : entries)
        if (e.surface == mi.renderer()->imageSlot(85)) {
            ++sprites;
            EXPECT_EQ(e.x, 114);
            EXPECT_EQ(e.y, 22 + 157);
            EXPECT_EQ(e.sourceRect.left, 28);
            EXPECT_EQ(e.sourceRect.right, 42);
        }
    EXPECT_EQ(sprites, 1);
    int texts = 0;
    for (const DrawEntry& e : entries) texts += e.surface == nullptr && e.fontHeight != 0 ? 1 : 0;
    EXPECT_EQ(texts, 1);
}

TEST_F(NameListWindowTest, RowsFollowTheListAndHoverHighlights) {
    for (int i = 0; i < 10; ++i) addName(("name" + std::to_string(i)).c_str());
    std::vector<DrawEntry> entries = at(400, 400, false);
    for (int k = 0; k < 10; ++k) {
        const DrawEntry* row = findText(entries, "name" + std::to_string(k));
        ASSERT_NE(row, nullptr) << k;
        EXPECT_EQ(row->x, 30);
        EXPECT_EQ(row->y, rowY(k));
        EXPECT_EQ(row->colour, 0xFFFFFFu);
        EXPECT_EQ(row->outlined, 0);
    }
    EXPECT_EQ(rowY(9), 22 + 145);

    entries = at(60, rowY(3) + 5, false);
    const DrawEntry* hovered = findText(entries, "name3");
    ASSERT_NE(hovered, nullptr);
    EXPECT_EQ(hovered->outlined, 1);
    EXPECT_EQ(hovered->mainColour, 0xEFC79Cu);
    EXPECT_EQ(findText(entries, "name4")->outlined, 0);

    // A name removed by a chat command is gone at once.
    say("/delname name3");
    entries = at(400, 400, false);
    EXPECT_EQ(findText(entries, "name3"), nullptr);
    EXPECT_EQ(findText(entries, "name4")->y, rowY(3));
}

TEST_F(NameListWindowTest, ClickPutsTheNameIntoTheChatLine) {
    addName("alice");
    addName("bob");
    click(40, rowY(1) + 7);
    EXPECT_EQ(line(), "/w bob ");
    EXPECT_EQ(selection(), std::make_pair(7u, 7u));
    EXPECT_EQ(callsOf({"hostPlaySound"}), std::vector<std::string>{"hostPlaySound 2 9"});
    EXPECT_EQ(nameWindow->openState(), WindowBase::kOpen);
    EXPECT_EQ(nameWindow->dragging(), 0);
    // The line then goes out as chat.
    type("hi");
    enter();
    EXPECT_EQ(sent(), std::vector<std::string>{"hostSendChat \": /w bob hi\""});
}

TEST_F(NameListWindowTest, NothingAnswersOutOfFront) {
    addName("alice");
    nameWindow->setFrontRequest(0);
    inputState().mouseX = 40;
    inputState().mouseY = rowY(0) + 7;
    inputState().leftDown = 0;
    // The window is not pressed, so it stays out of front while the name button is clicked.
    soft::advanceTicks(16);
    std::vector<DrawEntry> entries;
    for (int i = 0; i < 3; ++i) {
        inputState().leftDown = i == 1 ? 1 : 0;
        nameWindow->setFrontRequest(0);
        nameWindow->drawFrame(mi.renderer());
        entries = queued();
        inputState().endFrame();
        mi.renderer()->flushDrawList(host.displayDevice());
        const DrawEntry* row = findText(entries, "alice");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->outlined, 0);
    }
    EXPECT_EQ(line(), "");
    EXPECT_EQ(recorder.countOf("hostPlaySound"), 0u);
}

TEST_F(NameListWindowTest, CloseButtonClosesTheWindow) {
    barButtons().nameListCheck.toggled = 1;
    std::vector<DrawEntry> entries = at(114 + 7, 22 + 157 + 7, false);
    const DrawEntry* tip = findText(entries, text(168));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->x, 121);
    EXPECT_EQ(tip->y, 22 + 140);
    EXPECT_EQ(tip->mainColour, 0x00D8FFu);
    EXPECT_EQ(tip->align, 6u);
    at(114 + 7, 22 + 157 + 7, true);
    at(114 + 7, 22 + 157 + 7, false);
    // The slide of no time ends at the next update.
    at(400, 400, false);
    EXPECT_EQ(nameWindow->openState(), WindowBase::kClosed);
    EXPECT_EQ(nameWindow->visible(), 0);
    // The main menu bar's toggle is un-checked with it.
    EXPECT_EQ(barButtons().nameListCheck.toggled, 0);
    EXPECT_EQ(callsOf({"hostPlaySound"}),
              (std::vector<std::string>{"hostPlaySound 2 12", "hostPlaySound 2 9"}));
    EXPECT_EQ(line(), "");
}

}  // namespace
}  // namespace tolvaren::test
