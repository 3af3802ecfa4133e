// The window registry after init: every window in stack order with its id, class, skin,
// places, slide time and drag area; the hidden text fields; the fixed windows open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <typeinfo>
#include <vector>

#include "platform/soft/SoftPlatform.h"
#include "shell/MainInterface.h"
#include "shell/ShellTestHost.h"
#include "shell/WindowRegistry.h"
#include "shell/WindowTable.h"
#include "community/ConfirmPrompt.h"
#include "community/CountdownTimerWindow.h"
#include "community/GroupCreateDialog.h"
#include "community/GroupListWindow.h"
#include "community/GuildLeaderWindow.h"
#include "community/GuildMemberWindow.h"
#include "community/HostChoiceWindow.h"
#include "community/InvitationPrompt.h"
#include "community/ListBoardWindow.h"
#include "community/NamedNoticeDialog.h"
#include "community/PartyRequestPrompt.h"
#include "community/PartyWindow.h"
#include "community/QuizWindow.h"
#include "community/RankingWindow.h"
#include "community/RequestDialogA.h"
#include "community/RequestDialogB.h"
#include "community/RequestQueueWindow.h"
#include "community/ServiceOfferWindow.h"
#include "community/TimedEventWindow.h"
#include "crafting/CombinationWindow.h"
#include "crafting/CraftResultDialog.h"
#include "crafting/ProductionWindow.h"
#include "crafting/RecipeBookWindow.h"
#include "hud/AreaMapWindow.h"
#include "hud/CharacterWindow.h"
#include "hud/CompactMainBar.h"
#include "hud/CompanionFrameA.h"
#include "hud/CompanionFrameB.h"
#include "hud/CompanionFrameC.h"
#include "hud/CompanionStatusWindow.h"
#include "hud/CompanionTrainingWindow.h"
#include "hud/HpMpOrbs.h"
#include "hud/MainMenuBar.h"
#include "hud/MasteryWindow.h"
#include "hud/OptionsWindow.h"
#include "hud/ReviveDialog.h"
#include "hud/SkillPointWindow.h"
#include "hud/SkillTreeWindow.h"
#include "hud/TopStatusBar.h"
#include "items/AttributeChoiceDialog.h"
#include "items/ChooseOneOfSevenDialog.h"
#include "hud/CompanionEquipWindow.h"
#include "items/InventoryWindow.h"
#include "items/ItemOptionChoiceDialog.h"
#include "npc/NpcShopWindow.h"
#include "items/PersonalShopWindow.h"
#include "items/SecondPasswordWindow.h"
#include "items/ShopPurchaseWindow.h"
#include "items/StorageWindow.h"
#include "items/TradeRequestDialog.h"
#include "items/TradeWindow.h"
#include "items/TwoChoiceDialog.h"
#include "npc/DestinationMapWindow.h"
#include "npc/GuideBookWindow.h"
#include "npc/GuidePagesWindow.h"
#include "npc/GuideTopicMenu.h"
#include "npc/GuideTopicPage.h"
#include "npc/HelpCommandWindow.h"
#include "npc/NpcDialogWindow.h"
#include "npc/NpcTravelWindow.h"
#include "npc/QuestWindow.h"
#include "npc/TravelDialog.h"
#include "chat/ChatInputLine.h"
#include "chat/ChatNameListWindow.h"
#include "hud/ExitConfirmDialog.h"
#include "toolkit/AmountEntryDialog.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/NoticeBox.h"
#include "toolkit/DisplaySurface.h"
#include "toolkit/HiddenTextField.h"
#include "toolkit/ImageBank.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {
namespace {

// A position column: a number, or a centring term on the size of a slot's image.
struct Coord {
    enum Kind { kFixed, kCentreX, kCentreY } kind;
    int value;  // the number, or the slot whose image size counts
};
constexpr Coord at(int v) { return {Coord::kFixed, v}; }
// The value is a slot number here, not a coordinate; resolve() turns it into one when the images
// are loaded, so the table needs no image sizes.
constexpr Coord centreX(int slot) { return {Coord::kCentreX, slot}; }
constexpr Coord centreY(int slot) { return {Coord::kCentreY, slot}; }

// What the table checks of a window's class: the class itself and the manager it holds.
struct ClassOps {
    // Plain function pointers let one loop over the table check windows of many classes. Each
    // pointer is filled from a template made for one class.
    bool (*is)(const WindowBase*);
    WindowManager* (*manager)(const WindowBase*);
    bool holdsManager;
};

// Compares the exact dynamic type, so a window of a class derived from T fails where a
// dynamic_cast would let it pass. A null window gives false, and is not dereferenced.
template <class T>
bool is(const WindowBase* w) {
    return w != nullptr && typeid(*w) == typeid(T);
}
// The downcast is unchecked, so call this only on a window for which is<T> has returned true. The
// accessor is picked at compile time: windowManager() if the class has one, else manager(), else
// the result is null.
template <class T>
WindowManager* managerOf(const WindowBase* w) {
    const T* t = static_cast<const T*>(w);
    if constexpr (requires { t->windowManager(); })
        return t->windowManager();
    else if constexpr (requires { t->manager(); })
        return t->manager();
    else
        return nullptr;
}
// Tells a class with no accessor from a class whose accessor returns null. Both give null from
// managerOf, but only the second is an error.
template <class T>
constexpr bool holdsManager = requires(const T* t) {
    t->windowManager();
}
|| requires(const T* t) { t->manager(); };
// One constant for each window class. It has static storage, so the reference kept in a Row stays
// good for the whole run.
template <class T>
constexpr ClassOps ops{is<T>, managerOf<T>, holdsManager<T>};

// The index is both the window's number in the registry and its place in the manager's stack. The
// slot is the image the window is built with, and the four places are what resolve() reads.
struct Row {
    int index;
    std::uint32_t id;
    const ClassOps& cls;
    const char* className;
    int slot;
    const char* file;
    Coord hiddenX, hiddenY, shownX, shownY;
    int slideMs;
};

// Look rows up by index, since the ids do not fall steadily: row 50 ends in c80000 and row 51 in
// c90000. A skin may serve several rows, as slot 237 does for row 23 and row 66. A centring term
// need not name the row's own slot: rows 63 and 64 have slots 194 and 195 but centre on 192. Where
// the hidden and shown places are equal, as in row 52, closing the window does not move it.
const Row kRegistry[] = {
    {0, 0xffff0000u, ops<MainMenuBar>, "MainMenuBar", 260, "rz2\\w001.vz", at(0), at(600), at(0),
     at(471), 300},
    {1, 0xffe20000u, ops<CompactMainBar>, "CompactMainBar", 234, "rz2\\Sw001.vz", at(0), at(600),
     at(0), at(495), 300},
    {2, 0xfffe0000u, ops<TopStatusBar>, "TopStatusBar", 259, "rz2\\w002.vz", at(0), at(-22), at(0),
     at(0), 300},
    {3, 0xfffd0000u, ops<HpMpOrbs>, "HpMpOrbs", 258, "rz2\\w003.vz", at(347), at(-106), at(347),
     at(0), 300},
    {4, 0xfffc0000u, ops<NpcShopWindow>, "NpcShopWindow", 257, "rz2\\w004.vz", at(-256), at(43),
     at(8), at(43), 300},
    {5, 0xfffb0000u, ops<TradeWindow>, "TradeWindow", 256, "rz2\\w005.vz", at(-256), at(43), at(8),
     at(43), 300},
    {6, 0xfffa0000u, ops<TradeRequestDialog>, "TradeRequestDialog", 255, "rz2\\w006.vz", at(329),
     at(600), at(329), at(350), 300},
    {7, 0xfff80000u, ops<GuideTopicPage>, "GuideTopicPage", 253, "rz2\\w008.vz", at(-256), at(43),
     at(8), at(43), 300},
    {8, 0xfff70000u, ops<GuideTopicMenu>, "GuideTopicMenu", 252, "rz2\\w009.vz", at(-256), at(43),
     at(8), at(43), 300},
    {9, 0xfff60000u, ops<MasteryWindow>, "MasteryWindow", 251, "rz2\\w010.vz", at(-256), at(43),
     at(8), at(43), 300},
    {10, 0xfff50000u, ops<AreaMapWindow>, "AreaMapWindow", 250, "rz2\\w011.vz", at(800), at(23),
     at(594), at(23), 300},
    {11, 0xfff30000u, ops<OptionsWindow>, "OptionsWindow", 248, "rz2\\w013.vz", at(800), at(43),
     at(543), at(43), 300},
    {12, 0xfff20000u, ops<InventoryWindow>, "InventoryWindow", 247, "rz2\\w014.vz", at(800), at(43),
     at(543), at(43), 300},
    {13, 0xfff10000u, ops<ProductionWindow>, "ProductionWindow", 246, "rz2\\w015.vz", at(-256),
     at(43), at(8), at(43), 300},
    {14, 0xfff00000u, ops<StorageWindow>, "StorageWindow", 245, "rz2\\w016.vz", at(-256), at(43),
     at(8), at(43), 300},
    {15, 0xffef0000u, ops<CharacterWindow>, "CharacterWindow", 244, "rz2\\w017.vz", at(-256),
     at(43), at(8), at(43), 300},
    {16, 0xffee0000u, ops<GuidePagesWindow>, "GuidePagesWindow", 243, "rz2\\w018.vz", at(-256),
     at(43), at(8), at(43), 300},
    {17, 0xffed0000u, ops<NpcDialogWindow>, "NpcDialogWindow", 242, "rz2\\w019.vz", at(800), at(43),
     at(543), at(43), 300},
    {18, 0xffec0000u, ops<AmountEntryDialog>, "AmountEntryDialog", 240, "rz2\\w020.vz", at(-256),
     at(320), at(330), at(320), 0},
    {19, 0xffeb0000u, ops<ExitConfirmDialog>, "ExitConfirmDialog", 255, "rz2\\w006.vz", at(329),
     at(600), at(329), at(350), 300},
    {20, 0xffea0000u, ops<NoticeBox>, "NoticeBox", 255, "rz2\\w006.vz", at(329), at(600), at(329),
     at(350), 0},
    {21, 0xffe90000u, ops<CombinationWindow>, "CombinationWindow", 239, "rz2\\w021.vz", at(-256),
     at(43), at(8), at(43), 300},
    {22, 0xffe80000u, ops<ChatNameListWindow>, "ChatNameListWindow", 238, "rz2\\w022.vz", at(0),
     at(-174), at(0), at(22), 0},
    {23, 0xffe70000u, ops<CraftResultDialog>, "CraftResultDialog", 237, "rz2\\w023.vz", at(285),
     at(600), at(285), at(350), 300},
    {24, 0xffe60000u, ops<GuildLeaderWindow>, "GuildLeaderWindow", 236, "rz2\\w024.vz", at(-256),
     at(43), at(8), at(43), 300},
    {25, 0xffe50000u, ops<RequestQueueWindow>, "RequestQueueWindow", 237, "rz2\\w023.vz", at(285),
     at(600), at(285), at(350), 300},
    {26, 0xffe40000u, ops<GuildMemberWindow>, "GuildMemberWindow", 235, "rz2\\w025.vz", at(-256),
     at(43), at(8), at(43), 300},
    {27, 0xffe30000u, ops<ReviveDialog>, "ReviveDialog", 237, "rz2\\w023.vz", at(285), at(600),
     at(285), at(350), 300},
    {28, 0xffe10000u, ops<RequestDialogA>, "RequestDialogA", 237, "rz2\\w023.vz", at(285), at(600),
     at(285), at(350), 0},
    {29, 0xffe00000u, ops<RequestDialogB>, "RequestDialogB", 237, "rz2\\w023.vz", at(285), at(600),
     at(285), at(350), 0},
    {30, 0xffdf0000u, ops<CompanionFrameA>, "CompanionFrameA", 232, "rz2\\w027.vz", at(-256),
     at(30), at(2), at(30), 300},
    {31, 0xffde0000u, ops<CompanionFrameB>, "CompanionFrameB", 232, "rz2\\w027.vz", at(-256),
     at(86), at(2), at(86), 300},
    {32, 0xffdd0000u, ops<CompanionEquipWindow>, "CompanionEquipWindow", 231, "rz2\\w028.vz",
     at(800), at(43), at(543), at(43), 300},
    {33, 0xffdc0000u, ops<InvitationPrompt>, "InvitationPrompt", 237, "rz2\\w023.vz", at(285),
     at(600), at(285), at(350), 0},
    {34, 0xffdb0000u, ops<ConfirmPrompt>, "ConfirmPrompt", 237, "rz2\\w023.vz", at(285), at(600),
     at(285), at(350), 0},
    {35, 0xffda0000u, ops<MessageBoxWindow>, "MessageBoxWindow", 255, "rz2\\w006.vz", at(329),
     at(600), at(329), at(350), 0},
    {36, 0xffd90000u, ops<NpcTravelWindow>, "NpcTravelWindow", 229, "rz2\\w237.vz", at(-256),
     at(43), at(8), at(43), 300},
    {37, 0xffd80000u, ops<QuestWindow>, "QuestWindow", 228, "rz2\\w239.vz", at(-256), at(43), at(8),
     at(43), 300},
    {38, 0xffd70000u, ops<DestinationMapWindow>, "DestinationMapWindow", 226, "rz2\\w246.vz",
     centreX(226), at(600), centreX(226), centreY(226), 0},
    {39, 0xffd60000u, ops<NamedNoticeDialog>, "NamedNoticeDialog", 225, "rz2\\w248.vz",
     centreX(225), at(600), centreX(225), centreY(225), 0},
    {40, 0xffd50000u, ops<TravelDialog>, "TravelDialog", 224, "rz2\\w249.vz", centreX(224), at(600),
     centreX(224), centreY(224), 0},
    {41, 0xffd40000u, ops<PersonalShopWindow>, "PersonalShopWindow", 223, "rz2\\w254.vz", at(-256),
     at(43), at(8), at(43), 300},
    {42, 0xffd30000u, ops<ShopPurchaseWindow>, "ShopPurchaseWindow", 221, "rz2\\w256.vz", at(-256),
     at(43), at(8), at(43), 300},
    {43, 0xffd10000u, ops<ListBoardWindow>, "ListBoardWindow", 218, "rz2\\w263.vz", centreX(218),
     at(-256), centreX(218), at(100), 100},
    {44, 0xffd00000u, ops<HelpCommandWindow>, "HelpCommandWindow", 217, "rz2\\w269.vz", at(-256),
     at(43), at(8), at(43), 0},
    {45, 0xffcf0000u, ops<GuideBookWindow>, "GuideBookWindow", 216, "rz2\\w270.vz", at(-256),
     at(43), at(8), at(43), 300},
    {46, 0xffce0000u, ops<SkillTreeWindow>, "SkillTreeWindow", 215, "rz2\\w273.vz", at(-256),
     at(43), at(8), at(43), 300},
    {47, 0xffcd0000u, ops<SkillPointWindow>, "SkillPointWindow", 213, "rz2\\w275.vz", at(-256),
     at(43), at(8), at(43), 300},
    {48, 0xffcc0000u, ops<RecipeBookWindow>, "RecipeBookWindow", 211, "rz2\\w287.vz", at(-498),
     at(43), at(8), at(43), 300},
    {49, 0xffcb0000u, ops<SecondPasswordWindow>, "SecondPasswordWindow", 210, "rz2\\w292.vz",
     at(-498), at(43), at(8), at(43), 0},
    {50, 0xffc80000u, ops<HostChoiceWindow>, "HostChoiceWindow", 206, "rz2\\w304.vz", centreX(206),
     at(310), centreX(206), at(310), 0},
    {51, 0xffc90000u, ops<ServiceOfferWindow>, "ServiceOfferWindow", 205, "rz2\\w307.vz", at(-256),
     at(43), at(8), at(43), 300},
    {52, 0xffc70000u, ops<TwoChoiceDialog>, "TwoChoiceDialog", 204, "rz2\\w313.vz", at(64), at(105),
     at(64), at(105), 0},
    {53, 0xffc60000u, ops<CompanionFrameC>, "CompanionFrameC", 203, "rz2\\w319.vz", at(-256),
     at(94), at(2), at(94), 300},
    {54, 0xffc50000u, ops<CompanionStatusWindow>, "CompanionStatusWindow", 202, "rz2\\w320.vz",
     at(800), at(43), at(556), at(43), 300},
    {55, 0xffc40000u, ops<CompanionTrainingWindow>, "CompanionTrainingWindow", 201, "rz2\\w323.vz",
     at(-256), at(43), at(8), at(43), 300},
    {56, 0xffc10000u, ops<CountdownTimerWindow>, "CountdownTimerWindow", 198, "rz2\\w338.vz",
     at(332), at(110), at(332), at(110), 0},
    {57, 0xffc00000u, ops<TimedEventWindow>, "TimedEventWindow", 197, "rz2\\w339.vz", at(543),
     at(43), at(543), at(43), 0},
    {58, 0xffbf0000u, ops<GroupListWindow>, "GroupListWindow", 196, "rz2\\w345.vz", centreX(196),
     at(-256), centreX(196), at(100), 100},
    {59, 0xffbe0000u, ops<GroupCreateDialog>, "GroupCreateDialog", 111, "rz2\\w344.vz",
     centreX(111), at(-256), centreX(111), centreY(111), 0},
    {60, 0xffbd0000u, ops<AttributeChoiceDialog>, "AttributeChoiceDialog", 191, "rz2\\w348.vz",
     centreX(191), at(270), centreX(191), at(270), 0},
    {61, 0xff7d0000u, ops<ItemOptionChoiceDialog>, "ItemOptionChoiceDialog", 192, "rz2\\w352.vz",
     centreX(192), at(270), centreX(192), at(270), 0},
    {62, 0xffbc0000u, ops<PartyWindow>, "PartyWindow", 190, "rz2\\w350.vz", at(16), at(32), at(16),
     at(32), 0},
    {63, 0xff7e0000u, ops<ChooseOneOfSevenDialog>, "ChooseOneOfSevenDialog", 194, "rz2\\w354.vz",
     centreX(192), at(270), centreX(192), at(270), 0},
    {64, 0xff7f0000u, ops<QuizWindow>, "QuizWindow", 195, "rz2\\w355.vz", centreX(192), at(270),
     centreX(192), at(270), 0},
    {65, 0xffba0000u, ops<RankingWindow>, "RankingWindow", 189, "rz2\\w349.vz", centreX(189),
     at(-256), centreX(189), at(100), 100},
    {66, 0xffbb0000u, ops<PartyRequestPrompt>, "PartyRequestPrompt", 237, "rz2\\w023.vz", at(285),
     at(600), at(285), at(350), 0},
};
// A window added to the registry without a row here stops the build, so the loops over the table
// cannot quietly miss it.
static_assert(sizeof kRegistry / sizeof kRegistry[0] == WindowRegistry::kWindowCount);

class WindowRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The input state and the interface are global objects that outlive a test, so keys or
        // mouse state left by an earlier one are cleared before init.
        inputState().reset();
        // The clock is faked before init, because init opens the fixed windows and their slides
        // must be timed in ticks the test controls. From here time moves only when frames()
        // advances it.
        platform::soft::setFakeClock(true);
        platform::soft::setTickCount(50000);
        ASSERT_EQ(mi.init(&host), 0);
        manager = mi.windowManager();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        // The module shuts down while the fake clock still runs; only then does the platform go
        // back to real time for whatever test follows.
        mi.shutdown(0);
        platform::soft::setFakeClock(false);
    }

    int resolve(const Coord& c) const {
        const DisplaySurface* s = mi.renderer()->imageSlot(c.value);
        switch (c.kind) {
            case Coord::kCentreX:
                // Half of the 800 by 600 screen less half the image. The division drops the odd
                // pixel: an image 301 wide gives 400 - 150 = 250. The expected numbers must round
                // this way or odd-sized skins miss by one.
                return 400 - s->width() / 2;
            case Coord::kCentreY:
                return 300 - s->height() / 2;
            default:
                return c.value;
        }
    }
    // Frames of 16 ms through the module's own frame.
    void frames(int n) {
        // The clock moves before the frame is drawn, so after n calls the last frame has seen n *
        // 16 ms. frames(25) is 400 ms, enough to finish a slide of 300 ms.
        for (int i = 0; i < n; ++i) {
            platform::soft::advanceTicks(16);
            mi.updateFrame();
        }
    }

    // The field pointer looks into a window the registry owns, so a row is good only until the
    // module shuts down.
    struct FieldRow {
        const char* name;
        const HiddenTextField* field;
        TextFieldKind kind;
        int limit;
    };
    // Every hidden text field, in the order the registry makes them.
    std::vector<FieldRow> fieldsInCreationOrder() const {
        // The order runs down the registry's indexes, from the group dialog at 59 through 54, 49,
        // 48, 41, 35, 24, 18 and 17 to the character window at 15. A new field goes in at the
        // point where it is made, since TheHiddenTextFieldsAreMadeInTheirOrder compares neighbours
        // in this list.
        const WindowRegistry& r = mi.windows();
        return {
            {"group title", &r.groupCreateDialog->titleField(), TextFieldKind::MultiLine, 30},
            {"group minimum level", &r.groupCreateDialog->minLevelField(),
             TextFieldKind::SingleLine, 3},
            {"group maximum level", &r.groupCreateDialog->maxLevelField(),
             TextFieldKind::SingleLine, 3},
            {"group capacity", &r.groupCreateDialog->capacityField(), TextFieldKind::SingleLine,
             3},
            {"companion rename", &r.companionStatusWindow->renameField(),
             TextFieldKind::SingleLine, 12},
            {"second password", &r.secondPasswordWindow->passwordField(),
             TextFieldKind::SingleLine, 21},
            {"recipe search", &r.recipeBookWindow->searchField(), TextFieldKind::SingleLine, 40},
            {"shop advert", &r.personalShopWindow->advertField(), TextFieldKind::MultiLine, 40},
            {"message box number", &r.messageBoxWindow->numberEdit(), TextFieldKind::Number, 9},
            {"guild notice", &r.guildLeaderWindow->noticeField(), TextFieldKind::SingleLine, 192},
            {"guild rate", &r.guildLeaderWindow->rateField(), TextFieldKind::SingleLine, 3},
            {"amount entry", &r.amountEntryDialog->amountEdit(), TextFieldKind::Number, 10},
            {"NPC name", &r.npcDialogWindow->nameField(), TextFieldKind::SingleLine, 12},
            {"character companion name", &r.characterWindow->companionNameField(),
             TextFieldKind::SingleLine, 12},
        };
    }

    // A reference to the program's single interface object, not one made for each test. That is
    // why SetUp and TearDown must pair init with shutdown.
    MainInterface& mi = mainInterfaceInstance;
    test::ShellTestHost host;
    // Taken after init and good only until shutdown. A test that shuts down and starts again has
    // to ask the interface for the new manager.
    WindowManager* manager = nullptr;
};

TEST_F(WindowRegistryTest, EveryWindowStandsInItsRowOfTheRegistry) {
    // Asserted, not just expected: the loop below reads the stack at every index in the table.
    ASSERT_EQ(manager->count(), 67u);
    // The two main bars, the top status bar and the orbs take indexes 0 to 3, so the first movable
    // window is the one at 4.
    EXPECT_EQ(manager->firstMovable(), 4);
    for (const Row& r : kRegistry) {
        SCOPED_TRACE(r.className);
        WindowBase* w = manager->windowAt(static_cast<std::uint32_t>(r.index));
        ASSERT_NE(w, nullptr);
        // The registry and the manager's stack must hand out the same object for the same index.
        // The lookup by id further down has to lead there too.
        EXPECT_EQ(mi.windows().window(r.index), w);
        EXPECT_EQ(w->windowId(), r.id);
        // A failure prints the class actually found, in the compiler's own spelling of the name.
        ASSERT_TRUE(r.cls.is(w)) << typeid(*w).name();
        EXPECT_EQ(manager->findWindow(r.id), w);

        // Its skin: the slot's own surface, loaded from the file the row names.
        EXPECT_STREQ(ImageBank::slotPath(r.slot), r.file);
        // The creation slot is kept apart from the background because a window may change its skin
        // later; ReattachingGivesBackTheCreationSkinAndKeepsThePlaces relies on it.
        EXPECT_EQ(WindowRegistry::creationSlot(r.index), r.slot);
        const DisplaySurface* skin = mi.renderer()->imageSlot(r.slot);
        // An image that failed to load would have nothing to compare sizes with, and the centred
        // places would be worked out from a meaningless size, so the test stops here.
        ASSERT_FALSE(skin->empty());
        // Pointers are compared, so a copy of the picture with the same size does not pass.
        EXPECT_EQ(w->background(), skin);
        EXPECT_EQ(w->width(), skin->width());
        EXPECT_EQ(w->height(), skin->height());

        EXPECT_EQ(w->hiddenX(), resolve(r.hiddenX));
        EXPECT_EQ(w->hiddenY(), resolve(r.hiddenY));
        EXPECT_EQ(w->shownX(), resolve(r.shownX));
        EXPECT_EQ(w->shownY(), resolve(r.shownY));
        EXPECT_EQ(w->slideTime(), static_cast<float>(r.slideMs));
        // The distance runs from the shown place to the hidden one and keeps its sign. The area
        // map gives 800 - 594 = 206, a window coming in from the left edge gives -256 - 8 = -264.
        // Code that swaps the operands would slide windows the wrong way.
        EXPECT_EQ(w->slideDistanceX(), w->hiddenX() - w->shownX());
        EXPECT_EQ(w->slideDistanceY(), w->hiddenY() - w->shownY());

        // The asset kit sizes every skin so that the open window lies on the screen.
        EXPECT_GE(w->shownX(), 0);
        EXPECT_GE(w->shownY(), 0);
        EXPECT_LE(w->shownX() + w->width(), 800);
        EXPECT_LE(w->shownY() + w->height(), 600);
    }
}

// Checks the windows against the module's own table, where the test before uses numbers written
// out here. Together they tell a wrong number in the table from a window that was not built from
// it.
TEST_F(WindowRegistryTest, EachWindowIsBuiltFromItsRowOfTheTable) {
    for (int i = 0; i < WindowRegistry::kWindowCount; ++i) {
        const WindowTable::Row* row = WindowTable::row(i);
        ASSERT_NE(row, nullptr);
        const WindowBase* w = mi.windows().window(i);
        SCOPED_TRACE(testing::Message() << i << " " << std::hex << row->id);
        EXPECT_EQ(w->windowId(), row->id);
        EXPECT_EQ(w->background(), mi.renderer()->imageSlot(row->slot));
        EXPECT_EQ(w->dragRectOn(), row->hasDragArea ? 1 : 0);
        // Only the far corner is compared here. SevenWindowsHaveADragArea checks all four edges of
        // the windows that have an area.
        EXPECT_EQ(w->dragRect().right, row->dragArea.right);
        EXPECT_EQ(w->dragRect().bottom, row->dragArea.bottom);
        // Rows marked this way are not held to the table's places or slide time. Their numbers are
        // still covered, because EveryWindowStandsInItsRowOfTheRegistry checks every row against
        // kRegistry.
        if (row->ownPlaces) continue;
        // Turns the table's kind of place into this test's Coord and lets resolve() do the sum, so
        // both tables are centred by the same rule.
        const auto place = [this](const WindowTable::Place& p) {
            switch (p.kind) {
                case WindowTable::Place::Kind::kCentreX:
                    return resolve(centreX(p.value));
                case WindowTable::Place::Kind::kCentreY:
                    return resolve(centreY(p.value));
                default:
                    return p.value;
            }
        };
        EXPECT_EQ(w->hiddenX(), place(row->hiddenX));
        EXPECT_EQ(w->hiddenY(), place(row->hiddenY));
        EXPECT_EQ(w->shownX(), place(row->shownX));
        EXPECT_EQ(w->shownY(), place(row->shownY));
        EXPECT_EQ(w->slideTime(), static_cast<float>(row->slideMs));
    }
    // An index just outside either end gives null instead of a neighbouring row, so a caller can
    // test the result and need not check the range first.
    EXPECT_EQ(WindowTable::row(-1), nullptr);
    EXPECT_EQ(WindowTable::row(WindowRegistry::kWindowCount), nullptr);
}

TEST_F(WindowRegistryTest, SevenWindowsHaveADragArea) {
    const struct {
        std::uint32_t id;
        platform::Rect rect;
    } areas[] = {
        {0xffc60000u, {3, 3, 76, 52}},      // companion frame C
        {0xffd00000u, {23, 16, 304, 197}},  // help command window
        {0xffdf0000u, {0, 0, 83, 56}},      // companion frame A
        {0xffde0000u, {0, 0, 83, 56}},      // companion frame B
        {0xffe80000u, {25, 16, 129, 169}},  // chat name list window
        {0xfff50000u, {2, 2, 202, 202}},    // area map
        {0xfffd0000u, {21, 21, 84, 84}},    // HP/MP orbs
    };
    int withArea = 0;
    // The loop goes over every window and not over the list above, so a window that gains an area
    // by mistake fails too. One that loses its area fails at the flag.
    for (std::uint32_t i = 0; i < manager->count(); ++i) {
        const WindowBase* w = manager->windowAt(i);
        const platform::Rect* expected = nullptr;
        for (const auto& a : areas)
            if (a.id == w->windowId()) expected = &a.rect;
        SCOPED_TRACE(testing::Message() << std::hex << w->windowId());
        if (expected == nullptr) {
            // Only the flag is checked for a window without an area; what its rectangle holds does
            // not matter to this test.
            EXPECT_EQ(w->dragRectOn(), 0);
            continue;
        }
        ++withArea;
        EXPECT_EQ(w->dragRectOn(), 1);
        EXPECT_EQ(w->dragRect().left, expected->left);
        EXPECT_EQ(w->dragRect().top, expected->top);
        EXPECT_EQ(w->dragRect().right, expected->right);
        EXPECT_EQ(w->dragRect().bottom, expected->bottom);
        // Inside the skin, so the area is reachable.
        EXPECT_LE(expected->right, w->width());
        EXPECT_LE(expected->bottom, w->height());
    }
    // Catches an id in the list that no window bears. Such an entry would never match in the loop,
    // and the count would stop at 6.
    EXPECT_EQ(withArea, 7);
}

TEST_F(WindowRegistryTest, OnlyTheThreeFixedWindowsAreOpenAndTheyReachTheirPlaces) {
    // These are rows 3, 2 and 0. Row 1, the compact bar, sits among them in the stack but must
    // stay closed.
    const std::uint32_t fixed[] = {0xfffd0000u, 0xfffe0000u, 0xffff0000u};
    frames(25);  // past the 300 ms slides
    for (std::uint32_t i = 0; i < manager->count(); ++i) {
        const WindowBase* w = manager->windowAt(i);
        const bool isFixed =
            std::find(std::begin(fixed), std::end(fixed), w->windowId()) != std::end(fixed);
        SCOPED_TRACE(testing::Message() << std::hex << w->windowId());
        // State, visibility and position are checked separately, since a window could be marked
        // open and still be drawn nowhere or stand short of its place. A closed window must rest
        // exactly on its hidden place.
        EXPECT_EQ(w->openState(), isFixed ? WindowBase::kOpen : WindowBase::kClosed);
        EXPECT_EQ(w->visible(), isFixed ? 1 : 0);
        EXPECT_EQ(w->x(), isFixed ? w->shownX() : w->hiddenX());
        EXPECT_EQ(w->y(), isFixed ? w->shownY() : w->hiddenY());
    }
    // The compact bar waits for the player to swap bars.
    EXPECT_EQ(mi.windows().compactMainBar->openState(), WindowBase::kClosed);
}

TEST_F(WindowRegistryTest, TheLastTwoWindowsAreFoundAtTheTopOfTheStack) {
    // Rows 65 and 66 are looked up by id and by index. Their ids rise where most neighbours fall,
    // so a search that counted on falling ids could miss one of them.
    EXPECT_EQ(manager->findWindow(0xffba0000u), manager->windowAt(65));
    EXPECT_EQ(manager->findWindow(0xffbb0000u), manager->windowAt(66));
    EXPECT_EQ(manager->findWindow(0xffbb0000u), mi.windows().partyRequestPrompt);
    // No row bears this id, so the search has to run through the whole stack and come back with
    // null.
    EXPECT_EQ(manager->findWindow(0xffb90000u), nullptr);
    // 67 is one past the last index, and -1 is one before the first. Both give null.
    EXPECT_EQ(mi.windows().window(67), nullptr);
    EXPECT_EQ(mi.windows().window(-1), nullptr);
    // Out of range, the slot lookup answers 0 and not an error value, so a caller cannot tell a
    // bad index from the number alone.
    EXPECT_EQ(WindowRegistry::creationSlot(67), 0);
}

TEST_F(WindowRegistryTest, SeventhAndQuizDialogsAreCentredOnTheOptionDialogsImage) {
    // Their own images differ in width from slot 192's in the asset kit, so the test tells.
    const int w192 = mi.renderer()->imageSlot(192)->width();
    // The casts give the list a single element type; pointers to two different window classes
    // would not compile in it.
    for (const WindowBase* w : {static_cast<WindowBase*>(mi.windows().chooseOneOfSevenDialog),
                                static_cast<WindowBase*>(mi.windows().quizWindow)}) {
        // Without this the next two checks could pass by accident: if the widths were equal,
        // centring on the window's own image would give the same x.
        EXPECT_NE(w->width(), w192);
        EXPECT_EQ(w->shownX(), 400 - w192 / 2);
        EXPECT_EQ(w->hiddenX(), 400 - w192 / 2);
    }
}

TEST_F(WindowRegistryTest, TheSharedSkinSlidesOrJumpsAsEachWindowSays) {
    WindowBase* box = mi.windows().messageBoxWindow;
    WindowBase* exitDialog = mi.windows().exitConfirmDialog;
    WindowBase* map = mi.windows().areaMapWindow;
    EXPECT_EQ(box->background(), exitDialog->background());
    // Lets the slides begun by init finish, so that only the three windows opened below are
    // moving.
    frames(25);
    // The three cover the cases: the message box has a slide time of 0 and jumps, the exit dialog
    // slides 250 pixels upwards, and the map slides 206 pixels to the left.
    box->setShown(WindowBase::kOpen, 0);
    exitDialog->setShown(WindowBase::kOpen, 0);
    map->setShown(WindowBase::kOpen, 0);
    frames(1);
    EXPECT_EQ(box->x(), 329);
    EXPECT_EQ(box->y(), 350);
    // After one frame of 16 ms the dialog has gone about 250 * 16 / 300 = 13 pixels of its way, so
    // it must have left 600 but still be far from 350.
    EXPECT_GT(exitDialog->y(), 350);
    EXPECT_LT(exitDialog->y(), 600);
    EXPECT_GT(map->x(), 594);
    frames(9);  // 160 ms in: y = 600 - round(250 * 160 / 300)
    EXPECT_EQ(exitDialog->y(), 600 - 133);
    EXPECT_EQ(exitDialog->x(), 329);
    // Twenty frames make 320 ms, past the 300 ms of the slide. The position must stop at the shown
    // place; carried on at the same speed, the dialog would stand near 333.
    frames(10);
    EXPECT_EQ(exitDialog->y(), 350);
    EXPECT_EQ(map->x(), 594);
    EXPECT_EQ(map->y(), 23);
}

TEST_F(WindowRegistryTest, TheHiddenTextFieldsAreCreatedWithTheirLimits) {
    for (const FieldRow& f : fieldsInCreationOrder()) {
        SCOPED_TRACE(f.name);
        // Creation is checked for each field in its own right, because a limit and a kind could be
        // set on a field that has no platform window behind it.
        EXPECT_TRUE(f.field->created());
        EXPECT_EQ(f.field->kind(), f.kind);
        EXPECT_EQ(f.field->limit(), f.limit);
        EXPECT_EQ(f.field->charWidth(), 6);
        EXPECT_EQ(f.field->charHeight(), 12);
        // The font must be the one the renderer gives for height 12, the same height as the
        // character cell checked above. Text and cell would drift apart if one changed alone.
        EXPECT_EQ(f.field->font(), mi.renderer()->fontFor(12));
    }
}

TEST_F(WindowRegistryTest, TheHiddenTextFieldsAreMadeInTheirOrder) {
    // The soft back end numbers child windows upwards, so the handles give the order; a test
    // that finds a field by style and limit finds the first one made.
    const std::vector<FieldRow> fields = fieldsInCreationOrder();
    // Starts at 1 because each field is compared with the one before it. If every neighbouring
    // pair rises, the whole list does.
    for (std::size_t i = 1; i < fields.size(); ++i) {
        SCOPED_TRACE(fields[i].name);
        // The handles are turned into integers because ordering unrelated pointers with < has no
        // dependable result in C++.
        EXPECT_LT(reinterpret_cast<std::uintptr_t>(fields[i - 1].field->handle()),
                  reinterpret_cast<std::uintptr_t>(fields[i].field->handle()));
    }
}

TEST_F(WindowRegistryTest, EveryWindowWorksThroughTheOneWindowManager) {
    for (const Row& r : kRegistry) {
        SCOPED_TRACE(r.className);
        const WindowBase* w = mi.windows().window(r.index);
        // This assertion has to come before the manager is read: the accessor casts the window to
        // the row's class without checking.
        ASSERT_TRUE(r.cls.is(w));
        if (r.cls.holdsManager) {
            // A class that has an accessor must return this very manager. A null, left by a window
            // that was never given one, fails here and is not excused by the branch below.
            EXPECT_EQ(r.cls.manager(w), manager);
        } else {
            // The notice box and the amount-entry dialog reach no other window.
            EXPECT_TRUE(std::strcmp(r.className, "NoticeBox") == 0 ||
                        std::strcmp(r.className, "AmountEntryDialog") == 0);
        }
    }
}

TEST_F(WindowRegistryTest, TheChatInputLineGoesToItsElevenWindowsAndGetsTheManager) {
    const WindowRegistry& w = mi.windows();
    // The chat name list window supplies the line the other ten are compared with, which makes the
    // eleven.
    ChatInputLine* const line = w.chatNameListWindow->chatInput();
    // Needed before the comparisons: if no window had been given a line, every pointer would be
    // null and all of them would agree.
    ASSERT_NE(line, nullptr);
    const struct {
        const char* window;
        ChatInputLine* given;
    } cases[] = {
        {"GroupCreateDialog", w.groupCreateDialog->chatInput()},
        {"HelpCommandWindow", w.helpCommandWindow->chatInput()},
        {"PersonalShopWindow", w.personalShopWindow->chatInput()},
        {"MessageBoxWindow", w.messageBoxWindow->chatInput()},
        {"CompactMainBar", w.compactMainBar->chatInput()},
        {"GuildLeaderWindow", w.guildLeaderWindow->chatInput()},
        {"AmountEntryDialog", w.amountEntryDialog->chatInput()},
        {"NpcDialogWindow", w.npcDialogWindow->chatInput()},
        {"CharacterWindow", w.characterWindow->chatInput()},
        {"MainMenuBar", w.mainMenuBar->chatInput()},
    };
    // Only the pointers are compared, so what counts is that all the windows share one line; a
    // separate line for each would fail.
    for (const auto& c : cases) EXPECT_EQ(c.given, line) << c.window;
    EXPECT_EQ(line->windowManager(), manager);
}

TEST_F(WindowRegistryTest, ReattachingGivesBackTheCreationSkinAndKeepsThePlaces) {
    // The bars must have stopped before the position is noted, or the comparison at the end would
    // measure a slide in progress.
    frames(25);
    WindowBase* box = mi.windows().messageBoxWindow;
    // A window that shows another skin on some page.
    box->setBackground(mi.renderer()->imageSlot(237), 0, 0, 0);
    // Shows that the skin change took effect and changed the window's size. If the two images were
    // equally wide, the width check after reattaching would prove nothing.
    ASSERT_NE(box->width(), mi.renderer()->imageSlot(255)->width());
    const int barY = mi.windows().mainMenuBar->y();

    // The images are released and loaded again before the windows are reattached, as when a
    // display device is lost. Reattaching first would give the windows surfaces about to be
    // emptied.
    mi.renderer()->images().releaseImages();
    mi.renderer()->images().loadImages(host.displayDevice());
    mi.reattachWindowSurfaces();
    for (const Row& r : kRegistry) {
        SCOPED_TRACE(r.className);
        const WindowBase* w = mi.windows().window(r.index);
        // The slot is asked for anew and not taken from before the reload. For the message box
        // this also means going back to slot 255 from the 237 it was showing.
        EXPECT_EQ(w->background(), mi.renderer()->imageSlot(r.slot));
        EXPECT_EQ(w->width(), mi.renderer()->imageSlot(r.slot)->width());
        // Centred places depend on the image width, so they are worked out again from the reloaded
        // images and must come to the same number.
        EXPECT_EQ(w->shownX(), resolve(r.shownX));
        EXPECT_EQ(w->hiddenY(), resolve(r.hiddenY));
    }
    // Reattaching must not put an open window back on its hidden place: the bar stays at 471, and
    // does not return to 600 to slide in again.
    EXPECT_EQ(mi.windows().mainMenuBar->y(), barY);
    EXPECT_EQ(mi.windows().mainMenuBar->openState(), WindowBase::kOpen);
}

TEST_F(WindowRegistryTest, ShutdownDeletesEveryWindowAndInitBuildsThemAgain) {
    mi.shutdown(0);
    // The interface is asked again, because the fixture's own manager pointer is out of date once
    // shutdown has run.
    EXPECT_EQ(mi.windowManager(), nullptr);
    EXPECT_FALSE(mi.windows().created());
    for (int i = 0; i < WindowRegistry::kWindowCount; ++i)
        EXPECT_EQ(mi.windows().window(i), nullptr);
    // The registry also keeps a named pointer for each kind of window. Clearing only the indexed
    // access would leave this one pointing at a deleted window.
    EXPECT_EQ(mi.windows().rankingWindow, nullptr);
    // Shutting down twice is allowed and reports success, so a host need not keep track of whether
    // it has already done so.
    EXPECT_EQ(mi.shutdown(0), 0);

    // Starts over with the same host object. This also gives TearDown a running module to shut
    // down.
    ASSERT_EQ(mi.init(&host), 0);
    ASSERT_NE(mi.windowManager(), nullptr);
    EXPECT_EQ(mi.windowManager()->count(), 67u);
    EXPECT_EQ(mi.windows().groupCreateDialog->titleField().created(), true);
    // Index 3 is the orbs. A fixed window counts as open as soon as init returns, before any frame
    // has run and while it still has to slide into place.
    EXPECT_EQ(mi.windowManager()->windowAt(3)->openState(), WindowBase::kOpen);
}

TEST_F(WindowRegistryTest, TheHostsOpenersShowTheirWindows) {
    const WindowRegistry& r = mi.windows();
    frames(25);
    // A front request is planted on a window that none of the openers below shows, so finding it
    // cleared means the opener reaches beyond its own dialog.
    r.rankingWindow->setFrontRequest(1);
    EXPECT_EQ(mi.showExitConfirm(), 0);
    EXPECT_EQ(r.rankingWindow->frontRequest(), 0);  // every front request cleared first
    EXPECT_EQ(mi.showNamedNotice(), 0);
    EXPECT_EQ(mi.showTravelDialog(), 0);
    EXPECT_EQ(mi.showHostChoice(), 0);
    EXPECT_EQ(mi.showListBoard(), 0);
    // The states are read before another frame runs. The travel dialog would not pass later, since
    // it closes during the frames that follow.
    for (const WindowBase* w :
         {static_cast<WindowBase*>(r.exitConfirmDialog),
          static_cast<WindowBase*>(r.namedNoticeDialog), static_cast<WindowBase*>(r.travelDialog),
          static_cast<WindowBase*>(r.hostChoiceWindow),
          static_cast<WindowBase*>(r.listBoardWindow)}) {
        EXPECT_EQ(w->openState(), WindowBase::kOpen) << std::hex << w->windowId();
    }
    frames(25);
    // The list board slides from -256 to 100 in 100 ms, which seven frames of 16 ms already cover,
    // so after 25 it must be at rest.
    EXPECT_EQ(r.listBoardWindow->y(), 100);
    // The travel dialog closes itself once the list board opened after it takes the front.
    EXPECT_EQ(r.travelDialog->visible(), 0);
}

}  // namespace
}  // namespace tolvaren
