// One storage's fifty items (400 bytes).
#pragma once

#include "tolvaren/ItemInstance.h"
#include "tolvaren/RecordView.h"

namespace tolvaren {

// Gives item views into fifty packed 8-byte cells; k outside 0..49 gives an unbound item, whose id
// reads 0 like an empty cell.
class StorageItemList : public RecordView {
public:
    static constexpr std::size_t kSize = 400;
    static constexpr int kItemCount = 50;
    using RecordView::RecordView;

    ItemInstance item(int k) const { return ItemInstance(element(0, 8, k, kItemCount)); }
};

}  // namespace tolvaren
