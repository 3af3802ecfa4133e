// The list block shared by the group list, ranking and quiz windows (bound by slot 215).
#pragma once

#include "tolvaren/RecordView.h"

namespace tolvaren {

// Each window reads its own part; only the parts with a fixed place are named here.
class ListBlock : public RecordView {
public:
    static constexpr std::size_t kSize = 3188;
    static constexpr std::size_t kRankingEntries = 620;
    static constexpr std::size_t kRankingEntrySize = 18;
    static constexpr std::size_t kQuizQuestion = 2420;
    static constexpr std::size_t kQuizAnswers = 2932;
    static constexpr std::size_t kQuizAnswerSize = 64;
    static constexpr int kQuizAnswerCount = 4;
    using RecordView::RecordView;

    const std::uint8_t* rankingEntries() const { return at(kRankingEntries); }
    std::string_view quizQuestion() const { return text(kQuizQuestion, kQuizAnswers - kQuizQuestion); }
    std::string_view quizAnswer(int i) const {
        return i >= 0 && i < kQuizAnswerCount
                   ? text(kQuizAnswers + kQuizAnswerSize * static_cast<std::size_t>(i), kQuizAnswerSize)
                   : std::string_view{};
    }
};

}  // namespace tolvaren
