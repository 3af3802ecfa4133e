// The party block (bound by slot 7).
#pragma once

#include "tolvaren/PartyMemberRecord.h"
#include "tolvaren/RecordView.h"

namespace tolvaren {

class PartyBlock : public RecordView {
public:
    static constexpr std::size_t kSize = 260;
    static constexpr std::size_t kFirstMember = 32;
    static constexpr int kMemberCount = 8;
    using RecordView::RecordView;

    PartyMemberRecord member(int k) const {
        return PartyMemberRecord(element(kFirstMember, PartyMemberRecord::kSize, k, kMemberCount));
    }
    // 32: mode 1, any other value mode 2.
    std::int32_t itemDistribution() const { return field<std::int32_t>(256); }
};

}  // namespace tolvaren
