// The shop goods record of another player's stall (bound by slot 74).
#pragma once

#include "tolvaren/ItemInstance.h"
#include "tolvaren/RecordView.h"

namespace tolvaren {

class ShopGoodsRecord : public RecordView {
public:
    static constexpr std::size_t kSize = 422;
    static constexpr int kEntryCount = 20;
    static constexpr std::size_t kSellerBytes = 17;
    using RecordView::RecordView;

    // Item id 0 = empty entry.
    ItemInstance item(int i) const { return ItemInstance(element(4, 8, i, kEntryCount)); }
    std::uint32_t price(int i) const { return elementField<std::uint32_t>(164, 4, i, kEntryCount); }
    std::string_view sellerName() const { return text(325, kSellerBytes); }
    // Premium-currency price; the words are not aligned to 4 bytes.
    std::uint32_t premiumPrice(int i) const {
        return elementField<std::uint32_t>(342, 4, i, kEntryCount);
    }
};

}  // namespace tolvaren
