// The list block shared by the group list, ranking and quiz windows (bound by slot 215).
#pragma once

#include "tolvaren/GroupEntry.h"
#include "tolvaren/RecordView.h"

namespace tolvaren {

// Each window reads its own part; only the parts with a fixed place are named here.
class ListBlock : public RecordView {
public:
    static constexpr std::size_t kSize = 3188;
    static constexpr std::size_t kGroupEntries = 8;
    static constexpr int kGroupEntryCount = 9;
    static constexpr std::size_t kRankingEntries = 620;
    static constexpr std::size_t kRankingEntrySize = 18;
    static constexpr std::size_t kQuizQuestion = 2420;
    static constexpr std::size_t kQuizAnswers = 2932;
    static constexpr std::size_t kQuizAnswerSize = 64;
    static constexpr int kQuizAnswerCount = 4;
    using RecordView::RecordView;

    // The group page: current page from 0, page count, list mode, nine entries.
    std::uint16_t groupPage() const { return field<std::uint16_t>(0); }
    std::uint16_t groupPageCount() const { return field<std::uint16_t>(2); }
    std::int32_t groupListMode() const { return field<std::int32_t>(4); }
    // Entry k = 0..8; an unbound view for any other.
    GroupEntry groupEntry(int k) const {
        return GroupEntry(element(kGroupEntries, GroupEntry::kSize, k, kGroupEntryCount));
    }
    const std::uint8_t* rankingEntries() const { return at(kRankingEntries); }
    std::string_view quizQuestion() const { return text(kQuizQuestion, kQuizAnswers - kQuizQuestion); }
    std::string_view quizAnswer(int i) const {
        return i >= 0 && i < kQuizAnswerCount
                   ? text(kQuizAnswers + kQuizAnswerSize * static_cast<std::size_t>(i), kQuizAnswerSize)
                   : std::string_view{};
    }
};

}  // namespace tolvaren
