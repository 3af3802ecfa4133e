// The trade record (the module uses its first 220 bytes).
#pragma once

#include "tolvaren/ItemInstance.h"
#include "tolvaren/RecordView.h"

namespace tolvaren {

class TradeRecord : public RecordView {
public:
    static constexpr std::size_t kSize = 660;
    static constexpr int kOfferCount = 12;
    using RecordView::RecordView;

    std::string_view partnerName() const { return text(1, 17); }
    // The player's own money in the trade.
    std::int32_t ownMoney() const { return field<std::int32_t>(18); }
    void setOwnMoney(std::int32_t value) const { setField<std::int32_t>(18, value); }
    std::int32_t partnerMoney() const { return field<std::int32_t>(23); }
    std::uint8_t partnerConfirmed() const { return field<std::uint8_t>(27); }
    ItemInstance ownOffer(int k) const { return ItemInstance(element(28, 8, k, kOfferCount)); }
    ItemInstance partnerOffer(int k) const { return ItemInstance(element(124, 8, k, kOfferCount)); }
};

}  // namespace tolvaren
