// Every text field tells the platform where it draws its caret, so that the input method's
// composition and candidate windows stand there and not by the control far off the screen:
// the place of the "|" it draws, said again only when the caret moves, the field with it.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/ModuleFixture.h"
#include "community/GroupCreateDialog.h"
#include "community/GuildLeaderWindow.h"
#include "crafting/RecipeBookWindow.h"
#include "hud/CharacterWindow.h"
#include "hud/CompanionStatusWindow.h"
#include "items/PersonalShopWindow.h"
#include "items/SecondPasswordWindow.h"
#include "npc/NpcDialogWindow.h"
#include "chat/ChatInputLine.h"
#include "toolkit/HiddenTextField.h"

namespace tolvaren::test {
namespace {

namespace pf = platform;
using Companion = host::HostRecords::Companion;

// Opens the windows that own a text field, types into the field and compares the caret place
// reported to the platform with the caret found in the draw list. cases() pairs a way to open each
// field with a way to fetch it, and EveryField runs one of them per test through
// expectReportedAtDrawnCaret. The last test counts the reports instead, on a still chat line and
// on a sliding recipe book. A field must hold the keyboard before anything is typed, since it
// draws its caret and receives characters on that condition.
class DrawnCaretTest : public ModuleFixture {
protected:
    int framesAfterClick() const override { return 2; }
    void beforeInit() override {
        records.setSelectedCharacter(0);
        records.character(0).setClassCode(105);
        records.character(0).setLevel(70);
    }
    void SetUp() override {
        // A fatal failure in the base SetUp ends only that function, so it is checked here before
        // the records and windows are used.
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        bindCompanionRecords();
        mi.bindGuildRecord(records.guild().data());
        mi.bindGuildListsRecord(records.guildLists().data());
        mi.bindGroupRecords(records.party().data());
        mi.bindListBlock(records.listBlock().data());
        mi.bindSpecialEffectRecord(records.specialEffect().data());
        mi.setShopItem(records.shopGoods().data(), records.listBoard().data(),
                       reinterpret_cast<std::uint32_t*>(records.shopTime().data()));
        player().setName("Hero");
        inFront();
        moveTo(790, 300);
        // The main bar slides in; it draws the chat line from then on.
        frames(25);
    }

    // Opened the way a key or the host opens it, slid in and in front.
    void open(WindowBase* w) {
        ASSERT_NE(w, nullptr);
        manager->clearFrontRequests();
        w->setShown(WindowBase::kOpen, 0);
        // Gives the slide time to finish. Callers click at places taken from the window's
        // position, which are right only once it stands still.
        frames(25);
        w->setFrontRequest(1);
        frames(1);
    }
    void clickIn(const WindowBase* w, const Button& b) {
        // The window is asked to the front first so that no other window over the button takes the
        // click. The cast is needed because a caller may hold a const window.
        const_cast<WindowBase*>(w)->setFrontRequest(1);
        click(b);
    }

    // The caret "|" of a pass (never the composition's cursor, which is outlined); frames
    // are drawn until it blinks on. Null when no pass shows one.
    bool drawnCaret(DrawEntry* out) {
        // The caret is missing from the draw list during half of each blink. Two blinks fit into
        // 70 frames, so 80 passes are enough to meet it switched on.
        for (int i = 0; i < 80; ++i) {
            int carets = 0;
            for (const DrawEntry& e : pass()) {
                if (std::string(e.text) != "|" || e.outlined != 0) continue;
                *out = e;
                ++carets;
            }
            // Two carets in one pass fail the test without stopping the search. This is an EXPECT
            // because ASSERT needs a function that returns void; the caller may use out only when
            // the result is true.
            EXPECT_LE(carets, 1) << "one field holds the keyboard";
            if (carets == 1) return true;
        }
        return false;
    }

    // The reported place is where the "|" stands: 3 pixels right of its cell's left edge, on
    // its line, as high as its font.
    void expectReportedAtDrawnCaret(pf::WindowHandle field) {
        DrawEntry caret{};
        ASSERT_TRUE(drawnCaret(&caret)) << "no caret drawn";
        const soft::DrawnCaret said = soft::drawnCaretOf(field);
        // Checked first, because without a report the coordinates below would be compared with
        // values that the field never sent.
        ASSERT_GT(said.reports, 0) << "the field never said where its caret is";
        // The bar stands inside its character cell, not at the cell's edge: a "|" entry drawn at
        // 238 has to be reported at 241.
        EXPECT_EQ(said.x, caret.x + 3);
        EXPECT_EQ(said.y, caret.y);
        EXPECT_EQ(said.height, caret.fontHeight);
    }

    ChatInputLine* chatLine() const { return box->chatInput(); }

    struct FieldCase {
        const char* name;
        // Opens the field's window and gives the field the keyboard.
        std::function<void()> open;
        // Called after open, so it reads the window as it is then. The lambdas name their return
        // type because a deduced one would be a copy, and this function would hand out a reference
        // to a temporary.
        std::function<const HiddenTextField&()> field;
        const char* typed;
    };
    std::vector<FieldCase> cases();
};

std::vector<DrawnCaretTest::FieldCase> DrawnCaretTest::cases() {
    const WindowRegistry& w = windows();
    // The cases capture this helper and groupField by value: both are locals, and cases() has
    // returned by the time a lambda runs. Role and flags are set before the window opens.
    auto guildLeader = [this] {
        records.character(0).setGuildRole(1);
        records.setGuildFlags(0x10);
        open(windows().guildLeaderWindow);
    };
    auto groupField = [this](int field) {
        GroupCreateDialog* form = windows().groupCreateDialog;
        open(form);
        clickIn(form, *form->fieldButton(field));
    };
    return {
        {"ChatLine", [this] { frames(1); }, [this]() -> const HiddenTextField& { return chatLine()->field(); }, "ab"},
        {"NpcName",
         [this] {
             mi.openNpcService(21, 4321);
             frames(25);
             // A fixed screen position, so it depends on the 25 frames before it having brought
             // the window to rest.
             click(660, 218);
         },
         [&w]() -> const HiddenTextField& { return w.npcDialogWindow->nameField(); }, "Ab"},
        {"CharacterCompanionRename",
         [this] {
             records.companion(Companion::kCompanionA, 0).setActive(1);
             CharacterWindow* character = windows().characterWindow;
             open(character);
             clickIn(character, character->tabButton(1));
             clickIn(character, character->renameButton());
             character->setFrontRequest(1);
             frames(1);
         },
         [&w]() -> const HiddenTextField& { return w.characterWindow->companionNameField(); }, "Rex"},
        {"CompanionStatusRename",
         [this] {
             host::CharacterFields companion = records.companion(Companion::kCompanionC, 0);
             companion.setActive(1);
             companion.setHp(40);
             companion.setMaxHp(120);
             companion.setName("Rover");
             frames(25);
             // The companion's frame on the HUD opens its status window.
             click(2 + 4 + 10, 94 + 57 + 10);
             frames(25);
             const CompanionStatusWindow* status = windows().companionStatusWindow;
             click(status->x() + 27 + 21, status->y() + 21 + 9);
         },
         [&w]() -> const HiddenTextField& { return w.companionStatusWindow->renameField(); }, "Rex"},
        {"SecondPassword",
         [this] {
             SecondPasswordWindow* password = windows().secondPasswordWindow;
             password->setupPasswordMode(mi.renderer(), SecondPasswordWindow::kViewKey,
                                         SecondPasswordWindow::kKindStorage, 0);
             // Nothing is typed in this case, so the caret is compared in an empty field.
             open(password);
         },
         [&w]() -> const HiddenTextField& { return w.secondPasswordWindow->passwordField(); }, ""},
        {"RecipeSearch", [this] { open(windows().recipeBookWindow); },
         [&w]() -> const HiddenTextField& { return w.recipeBookWindow->searchField(); }, "sword"},
        {"ShopAdvert",
         [this] {
             records.setPersonalShopKind(0);
             records.setPersonalShopMode(PersonalShopWindow::kModeSetUp);
             mi.openShop(0, 0);
             frames(25);
             const PersonalShopWindow* shop = windows().personalShopWindow;
             // The click on the advert's area gives its field the keyboard; opening the shop alone
             // is not relied on for that.
             click(shop->x() + 120, shop->y() + 150);
         },
         // Past its first line: the caret goes down with the text.
         [&w]() -> const HiddenTextField& { return w.personalShopWindow->advertField(); },
         "abcdefghijklmnopqrstuvwxy"},
        {"MessageBoxNumber",
         [this] {
             box->setMessageKind(14);
             box->setMessageTitleText("Title", "Text");
             box->setSubKind(3);
             open(box);
         },
         [&w]() -> const HiddenTextField& { return w.messageBoxWindow->numberEdit(); }, "12"},
        {"GuildNotice",
         [this, guildLeader] {
             guildLeader();
             clickIn(windows().guildLeaderWindow, windows().guildLeaderWindow->noticeButton());
             frames(1);
         },
         [&w]() -> const HiddenTextField& { return w.guildLeaderWindow->noticeField(); }, "Gather"},
        {"GuildRate",
         [this, guildLeader] {
             guildLeader();
             clickIn(windows().guildLeaderWindow, windows().guildLeaderWindow->rateButton());
             frames(1);
         },
         [&w]() -> const HiddenTextField& { return w.guildLeaderWindow->rateField(); }, "5"},
        {"AmountEntry",
         [this] {
             dialog->resetAmountEntry(30);
             // Has to follow the reset, which would otherwise bring the maximum back to 30.
             dialog->setAmountLimits(0, 900);
             open(dialog);
         },
         [&w]() -> const HiddenTextField& { return w.amountEntryDialog->amountEdit(); }, "12"},
        {"GroupTitle", [groupField] { groupField(GroupCreateDialog::kTitle); },
         [&w]() -> const HiddenTextField& { return w.groupCreateDialog->titleField(); },
         "Hunt the wolves of the east"},
        {"GroupMinimumLevel", [groupField] { groupField(GroupCreateDialog::kMinimumLevel); },
         [&w]() -> const HiddenTextField& { return w.groupCreateDialog->minLevelField(); }, "4"},
        {"GroupMaximumLevel", [groupField] { groupField(GroupCreateDialog::kMaximumLevel); },
         [&w]() -> const HiddenTextField& { return w.groupCreateDialog->maxLevelField(); }, "9"},
        {"GroupCapacity", [groupField] { groupField(GroupCreateDialog::kCapacity); },
         [&w]() -> const HiddenTextField& { return w.groupCreateDialog->capacityField(); }, "6"},
    };
}

// The parameter is a name and not a FieldCase, because the parameter list is built before any
// fixture exists, while the lambdas of a case need the running fixture. A new field therefore
// needs both an entry in cases() and its name in the list below.
class EveryField : public DrawnCaretTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryField, SaysWhereItDrawsItsCaret) {
    const std::vector<FieldCase> all = cases();
    const auto found = std::find_if(all.begin(), all.end(), [](const FieldCase& c) { return c.name == GetParam(); });
    // A name in the parameter list without a matching entry in cases() stops here instead of
    // dereferencing the end.
    ASSERT_NE(found, all.end());
    const FieldCase& c = *found;
    c.open();
    // The ASSERT inside the helpers leaves only the helper, so the test has to ask whether opening
    // failed before it goes on.
    ASSERT_FALSE(HasFatalFailure());
    const HiddenTextField& field = c.field();
    ASSERT_TRUE(field.created());
    ASSERT_TRUE(field.hasFocus()) << "the field has the keyboard";
    typeChars(c.typed);
    expectReportedAtDrawnCaret(field.handle());
}

// Every field of the module: the chat line's and those of the windows.
INSTANTIATE_TEST_SUITE_P(Fields, EveryField,
                         ::testing::Values("ChatLine", "NpcName", "CharacterCompanionRename",
                                           "CompanionStatusRename", "SecondPassword", "RecipeSearch",
                                           "ShopAdvert", "MessageBoxNumber", "GuildNotice", "GuildRate",
                                           "AmountEntry", "GroupTitle", "GroupMinimumLevel",
                                           "GroupMaximumLevel", "GroupCapacity"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_F(DrawnCaretTest, SaidAgainOnlyWhenTheCaretMovesAndFollowingASlidingWindow) {
    // The chat line: the caret blinks without a word, and one typed character moves it once.
    frames(1);
    const pf::WindowHandle chat = chatLine()->field().handle();
    ASSERT_EQ(pf::getFocus(), chat);
    typeChars("ab");
    expectReportedAtDrawnCaret(chat);
    const soft::DrawnCaret before = soft::drawnCaretOf(chat);
    // Each letter moves the caret by one 6-pixel cell, so "ab" puts it 12 pixels after the empty
    // line's 229, at 241.
    EXPECT_EQ(before.x, 229 + 2 * 6);
    EXPECT_EQ(before.y, 579);
    frames(70);
    EXPECT_EQ(soft::drawnCaretOf(chat).reports, before.reports) << "two blinks, no move";
    typeChars("c");
    EXPECT_EQ(soft::drawnCaretOf(chat).reports, before.reports + 1);
    EXPECT_EQ(soft::drawnCaretOf(chat).x, before.x + 6);

    // The recipe book slides in with its search field holding the keyboard: the caret's place
    // goes with it, frame by frame, to where the book stops.
    RecipeBookWindow* book = windows().recipeBookWindow;
    const pf::WindowHandle search = book->searchField().handle();
    manager->clearFrontRequests();
    book->setShown(WindowBase::kOpen, 0);
    // Asked for at once and not after the slide, as open() would do, because the field must
    // already hold the keyboard while the book is moving.
    book->setFrontRequest(1);
    std::vector<int> places;
    for (int i = 0; i < 30; ++i) {
        pass();
        const soft::DrawnCaret said = soft::drawnCaretOf(search);
        // Until the field has the keyboard and draws a caret there is no place to compare.
        if (said.reports == 0) continue;
        // Compared with the book's position in the same pass, so a place that lagged one frame
        // behind the slide would fail.
        EXPECT_EQ(said.x, book->x() + 353) << "frame " << i;
        EXPECT_EQ(said.y, book->y() + 326);
        if (places.empty() || places.back() != said.x) places.push_back(said.x);
    }
    // Several different places show that the caret moved along step by step and was not reported
    // just once at the end.
    EXPECT_GT(places.size(), 5u) << "the place followed the slide";
    // Taking back() of an empty list is undefined, so the test stops here if nothing was ever
    // reported.
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places.back(), 8 + 353);
    const int reports = soft::drawnCaretOf(search).reports;
    // The caret goes on blinking during these frames, so neither blinking nor redrawing may count
    // as a move.
    frames(40);
    EXPECT_EQ(soft::drawnCaretOf(search).reports, reports) << "the book stands still";
}

}  // namespace
}  // namespace tolvaren::test

