/*
 * Shows a two-level help tree whose titles and rows come from consecutive message texts. The
 * constructor builds the tree once from the section table, and opening the window only folds it up
 * again. On each drawn frame the unfolded nodes are flattened into grid rows, the grid is placed
 * relative to the sliding window, and a clicked row is searched for a command word. A word that is
 * found goes to the chat input, if one is set.
 */
#include "npc/HelpCommandWindow.h"

#include "platform/TextScan.h"
#include "chat/ChatInputLine.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"

namespace tolvaren {

namespace {

// One title with its rows. The ids from firstChild on alternate label and explanation, so a
// section uses 2 * pairs of them: {750, 751, 5} covers 751 to 760, and the next title is 761.
struct Section {
    unsigned title;
    unsigned firstChild;
    int pairs;
};

constexpr Section kHelpSections[HelpCommandWindow::kSections] = {
    {750, 751, 5}, {761, 762, 7}, {776, 777, 4}, {785, 786, 6}};
constexpr unsigned kFirstCommandWord = 798;
constexpr unsigned kLastCommandWord = 819;
constexpr unsigned kTitleText = 749;
// The low byte is red: 0xF451CC is red CC, green 51, blue F4.
constexpr platform::ColorRef kLabelColour = 0xF451CC;
constexpr platform::ColorRef kTitleColour = 0xE1FF;
constexpr platform::Rect kShade{0, 0, 283, 181};

}  // namespace

HelpCommandWindow::HelpCommandWindow(DisplaySurface* background, std::int32_t hiddenX,
                                     std::int32_t hiddenY, std::int32_t shownX,
                                     std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {
    buildTree();
}

HelpCommandWindow::~HelpCommandWindow() = default;

void HelpCommandWindow::buildTree() {
    tree_.allocRoots(kSections);
    for (const Section& s : kHelpSections) {
        if (!tree_.addRoot(messageText(s.title))) break;
        TreeListNode* root = tree_.root(tree_.rootCount() - 1);
        root->gapBelow = 3;
        // Without room for rows the section keeps its title alone and the next section is still
        // tried.
        if (!root->allocChildren(2 * s.pairs)) continue;
        for (int i = 0; i < 2 * s.pairs; ++i) {
            if (!root->addChild(messageText(s.firstChild + static_cast<unsigned>(i)))) break;
            TreeListNode* row = root->child(i);
            if (i % 2 == 0) {
                // Even rows are labels and take no clicks; the odd row below explains the label
                // and can be clicked.
                row->colour = kLabelColour;
                row->clickable = 0;
            } else {
                row->gapBelow = 5;
            }
        }
    }
    tree_.maxRowBytes = 35;
    tree_.grid.visibleRows = 7;
    tree_.grid.rowHeight = 14;
    tree_.grid.columns = 1;
    tree_.grid.thumbStyle = 1;
    tree_.grid.owner = this;
    tree_.rebuildRows();
}

void HelpCommandWindow::setShown(std::int32_t state, std::int32_t immediate) {
    if (state == kOpen) {
        for (int i = 0; i < tree_.rootCount(); ++i) tree_.root(i)->expanded = 0;
    }
    WindowBase::setShown(state, immediate);
}

const char* HelpCommandWindow::commandWordIn(const char* rowText) {
    if (rowText == nullptr) return nullptr;
    const char* found = nullptr;
    // No early exit: the highest matching id wins, wherever the words stand in the row. A row with
    // words 800 and 805 yields 805.
    for (unsigned id = kFirstCommandWord; id <= kLastCommandWord; ++id) {
        const char* word = messageText(id);
        // A word the message library lacks is empty and matches no row; a word stands in a row
        // only as whole characters, never from the second byte of one.
        if (platform::TextScan::findText(rowText, word) != platform::TextScan::npos) found = word;
    }
    return found;
}

std::int32_t HelpCommandWindow::drawFrame(Renderer* renderer) {
    const std::int32_t wx = x();
    const std::int32_t wy = y();
    // Added before the background, so the shade lies beneath it.
    if (visible() != 0 && renderer != nullptr) renderer->addBox(wx + 23, wy + 16, &kShade, 0, 144);
    if (drawBackground(renderer, 1) == 0) return 0;

    closeButton_.setRect(wx + 289, wy + 182, 14, 14);
    if (renderer != nullptr) {
        renderer->addOutlinedText(wx + 164, wy + 27, messageText(kTitleText), 12, kTitleColour, 0, 6);
    }

    tree_.grid.setItemCount(tree_.flattenVisible(0));
    tree_.grid.x = wx + 50;
    tree_.grid.y = wy + 52;
    tree_.grid.setBarPosition(wx + 290, wy + 31, wx + 290, wy + 150);
    tree_.grid.arrowsOn = frontRequest() != 0 ? 1 : 0;
    const std::int32_t clicked = tree_.drawTree(renderer);
    // Clicks count from 1, as 0 means none; a result of 3 is visible node 2.
    if (clicked != 0) {
        // The word is looked up before the rows are listed again: the click names this list.
        const TreeListNode* row = tree_.visibleNode(clicked - 1);
        const char* word = row != nullptr ? commandWordIn(row->text) : nullptr;
        if (word != nullptr && chatInput_ != nullptr) {
            char copy[kTextLineBytes];
            copyTextBounded(copy, sizeof copy, word);
            chatInput_->setChatInputText(copy);
        }
        tree_.grid.setItemCount(tree_.flattenVisible(0));
    }

    if (drawStandardButton(9, renderer, this, closeButton_) == Button::kClicked) setShown(kClosed, 0);
    return 1;
}

}  // namespace tolvaren
