/*
 * Stores a node's text and owns its children in an array that is allocated once and then filled in
 * order.
 */
#include "toolkit/TreeListNode.h"

#include <limits>
#include <new>

#include "toolkit/MessageTexts.h"

namespace tolvaren {

bool TreeListNode::allocChildren(int n) {
    // A second call fails rather than replacing the children, so pointers to them stay valid while
    // the node lives.
    if (n < 1 || n > std::numeric_limits<std::uint16_t>::max() || children_ != nullptr) {
        return false;
    }
    children_.reset(new (std::nothrow) TreeListNode[static_cast<std::size_t>(n)]);
    if (children_ == nullptr) return false;
    childCapacity_ = n;
    childCount_ = 0;
    // Taken once, so indent and childIndentStep must be set beforehand: 10 and 15 give children at
    // 25.
    const auto childIndent = static_cast<std::uint16_t>(indent + childIndentStep);
    for (int i = 0; i < n; ++i) children_[static_cast<std::size_t>(i)].indent = childIndent;
    return true;
}

bool TreeListNode::addChild(const char* value) {
    if (childCount_ >= childCapacity_) return false;
    children_[childCount_].setText(value);
    ++childCount_;
    return true;
}

void TreeListNode::setText(const char* value) { copyTextBounded(text, sizeof text, value); }

// Children allocated but not yet added count as absent and give null.
TreeListNode* TreeListNode::child(int i) {
    return i >= 0 && i < childCount_ ? &children_[static_cast<std::size_t>(i)] : nullptr;
}

const TreeListNode* TreeListNode::child(int i) const {
    return i >= 0 && i < childCount_ ? &children_[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace tolvaren
