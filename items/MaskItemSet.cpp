/*
 * Keeps an owned copy of the fixed mask ids, searched from front to back, and opens the yes/no
 * question about a mask in use with its fixed texts.
 */
#include "items/MaskItemSet.h"

#include <new>

#include "items/ItemRules.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren {

MaskItemSet::MaskItemSet() : ids_(new (std::nothrow) int[kMaskItemCount]), count_(0) {
    // count_ is already 0 here, so the loops and index checks stop before they touch the null
    // array, and delete[] on null does nothing.
    if (ids_ == nullptr) {
        return;  // an empty set holds no mask
    }
    for (int i = 0; i < kMaskItemCount; ++i) {
        ids_[i] = kMaskItems[i];
    }
    count_ = kMaskItemCount;
}

MaskItemSet::~MaskItemSet() {
    delete[] ids_;
}

bool MaskItemSet::containsItemId(int itemId) const {
    for (int i = 0; i < count_; ++i) {
        if (ids_[i] == itemId) {
            return true;
        }
    }
    return false;
}

int MaskItemSet::itemId(int i) const {
    return i >= 0 && i < count_ ? ids_[i] : 0;
}

bool askMaskInUse(MessageBoxWindow& box, std::int32_t subKind, const QuestionOwner& owner) {
    constexpr std::int32_t kYesNoKind = 2;
    constexpr unsigned kTitleText = 627;
    constexpr unsigned kText = 628;
    return box.openWith(kYesNoKind, subKind, messageText(kTitleText), messageText(kText),
                        MessageBoxWindow::kWhiteText, owner);
}

}  // namespace tolvaren
