// The seven mask items, as the windows that handle masks hold them.
#pragma once

#include <cstdint>

namespace tolvaren {

class MessageBoxWindow;
class QuestionOwner;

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

// The yes/no question the windows ask before item 262 is used while another mask is in use:
// title 627 and text 628 in white, with the asker's sub-kind and window, opened in front. The
// asker gives up its front request first and stores its values after, only when this gives
// true: the box may refuse (MessageBoxWindow::mayAsk).
[[nodiscard]] bool askMaskInUse(MessageBoxWindow& box, std::int32_t subKind,
                                const QuestionOwner& owner);

}  // namespace tolvaren
