/*
 * Turns a tree of nodes into a flat list of rows and draws the part of it that the scroll grid
 * shows. The calls build on one another: roots and children are filled in, rebuildRows sizes the
 * row arrays, flattenVisible fills them with pointers to nodes, and drawTree reads them each
 * frame. A click changes only the node's expanded flag, so the row list stays as it was until the
 * window flattens again. Adding nodes calls for a new rebuildRows, since the list is never grown
 * while it is filled.
 */
#include "toolkit/TreeListControl.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "platform/PlatformTypes.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextUtils.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

namespace {

constexpr int kBoxSlot = 70;
// Both boxes lie side by side in one image, the opened one on the left.
constexpr platform::Rect kExpandedBox{0, 0, 12, 12};
constexpr platform::Rect kCollapsedBox{12, 0, 24, 12};
constexpr std::int32_t kTextHeight = 12;
constexpr platform::ColorRef kHoverColour = 0xA8806C;
constexpr platform::ColorRef kOutline = 0x000000;
constexpr std::uint32_t kAlignLeft = 0;

}  // namespace

bool TreeListControl::allocRoots(int n) {
    if (n < 1 || n > std::numeric_limits<std::uint16_t>::max()) return false;
    // The rows point into the old tree.
    visibleCount_ = 0;
    rootCount_ = 0;
    rootCapacity_ = 0;
    // The old tree is destroyed even when this allocation fails, leaving the control with no
    // roots.
    roots_.reset(new (std::nothrow) TreeListNode[static_cast<std::size_t>(n)]);
    if (roots_ == nullptr) return false;
    rootCapacity_ = n;
    return true;
}

bool TreeListControl::addRoot(const char* text) {
    if (rootCount_ >= rootCapacity_) return false;
    roots_[rootCount_].setText(text);
    ++rootCount_;
    return true;
}

TreeListNode* TreeListControl::root(int i) {
    return i >= 0 && i < rootCount_ ? &roots_[static_cast<std::size_t>(i)] : nullptr;
}

// Counts the node itself and everything below it, closed branches included, so opening a branch
// later needs no new allocation.
std::int32_t TreeListControl::countNodes(const TreeListNode& node) {
    std::int64_t count = 1;
    for (int i = 0; i < node.childCount(); ++i) count += countNodes(*node.child(i));
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

void TreeListControl::rebuildRows() {
    std::int64_t count = 0;
    for (int i = 0; i < rootCount_; ++i) count += countNodes(roots_[static_cast<std::size_t>(i)]);
    count = std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max());
    // Cleared before the arrays are freed, so visibleNode gives null until the next
    // flattenVisible.
    visibleCount_ = 0;
    rowCapacity_ = 0;
    visible_.reset();
    rowButtons_.reset();
    if (count == 0) return;
    const auto size = static_cast<std::size_t>(count);
    visible_.reset(new (std::nothrow) TreeListNode*[size]());
    rowButtons_.reset(new (std::nothrow) Button[size]);
    // Both arrays exist or neither does. After a failure the capacity stays 0, which makes
    // flattenVisible list nothing and drawTree draw no rows.
    if (visible_ == nullptr || rowButtons_ == nullptr) {
        visible_.reset();
        rowButtons_.reset();
        return;
    }
    rowCapacity_ = static_cast<std::int32_t>(count);
}

// Depth first, each parent ahead of its children: an open root A with A1 and A2, followed by root
// B, gives A, A1, A2, B. The capacity is tested for each node, so a tree that has outgrown it is
// cut short.
void TreeListControl::appendVisible(TreeListNode& node, bool all) {
    if (visibleCount_ >= rowCapacity_) return;
    visible_[static_cast<std::size_t>(visibleCount_)] = &node;
    ++visibleCount_;
    if (!node.hasChildren() || (node.expanded == 0 && !all)) return;
    for (int i = 0; i < node.childCount(); ++i) appendVisible(*node.child(i), all);
}

std::int32_t TreeListControl::flattenVisible(std::int32_t all) {
    visibleCount_ = 0;
    for (int i = 0; i < rootCount_; ++i) {
        appendVisible(roots_[static_cast<std::size_t>(i)], all != 0);
    }
    return visibleCount_;
}

TreeListNode* TreeListControl::visibleNode(std::int32_t idx) const {
    return idx >= 0 && idx < visibleCount_ ? visible_[static_cast<std::size_t>(idx)] : nullptr;
}

std::int32_t TreeListControl::drawTree(Renderer* renderer) {
    grid.updateScrollBar(renderer);
    const std::int32_t rows = std::min(grid.visibleRows, grid.itemCount);
    // Set by a click in an earlier call. Opening a row adds rows only below it, so its index still
    // holds after the window has flattened again.
    if (pendingFirstRow_ != 0) {
        grid.setFirstRow(pendingFirstRow_ - 1);
        pendingFirstRow_ = 0;
    }
    const InputState& in = inputState();
    WindowBase* owner = grid.owner;
    std::int32_t result = 0;
    std::int64_t gap = 0;
    for (std::int32_t r = 0; r < rows; ++r) {
        const std::int64_t row = static_cast<std::int64_t>(grid.firstRow) + r;
        if (row >= rowCapacity_) break;
        const auto idx = static_cast<std::int32_t>(row);
        if (idx > 0) {
            // Gaps add up, so a row's gapBelow moves all the rows drawn after it. The row just
            // above the first one shown counts too, though it is not drawn itself.
            if (const TreeListNode* before = visibleNode(idx - 1)) gap += before->gapBelow;
        }
        Button& button = rowButtons_[static_cast<std::size_t>(idx)];
        // Refreshed each frame from the owner; without an owner the row stays enabled.
        button.enabled = owner != nullptr ? owner->frontRequest() : 1;
        if (idx >= grid.itemCount) continue;
        TreeListNode* node = visibleNode(idx);
        // Happens when the grid's item count exceeds the rows last flattened.
        if (node == nullptr) continue;

        const std::int32_t rowX = grid.x + node->indent;
        const auto rowY =
            static_cast<std::int32_t>(grid.y + static_cast<std::int64_t>(r) * grid.rowHeight + gap);
        // The search is bounded by the array, so length stays within it even if no terminator is
        // found.
        const void* end = std::memchr(node->text, 0, sizeof node->text);
        const auto length = static_cast<std::int32_t>(
            end != nullptr ? static_cast<const char*>(end) - node->text : sizeof node->text);
        // The clickable area covers the box and the full text, even when a shortened text is
        // shown: 10 bytes give 7 * 10 + 15 = 85 pixels.
        button.setRect(rowX, rowY, kPixelsPerByte * length + kTextIndent, grid.rowHeight);
        if (node->hasChildren() && renderer != nullptr) {
            renderer->addSprite(rowX, rowY - 1, renderer->imageSlot(kBoxSlot),
                                node->expanded != 0 ? &kExpandedBox : &kCollapsedBox);
        }
        const std::int32_t textX = rowX + kTextIndent;
        // Tracked for rows that are not clickable as well, because the state also decides whether
        // the full or the shortened text is drawn.
        const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.leftDown);
        if (node->clickable != 0) {
            if (state == Button::kHover || state == Button::kPressed || state == Button::kClicked) {
                if (renderer != nullptr) {
                    renderer->addOutlinedText(textX, rowY, node->text, kTextHeight, kHoverColour,
                                              kOutline, kAlignLeft);
                }
            }
            if (state == Button::kPressed && owner != nullptr) owner->setDragging(0);
            if (state == Button::kClicked) {
                playClickSound();
                if (node->hasChildren()) {
                    // Tested before the flag is flipped, so only opening a row moves it to the
                    // top; closing one leaves the scroll position alone.
                    if (node->expanded == 0) pendingFirstRow_ = static_cast<std::uint16_t>(idx + 1);
                    node->expanded = node->expanded != 0 ? 0 : 1;
                }
                // Shifted by one so that 0 can mean no click: the first row reports 1.
                result = idx + 1;
                if (owner != nullptr) owner->setDragging(0);
            }
        } else if (state != Button::kIdle && renderer != nullptr) {
            renderer->addOutlinedText(textX, rowY, node->text, kTextHeight, node->colour, kOutline,
                                      kAlignLeft);
        }
        // Only here is the text shortened. With maxRowBytes 20, a 30-byte text keeps the whole
        // characters of its first 18 bytes and ends in dots through index 20.
        if (button.state == Button::kIdle && renderer != nullptr) {
            renderer->addOutlinedText(textX, rowY, truncateText(node->text, maxRowBytes),
                                      kTextHeight, node->colour, kOutline, kAlignLeft);
        }
    }
    return result;
}

}  // namespace tolvaren
