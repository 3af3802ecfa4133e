// The dialogue kinds table: every kind's NPC category, NPC title and page, and the two lookups.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "npc/DialogKinds.h"
#include "npc/NpcDialogWindow.h"
#include "npc/StandardServicePage.h"
#include "platform/User.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren {
namespace {

// One expected row. Kinds are kept as their low halves and widened by kindOf. The page differs
// from the kind where a row borrows another's drawing: 0x5a and 0x80 are both drawn by the page of
// 0x57.
struct Row {
    std::uint32_t low;    // the kind's low half
    // 0 means the kind has no NPC category, as for 0x28, 0x5b and 0xfffe.
    std::uint16_t type;
    std::uint16_t title;  // 0: no title
    std::uint32_t page;   // low half of the kind whose page draws it; 0: none
};

// The expected table, row by row.
const Row kRows[] = {
    {0x01, 1, 179, 0x01},     {0x02, 2, 178, 0x02},     {0x03, 3, 177, 0x03},
    {0x04, 4, 176, 0x04},     {0x05, 5, 175, 0x05},     {0x06, 6, 174, 0x06},
    {0x07, 7, 173, 0x07},     {0x08, 8, 171, 0x08},     {0x09, 9, 169, 0x09},
    {0x0a, 10, 222, 0x0a},    {0x0b, 11, 226, 0x0b},    {0x0c, 12, 245, 0x0c},
    {0x0d, 13, 257, 0x0d},    {0x0e, 14, 474, 0x0e},    {0x0f, 15, 479, 0x0f},
    {0x10, 16, 505, 0x10},    {0x11, 17, 510, 0x11},    {0x12, 18, 514, 0x12},
    {0x13, 19, 512, 0x13},    {0x14, 20, 625, 0x14},    {0x15, 21, 623, 0x15},
    {0x16, 22, 621, 0x16},    {0x17, 23, 619, 0x17},    {0x18, 24, 617, 0x18},
    {0x19, 25, 615, 0x19},    {0x21, 101, 0, 0x21},     {0x22, 102, 228, 0x22},
    {0x23, 103, 230, 0x23},   {0x24, 104, 232, 0x24},   {0x25, 105, 234, 0x25},
    {0x26, 106, 236, 0x26},   {0x27, 107, 361, 0x27},   {0x28, 0, 0, 0},
    {0x29, 108, 238, 0x29},   {0x2a, 109, 240, 0x2a},   {0x2b, 110, 242, 0x2b},
    {0x31, 201, 446, 0x31},   {0x32, 202, 448, 0x32},   {0x33, 203, 450, 0x33},
    {0x34, 204, 452, 0x34},   {0x41, 301, 481, 0x41},   {0x42, 302, 483, 0x42},
    {0x51, 401, 576, 0x51},   {0x52, 402, 581, 0x52},   {0x53, 403, 582, 0x53},
    {0x54, 404, 583, 0x54},   {0x55, 405, 597, 0x55},   {0x56, 407, 601, 0x56},
    {0x57, 406, 0, 0x57},     {0x58, 601, 675, 0x58},   {0x59, 602, 675, 0x59},
    {0x5a, 603, 0, 0x57},     {0x5b, 0, 0, 0x5b},       {0x5c, 604, 972, 0x5c},
    {0x71, 701, 1071, 0x71},  {0x72, 702, 0, 0x72},     {0x73, 703, 0, 0x73},
    {0x74, 704, 0, 0x74},     {0x75, 705, 0, 0x75},     {0x76, 706, 0, 0x76},
    {0x77, 707, 0, 0x77},     {0x78, 708, 0, 0x78},     {0x79, 709, 0, 0},
    {0x80, 800, 0, 0x57},     {0x81, 801, 1257, 0x81},  {0x91, 901, 1279, 0x91},
    {0x92, 902, 1279, 0x92},  {0x93, 903, 1279, 0x93},  {0x94, 904, 0, 0x94},
    {0x95, 905, 0, 0x95},     {0x96, 906, 0, 0x96},     {0x97, 907, 0, 0x97},
    {0xfffe, 0, 0, 0xfffe},
};

// Puts the common high half back: 0x5a becomes 0xffed005a. The argument must fit in 16 bits, or
// its upper bits would mix with the prefix.
std::uint32_t kindOf(std::uint32_t low) { return 0xffed0000u | low; }

TEST(DialogKindsTest, TableHoldsExactlyTheListedKinds) {
    const auto all = DialogKinds::all();
    // The loop below indexes kRows by the table's size, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(all.size(), std::size(kRows));
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Rows are compared by position, so the order of the table is fixed as well as its
        // content.
        const Row& r = kRows[i];
        SCOPED_TRACE("kind " + std::to_string(r.low));
        EXPECT_EQ(all[i].kind, kindOf(r.low));
        EXPECT_EQ(all[i].npcType, r.type);
        EXPECT_EQ(all[i].titleMessage, r.title);
        // A page of 0 is kept as plain 0. Passed through kindOf it would become 0xffed0000, which
        // is not a kind in the table.
        EXPECT_EQ(all[i].pageKind, r.page != 0 ? kindOf(r.page) : 0u);
        // Compares addresses, not contents: the lookup must return the table's own row. A second
        // row with the same kind would also fail here, since one lookup cannot return both.
        EXPECT_EQ(DialogKinds::find(kindOf(r.low)), &all[i]);
        EXPECT_EQ(DialogKinds::npcTypeOfKind(kindOf(r.low)), r.type);
    }
}

TEST(DialogKindsTest, KindsOutsideTheTableHaveNoTypeAndNoPage) {
    // The values lie in the gaps between the groups, such as 0x1a just after 0x19. The last ones
    // have a listed low half under another high half, so a lookup that compares 16 bits alone
    // would wrongly accept them.
    std::vector<std::uint32_t> unlisted = {0xffed0000u, 0xffed001au, 0xffed0020u, 0xffed002cu,
                                           0xffed0030u, 0xffed0035u, 0xffed0043u, 0xffed005du,
                                           0xffed0070u, 0xffed007au, 0xffed0082u, 0xffed0090u,
                                           0xffed0098u, 0xffed00ffu, 0xffedffffu, 0xfffd0001u,
                                           0x00000001u, 0xffec0001u};
    for (std::uint32_t k : unlisted) {
        EXPECT_EQ(DialogKinds::find(k), nullptr) << std::hex << k;
        EXPECT_EQ(DialogKinds::npcTypeOfKind(k), 0) << std::hex << k;
    }
    // These kinds are in the table but have no category. A type of 0 therefore does not tell an
    // unlisted kind from a listed one; find does.
    for (std::uint32_t k : {0xffed0028u, 0xffed005bu, 0xffedfffeu})
        EXPECT_EQ(DialogKinds::npcTypeOfKind(k), 0) << std::hex << k;
    // 0x56 and 0x57 have their types in reverse order, 407 and 406, so a type cannot be worked out
    // from the kind by adding an offset.
    EXPECT_EQ(DialogKinds::npcTypeOfKind(0xffed0056u), 407);
    EXPECT_EQ(DialogKinds::npcTypeOfKind(0xffed0057u), 406);
    EXPECT_EQ(DialogKinds::npcTypeOfKind(0xffed0079u), 709);
}

TEST(DialogKindsTest, EachKindIsDrawnByThePageOfItsRowsOwner) {
    const auto all = DialogKinds::all();
    for (const Row& r : kRows) {
        SCOPED_TRACE("kind " + std::to_string(r.low));
        const DialogKinds::Entry* owner = DialogKinds::pageOf(kindOf(r.low));
        // Two listed kinds, 0x28 and 0x79, have no page. Callers of pageOf must expect null for
        // them just as for unlisted kinds.
        if (r.page == 0) {
            EXPECT_EQ(owner, nullptr);
            continue;
        }
        ASSERT_NE(owner, nullptr);
        // For 0x5a the owner is the row of 0x57, not its own row.
        EXPECT_EQ(owner, DialogKinds::find(kindOf(r.page)));
        EXPECT_NE(owner->draw, nullptr);
    }
    // Only an owner's row carries the drawing.
    for (const DialogKinds::Entry& e : all)
        EXPECT_EQ(e.draw != nullptr, e.pageKind == e.kind) << std::hex << e.kind;
    // The last value has a listed low half but lacks the high half, so it must not find the page
    // of 0x57.
    for (std::uint32_t k : {0xffed0000u, 0xffed001au, 0xffed0098u, 0xffedffffu, 0x00000057u})
        EXPECT_EQ(DialogKinds::pageOf(k), nullptr) << std::hex << k;
}

TEST(DialogKindsTest, KindsOnTheStandardPageHaveItsLayout) {
    ASSERT_NE(StandardServicePage::find(0xffed0001u), nullptr);
    // The drawing function serves as the page's identity. Kind 0xffed0001 is taken as the
    // reference once the line above has shown that it has a standard layout.
    const DialogKinds::DrawPage standard = DialogKinds::pageOf(0xffed0001u)->draw;
    int count = 0;
    for (const DialogKinds::Entry& e : DialogKinds::all()) {
        const DialogKinds::Entry* owner = DialogKinds::pageOf(e.kind);
        // The null test has to come first, because kinds without a page give no owner to read draw
        // from.
        if (owner == nullptr || owner->draw != standard) continue;
        ++count;
        EXPECT_NE(StandardServicePage::find(e.kind), nullptr) << std::hex << e.kind;
    }
    // The reference kind matches itself, so a count of 1 would mean that no other kind was
    // checked.
    EXPECT_GT(count, 1);
    // The pages of their own are not the standard page.
    for (std::uint32_t k : {0xffed000au, 0xffed0011u, 0xffed0057u, 0xffed005bu, 0xffedfffeu})
        EXPECT_NE(DialogKinds::pageOf(k)->draw, standard) << std::hex << k;
}

// These tests read real message texts and need the library loaded. The table tests outside this
// fixture work on numbers and do without it.
class NpcTitleTest : public ::testing::Test {
protected:
    void SetUp() override { setMessageLibrary(platform::loadLibrary("msg.dll")); }
    void TearDown() override {
        // The handle is shared through the global message library. It is reset after the module is
        // freed, so that later lookups do not use a freed one. If loading failed there is nothing
        // to release.
        if (platform::ModuleHandle library = messageLibrary(); library != nullptr) {
            platform::freeLibrary(library);
            setMessageLibrary(nullptr);
        }
    }
    static std::string text(unsigned id) { return messageText(id); }
    static std::string title(std::int32_t type) { return DialogKinds::npcTitleText(type); }
};

TEST_F(NpcTitleTest, EachTypeGivesItsTitleAndTypesWithoutOneGiveNoText) {
    ASSERT_NE(messageLibrary(), nullptr);
    // Guards against a hollow pass: if lookups gave empty texts, the title comparisons below would
    // match empty against empty.
    ASSERT_FALSE(text(601).empty());
    for (const Row& r : kRows) {
        // Rows without a category share type 0, which is checked with the unknown types at the
        // end.
        if (r.type == 0) continue;
        SCOPED_TRACE("type " + std::to_string(r.type));
        EXPECT_EQ(DialogKinds::titleMessageOfType(r.type), r.title);
        EXPECT_EQ(title(r.type), r.title != 0 ? text(r.title) : std::string());
    }
    EXPECT_EQ(title(407), text(601));
    EXPECT_EQ(title(406), "");
    EXPECT_EQ(title(601), text(675));
    EXPECT_EQ(title(602), text(675));
    for (std::int32_t type : {901, 902, 903}) EXPECT_EQ(title(type), text(1279));
    // No category, unknown ones, and a value that only matches a category in its low 16 bits.
    for (std::int32_t type : {0, 26, 100, 111, 600, 999, 65536 + 1, -1}) {
        // 65537 has 1 in its low 16 bits. Cut to 16 bits it would get the title of type 1, message
        // 179, so the whole number has to be compared.
        EXPECT_EQ(title(type), "") << type;
        EXPECT_EQ(DialogKinds::titleMessageOfType(type), 0u) << type;
    }
}

TEST(DialogKindsTest, DialogueWindowAnswersForItsCurrentKind) {
    NpcDialogWindow window(nullptr, 800, 43, 543, 43, 300);
    // A window that has not been opened for any kind yet already answers as kind 0xffed0001, with
    // type 1.
    EXPECT_EQ(window.dialogKind(), 0xffed0001u);
    EXPECT_EQ(window.npcTypeOfKind(), 1);
    window.openDialogKind(0xffed0059u, 12);
    EXPECT_EQ(window.dialogKind(), 0xffed0059u);
    EXPECT_EQ(window.npcTypeOfKind(), 602);
    // The second argument of openDialogKind becomes the page state. The sub state and the two
    // toggles are not passed in, and are expected at 0 and 1 after opening.
    EXPECT_EQ(window.pageState(), 12);
    EXPECT_EQ(window.subState(), 0);
    EXPECT_EQ(window.toggleA(), 1);
    EXPECT_EQ(window.toggleB(), 1);
    // An unlisted kind can be opened too; its type is then 0, not the 602 of the kind before it.
    window.openDialogKind(0xffed0098u, 0);
    EXPECT_EQ(window.npcTypeOfKind(), 0);
}

}  // namespace
}  // namespace tolvaren
