// The input method's windows on the real system: the module's fields lie far off the screen,
// so the composition and candidate windows are put where the module draws the caret, read
// back from the input context and set beside the caret found in the back buffer.
#include <windows.h>
#include <imm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "host/HostPlatform.h"
#include "host/HostSession.h"
#include "support/CallArguments.h"
#include "win32/Win32TestSupport.h"

namespace tolvaren::host {
namespace {

// The pixels that changed between two frames: the blinking caret on a still screen.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;   // exclusive
    int bottom = 0;  // exclusive
    bool empty() const { return right <= left; }
};

// Where the input method was told to show its windows, in the main window's client pixels.
struct Placed {
    DWORD compositionStyle = 0;
    POINT composition{};
    DWORD candidateStyle = 0;
    POINT candidate{};
    RECT excluded{};
};

class InputMethodOnWindows : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(session.load(win32test::modulePath(), &error)) << error;
        ASSERT_EQ(session.start(), 0);
        session.records().character(0).setLevel(30);
        session.frames(25);
    }
    void TearDown() override {
        if (session.started()) session.shutdown();
    }

    HWND mainWindow() { return reinterpret_cast<HWND>(session.host().mainWindow()); }
    HWND focused() { return reinterpret_cast<HWND>(HostPlatform::focusedField()); }

    void call(const std::string& operation, const std::vector<std::int64_t>& numbers) {
        std::vector<CallArgument> args;
        for (const std::int64_t n : numbers) args.push_back(test::number(n));
        const CallOutcome out = session.call(operation, args);
        EXPECT_TRUE(out.ok) << operation << ": " << out.error;
    }
    void click(int x, int y) {
        session.mouseMove(x, y);
        session.frames(1);
        session.mousePress(false, x, y);
        session.frames(1);
        session.mouseRelease(false, x, y);
        session.frames(2);
    }
    // Ctrl and a letter, as the player presses them.
    void ctrl(int letter) {
        session.key(VK_CONTROL, true);
        session.key(letter, true);
        session.frames(1);
        session.key(letter, false);
        session.key(VK_CONTROL, false);
    }

    Placed placed(HWND field) {
        Placed out;
        HIMC context = ImmGetContext(field);
        EXPECT_NE(context, nullptr);
        if (context == nullptr) return out;
        COMPOSITIONFORM composition{};
        EXPECT_TRUE(ImmGetCompositionWindow(context, &composition));
        CANDIDATEFORM candidate{};
        EXPECT_TRUE(ImmGetCandidateWindow(context, 0, &candidate));
        ImmReleaseContext(field, context);
        // The context's positions are the focused field's client pixels.
        POINT points[] = {composition.ptCurrentPos, candidate.ptCurrentPos,
                          {candidate.rcArea.left, candidate.rcArea.top},
                          {candidate.rcArea.right, candidate.rcArea.bottom}};
        MapWindowPoints(field, mainWindow(), points, 4);
        out.compositionStyle = composition.dwStyle;
        out.composition = points[0];
        out.candidateStyle = candidate.dwStyle;
        out.candidate = points[1];
        out.excluded = RECT{points[2].x, points[2].y, points[3].x, points[3].y};
        return out;
    }

    // Frames until the screen changes (the caret blinks every 500 ms): what changed.
    Box blinkingPixels() {
        std::vector<std::uint16_t> before;
        int width = 0;
        int height = 0;
        session.copyBackBuffer(&before, &width, &height);
        for (int i = 0; i < 40; ++i) {
            session.frames(1);
            std::vector<std::uint16_t> now;
            session.copyBackBuffer(&now, &width, &height);
            Box changed{width, height, 0, 0};
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                           static_cast<std::size_t>(x);
                    if (at >= now.size() || at >= before.size() || now[at] == before[at]) continue;
                    changed.left = std::min(changed.left, x);
                    changed.top = std::min(changed.top, y);
                    changed.right = std::max(changed.right, x + 1);
                    changed.bottom = std::max(changed.bottom, y + 1);
                }
            }
            if (!changed.empty()) return changed;
        }
        return {};
    }

    // Both windows at the caret drawn: the composition at its top, the candidate list kept off
    // its line. The caret's "|" fills the middle of a cell 3 pixels either side of the caret.
    void expectAtDrawnCaret(HWND field, int lineHeight) {
        const Box caret = blinkingPixels();
        ASSERT_FALSE(caret.empty()) << "no caret blinks";
        const Placed at = placed(field);
        std::printf("[ caret    ] drawn at %d,%d to %d,%d; composition at %ld,%ld\n", caret.left, caret.top,
                    caret.right, caret.bottom, at.composition.x, at.composition.y);
        EXPECT_EQ(at.compositionStyle, static_cast<DWORD>(CFS_POINT));
        EXPECT_GE(caret.left, at.composition.x - 3);
        EXPECT_LE(caret.right, at.composition.x + 3);
        EXPECT_GE(caret.top, at.composition.y);
        EXPECT_LE(caret.bottom, at.composition.y + lineHeight);
        EXPECT_EQ(at.candidateStyle, static_cast<DWORD>(CFS_EXCLUDE));
        EXPECT_EQ(at.candidate.x, at.composition.x);
        EXPECT_EQ(at.candidate.y, at.composition.y);
        EXPECT_EQ(at.excluded.left, at.composition.x);
        EXPECT_EQ(at.excluded.top, at.composition.y);
        EXPECT_EQ(at.excluded.right, at.composition.x + 1);
        EXPECT_EQ(at.excluded.bottom, at.composition.y + lineHeight);
    }

    HostSession session;
};

TEST_F(InputMethodOnWindows, WindowsStandAtTheCaretOfTheChatLineAndOfAWindowsField) {
    HWND chat = focused();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(session.type("ab"));
    expectAtDrawnCaret(chat, 12);
    // The line's columns are the control's caret in the system's font, 6 pixels a column.
    const POINT first = placed(chat).composition;
    EXPECT_GT(first.x, 229);
    EXPECT_EQ((first.x - 229) % 6, 0);
    EXPECT_EQ(first.y, 579);
    // Typed on, the caret moves and the windows with it.
    ASSERT_TRUE(session.type("cd"));
    expectAtDrawnCaret(chat, 12);
    const POINT typedOn = placed(chat).composition;
    EXPECT_GT(typedOn.x, first.x);

    // The name keeper's rename field takes the keyboard: the windows go to its caret.
    call("openNpcService", {21, 4321});
    session.frames(25);
    click(660, 218);
    HWND name = focused();
    ASSERT_NE(name, chat);
    ASSERT_TRUE(session.type("Neo"));
    expectAtDrawnCaret(name, 12);
    EXPECT_GT(placed(name).composition.y, 100);
    EXPECT_LT(placed(name).composition.y, 300);

    // Another page: the chat line has the keyboard again, and the input method, whose context
    // every field shares, its windows at the chat line's caret once more.
    call("openNpcService", {2, 4321});
    session.frames(3);
    ASSERT_EQ(focused(), chat);
    expectAtDrawnCaret(chat, 12);
    EXPECT_EQ(placed(chat).composition.x, typedOn.x);
}

TEST_F(InputMethodOnWindows, WindowsFollowAFieldThatSlides) {
    // Ctrl+I: the recipe book slides in from the left, its search field holding the keyboard.
    session.records().character(0).setClassCode(105);
    const HWND chat = focused();
    ctrl('I');
    HWND search = nullptr;
    std::vector<LONG> places;
    for (int i = 0; i < 30; ++i) {
        session.frames(1);
        if (search == nullptr && focused() != nullptr && focused() != chat) search = focused();
        if (search == nullptr) continue;
        const LONG x = placed(search).composition.x;
        if (places.empty() || places.back() != x) places.push_back(x);
    }
    ASSERT_NE(search, nullptr) << "no field took the keyboard";
    EXPECT_GT(places.size(), 5u) << "the windows followed the slide";
    expectAtDrawnCaret(search, 12);
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places.back(), placed(search).composition.x);
}

// Every other field that shows the input method's windows, brought to the keyboard as a
// player does it. The guild's rate and the group's three number fields hide those windows, and
// the second password's field takes no typed character: none of them is here.
class FieldTakingChinese;

struct ChineseField {
    const char* name;
    void (FieldTakingChinese::*bring)();
    const char* typed;
    int lineHeight;
};

void PrintTo(const ChineseField& field, std::ostream* out) { *out << field.name; }

class FieldTakingChinese : public InputMethodOnWindows, public ::testing::WithParamInterface<ChineseField> {
public:
    using Companion = HostRecords::Companion;

    // Ctrl+C, companion A's tab and its Rename.
    void characterCompanionRename() {
        CharacterFields a = session.records().companion(Companion::kCompanionA, 0);
        a.setActive(1);
        a.setName("Rover");
        ctrl('C');
        session.frames(25);
        click(245, 203);
        click(72, 93);
    }
    // Companion C's frame on the HUD opens its status window; then its Rename.
    void companionStatusRename() {
        CharacterFields c = session.records().companion(Companion::kCompanionC, 0);
        c.setActive(1);
        c.setHp(40);
        c.setMaxHp(120);
        c.setName("Rover");
        session.frames(25);
        click(16, 161);
        session.frames(25);
        click(604, 73);
    }
    // The player's own stall being set up: its advert.
    void shopAdvert() {
        session.records().setPersonalShopKind(0);
        session.records().setPersonalShopMode(1);
        call("openShop", {0, 0});
        session.frames(25);
        click(8 + 120, 43 + 150);
    }
    // Another player's stall: a sword bought asks how many.
    void messageBoxNumber() {
        session.records().character(0).setMoney(100000);
        session.records().setShopGoodsItem(0, 2, 0, 1);
        session.records().setShopGoodsPrice(0, 100);
        session.records().setShopGoodsSeller("Rowan");
        std::vector<CallArgument> records(3);
        const char* names[] = {"shopGoods", "listBoard", "shopTime"};
        for (int i = 0; i < 3; ++i) {
            records[i].kind = CallArgument::kName;
            records[i].text = names[i];
        }
        ASSERT_TRUE(session.call("setShopItem", records).ok);
        call("openShop", {1, 0});
        session.frames(30);
        click(69, 166);
        session.frames(5);
    }
    // Ctrl+G: the leader's guild window, its notice button.
    void guildNotice() {
        session.records().character(0).setGuildRole(1);
        session.records().setGuildFlags(0x10);
        ctrl('G');
        session.frames(25);
        click(198, 254);
    }
    // The smith's shop: a stack of his goods asks how many.
    void amountEntry() {
        session.recorder().answerRequest(4989, {2, 1}, 1);
        session.recorder().answerRequest(4989, {2, 2, 0}, 386);
        session.recorder().answerRequest(4989, {2, 3}, 100);
        session.records().character(0).setMoney(100000);
        call("openNpcService", {2, 4321});
        session.frames(25);
        click(659, 195);
        session.frames(25);
        click(58, 116);
        session.frames(10);
    }
    // The group list's Create, then the dialog's title.
    void groupTitle() {
        call("openNpcService", {373, 4321});
        session.frames(20);
        click(237, 166);
        session.frames(5);
        click(280, 452);
        session.frames(25);
        click(420, 246);
    }
};

TEST_P(FieldTakingChinese, WindowsStandAtItsCaret) {
    const ChineseField& c = GetParam();
    const HWND chat = focused();
    ASSERT_NE(chat, nullptr);
    (this->*c.bring)();
    ASSERT_FALSE(HasFatalFailure());
    const HWND field = focused();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field, chat) << "the field took the keyboard";
    ASSERT_TRUE(session.type(c.typed));
    expectAtDrawnCaret(field, c.lineHeight);
}

const ChineseField kChineseFields[] = {
    {"CharacterCompanionRename", &FieldTakingChinese::characterCompanionRename, "Rex", 12},
    {"CompanionStatusRename", &FieldTakingChinese::companionStatusRename, "Rex", 12},
    {"ShopAdvert", &FieldTakingChinese::shopAdvert, "Potions", 12},
    {"MessageBoxNumber", &FieldTakingChinese::messageBoxNumber, "12", 12},
    {"GuildNotice", &FieldTakingChinese::guildNotice, "Gather", 12},
    {"AmountEntry", &FieldTakingChinese::amountEntry, "12", 12},
    {"GroupTitle", &FieldTakingChinese::groupTitle, "Wolves", 12},
};

INSTANTIATE_TEST_SUITE_P(Fields, FieldTakingChinese, ::testing::ValuesIn(kChineseFields),
                         [](const ::testing::TestParamInfo<ChineseField>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tolvaren::host
