/*
 * Shows help texts from the guide file as a tree, each entry a title with its wrapped body lines
 * beneath. The index stays in memory, while the texts are read from the file on each load. A load
 * picks a first entry and a count, walks the page's list into a new tree, then replaces the old
 * tree and the current page. drawFrame handles the buttons before the label and tree, so a page
 * turned by a click appears in that same frame.
 */
#include "npc/GuideBookWindow.h"

#include <memory>

#include "toolkit/GameDataFile.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextWrap.h"

namespace tolvaren {

namespace {

constexpr std::uint32_t kPageNoticeBit = 0x20000;
constexpr std::uint32_t kEntryNoticeBit = 0x40000;
constexpr int kBodyWidth = 180;
constexpr int kMaxBodyLines = 200;
constexpr platform::ColorRef kBodyColour = 0xB4B4B4;
constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr platform::ColorRef kPageLabelColour = 0xE1FF;
constexpr std::uint32_t kCentred = 6;
constexpr std::int32_t kFont = 12;
constexpr unsigned kPreviousText = 823;
constexpr unsigned kNextText = 824;
constexpr unsigned kPageLabelText = 820;

}  // namespace

GuideBookWindow::GuideBookWindow(DisplaySurface* background, std::int32_t hiddenX,
                                 std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                 float slideTime)
    : GuideBookBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {
    readIndex(GameDataFile::open(kFileName, kMissingFileText));
}

GuideBookWindow::~GuideBookWindow() = default;

void GuideBookWindow::readIndex(const GameDataFile& file) {
    if (file.isOpen()) {
        index_.read(file);
    } else {
        index_.clear();
    }
}

std::int32_t GuideBookWindow::hasGuideNotice(std::int32_t kind) const {
    const std::uint32_t flags = CharacterExtendedRecord(hostBindings().playerExt).flags();
    return (flags & (kind == 0 ? kPageNoticeBit : kEntryNoticeBit)) != 0 ? 1 : 0;
}

std::int32_t GuideBookWindow::isGuideTargetValid(std::int32_t kind, std::int32_t n) const {
    if (kind == 0) return n >= 1 && n <= GuideIndex::kPages && index_.pageCount(n) > 0 ? 1 : 0;
    return index_.isEntryNumber(n) ? 1 : 0;
}

// With a page other than 0, entry is ignored. If pages 5 and 4 are empty and page 3 has two
// entries, asking for 5 gives currentPage_ 3, count 2 and the first entry of page 3's list. On
// false, first and count keep the caller's values.
bool GuideBookWindow::chooseEntries(std::int32_t entry, std::int32_t page, int& first,
                                    int& count) {
    if (page == 0) {
        if (!index_.isEntryNumber(entry)) return false;
        first = entry;
        count = 1;
        return true;
    }
    if (page < 0 || page > GuideIndex::kPages) return false;
    currentPage_ = static_cast<std::uint16_t>(page);
    int shown = page;
    if (index_.pageCount(shown) == 0) {
        // Page 1 is never a fallback; an empty page 2 or above with no lower page stays.
        for (int p = page - 1; p >= 2; --p) {
            if (index_.pageCount(p) > 0) {
                shown = p;
                break;
            }
        }
        // shown is 1 only if page 1 itself was asked for, since the search stops at 2. An empty
        // higher page with nothing below it goes on with count 0, so fillTree installs a tree
        // without entries and sets the current page to 0.
        if (shown == 1) return false;
        currentPage_ = static_cast<std::uint16_t>(shown);
    }
    count = index_.pageCount(shown);
    first = index_.pageEntry(shown, 0);
    return true;
}

void GuideBookWindow::addEntryToTree(TreeListControl& tree) const {
    if (!tree.addRoot(entry_.title)) return;
    TreeListNode* root = tree.root(tree.rootCount() - 1);
    root->gapBelow = 5;
    const char* wrapped = wrapText(entry_.body, -1, kBodyWidth, nullptr);
    auto lines = std::make_unique<char[][kTextLineBytes]>(kMaxBodyLines);
    const int n = splitLines(wrapped, lines.get(), kMaxBodyLines);
    if (n <= 0 || !root->allocChildren(n)) return;
    for (int i = 0; i < n; ++i) {
        if (!root->addChild(lines[i])) break;
        TreeListNode* line = root->child(i);
        line->clickable = 0;
        line->colour = kBodyColour;
        line->gapBelow = i + 1 == n ? 5 : 2;
    }
}

void GuideBookWindow::applyTreeSettings(TreeListControl& tree) {
    tree.maxRowBytes = 28;
    tree.grid.rowHeight = 14;
    tree.grid.columns = 1;
    tree.grid.visibleRows = 14;
    tree.grid.thumbStyle = 1;
    // The grid holds a plain pointer to this window; the window owns the tree through tree_, so
    // the pointer does not outlive its target.
    tree.grid.owner = this;
}

// The walk is led by the page number stored in each entry, not by the page asked for. With page 3
// listing 7 and 9, entry 7 is read first, its record says page 3, and position 1 of that list
// gives 9. Loading a single entry thus also sets the current page to the one it belongs to.
void GuideBookWindow::fillTree(const GameDataFile& file, int first, int count) {
    auto tree = std::make_unique<TreeListControl>();
    tree->allocRoots(count);
    int page = 0;
    int next = first;
    for (int i = 0; i < count; ++i) {
        // A page list may name any entry the offsets reach; anything else ends the walk.
        if (next < 1 || next > GuideIndex::kEntries) break;
        if (!entry_.read(file, index_.entryOffset(next))) break;
        addEntryToTree(*tree);
        // A stored page outside 1 to 100 becomes 0; pageEntry then gives 0, and the range test
        // ends the walk on the next pass.
        page = entry_.page >= 1 && entry_.page <= GuideIndex::kPages ? entry_.page : 0;
        next = index_.pageEntry(page, i + 1);
    }
    applyTreeSettings(*tree);
    tree->rebuildRows();
    tree_ = std::move(tree);
    currentPage_ = static_cast<std::uint16_t>(page);
}

// The target is chosen before the file is opened, so a rejected request causes no file access. If
// the open fails, the previous tree stays. A return of 1 means a new tree was installed, even if
// no entry could be read into it.
std::int32_t GuideBookWindow::loadGuide(std::int32_t entry, std::int32_t page) {
    int first = 0;
    int count = 0;
    if (!chooseEntries(entry, page, first, count)) return 0;
    entry_.clear();
    const GameDataFile file = GameDataFile::open(kFileName, kMissingFileText);
    if (!file.isOpen()) return 0;
    fillTree(file, first, count);
    return 1;
}

// Offsets and page lists still come from index_, so for a file with different contents readIndex
// must be called with it first.
std::int32_t GuideBookWindow::loadGuideFrom(const GameDataFile& file, std::int32_t entry,
                                            std::int32_t page) {
    int first = 0;
    int count = 0;
    if (!chooseEntries(entry, page, first, count)) return 0;
    entry_.clear();
    if (!file.isOpen()) return 0;
    fillTree(file, first, count);
    return 1;
}

// Runs towards one end only and leaves page and tree alone if no page there has entries; the wrap
// lies in the starting page drawFrame passes. step must not be 0.
void GuideBookWindow::turnPage(int start, int step) {
    for (int p = start; p >= 1 && p <= GuideIndex::kPages; p += step) {
        if (index_.pageCount(p) > 0) {
            currentPage_ = static_cast<std::uint16_t>(p);
            loadGuide(0, p);
            return;
        }
    }
}

std::int32_t GuideBookWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0 || visible() == 0) return 0;
    const std::int32_t wx = x();
    const std::int32_t wy = y();
    const std::int32_t front = frontRequest() != 0 ? 1 : 0;
    closeButton_.enabled = front;
    previousButton_.enabled = front;
    nextButton_.enabled = front;

    closeButton_.setRect(wx + 137, wy + 329, 65, 21);
    if (drawStandardButton(2, renderer, this, closeButton_) == Button::kClicked) setShown(kClosed, 0);

    previousButton_.setRect(wx + 62, wy + 332, 23, 15);
    const std::int32_t previous = drawStandardButton(10, renderer, this, previousButton_);
    if (previous == Button::kClicked) {
        playClickSound();
        // The subtraction is done in int, so a current page of 0 gives -1 rather than 65535; both
        // 0 and 1 therefore start the search at 100.
        const int p = currentPage_ - 1;
        turnPage(p < 1 ? GuideIndex::kPages : p, -1);
    }
    if (renderer != nullptr && (previous == Button::kHover || previous == Button::kClicked)) {
        renderer->addOutlinedText(wx + 70, wy + 321, messageText(kPreviousText), kFont, kWhite, 0,
                                  kCentred);
    }

    nextButton_.setRect(wx + 87, wy + 332, 23, 15);
    const std::int32_t next = drawStandardButton(11, renderer, this, nextButton_);
    if (next == Button::kClicked) {
        playClickSound();
        const int p = currentPage_ + 1;
        turnPage(p > GuideIndex::kPages ? 1 : p, 1);
    }
    if (renderer != nullptr && (next == Button::kHover || next == Button::kClicked)) {
        renderer->addOutlinedText(wx + 99, wy + 321, messageText(kNextText), kFont, kWhite, 0,
                                  kCentred);
    }

    if (currentPage_ > 0 && renderer != nullptr) {
        char label[64];
        formatText(label, messageText(kPageLabelText), {static_cast<std::int32_t>(currentPage_)});
        renderer->addOutlinedText(wx + 123, wy + 22, label, kFont, kPageLabelColour, 0, kCentred);
    }

    if (tree_ != nullptr) {
        // The reference is taken only after the buttons are handled, since turning a page destroys
        // the tree that tree_ held before.
        TreeListControl& tree = *tree_;
        tree.grid.setItemCount(tree.flattenVisible(0));
        tree.grid.x = wx + 26;
        tree.grid.y = wy + 68;
        tree.grid.setBarPosition(wx + 225, wy + 78, wx + 225, wy + 266);
        tree.grid.arrowsOn = front;
        if (tree.drawTree(renderer) != 0) tree.grid.setItemCount(tree.flattenVisible(0));
    }
    return 1;
}

}  // namespace tolvaren
