// The guide book: its index, pages and entries from the guide file, the tree it builds, the
// broken files it must survive, and the book as the player opens and leafs through it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GuideModuleSupport.h"
#include "toolkit/GameDataFile.h"
#include "npc/GuideBookWindow.h"
#include "platform/soft/SoftPlatform.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"
#include "tools/kit/GuideFileWriter.h"

namespace tolvaren::test {
namespace {

using kit::GuideEntryDef;
using kit::GuideFileDef;

// Guide bytes held in an exactly sized block, so a read past the end trips the sanitizer.
class Guide {
public:
    // Takes raw bytes, which lets a test hand over a file that the regular writer would not
    // produce.
    explicit Guide(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    explicit Guide(const GuideFileDef& def) : bytes_(kit::writeGuideFile(def)) {}
    GameDataFile file() const { return GameDataFile::fromMemory(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// The page is the one the entry itself names. Which entries a page lists is set apart from it, in
// GuideFileDef::pages, so a test has to keep the two in step.
GuideEntryDef entry(int page, const std::string& title, const std::string& body = "text") {
    return {static_cast<std::uint16_t>(page), title, body};
}

// Entries 1..3 on page 3, entry 4 on page 1, entry 5 on page 6, entry 7 on page 9; page 100
// holds entry 6.
GuideFileDef sparseGuide() {
    // Pages and entries are numbered from one but stored from zero: pages[2] is page 3, and the 4
    // in pages[0] means the fourth item of entries, "D".
    GuideFileDef g;
    g.entries = {entry(3, "A"), entry(3, "B"), entry(3, "C"), entry(1, "D"),
                 entry(6, "E"), entry(100, "F"), entry(9, "G")};
    g.pages[2] = {1, 2, 3};
    g.pages[0] = {4};
    g.pages[5] = {5};
    g.pages[99] = {6};
    g.pages[8] = {7};
    return g;
}

// Gives the titles of the top level nodes in order. A book without a tree and a book with an empty
// tree both give an empty list, so a test that cares about the difference must look at tree()
// itself.
std::vector<std::string> rootTitles(const GuideBookWindow& book) {
    std::vector<std::string> out;
    const TreeListControl* tree = book.tree();
    if (tree == nullptr) return out;
    // The book hands out its tree as const; the cast is for walking the nodes, and nothing is
    // changed.
    auto& t = const_cast<TreeListControl&>(*tree);
    for (int i = 0; i < t.rootCount(); ++i) out.emplace_back(t.root(i)->text);
    return out;
}

// Tests the book without the module around it: the index and the entries come from bytes in
// memory, and there is no window manager.
class GuideBookFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        soft::clearMessageBoxes();
        book = std::make_unique<GuideBookWindow>(nullptr, -256, 43, 8, 43, 300.0f);
        // Building the book tries to open the guide file and shows a box when it is missing, so
        // the boxes are cleared again afterwards.
        soft::clearMessageBoxes();
    }
    // Replaces the index that was read at building. It has to come before loadGuideFrom, which
    // relies on the index to find pages and entries.
    void use(const Guide& guide) { book->readIndex(guide.file()); }

    std::unique_ptr<GuideBookWindow> book;
};

// Kind 0 asks about a page, and the other kinds tried here, 1, 2 and -5, ask about an entry. The
// guide has seven entries, so 7 is valid and 8 is not; page 2 is within range but lists nothing,
// so it is not valid either.
TEST_F(GuideBookFileTest, TargetsAreValidOnlyForPagesWithEntriesAndReachableEntries) {
    Guide guide(sparseGuide());
    use(guide);
    const struct {
        int kind, n, valid;
    } rows[] = {
        {0, 3, 1}, {0, 100, 1}, {0, 2, 0}, {0, 0, 0}, {0, 101, 0}, {0, -1, 0},
        {1, 1, 1}, {1, 7, 1},   {1, 8, 0}, {1, 0, 0}, {2, 7, 1},   {-5, 7, 1},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(book->isGuideTargetValid(r.kind, r.n), r.valid) << r.kind << "," << r.n;
    }
}

// loadGuideFrom takes the entry first and the page second; an entry of 0 means that the page is
// wanted. An empty page steps down one at a time, as from 5 over 4 to 3, and the book then names
// the page it ended on.
TEST_F(GuideBookFileTest, PagesFallBackToTheNearestLowerPageButNeverToPageOne) {
    Guide guide(sparseGuide());
    use(guide);
    // Pages 5 and 4 empty, page 3 holds entries.
    EXPECT_EQ(book->loadGuideFrom(guide.file(), 0, 5), 1);
    EXPECT_EQ(rootTitles(*book), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(book->currentPage(), 3);

    // Page 9 holds one entry; page 8 falls back to 6.
    EXPECT_EQ(book->loadGuideFrom(guide.file(), 0, 8), 1);
    EXPECT_EQ(rootTitles(*book), (std::vector<std::string>{"E"}));
    EXPECT_EQ(book->currentPage(), 6);

    // Page 2 is empty and page 1 is not a fallback: an empty tree, and no page to label.
    EXPECT_EQ(book->loadGuideFrom(guide.file(), 0, 2), 1);
    // The load still counts as done and returns 1, but the old titles are gone. Page 0 stands for
    // no page.
    EXPECT_TRUE(rootTitles(*book).empty());
    EXPECT_EQ(book->currentPage(), 0);

    // Entry 7 alone names its own page.
    EXPECT_EQ(book->loadGuideFrom(guide.file(), 7, 0), 1);
    EXPECT_EQ(rootTitles(*book), (std::vector<std::string>{"G"}));
    EXPECT_EQ(book->currentPage(), 9);

    // Nothing to load leaves the tree as it was.
    for (const auto& [e, p] : std::vector<std::pair<int, int>>{{0, 101}, {0, 0}, {8, 0}, {-1, 0}, {0, -3}}) {
        // Page 101, page 0, entry 8 of seven and the negative numbers are refused with 0 before
        // the tree is touched.
        EXPECT_EQ(book->loadGuideFrom(guide.file(), e, p), 0) << e << "," << p;
        EXPECT_EQ(rootTitles(*book), (std::vector<std::string>{"G"}));
    }
}

TEST_F(GuideBookFileTest, AnEmptyPageOneLoadsNothing) {
    GuideFileDef g = sparseGuide();
    // Entry 4 still names page 1, but the page no longer lists it, and the list is what decides.
    g.pages[0].clear();
    Guide guide(g);
    use(guide);
    ASSERT_EQ(book->loadGuideFrom(guide.file(), 0, 3), 1);
    // Unlike the empty page 2, which clears the tree and returns 1, an empty page 1 returns 0 and
    // leaves the titles of page 3 in place.
    EXPECT_EQ(book->loadGuideFrom(guide.file(), 0, 1), 0);
    EXPECT_EQ(rootTitles(*book), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(GuideBookFileTest, BodiesBecomeWrappedLinesWithoutBlankOnes) {
    GuideFileDef g;
    // The second paragraph is 7 + 60 = 67 bytes, with a run of 60 letters that offers no space to
    // break at, so it has to be cut within the word.
    g.entries = {entry(1, "Title", "first paragraph\n\n\nsecond " + std::string(60, 'x'))};
    g.pages[0] = {1};
    Guide guide(g);
    use(guide);
    ASSERT_EQ(book->loadGuideFrom(guide.file(), 1, 0), 1);
    auto& tree = const_cast<TreeListControl&>(*book->tree());
    ASSERT_EQ(tree.rootCount(), 1);
    TreeListNode* root = tree.root(0);
    EXPECT_EQ(root->gapBelow, 5);
    // 180 pixels at 7 a byte: the 67 bytes of the second paragraph take three lines; the
    // blank ones vanish.
    ASSERT_EQ(root->childCount(), 4);
    EXPECT_STREQ(root->child(0)->text, "first paragraph");
    for (int i = 0; i < 4; ++i) {
        const TreeListNode* line = root->child(i);
        EXPECT_EQ(line->clickable, 0);
        EXPECT_EQ(line->colour, 0xB4B4B4u);
        // Lines of one body stand 2 apart; the last has 5 below it, which sets the body off from
        // the next title.
        EXPECT_EQ(line->gapBelow, i == 3 ? 5 : 2);
    }
    // Joined together the pieces must give the paragraph back, so wrapping may not lose or add a
    // byte, wherever it cuts.
    EXPECT_EQ(std::string(root->child(1)->text) + root->child(2)->text + root->child(3)->text,
              "second " + std::string(60, 'x'));
    EXPECT_EQ(tree.maxRowBytes, 28);
    EXPECT_EQ(tree.grid.visibleRows, 14);
    EXPECT_EQ(tree.grid.rowHeight, 14);
    EXPECT_EQ(tree.grid.owner, book.get());
}

// What the book must show after loading from one kind of broken file.
struct BrokenRow {
    kit::MalformedGuideFile kind;
    int page;               // loaded in page mode
    int loaded;             // loadGuide's result
    // The titles expected in the tree, in order; empty when nothing could be loaded.
    std::vector<std::string> titles;
    // The page the book names afterwards, which can differ from the one asked for: a page field
    // over 100 leaves 0, and the short page list ends on 2, though both loads ask for page 1.
    int currentPage;
};

// A fault in the file must cost just the entries it touches. Where the index or the lists cannot
// be used the load returns 0; in the other cases the entries that can still be read appear.
TEST_F(GuideBookFileTest, BrokenFilesShowWhatTheyValidlyHold) {
    using K = kit::MalformedGuideFile;
    // A title without an end is expected as 63 letters, and the entry after it must still be read
    // properly.
    const std::string t63(63, 'T');
    const BrokenRow rows[] = {
        {K::Empty, 1, 0, {}, 1},
        {K::IndexOnly, 1, 0, {}, 1},
        {K::ListsBeyondFile, 1, 0, {}, 1},
        {K::OffsetPastEnd, 1, 1, {"First"}, 1},
        {K::OffsetHuge, 1, 1, {"First"}, 1},
        {K::EntryZeroInList, 1, 1, {"First"}, 1},
        {K::EntryOver100, 1, 1, {"First"}, 1},
        {K::PageFieldOver100, 1, 1, {"First"}, 0},
        {K::ShortPageList, 1, 1, {"First"}, 2},
        {K::UnterminatedTexts, 1, 1, {t63, "Second"}, 1},
        {K::CountOver100, 1, 1, {"First", "Second"}, 1},
    };
    for (const BrokenRow& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.kind));
        // A new book for each row, so that an index or tree left by the row before cannot make a
        // failed load look like a good one.
        book = std::make_unique<GuideBookWindow>(nullptr, -256, 43, 8, 43, 300.0f);
        Guide guide(kit::writeMalformedGuideFile(r.kind));
        use(guide);
        EXPECT_EQ(book->loadGuideFrom(guide.file(), 0, r.page), r.loaded);
        EXPECT_EQ(rootTitles(*book), r.titles);
        EXPECT_EQ(book->currentPage(), r.currentPage);
    }
}

TEST_F(GuideBookFileTest, AnEntryCountAbove100StillReachesOnlyHundredEntries) {
    Guide guide(kit::writeMalformedGuideFile(kit::MalformedGuideFile::CountOver100));
    use(guide);
    // The index keeps the count as the file states it, 500, while the checks and the load stop at
    // 100. The count alone is therefore no proof that an entry can be reached.
    EXPECT_EQ(book->index().entryCount(), 500);
    EXPECT_EQ(book->isGuideTargetValid(1, 100), 1);
    EXPECT_EQ(book->isGuideTargetValid(1, 101), 0);
    EXPECT_EQ(book->loadGuideFrom(guide.file(), 101, 0), 0);
}

// A game folder of its own, without a guide file unless a test writes one.
class ScratchFolder {
public:
    // Must be made before the book, which looks for its file in the game root while it is being
    // built. The random name keeps test runs at the same time out of each other's folder.
    ScratchFolder() {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() /
                ("tolvaren-guide-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(root_);
        soft::setGameRoot(root_.string());
        soft::clearMessageBoxes();
    }
    // The game root is reset before the folder goes, so later tests do not point at a deleted
    // path. The error code form of remove_all is used because a destructor must not throw.
    ~ScratchFolder() {
        soft::setGameRoot("");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void write(const std::vector<std::uint8_t>& bytes) const {
        // Binary mode keeps the bytes as they are on platforms that would change line ends, and
        // trunc replaces a file written earlier.
        std::ofstream out(root_ / "em.bin", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void remove() const { std::filesystem::remove(root_ / "em.bin"); }

private:
    std::filesystem::path root_;
};

// Checks all boxes shown since the last clear, so n is a running total and not the number since
// the previous call. A failed ASSERT leaves just this helper, and the calling test goes on.
void expectMissingBoxes(std::size_t n) {
    const auto& boxes = soft::messageBoxes();
    ASSERT_EQ(boxes.size(), n);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, "Can't Read 'em.bin'");
        EXPECT_EQ(box.caption, "");
        EXPECT_EQ(box.owner, nullptr);
    }
}

TEST(GuideBookMissingFile, TheBoxShowsAtBuildingAndAtEveryLoadThatOpensTheFile) {
    ScratchFolder folder;
    GuideBookWindow book(nullptr, -256, 43, 8, 43, 300.0f);
    // Building the book has already tried to read the index, which gives the first box.
    expectMissingBoxes(1);
    EXPECT_EQ(book.isGuideTargetValid(0, 1), 0);
    EXPECT_EQ(book.isGuideTargetValid(1, 1), 0);
    // Page 1 and entries are refused before the file is opened.
    EXPECT_EQ(book.loadGuide(0, 1), 0);
    EXPECT_EQ(book.loadGuide(1, 0), 0);
    expectMissingBoxes(1);
    // Any other page opens the file, and so shows the box again.
    EXPECT_EQ(book.loadGuide(0, 4), 0);
    expectMissingBoxes(2);
    // The book takes over the page asked for even though the load failed, and no tree has been
    // made.
    EXPECT_EQ(book.currentPage(), 4);
    EXPECT_EQ(book.tree(), nullptr);
}

// The index read at building stays in memory, so the book still knows that page 9 has an entry and
// opens the file for its text. That is where the missing file shows.
TEST(GuideBookMissingFile, ALaterLoadWithoutTheFileKeepsTheTree) {
    ScratchFolder folder;
    folder.write(kit::writeGuideFile(sparseGuide()));
    GuideBookWindow book(nullptr, -256, 43, 8, 43, 300.0f);
    expectMissingBoxes(0);
    ASSERT_EQ(book.loadGuide(0, 3), 1);
    folder.remove();
    EXPECT_EQ(book.loadGuide(0, 9), 0);
    expectMissingBoxes(1);
    EXPECT_EQ(rootTitles(book), (std::vector<std::string>{"A", "B", "C"}));
    // The page number has moved on to 9 while the tree still holds the entries of page 3.
    EXPECT_EQ(book.currentPage(), 9);
}

// The same book inside the running module, opened through the window manager and worked with the
// mouse.
class GuideBookModuleTest : public GuideModuleTest {
protected:
    void SetUp() override {
        GuideModuleTest::SetUp();
        book = mi.windows().guideBookWindow;
        ASSERT_NE(book, nullptr);
    }
    // The player's level serves as the page number, with entry 0 for a load by page. The asserts
    // end just this helper when they fail, so a test still runs on after it.
    void openAtLevel(int level) {
        records.character(0).setLevel(static_cast<std::uint16_t>(level));
        ASSERT_EQ(book->loadGuide(0, level), 1);
        mi.windowManager()->toggleWindow(GuideBookWindow::kWindowId);
        // Gives the window time to open before a test uses its position for clicks.
        frames(25);
        ASSERT_EQ(book->visible(), 1);
        // The book's buttons answer the mouse only while it is in front.
        book->setFrontRequest(1);
    }

    GuideBookWindow* book = nullptr;
};

TEST_F(GuideBookModuleTest, NextAndPreviousWalkThePagesWithEntriesAndWrap) {
    openAtLevel(1);
    EXPECT_EQ(book->currentPage(), 1);
    // Next starts 87 and previous 62 pixels from the book's left edge; the added 11 and 7 put the
    // click inside the button.
    const int nextX = book->x() + 87 + 11;
    const int previousX = book->x() + 62 + 11;
    const int buttonY = book->y() + 332 + 7;
    // Empty pages are skipped and the ends join: previous from 1 goes to 100 and next from 100 to
    // 1, next from 1 goes on to 5, and previous from 100 goes to 90.
    const struct {
        int x;
        int page;
    } steps[] = {{previousX, 100}, {nextX, 1}, {nextX, 5}, {previousX, 1}, {previousX, 100},
                 {previousX, 90}};
    for (const auto& s : steps) {
        // Cleared for each step, so the two sounds counted below belong to one click.
        recorder.clear();
        click(s.x, buttonY);
        EXPECT_EQ(book->currentPage(), s.page);
        // The standard button's click sound, and the book's own.
        EXPECT_EQ(clickSounds(), 2u);
    }
    // The tree has to follow the page number: these are the entries of page 90, where the last
    // step ended.
    ASSERT_EQ(book->tree()->rootCount(), 2);
    EXPECT_STREQ(const_cast<TreeListControl*>(book->tree())->root(0)->text, "Level 90 guide 1");
}

TEST_F(GuideBookModuleTest, TheLabelNamesThePageAndTheButtonsTheirTurn) {
    openAtLevel(20);
    char label[64];
    // Text 820 is a pattern that takes the page number, here 20, so the expected label is built
    // from the same message table.
    formatText(label, messageText(820), {20});
    EXPECT_TRUE(drawsText(label));
    // Moves the mouse over the next button without pressing it. Its hint is text 824; text 823
    // belongs to the previous button and must stay away.
    message(kMouseMove, 0, book->x() + 87 + 11, book->y() + 332 + 7);
    frames(1);
    EXPECT_TRUE(drawsText(messageText(824)));
    EXPECT_FALSE(drawsText(messageText(823)));
    // Out of front, the buttons do not answer the mouse.
    book->setFrontRequest(0);
    EXPECT_FALSE(drawsText(messageText(824)));
}

TEST_F(GuideBookModuleTest, TheCloseButtonClosesTheBookWhichKeepsItsPage) {
    openAtLevel(30);
    click(book->x() + 137 + 30, book->y() + 329 + 10);
    frames(25);
    EXPECT_EQ(book->visible(), 0);
    // Opened again without a new load, so page 30 can only come from what the book kept while it
    // was closed.
    mi.windowManager()->toggleWindow(GuideBookWindow::kWindowId);
    frames(25);
    EXPECT_EQ(book->visible(), 1);
    EXPECT_EQ(book->currentPage(), 30);
}

// Bit 0x20000 stands for a page notice, asked with kind 0, and bit 0x40000 for an entry notice,
// asked here with kind 3. 0x60000 sets both, and 0xFFF9FFFF sets every bit but these two, which
// shows that no other flag raises a notice.
TEST_F(GuideBookModuleTest, GuideNoticesFollowTheExtendedFlags) {
    const struct {
        std::uint32_t flags;
        int page, entry;
    } rows[] = {{0, 0, 0}, {0x20000, 1, 0}, {0x40000, 0, 1}, {0x60000, 1, 1}, {0xFFF9FFFF, 0, 0}};
    for (const auto& r : rows) {
        records.extended(0).setFlags(r.flags);
        EXPECT_EQ(book->hasGuideNotice(0), r.page) << std::hex << r.flags;
        EXPECT_EQ(book->hasGuideNotice(3), r.entry) << std::hex << r.flags;
    }
}

}  // namespace
}  // namespace tolvaren::test
