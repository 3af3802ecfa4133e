// The seven mask items, as the windows that handle masks hold them.
#pragma once

namespace tolvaren {

class MaskItemSet {
public:
    MaskItemSet();
    ~MaskItemSet();
    MaskItemSet(const MaskItemSet&) = delete;
    MaskItemSet& operator=(const MaskItemSet&) = delete;

    bool containsItemId(int itemId) const;
    int count() const { return count_; }
    // Mask i (0..count - 1) in the fixed order; 0 outside.
    int itemId(int i) const;

private:
    int* ids_;
    int count_;
};

}  // namespace tolvaren
