// One text row of a tree list, with the children it opens onto.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/PlatformTypes.h"

namespace tolvaren {

class TreeListNode {
public:
    static constexpr int kTextBytes = 256;

    TreeListNode() = default;
    TreeListNode(const TreeListNode&) = delete;
    TreeListNode& operator=(const TreeListNode&) = delete;

    // n children, each indented by this node's indent plus its childIndentStep. A node's
    // children are allocated once: a second call (which would strand the tree's rows) is
    // refused. false also for n < 1.
    bool allocChildren(int n);
    // Copies text (at most 255 bytes, whole characters) into the next child; false when
    // every allocated child is taken.
    bool addChild(const char* text);
    // Copies text into this node, cut as for addChild.
    void setText(const char* value);

    // Children added so far.
    std::uint16_t childCount() const { return childCount_; }
    // Children allocated.
    int childCapacity() const { return childCapacity_; }
    TreeListNode* child(int i);
    const TreeListNode* child(int i) const;
    bool hasChildren() const { return childCount_ != 0; }

    // GBK, zero-terminated.
    char text[kTextBytes] = {};
    // x of the row from the list's x; windows set 14 for nested rows.
    std::uint16_t indent = 0;
    std::uint16_t childIndentStep = 0;
    // Extra pixels below this row.
    std::uint16_t gapBelow = 0;
    platform::ColorRef colour = 0xFFFFFF;
    std::int32_t expanded = 0;
    std::int32_t clickable = 1;

private:
    std::uint16_t childCount_ = 0;
    int childCapacity_ = 0;
    std::unique_ptr<TreeListNode[]> children_;
};

}  // namespace tolvaren
