// The built-in item table against the rows, counts and rules the interface relies on. The
// expected values are typed here, not taken from the data file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "items/ItemRules.h"
#include "items/ItemTable.h"

namespace tolvaren {
namespace {

// Gives the shared table as const, so the tests in this file can read records but cannot call
// anything that changes them.
const ItemTable& table() {
    return ItemTable::instance();
}

// One row typed by hand. The name is spelled as byte escapes, so the comparison does not depend on
// the encoding of the source, and values has to keep the order in which the test below gathers its
// fields.
struct TellingRow {
    int id;
    const char* tag;
    const char* name;  // GBK
    std::int32_t values[11];
};

// notUsable, stackable, icon, shopValue, buyPrice, sellPrice, maxDurability, repairPrice,
// attack, defence, equipCode.
const TellingRow kTellingRows[] = {
    {1, "ID_Sword", "\xBA\xBA\xC2\xDE\xBD\xA3", {0, 0, 1, 42, 100, 0, 0, 0, 6, 0, 102}},
    {116, "ID_Hand", "\xB7\xC9\xCC\xEC\xBB\xA4\xCD\xF3", {0, 0, 165, 134, 0, 70000, 3600, 64, 0, 60, 105}},
    {262, "ID_Charml", "\xBB\xD8\xB3\xC7\xB7\xFB", {0, 1, 213, 2, 200, 100, 0, 0, 0, 0, 7}},
    {352, "ID_Etc", "\xBD\xF0\xD7\xD3", {0, 1, 347, 1, 0, 0, 0, 0, 0, 0, 0}},
    {1338, "ID_Set", "\xCE\xE7\xC1\xE9\xC3\xE6\xBE\xDF", {0, 0, 676, 500, 0, 0, 10000, 1500, 0, 0, 0}},
    {1611, "ID_Arrow", "\xBC\xFD", {0, 1, 561, 0, 5, 2, 0, 0, 0, 0, 112}},
    {2805, "ID_Etc", "\xB2\xD6\xBF\xE2\xCB\xF8", {0, 0, 912, 10, 1000000, 500000, 0, 0, 0, 0, 0}},
    {3565, "ID_Etc", "VIP \xB0\xD7\xD4\xBF\xB3\xD7", {1, 0, 719, 10, 0, 0, 0, 0, 0, 0, 27}},
};

TEST(ItemTableData, TellingRowsHoldExactly) {
    for (const TellingRow& row : kTellingRows) {
        SCOPED_TRACE(row.id);
        const ItemRecord r = table().record(row.id);
        EXPECT_EQ(r.id(), row.id);
        EXPECT_STREQ(r.tag(), row.tag);
        EXPECT_STREQ(r.name(), row.name);
        // The order must match the typed values place by place, since only the position ties the
        // two together. The two flags are compared as 0 or 1. A failure reported as "value 5" is
        // the sell price, which is 70000 for item 116.
        const std::int32_t got[11] = {r.notUsable(), r.stackable(), r.icon(), r.shopValue(),
                                      r.buyPrice(), r.sellPrice(), r.maxDurability(), r.repairPrice(),
                                      r.attack(), r.defence(), r.equipCode()};
        for (int k = 0; k < 11; ++k) {
            EXPECT_EQ(got[k], row.values[k]) << "value " << k;
        }
    }
}

// Works on the raw bytes with typed offsets and sizes instead of the accessors, so a shift in the
// layout shows even if the accessors shift with it.
TEST(ItemTableData, RecordLayoutIdsAndEmptyLastRecord) {
    const std::uint8_t* bytes = table().data();
    for (int i = 0; i < ItemTable::kLastItemId; ++i) {
        std::int32_t id;
        // Copying four bytes avoids reading an int through a byte pointer, which the language does
        // not allow in general and which could be misaligned.
        std::memcpy(&id, bytes + i * 368 + 0, 4);
        // Record i holds id i + 1. Lookup by id relies on this, so an inserted or missing row is
        // reported at the first record that is out of step.
        ASSERT_EQ(id, i + 1) << "record " << i;
    }
    // Index 3580, one past the record of the last id. It starts at byte 3580 * 368 = 1317440 and
    // must be zero throughout, so that its id is 0 and its texts are empty.
    const std::uint8_t* last = bytes + 3580 * 368;
    for (int b = 0; b < 368; ++b) {
        ASSERT_EQ(last[b], 0) << "byte " << b << " of the last record";
    }
    // 3580 items plus the empty last record. The loops above use the typed 368, so these two lines
    // tie those numbers to the table's own constants.
    EXPECT_EQ(ItemTable::kRecordCount, 3581);
    EXPECT_EQ(ItemTable::kRecordSize, 368);
}

TEST(ItemTableData, FortyTagCounts) {
    const std::map<std::string, int> expected = {
        {"ID_Etc", 420}, {"ID_Sword", 221}, {"ID_Axe", 206}, {"ID_Spear", 206}, {"ID_Bow", 163},
        {"ID_Throw", 163}, {"ID_Fan", 156}, {"ID_Potion", 151}, {"ID_Net", 151}, {"ID_Whip", 151},
        {"ID_Hood", 123}, {"ID_Pendent", 123}, {"ID_Ring", 123}, {"ID_Dress", 123}, {"ID_Vest", 123},
        {"ID_Belt", 123}, {"ID_Hand", 123}, {"ID_Shoe", 123}, {"ID_Ankle", 123}, {"ID_Monster", 111},
        {"ID_Scroll", 80}, {"ID_Make", 58}, {"ID_Hammer", 48}, {"ID_Set", 42}, {"ID_Pants", 26},
        {"ID_Charm", 22}, {"ID_Tab", 19}, {"ID_Food", 16}, {"ID_Hood_s", 6}, {"ID_Pendent_s", 6},
        {"ID_Ring_s", 6}, {"ID_Jacket_s", 6}, {"ID_Vest_s", 6}, {"ID_Belt_s", 6}, {"ID_Hand_s", 6},
        {"ID_Shoe_s", 6}, {"ID_Ankle_s", 6}, {"ID_Arrow", 4}, {"ID_Charml", 4}, {"ID_Bomb", 1},
    };
    // A map silently drops the second entry of a repeated key, so a tag typed twice would show
    // here as a size below 40.
    ASSERT_EQ(expected.size(), 40u);
    std::map<std::string, int> counted;
    for (int id = 1; id <= 3580; ++id) {
        // operator[] starts a new tag at 0, so tags missing from the typed list are counted as
        // well.
        ++counted[table().record(id).tag()];
    }
    // Comparing whole maps catches an unknown tag as well as a wrong count. The typed counts add
    // up to 3580, one tag for each item.
    EXPECT_EQ(counted, expected);
}

TEST(ItemTableData, NotUsableCodesAndTextFields) {
    int notUsable = 0;
    std::set<std::int32_t> codes;
    for (int id = 1; id <= 3580; ++id) {
        SCOPED_TRACE(id);
        const ItemRecord r = table().record(id);
        // Both flags are read as raw numbers, so a stored value other than 0 or 1 is seen as it is
        // and not merely as true.
        const std::int32_t nu = r.field(ItemRecord::NotUsable);
        const std::int32_t st = r.field(ItemRecord::Stackable);
        EXPECT_TRUE(nu == 0 || nu == 1);
        EXPECT_TRUE(st == 0 || st == 1);
        // Adding the flag itself counts the items that have it set, which holds only while the
        // flag is 0 or 1, as checked just above.
        notUsable += nu;
        EXPECT_GE(r.code(), 1001);
        // insert reports false for a value already in the set, so two items sharing a code fail at
        // the second one.
        EXPECT_TRUE(codes.insert(r.code()).second) << "code " << r.code() << " twice";
        EXPECT_EQ(r.field(ItemRecord::Reserved), 0);
        EXPECT_GE(r.icon(), 1);
        EXPECT_LE(r.icon(), 1377);  // cells of the icon sheet
        // Texts end inside their fields; names and descriptions keep their byte limits.
        const auto* bytes = reinterpret_cast<const char*>(r.bytes());
        // The three text fields start at 4, 40 and 304 and are 32, 72 and 64 bytes long. They are
        // searched as raw bytes because an accessor may answer an empty text for a field without a
        // terminator, and an empty description would pass the length check below.
        ASSERT_NE(std::memchr(bytes + 4, 0, 32), nullptr);
        ASSERT_NE(std::memchr(bytes + 40, 0, 72), nullptr);
        ASSERT_NE(std::memchr(bytes + 304, 0, 64), nullptr);
        const std::string name = r.name();
        const std::string description = r.description();
        EXPECT_GE(name.size(), 2u);
        EXPECT_LE(name.size(), 23u);
        // 63 bytes is the 64 of the field less the terminator. The name limit of 23 is far tighter
        // than its 72-byte field.
        EXPECT_LE(description.size(), 63u);
        EXPECT_EQ(description.find_first_of("\r\n"), std::string::npos);
        // Whole GBK characters only, so a cut after any whole character is safe.
        for (std::size_t k = 0; k < name.size(); ++k) {
            // char may be signed, in which case a byte such as 0xBA would be negative and fail the
            // range test on the next line.
            const auto c = static_cast<unsigned char>(name[k]);
            if (c >= 0x81 && c <= 0xFE) {
                // A lead byte as the last byte of the name would be half a character. The check
                // also has to come before the read of the byte after it.
                ASSERT_LT(k + 1, name.size());
                const auto t = static_cast<unsigned char>(name[k + 1]);
                EXPECT_TRUE(t >= 0x40 && t <= 0xFE && t != 0x7F);
                // Steps over the second byte of the pair. In item 1's name, which begins BA BA,
                // that byte would otherwise be taken for the lead of another character and every
                // pair after it would be out of step.
                ++k;
            } else {
                // A byte that does not open a pair must be plain ASCII, which leaves out 0x80 and
                // 0xFF.
                EXPECT_LT(c, 0x80);
            }
        }
    }
    EXPECT_EQ(notUsable, 455);
    EXPECT_TRUE(table().record(3565).notUsable());
}

// The armour codes 101 to 111 without 102, which is the weapons, and 105, which is the gloves.
// Rules that accept gloves as well add 105 themselves.
bool isPlayerArmourCode(int c) {
    return c >= 101 && c <= 111 && c != 102 && c != 105;
}
// Leaves out only 202, the companion weapons. Unlike the player's codes, 205 stays in.
bool isCompanionArmourCode(int c) {
    return c >= 201 && c <= 211 && c != 202;
}

TEST(ItemTableData, EquipCodesFollowTheSeries) {
    // Most of these lie inside 37 to 55, so the chain below has to ask for gloves before it
    // reaches that range. The other way round, series 38 would be held to the armour codes, which
    // exclude 105.
    const std::set<int> gloves = {34, 35, 36, 38, 40, 42, 44, 46, 48, 50, 52, 54, 57};
    for (int id = 1; id <= 3580; ++id) {
        SCOPED_TRACE(id);
        // An item in no series gives 0 and matches no branch of the chain, so only the checks by
        // equip code further down apply to it.
        const int s = itemCategory(id);
        const int code = table().record(id).equipCode();
        if (s >= 1 && s <= 5) {
            EXPECT_EQ(code, 202);
        } else if (s >= 6 && s <= 28) {
            EXPECT_EQ(code, 102);
        } else if (s >= 30 && s <= 33) {
            EXPECT_TRUE(isCompanionArmourCode(code)) << code;
        } else if (gloves.count(s) != 0) {
            EXPECT_EQ(code, 105);
        } else if (s >= 37 && s <= 55) {
            EXPECT_TRUE(isPlayerArmourCode(code)) << code;
        } else if (s >= 58) {
            EXPECT_TRUE(isMaskItem(id));
        }
        // Checks one direction only: nothing but these two items has code 112. That both of them
        // do have it is checked among the named rules at the end.
        if (code == 112) {
            EXPECT_TRUE(id == 1611 || id == 1612);
        }
        // Whatever is worn does not stack and can be put on; all but the first sword wear out.
        if ((code >= 101 && code <= 111) || (code >= 201 && code <= 211)) {
            const ItemRecord r = table().record(id);
            EXPECT_FALSE(r.stackable());
            EXPECT_FALSE(r.notUsable());
            // Item 1 has a worn code, 102, but a durability and a repair price of 0, as its typed
            // row shows.
            if (id != 1) {
                EXPECT_GT(r.maxDurability(), 0);
                EXPECT_GT(r.repairPrice(), 0);
            }
        }
        if (code == 8) {
            EXPECT_TRUE(table().record(id).stackable()) << "exchange tokens stack";
        }
    }
}

// The check that code 8 items stack holds trivially when there are none, so at least one has to
// exist for it to mean something.
TEST(ItemTableData, ExchangeTokensExist) {
    int tokens = 0;
    for (int id = 1; id <= 3580; ++id) {
        // The comparison counts as 1 or 0 when it is added to the int.
        tokens += table().record(id).equipCode() == 8;
    }
    EXPECT_GT(tokens, 0);
}

// A label for the failure message, the ids it covers and the condition each record must meet.
// std::function lets a row use either a named function or a lambda.
struct NamedRule {
    const char* rule;
    std::vector<int> ids;
    std::function<bool(const ItemRecord&)> holds;
};

// Both ends are included, so span(2805, 2808) gives four ids. With first above last the list is
// empty, and a rule built on it would check nothing.
std::vector<int> span(int first, int last) {
    std::vector<int> ids;
    for (int i = first; i <= last; ++i) {
        ids.push_back(i);
    }
    return ids;
}

// a is taken by value, so the caller's list is left alone. Ids present in both lists are kept
// twice, as 3 and 15 are among the weapons, which only repeats their check.
std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool stacks(const ItemRecord& r) {
    return r.stackable();
}
// Also true of the empty record, as usable is, so a rule built on either says how an item behaves
// and not that its id is in the table.
bool doesNotStack(const ItemRecord& r) {
    return !r.stackable();
}
bool usable(const ItemRecord& r) {
    return !r.notUsable();
}
// The player's weapons only. Companion weapons have code 202 and use a condition of their own.
bool weapon(const ItemRecord& r) {
    return r.equipCode() == 102 && !r.stackable();
}
// An id outside the table reads the empty record, whose name is empty, so a named id that has no
// item fails here.
bool exists(const ItemRecord& r) {
    return r.name()[0] != '\0';
}

// Ids that other parts of the interface name, with what their rules need of the record.
TEST(ItemTableData, NamedItemsFitTheirRules) {
    // Ids may appear under several rules and must meet each of them. 3116 has to be usable and
    // must not stack, and 170 is held to stack by one row and to stack and be usable by another.
    const std::vector<NamedRule> rules = {
        {"masks: like the first mask", {1338, 1346, 2701, 2815, 3115, 3150, 3556},
         [](const ItemRecord& r) {
             return std::strcmp(r.tag(), "ID_Set") == 0 && r.equipCode() == 0 && !r.stackable() &&
                    r.maxDurability() == 10000 && !r.notUsable();
         }},
        {"ammunition", {1611, 1612}, [](const ItemRecord& r) { return r.equipCode() == 112 && r.stackable(); }},
        {"moved whole without an amount", {742, 743, 744, 985, 986}, stacks},
        {"refused on the amount path into quick slots", {745, 662}, stacks},
        {"quick-slot potions", {170, 171, 173, 1320},
         [](const ItemRecord& r) { return r.stackable() && !r.notUsable(); }},
        {"combination ingredients of count 0", {170, 175}, stacks},
        {"counted by amount in one cell", {989, 166}, stacks},
        {"second-password items", span(2805, 2808), doesNotStack},
        {"3565 stands for 1839", {1839, 3565}, doesNotStack},
        {"tooltip text 1141 instead of a repair cost", span(2840, 2849),
         [](const ItemRecord& r) { return r.maxDurability() > 0 && r.repairPrice() > 0; }},
        {"used through the general use", {262, 3093, 3094, 3116, 3124, 3393, 3532, 3533, 3563, 3564}, usable},
        {"combination tools lock their bag slot", {357, 3116, 3124}, doesNotStack},
        {"mastery manuals",
         join(join(join(span(276, 281), span(286, 291)), join(span(296, 301), span(306, 311))),
              join(join(span(316, 321), span(326, 331)), join(span(336, 341), span(346, 351)))),
         [](const ItemRecord& r) { return std::strcmp(r.tag(), "ID_Scroll") == 0 && !r.notUsable(); }},
        {"worn head items", {1714, 852}, [](const ItemRecord& r) { return r.equipCode() == 101; }},
        {"gloves named by the wearing rules", {115, 116, 719, 728},
         [](const ItemRecord& r) { return r.equipCode() == 105; }},
        {"weapons named by the weapon-tier and quest rules",
         join(join(span(1, 4), span(13, 16)), join(join(span(25, 29), {5, 10, 14, 17, 3, 15, 27}), span(391, 399))),
         weapon},
        {"class weapon lines", join(join(span(2706, 2777), span(1347, 1586)), {766, 788, 809, 1375, 1376, 1634, 1635}),
         weapon},
        {"class weapon recipe items",
         {1979, 1980, 1989, 1990, 2235, 2236, 2245, 2246, 2059, 2060, 2069, 2070, 2323, 2324, 2333, 2334,
          2147, 2148, 2157, 2158, 2411, 2412, 2421, 2422, 2499, 2500, 2509, 2510, 2587, 2588, 2597, 2598},
         weapon},
        {"companion weapons", join(span(942, 977), join(span(1955, 1960), span(2974, 2979))),
         [](const ItemRecord& r) { return r.equipCode() == 202; }},
        {"armour whose defence the run-time changes raise",
         join(join(span(843, 941), span(1706, 1804)), join(join(span(3166, 3264), span(1823, 1831)), span(2841, 2849))),
         [](const ItemRecord& r) { return isPlayerArmourCode(r.equipCode()) || r.equipCode() == 105; }},
        {"set pieces", span(1848, 1937),
         [](const ItemRecord& r) { return isPlayerArmourCode(r.equipCode()) || r.equipCode() == 105; }},
        {"charms of the party request", {3117, 3417}, [](const ItemRecord& r) { return std::strcmp(r.tag(), "ID_Charm") == 0; }},
        {"money", {352}, stacks},
        {"records named for their names, prices or presence",
         {71, 72, 73, 74, 77, 83, 89, 95, 101, 107, 113, 119, 120, 124, 138, 164, 165, 167, 364, 365, 371, 372, 373,
          381, 382, 395, 495, 528, 533, 534, 747, 839, 842, 843, 851, 862, 1623, 1624, 1625, 1805, 1819, 1946,
          2675, 2702, 2703, 2704, 2872, 2892, 2904, 2964, 2965, 2966, 3080, 3099, 3106, 3107, 3108, 3109, 3134,
          3137, 3142, 3151, 3379, 3380, 3383, 3384, 3385, 3386, 3439, 3457, 3458, 3459, 3460, 3462, 3529, 3534,
          3535, 3547, 3548, 266, 267, 992, 993, 368},
         exists},
    };
    for (const NamedRule& rule : rules) {
        for (int id : rule.ids) {
            // EXPECT lets the loop go on after a failure, so one run lists every id that does not
            // fit, together with its rule.
            EXPECT_TRUE(rule.holds(table().record(id))) << rule.rule << ": item " << id;
        }
    }
}

}  // namespace
}  // namespace tolvaren
