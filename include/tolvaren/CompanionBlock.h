// A companion block: the selected index, then the companion records.
#pragma once

#include "tolvaren/CompanionRecord.h"
#include "tolvaren/RecordView.h"

namespace tolvaren {

class CompanionBlock : public RecordView {
public:
    // The host keeps three records per block; an index outside them selects nothing.
    static constexpr int kRecordCount = 3;
    static constexpr std::size_t kFirstRecord = 4;
    static constexpr std::size_t kSize = kFirstRecord + CompanionRecord::kSize * kRecordCount;
    using RecordView::RecordView;

    std::int8_t selectedIndex() const { return field<std::int8_t>(0); }
    CompanionRecord record(int index) const {
        return CompanionRecord(element(kFirstRecord, CompanionRecord::kSize, index, kRecordCount));
    }
};

}  // namespace tolvaren
