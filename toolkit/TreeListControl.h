// An expandable tree of text rows over a scroll grid. A click on a row is reported to the owning
// window; on a row with children it also opens or closes them, and an opened row comes to the
// top in the next frame.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/Button.h"
#include "toolkit/ScrollGrid.h"
#include "toolkit/TreeListNode.h"

namespace tolvaren {

class Renderer;

class TreeListControl {
public:
    static constexpr std::uint8_t kWholeRowText = 255;
    // The text starts this far right of the plus or minus box.
    static constexpr std::int32_t kTextIndent = 15;
    static constexpr std::int32_t kPixelsPerByte = 7;

    TreeListControl() = default;
    TreeListControl(const TreeListControl&) = delete;
    TreeListControl& operator=(const TreeListControl&) = delete;

    // n roots in place of any earlier tree (whose rows are forgotten until the next
    // flattenVisible). false for n < 1.
    bool allocRoots(int n);
    // Copies text into the next root; false when every allocated root is taken.
    bool addRoot(const char* text);
    TreeListNode* root(int i);
    std::uint16_t rootCount() const { return rootCount_; }

    // Sizes the row list and the row buttons for every node of the tree, open or not.
    void rebuildRows();
    // Lists the rows to show in display order: the roots and, after each node with children,
    // those children when it is expanded or all is non-zero. Returns the count, never more
    // than the last rebuildRows sized for; the window gives it to the grid as item count.
    std::int32_t flattenVisible(std::int32_t all);
    // Runs the bar and draws the rows; the clicked row's index + 1, or 0. After a click the
    // window flattens again.
    std::int32_t drawTree(Renderer* renderer);

    // Row idx of the last flattenVisible, null outside it.
    TreeListNode* visibleNode(std::int32_t idx) const;
    std::int32_t visibleCount() const { return visibleCount_; }
    std::int32_t rowCapacity() const { return rowCapacity_; }
    // 0 none, else the row to bring to the top + 1.
    std::uint16_t pendingFirstRow() const { return pendingFirstRow_; }

    // One column; the owner sets its geometry, count, owner window and arrows switch.
    ScrollGrid grid;
    // Bytes of a row's text shown while the mouse is not on the row.
    std::uint8_t maxRowBytes = kWholeRowText;

private:
    static std::int32_t countNodes(const TreeListNode& node);
    void appendVisible(TreeListNode& node, bool all);

    std::unique_ptr<TreeListNode[]> roots_;
    int rootCapacity_ = 0;
    std::unique_ptr<TreeListNode*[]> visible_;
    std::unique_ptr<Button[]> rowButtons_;
    std::int32_t rowCapacity_ = 0;
    std::int32_t visibleCount_ = 0;
    std::uint16_t rootCount_ = 0;
    std::uint16_t pendingFirstRow_ = 0;
};

}  // namespace tolvaren
