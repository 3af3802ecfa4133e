/*
 * Checks what a scroll grid queues for drawing from its different sources: item slots, item ids,
 * fixed-width texts, string pointers, split text and raw name records. view() chooses columns,
 * rows, count and first row, step() marks the start of a frame, and one draw call then runs the
 * scroll bar and queues the cells in view. The asserts read the entries queued since that mark, so
 * a step() has to come before a draw that is checked. The guild pointer and the overlay flag live
 * outside the fixture, and TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "items/InventoryModel.h"
#include "items/ItemScrollGrid.h"
#include "items/ItemRecord.h"
#include "items/ItemSlot.h"
#include "items/ItemTable.h"
#include "lists/ListTestSupport.h"
#include "bridge/HostBindings.h"
#include "bridge/ModuleValues.h"
#include "tolvaren/GuildRecord.h"
#include "toolkit/ScrollGrid.h"

namespace tolvaren::test {
namespace {

// Item ids of the built-in table, picked by what a case needs of them.
enum class Pick { Durable, Plain, Stackable };
// Returns the lowest id that fits, or 0 when the table has no match. Items with an icon number
// below 1 are passed over, because the tests count and locate icons.
std::uint16_t findItem(Pick pick) {
    for (int id = 1; id <= ItemTable::kLastItemId; ++id) {
        const ItemRecord r = ItemTable::instance().record(id);
        if (r.icon() < 1) continue;
        // Durable asks for at least 100 because a durability below 100 counts as worn out in the
        // mark tests. The other two have no durability, so that rule cannot mark them.
        const bool ok = pick == Pick::Durable ? r.maxDurability() >= 100
                        : pick == Pick::Plain ? r.maxDurability() == 0 && !r.stackable()
                                              : r.maxDurability() == 0 && r.stackable();
        if (ok) return static_cast<std::uint16_t>(id);
    }
    return 0;
}

class ScrollGridDrawTest : public ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        // The icon sheet, tall enough for every icon number.
        makeFilledSurface(display.device, *renderer.imageSlot(7), 17 * 29, 2400, 0x0841);
        moduleValues().iconOverlayFlag = 0;
        grid.owner = owner.get();
        grid.x = 50;
        grid.y = 60;
        grid.cellWidth = 40;
        grid.rowHeight = 35;
    }
    void TearDown() override {
        moduleValues().iconOverlayFlag = 0;
        // Tests point this at a vector of their own, which is gone when the test body ends, so the
        // pointer must not outlive the test.
        hostBindings().guild = nullptr;
        ListFixture::TearDown();
    }
    // The count goes in after the columns and rows that its limit depends on. The first row is
    // written unclamped, and the bar update inside the next draw brings it into range.
    void view(std::int32_t columns, std::int32_t rows, std::int32_t count, std::int32_t first) {
        grid.columns = columns;
        grid.visibleRows = rows;
        grid.setItemCount(count);
        grid.firstRow = first;
    }
    static std::vector<ScrollGrid::RowText> rowTexts(int n) {
        std::vector<ScrollGrid::RowText> rows(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            std::memset(rows[static_cast<std::size_t>(i)], 0, ScrollGrid::kRowTextBytes);
            std::snprintf(rows[static_cast<std::size_t>(i)], ScrollGrid::kRowTextBytes, "row%d", i);
        }
        return rows;
    }

    // Storage-list slot i of the model holds id (amount, word).
    ItemSlot* fill(const std::vector<ItemSlot::Item>& items) {
        // The slots belong to the model, so the returned pointer is good for as long as the model
        // lives. Slots past the given items are not touched here.
        ItemSlot* slots = model.slot(InventoryModel::SlotArray::StorageList, 0);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const ItemSlot::Item& it = items[i];
            // The first argument packs two 16-bit values, the durability or option word above and
            // the item id below: durability 99 with id 5 becomes 0x00630005. The cast to unsigned
            // comes before the shift, so that a word such as 0x8005 does not overflow a signed
            // int.
            slots[i].setSlotItem(
                static_cast<std::uint32_t>(it.durabilityOrOptions) << 16 | it.itemId, it.amount,
                static_cast<std::int32_t>(i));
        }
        return slots;
    }
    // The icons queued, in order, as positions.
    std::vector<std::pair<int, int>> iconCells() {
        std::vector<std::pair<int, int>> out;
        for (const DrawEntry* e : sprites(7)) out.emplace_back(e->x, e->y);
        return out;
    }

    // Declared before the grid, whose slots point into it, and therefore destroyed after it.
    InventoryModel model;
    ItemScrollGrid grid;
};

TEST_F(ScrollGridDrawTest, ItemSlotsBottomRowFirstAndNeverPastTheCount) {
    const std::uint16_t id = findItem(Pick::Plain);
    ASSERT_NE(id, 0);
    // Every slot holds an item, so a cell past the count would show.
    grid.slots = fill(std::vector<ItemSlot::Item>(9, ItemSlot::Item{id, 0, 1}));
    view(3, 2, 7, 1);  // rows 1 and 2: items 3, 4, 5 and 6
    step(0, 0);
    // Mode 1 marks worn items. A plain item has no durability, so no box may appear.
    grid.drawItemSlots(&renderer, 1);
    // The item index is row * columns + column. Row 2 holds just item 6, at y 60 + 35 = 95, and
    // row 1 holds items 3 to 5 at x 50, 90 and 130. Slots 7 and 8 are filled but lie past the
    // count of 7.
    EXPECT_EQ(iconCells(),
              (std::vector<std::pair<int, int>>{{50, 95}, {50, 60}, {90, 60}, {130, 60}}));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ScrollGridDrawTest, ItemSlotMarks) {
    const std::uint16_t durable = findItem(Pick::Durable);
    const std::uint16_t plain = findItem(Pick::Plain);
    const std::uint16_t stack = findItem(Pick::Stackable);
    ASSERT_NE(durable, 0);
    ASSERT_NE(plain, 0);
    ASSERT_NE(stack, 0);
    struct Case {
        const char* name;
        std::int32_t mode;
        ItemSlot::Item item;
        std::int32_t reserved;
        bool marked;
    };
    // An item is written as id, durability or option word, amount. Mode 99 marks a stackable item
    // when amount less reserved is at most 10, so 11 with 1 reserved is marked, while the
    // non-stackable one is marked even at 50. Mode 0 marks a slot that has an item id. Modes 1 and
    // 7 mark an item that can wear when its durability is below 100. The word 0x8005 read as
    // signed 16-bit would be -32763 and look worn, so that case needs an unsigned reading or a
    // test of its own.
    const Case cases[] = {
        {"shop, 10 available", 99, {stack, 0, 10}, 0, true},
        {"shop, 11 available", 99, {stack, 0, 11}, 0, false},
        {"shop, 11 with one taken", 99, {stack, 0, 11}, 1, true},
        {"shop, not stackable", 99, {plain, 0, 50}, 0, true},
        {"shop, empty slot", 99, {0, 0, 0}, 0, false},
        {"always", 0, {durable, 5000, 1}, 0, true},
        {"always, empty slot", 0, {0, 0, 1}, 0, false},
        {"worn out", 1, {durable, 99, 1}, 0, true},
        {"durability 1.00", 1, {durable, 100, 1}, 0, false},
        {"option word", 1, {durable, 0x8005, 1}, 0, false},
        {"no durability", 1, {plain, 0, 1}, 0, false},
        {"other mode, worn out", 7, {durable, 0, 1}, 0, true},
    };
    // The overlay flag changes how a mark is drawn and not when: a 30 by 30 cut of image slot 149
    // with the flag set, a box of the same size with alpha 64 without it.
    for (int overlay = 0; overlay <= 1; ++overlay) {
        moduleValues().iconOverlayFlag = overlay;
        for (const Case& c : cases) {
            grid.slots = fill({c.item});
            // Set for each case, because the cases share one slot and a reserved amount left from
            // the case before could change the sum.
            grid.slots[0].setReserved(c.reserved);
            view(4, 2, 1, 0);
            step(0, 0);
            grid.drawItemSlots(&renderer, c.mode);
            // The icon (and any option marks) first, then the cell's mark.
            EXPECT_EQ(sprites(7).empty(), c.item.itemId == 0) << c.name;
            const auto marks = sprites(149);
            const auto redBoxes = boxes();
            if (!c.marked) {
                EXPECT_TRUE(marks.empty() && redBoxes.empty()) << c.name;
                continue;
            }
            if (overlay != 0) {
                ASSERT_EQ(marks.size(), 1u) << c.name;
                EXPECT_TRUE(redBoxes.empty()) << c.name;
                EXPECT_EQ(marks[0]->x, 50);
                EXPECT_EQ(marks[0]->y, 60);
                EXPECT_EQ(marks[0]->sourceRect.right, 30);
                EXPECT_EQ(marks[0]->sourceRect.bottom, 30);
            } else {
                ASSERT_EQ(redBoxes.size(), 1u) << c.name;
                EXPECT_TRUE(marks.empty()) << c.name;
                EXPECT_EQ(redBoxes[0]->x, 50);
                EXPECT_EQ(redBoxes[0]->sourceRect.right, 30);
                EXPECT_EQ(redBoxes[0]->sourceRect.bottom, 30);
                EXPECT_EQ(redBoxes[0]->colour, 0x0000FFu);
                EXPECT_EQ(redBoxes[0]->alpha, 64u);
            }
        }
    }
}

TEST_F(ScrollGridDrawTest, NoSlotsDrawNothing) {
    // The count of 4 means that the null source, and not an empty list, keeps the queue empty.
    // grid.slots is still null as built.
    view(2, 2, 4, 0);
    step(0, 0);
    EXPECT_EQ(grid.drawItemSlots(&renderer, 0), 0);
    EXPECT_EQ(grid.drawItemIcons(&renderer, nullptr, 4, 0), 0);
    EXPECT_TRUE(queued().empty());
}

TEST_F(ScrollGridDrawTest, ItemIcons) {
    const std::int32_t a = findItem(Pick::Durable);
    const std::int32_t b = findItem(Pick::Plain);
    // There are four ids for a count of 3, so drawing the fourth would show as an extra icon.
    const std::int32_t ids[] = {a, b, a, b};
    for (std::int32_t noMark : {0, 1}) {
        view(2, 2, 3, 0);
        step(0, 0);
        grid.drawItemIcons(&renderer, ids, 3, noMark);
        // Bottom row first, never past the count given.
        EXPECT_EQ(iconCells(), (std::vector<std::pair<int, int>>{{50, 95}, {50, 60}, {90, 60}}));
        const auto icons = sprites(7);
        ASSERT_EQ(icons.size(), 3u);
        // The icon of the id, not of the index: the first and third cells show the same item.
        EXPECT_EQ(icons[0]->sourceRect.left, icons[1]->sourceRect.left);
        EXPECT_EQ(icons[0]->sourceRect.top, icons[1]->sourceRect.top);
        // The bottom row is queued first, so icons[1] is the first cell, with id a. Icon numbers
        // start at 1 and the sheet has 17 icons of 29 pixels to a row: icon 18 is cut from left 0,
        // top 29.
        const std::int32_t icon = ItemTable::instance().record(a).icon();
        EXPECT_EQ(icons[1]->sourceRect.left, (icon - 1) % 17 * 29);
        EXPECT_EQ(icons[1]->sourceRect.top, (icon - 1) / 17 * 29);
        const auto b2 = boxes();
        EXPECT_EQ(b2.size(), noMark != 0 ? 0u : 3u);
        if (noMark == 0) {
            EXPECT_EQ(b2[0]->colour, 0x0000FFu);
            EXPECT_EQ(b2[0]->alpha, 64u);
        }
    }
}

TEST_F(ScrollGridDrawTest, TextRows) {
    auto rows = rowTexts(8);
    // An entry that fills all 49 bytes.
    std::memset(rows[4], 'x', ScrollGrid::kRowTextBytes);
    struct Case {
        std::int32_t count, first;
        std::vector<std::string> shown;
    };
    // A row without a terminator has to end at its 49 bytes and must not run on into the next row.
    const std::string full(ScrollGrid::kRowTextBytes, 'x');
    // The rows shown run from first up to the smaller of count and first + 3: a count of 8 from 2
    // gives rows 2 to 4, and a count of 2 from 0 gives two.
    const Case cases[] = {
        {8, 2, {"row2", "row3", full}},
        {4, 1, {"row1", "row2", "row3"}},
        {2, 0, {"row0", "row1"}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        view(1, 3, c.count, c.first);
        step(0, 0);
        grid.drawTextRows(&renderer, rows.data());
        EXPECT_EQ(textStrings(), c.shown) << c.count << " from " << c.first;
        const auto t = texts();
        for (std::size_t i = 0; i < t.size(); ++i) {
            EXPECT_EQ(t[i]->x, 50);
            EXPECT_EQ(t[i]->y, 60 + static_cast<int>(i) * 35);
            EXPECT_EQ(t[i]->outlined, 1);
            EXPECT_EQ(t[i]->mainColour, 0xFFFFFFu);
            EXPECT_EQ(t[i]->colour, 0u);
            EXPECT_EQ(t[i]->fontHeight, 12);
            EXPECT_EQ(t[i]->align, 0u);
        }
    }
}

TEST_F(ScrollGridDrawTest, StringRowsCanSkipOneRow) {
    const char* strings[] = {"a", "b", "c", "d", "e", "f"};
    struct Case {
        std::int32_t skipOn, skipRow;
        std::vector<std::string> shown;
    };
    // skipRow counts visible rows from 0 and not strings: with first row 1, visible row 2 is
    // string 3, the d. The row keeps its space, so e stays at y 60 + 3 * 35 = 165. A skipOn of 0
    // or 2 skips nothing.
    const Case cases[] = {
        {1, 2, {"b", "c", "e"}},
        {0, 2, {"b", "c", "d", "e"}},
        {2, 2, {"b", "c", "d", "e"}},
        {1, 0, {"c", "d", "e"}},
    };
    for (const Case& c : cases) {
        view(1, 4, 6, 1);
        step(0, 0);
        grid.drawStringRows(&renderer, strings, c.skipOn, c.skipRow);
        EXPECT_EQ(textStrings(), c.shown);
        if (c.skipOn == 1 && c.skipRow == 2) {
            ASSERT_EQ(texts().size(), 3u);
            EXPECT_EQ(texts()[2]->y, 60 + 3 * 35) << "the third row stays empty";
        }
    }
}

TEST_F(ScrollGridDrawTest, HighlightedRows) {
    auto rows = rowTexts(8);
    // The indices are positions in the whole list. Of rows 2 to 5 in view, 3 and 5 are coloured,
    // which are the second and fourth texts; 40 is past the list and matches nothing.
    const std::int32_t indices[] = {3, 5, 40};
    view(1, 4, 8, 2);
    step(0, 0);
    grid.drawHighlightedRows(&renderer, rows.data(), 0x00FFFF, indices, 3);
    const auto t = texts();
    ASSERT_EQ(t.size(), 4u);
    const pf::ColorRef expected[] = {0xFFFFFF, 0x00FFFF, 0xFFFFFF, 0x00FFFF};
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i]->mainColour, expected[i]) << t[i]->text;
        EXPECT_EQ(t[i]->outlined, 1);
    }
    // Only the count given is read.
    step(0, 0);
    grid.drawHighlightedRows(&renderer, rows.data(), 0x00FFFF, indices, 1);
    // Index 5 is now beyond the count passed, so the row it coloured before is white again.
    EXPECT_EQ(texts()[3]->mainColour, 0xFFFFFFu);
}

TEST_F(ScrollGridDrawTest, SplitText) {
    const std::string longLine(200, 'a');
    // These are 126 bytes and one two-byte character, 128 in all. A plain cut at 127 would keep
    // half of that character, so the line has to end before it.
    const std::string wideEnd = std::string(126, 'b') + "\xB0\xA1";
    std::string manyLines;
    // These lines come to 540 bytes, so the limit of 120 lines stops this text and not the byte
    // limit.
    for (int i = 0; i < 130; ++i) manyLines += "L" + std::to_string(i) + "\n";
    std::string tooLong;
    // These are 50 lines of 100 bytes with their newlines, 5000 in all: under the line limit but
    // over the byte limit.
    for (int i = 0; i < 50; ++i) tooLong += std::string(99, static_cast<char>('A' + i % 26)) + "\n";
    struct Case {
        const char* name;
        std::string text;
        std::int32_t lines;
        std::vector<std::string> firstShown;
    };
    const Case cases[] = {
        {"runs of newlines", "a\nb\n\n\nc", 3, {"a", "b", "c"}},
        {"leading and trailing", "\n\nx\n", 1, {"x"}},
        {"empty", "", 0, {}},
        {"long line cut", longLine, 1, {std::string(127, 'a')}},
        {"no half character", wideEnd, 1, {std::string(126, 'b')}},
        {"at most 120 lines", manyLines, 120, {"L0", "L1", "L2"}},
        {"at most 4095 bytes",
         tooLong,
         41,
         {std::string(99, 'A'), std::string(99, 'B'), std::string(99, 'C')}},
    };
    for (const Case& c : cases) {
        view(1, 3, 0, 0);
        step(0, 0);
        grid.drawSplitText(&renderer, c.text.c_str());
        // The draw sets the count from the lines it finds, replacing the 0 given to view. A run of
        // newlines counts as one break, so empty lines take no row.
        EXPECT_EQ(grid.itemCount, c.lines) << c.name;
        EXPECT_EQ(grid.highestFirstRow, c.lines > 3 ? c.lines - 3 : 0) << c.name;
        EXPECT_EQ(textStrings(), c.firstShown) << c.name;
    }
    // The last of the 4095 bytes: 40 whole lines and 95 bytes of the 41st.
    grid.firstRow = 40;
    step(0, 0);
    grid.drawSplitText(&renderer, tooLong.c_str());
    // With 41 lines and 3 visible rows the limit is 38, so 40 is clamped and the cut line, number
    // 40, lands in the last visible row.
    EXPECT_EQ(grid.firstRow, 38);
    ASSERT_EQ(textStrings().size(), 3u);
    EXPECT_EQ(textStrings()[2], std::string(95, static_cast<char>('A' + 40 % 26)));

    // Only the first row lasts from frame to frame.
    grid.firstRow = 2;
    step(0, 0);
    grid.drawSplitText(&renderer, "1\n2\n3\n4\n5");
    EXPECT_EQ(textStrings(), (std::vector<std::string>{"3", "4", "5"}));
    step(0, 0);
    grid.drawSplitText(&renderer, "only");
    EXPECT_EQ(textStrings(), (std::vector<std::string>{"only"}));
    // A single line cannot scroll, so the first row of 2 kept from the text before is clamped to
    // 0.
    EXPECT_EQ(grid.firstRow, 0);
}

TEST_F(ScrollGridDrawTest, FlaggedNamesOfTheGuild) {
    std::vector<std::uint8_t> guild(GuildRecord::kSize, 0);
    for (int k = 0; k < GuildRecord::kMemberCount; ++k) {
        // The member entries start at byte 311 and take 22 bytes, a flag byte and a name of 21.
        // Entry 3 therefore starts at 311 + 66 = 377.
        std::uint8_t* entry = guild.data() + 311 + 22 * k;
        entry[0] = static_cast<std::uint8_t>(k % 2);
        std::snprintf(reinterpret_cast<char*>(entry + 1), 21, "M%d", k);
    }
    // The last member's name fills its field without a terminator.
    std::memset(guild.data() + 311 + 22 * 99 + 1, 'z', 21);
    hostBindings().guild = guild.data();

    view(1, 4, 10, 0);
    step(0, 0);
    grid.drawFlaggedNames(&renderer);
    // Drawing starts at entry first + 1, so M0 is left out and four visible rows show three names.
    EXPECT_EQ(textStrings(), (std::vector<std::string>{"M1", "M2", "M3"}));
    auto t = texts();
    ASSERT_EQ(t.size(), 3u);
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i]->y, 60 + static_cast<int>(i) * 35) << "entry first + 1 in the top row";
        EXPECT_EQ(t[i]->outlined, 0);
        EXPECT_EQ(t[i]->fontHeight, 12);
    }
    // The entry's flag byte picks the colour: M1 has it set, M2 has it clear.
    EXPECT_EQ(t[0]->colour, 0x00FF33u);
    EXPECT_EQ(t[1]->colour, 0xFFFFFFu);

    // A host count past the record's 100 entries.
    view(1, 5, 255, 97);
    // Five rows from 97 would cover entries 97 to 101. The first is left out, 98 and 99 are drawn,
    // and from 100 on the draw would read past the member list.
    step(0, 0);
    grid.drawFlaggedNames(&renderer);
    EXPECT_EQ(textStrings(), (std::vector<std::string>{"M98", std::string(21, 'z')}));

    hostBindings().guild = nullptr;
    step(0, 0);
    EXPECT_EQ(grid.drawFlaggedNames(&renderer), 0);
    EXPECT_TRUE(texts().empty());
}

TEST_F(ScrollGridDrawTest, NameRows) {
    // Exactly five records, so a read past them is caught.
    std::vector<std::uint8_t> records(5 * 23, 0);
    // A record has 23 bytes with a 16-byte name at offset 7, so a name runs to the end of its
    // record and the last one to the end of the vector.
    for (int k = 0; k < 5; ++k) {
        std::snprintf(reinterpret_cast<char*>(records.data() + 23 * k + 7), 16, "N%d", k);
    }
    std::memset(records.data() + 23 * 4 + 7, 'q', 16);

    // The grid's count of 9 is above the five records passed in, so the record count has to end
    // the drawing.
    view(1, 9, 9, 0);
    step(0, 0);
    grid.drawNameRows(&renderer, records.data(), 5);
    EXPECT_EQ(textStrings(),
              (std::vector<std::string>{"N0", "N1", "N2", "N3", std::string(16, 'q')}));
    const auto t = texts();
    ASSERT_EQ(t.size(), 5u);
    // Unlike drawFlaggedNames, this draw shows entry first as well, at y 60 - 35 = 25, so the
    // number of names can equal the number of visible rows.
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i]->y, 60 + (static_cast<int>(i) - 1) * 35) << "entry first one row above y";
        EXPECT_EQ(t[i]->colour, 0x00FF33u);
        EXPECT_EQ(t[i]->outlined, 0);
    }
    view(1, 2, 5, 2);
    step(0, 0);
    grid.drawNameRows(&renderer, records.data(), 5);
    EXPECT_EQ(textStrings(), (std::vector<std::string>{"N2", "N3"}));
}

TEST_F(ScrollGridDrawTest, NameListsLeaveOutAHalfCharacterAtTheFieldEnd) {
    // Member names fill their 21 bytes, record names their 16; each ends in a lead byte whose
    // trail would be the next field's first byte, or in a whole two-byte character.
    std::vector<std::uint8_t> guild(GuildRecord::kSize, 0);
    std::uint8_t* first = guild.data() + 311 + 22 * 1;
    std::memset(first + 1, 'g', 20);
    // Byte 21 is the last of the name, so this lead byte has no second half inside the field.
    // Pairing it with the next byte would take in the neighbour's flag, so the name has to end
    // after 20 bytes.
    first[21] = 0xB0;
    first[22] = 0x01;  // the next entry's flag byte
    std::uint8_t* second = guild.data() + 311 + 22 * 2;
    std::memset(second + 1, 'h', 19);
    // Here the character lies whole in bytes 20 and 21 and must be kept. The last byte is high in
    // both names, so testing it alone would not tell them apart.
    second[20] = 0xC4;
    second[21] = 0xE3;
    second[22] = 0x01;
    hostBindings().guild = guild.data();
    view(1, 4, 3, 0);
    step(0, 0);
    grid.drawFlaggedNames(&renderer);
    EXPECT_EQ(textStrings(),
              (std::vector<std::string>{std::string(20, 'g'), std::string(19, 'h') + "\xC4\xE3"}));

    std::vector<std::uint8_t> records(3 * 23, 0);
    std::memset(records.data() + 7, 'q', 15);
    // The same pair for the 16-byte names: index 22 is the last byte of record 0, and 44 and 45
    // are the last two of record 1.
    records[7 + 15] = 0xB0;
    records[23] = 'A';  // the next record's first byte
    std::memset(records.data() + 23 + 7, 'r', 14);
    records[23 + 7 + 14] = 0xC4;
    records[23 + 7 + 15] = 0xE3;
    view(1, 4, 2, 0);
    step(0, 0);
    grid.drawNameRows(&renderer, records.data(), 3);
    EXPECT_EQ(textStrings(),
              (std::vector<std::string>{std::string(15, 'q'), std::string(14, 'r') + "\xC4\xE3"}));
}

TEST_F(ScrollGridDrawTest, EveryDrawRunsTheBarFirstAndReportsIt) {
    auto rows = rowTexts(20);
    const char* strings[20] = {};
    for (auto& s : strings) s = "s";
    std::vector<std::uint8_t> records(20 * 23, 0);
    const std::int32_t ids[20] = {};
    // No items are stored; the call is made for its non-null slots pointer.
    grid.slots = fill({});
    struct Case {
        const char* name;
        std::function<std::int32_t()> draw;
    };
    const Case cases[] = {
        {"slots", [&] { return grid.drawItemSlots(&renderer, 1); }},
        {"icons", [&] { return grid.drawItemIcons(&renderer, ids, 20, 1); }},
        {"text rows", [&] { return grid.drawTextRows(&renderer, rows.data()); }},
        {"string rows", [&] { return grid.drawStringRows(&renderer, strings, 0, 0); }},
        {"highlighted",
         [&] { return grid.drawHighlightedRows(&renderer, rows.data(), 0, nullptr, 0); }},
        {"flagged names", [&] { return grid.drawFlaggedNames(&renderer); }},
        {"name rows", [&] { return grid.drawNameRows(&renderer, records.data(), 20); }},
    };
    // The mouse at (205, 106) is on the up arrow. Press and release both return 1, the release
    // steps from row 5 to 4, and the idle frame returns 0. This test sets no guild record, so the
    // flagged names also show that a missing record must not keep the bar from running.
    for (const Case& c : cases) {
        view(1, 4, 20, 5);
        grid.setBarPosition(200, 100, 200, 226);
        grid.arrowsOn = 1;
        step(205, 106, 1);
        EXPECT_EQ(c.draw(), 1) << c.name;
        step(205, 106, 0);
        EXPECT_EQ(c.draw(), 1) << c.name;
        EXPECT_EQ(grid.firstRow, 4) << c.name;
        step(0, 0, 0);
        EXPECT_EQ(c.draw(), 0) << c.name;
    }
    // The split text sets its count before the bar runs.
    view(1, 2, 0, 3);
    // Six lines and two visible rows give a limit of 4, so the first row of 3 survives the press
    // and the release steps it to 2. If the bar ran with the count of 0 from view, it would clamp
    // the row to 0.
    step(205, 106, 1);
    EXPECT_EQ(grid.drawSplitText(&renderer, "a\nb\nc\nd\ne\nf"), 1);
    step(205, 106, 0);
    grid.drawSplitText(&renderer, "a\nb\nc\nd\ne\nf");
    EXPECT_EQ(grid.firstRow, 2);
}

}  // namespace
}  // namespace tolvaren::test
