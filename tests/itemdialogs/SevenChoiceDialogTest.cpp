// The seven-choice dialog of the quest scrolls, opened by the inventory: the quest titles, the
// rows the host allows, the choice and its request, the built-in notice, Cancel, the front
// rule, host answers outside 0 and 1, and titles that do not fit a label.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "itemdialogs/ItemDialogTestSupport.h"
#include "npc/QuestDatabase.h"
#include "tools/kit/QuestScriptWriter.h"

namespace tolvaren::test {
namespace {

// Exercises the seven-row quest dialog, mainly by right-clicking a scroll in the inventory. Row i
// stands for quest 47 + i: each pass asks the host with request 23 whether that row is allowed,
// the answer decides colour and clickability, and OK sends the chosen row with request 17. The
// host's answers are set before the dialog opens, and the recorder is cleared after it. A second
// fixture builds a dialog on its own and feeds it titles from a quest script written to a
// temporary folder.
constexpr int kScroll = 3532;
constexpr platform::ColorRef kGrey = 0x808080;
constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr platform::ColorRef kHovered = 0xFF8080;
constexpr platform::ColorRef kChosen = 0xFFFF00;
// The built-in notice, in code page 949.
constexpr char kChooseQuest[] =
    "\xC4\xF9\xBD\xBA\xC6\xAE\xB8\xA6 \xBC\xB1\xC5\xC3 \xC7\xCF\xBC\xBC\xBF\xE4";

class SevenChoiceDialogTest : public ItemDialogTest {
protected:
    void SetUp() override {
        ItemDialogTest::SetUp();
        if (HasFatalFailure()) return;
        // Checked first, so that a change in the item table shows up here and not as a dialog that
        // fails to open.
        ASSERT_FALSE(ItemTable::instance().record(kScroll).notUsable());
        // Quests 47, 49 and 53 are open to this item.
        recorder.answerRequest(23, 47, 1);
        recorder.answerRequest(23, 49, 1);
        recorder.answerRequest(23, 53, 1);
        // Bag slot 15 is the inventory's cell 0, and slot 16 its cell 1.
        put(15, kScroll, 1);
    }
    void openFromInventory() {
        rightClick(cell(0));
        frames(1);
        ASSERT_EQ(seven->visible(), 1);
        recorder.clear();
    }
    const Button& row(int i) const { return seven->rowButton(i); }
    platform::ColorRef labelColour(const std::vector<DrawEntry>& list, int i) const {
        const DrawEntry* e = textAt(list, row(i).x + 24, row(i).y + 2);
        // When no text stands at the label's place the result is a value unlike the four label
        // colours, so the comparison fails instead of a null pointer being read.
        return e != nullptr ? e->colour : 0xDEADu;
    }
};

TEST_F(SevenChoiceDialogTest, TitlesOfQuests47To53AndTheRowsTheHostAllows) {
    // A second item opens the same dialog, which shows that item and slot are taken from the cell
    // clicked and not fixed.
    put(16, 3564, 1);
    rightClick(cell(1));
    frames(1);
    ASSERT_EQ(seven->visible(), 1);
    EXPECT_EQ(seven->itemId(), 3564);
    EXPECT_EQ(seven->bagSlot(), 16);
    EXPECT_EQ(seven->selected(), -1);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(std::string(seven->label(i)), "Quest " + std::to_string(47 + i));
    seven->setShown(WindowBase::kClosed, 1);

    openFromInventory();
    EXPECT_EQ(seven->itemId(), kScroll);
    EXPECT_EQ(seven->bagSlot(), 15);
    const int x = seven->x();
    const int y = seven->y();
    const std::vector<DrawEntry> idle = passAt(5, 5);
    std::vector<std::string> asked;
    for (int i = 0; i < 7; ++i) asked.push_back(call("hostRequest", {23, 47 + i, kScroll, 0, 0}));
    // Exactly seven requests in row order, all from the single pass after the recorder was
    // cleared, so permission is asked again while the dialog is open.
    EXPECT_EQ(requests(23), asked);
    // White at rows 0, 2 and 6, which are quests 47, 49 and 53, the ones the set-up allows.
    const platform::ColorRef colours[7] = {kWhite, kGrey, kWhite, kGrey, kGrey, kGrey, kWhite};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row(i).x, x + 51);
        EXPECT_EQ(row(i).y, y + 42 + 24 * i);
        EXPECT_TRUE(hasSprite(idle, 90, x + 51, y + 42 + 24 * i, {0, 0, 17, 17}));
        const DrawEntry* label = textAt(idle, x + 75, y + 44 + 24 * i);
        ASSERT_NE(label, nullptr);
        EXPECT_STREQ(label->text, seven->label(i));
        EXPECT_EQ(label->colour, colours[i]);
        EXPECT_EQ(label->align, 0u);
        EXPECT_EQ(label->fontHeight, 12);
    }
    EXPECT_EQ(labelColour(passAt(row(0)), 0), kHovered);
    // Hovering recolours an allowed row only; a refused one stays grey.
    EXPECT_EQ(labelColour(passAt(row(1)), 1), kGrey);
}

TEST_F(SevenChoiceDialogTest, AnAllowedRowIsChosenAndOkSendsIt) {
    openFromInventory();
    click(row(1));  // refused by the host
    EXPECT_EQ(seven->selected(), -1);
    EXPECT_EQ(clickSounds(), 0u);
    click(row(2));
    EXPECT_EQ(seven->selected(), 2);
    EXPECT_EQ(clickSounds(), 1u);
    const std::vector<DrawEntry> chosen = passAt(5, 5);
    EXPECT_EQ(labelColour(chosen, 2), kChosen);
    EXPECT_FALSE(hasSprite(chosen, 90, row(2).x, row(2).y, {0, 0, 17, 17}));
    // The chosen row draws nothing from slot 90, which leaves the marks of the six other rows.
    EXPECT_EQ(spritesOf(chosen, 90).size(), 6u);

    recorder.clear();
    click(seven->okButton());
    // The row goes out counted from one, so row 2 is sent as 3, followed by bag slot 15.
    EXPECT_EQ(requests(17), (std::vector<std::string>{call("hostRequest", {17, 3, 15, 0, 0})}));
    EXPECT_EQ(clickSounds(), 1u);
    frames(2);
    EXPECT_EQ(seven->visible(), 0);
}

TEST_F(SevenChoiceDialogTest, OkWithoutAChoiceShowsTheBuiltInTextAndCancelSendsNothing) {
    openFromInventory();
    const int x = seven->x();
    const int y = seven->y();
    click(seven->okButton());
    // Compared with the bytes built into the dialog, not with an entry of the message table.
    EXPECT_EQ(lastCentreNotice(), kChooseQuest);
    EXPECT_EQ(lastCentreColour(), 0x0000FFu);
    EXPECT_EQ(seven->openState(), WindowBase::kOpen);
    EXPECT_TRUE(hasSprite(holdOn(seven->okButton()), 74, x + 30, y + 213, {65, 22, 130, 44}));
    EXPECT_TRUE(hasSprite(holdOn(seven->cancelButton()), 74, x + 104, y + 213, {65, 0, 130, 22}));

    // A row is chosen first, so that Cancel is shown to send nothing even when there is something
    // to send.
    click(row(6));
    ASSERT_EQ(seven->selected(), 6);
    recorder.clear();
    click(seven->cancelButton());
    EXPECT_EQ(clickSounds(), 1u);
    frames(2);
    EXPECT_EQ(seven->visible(), 0);
    EXPECT_TRUE(requests(17).empty());
}

TEST_F(SevenChoiceDialogTest, AnotherWindowInFrontClosesItAndTheItemIsForgotten) {
    openFromInventory();
    click(row(0));
    ASSERT_EQ(seven->selected(), 0);
    // A copy, because the reference would follow the dialog's own button; the later click must
    // land where OK was.
    const Button okThen = seven->okButton();
    click(cell(12).first, cell(12).second);
    frames(1);
    EXPECT_EQ(seven->visible(), 0);
    EXPECT_EQ(seven->selected(), -1);
    EXPECT_EQ(seven->itemId(), 0);
    EXPECT_EQ(seven->bagSlot(), 0);
    recorder.clear();
    click(okThen);
    EXPECT_TRUE(requests(17).empty());
}

// The host's answer is tested against zero, not against 1 or for being positive. Quest 52 is given
// no answer and stays refused.
TEST_F(SevenChoiceDialogTest, AnyAnswerButZeroAllowsARowInTheAllowedColour) {
    recorder.answerRequest(23, 48, 7);
    recorder.answerRequest(23, 50, -1);
    recorder.answerRequest(23, 51, INT_MIN);
    openFromInventory();
    const std::vector<DrawEntry> idle = passAt(5, 5);
    for (const int i : {1, 3, 4}) EXPECT_EQ(labelColour(idle, i), kWhite) << i;
    EXPECT_EQ(labelColour(idle, 5), kGrey);
    click(row(4));
    EXPECT_EQ(seven->selected(), 4);
}

// Titles straight from a quest script of this test's own, in a folder of its own.
class SevenChoiceTitles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("itemdialogs-titles-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        previous = std::filesystem::current_path();
    }
    void TearDown() override {
        // The working directory belongs to the whole process, so it is put back before the folder
        // it points to is removed.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
    void writeScript(const std::vector<kit::QuestDef>& quests) {
        const std::vector<std::uint8_t> bytes = kit::writeQuestScript(quests);
        std::ofstream out(folder / "quest_scr.bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good());
        // The script is found by its bare name in the working directory. The stream closes when
        // this helper returns, so a dialog may read titles only after that.
        std::filesystem::current_path(folder);
    }
    std::filesystem::path folder;
    std::filesystem::path previous;
};

// A label holds at most 31 bytes of title. Forty A's are cut to 31; thirty B's with a two-byte
// character after them keep only the B's, since byte 31 would be half a character; thirty-one D's
// fit whole.
TEST_F(SevenChoiceTitles, LongTitlesAreCutOnACharacterAndUnreadableOnesAreEmpty) {
    // Quests 1..50 only: 51 to 53 cannot be read.
    std::vector<kit::QuestDef> quests(50);
    for (int n = 1; n <= 50; ++n) {
        quests[n - 1].questId = static_cast<std::uint16_t>(n);
        quests[n - 1].title = "T" + std::to_string(n);
    }
    quests[46].title = std::string(40, 'A');                         // fills the field, no end
    quests[47].title = std::string(30, 'B') + "\xD6\xD0" + "CCCC";   // a character over byte 31
    quests[48].title = std::string(31, 'D');                         // exactly a label
    writeScript(quests);

    ChooseOneOfSevenDialog dialog(nullptr, 0, 0, 0, 0, 0.0f);
    // As the shell hands it over.
    dialog.setQuestTitleReader(&QuestDatabase::questTitleField);
    // The title reader has to be set before this call: no pass is run here, and the labels are
    // read straight afterwards.
    dialog.openForItem(kScroll, 22);
    EXPECT_EQ(std::string(dialog.label(0)), std::string(31, 'A'));
    EXPECT_EQ(std::string(dialog.label(1)), std::string(30, 'B'));
    EXPECT_EQ(std::string(dialog.label(2)), std::string(31, 'D'));
    EXPECT_EQ(std::string(dialog.label(3)), "T50");
    for (int i = 4; i < 7; ++i) EXPECT_STREQ(dialog.label(i), "") << i;
    // A row number outside 0 to 6 gives an empty text, not a null pointer.
    EXPECT_STREQ(dialog.label(-1), "");
    EXPECT_STREQ(dialog.label(7), "");
    EXPECT_EQ(dialog.selected(), -1);
    EXPECT_EQ(dialog.itemId(), kScroll);
    EXPECT_EQ(dialog.bagSlot(), 22);
}

}  // namespace
}  // namespace tolvaren::test
