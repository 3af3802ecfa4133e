/*
 * Sorts the violations of random play into known faults and tells whether a fault is still open.
 * of() tries rule, subject and message in a fixed order and returns one of five texts, or null for
 * a violation it does not know; open() looks such a text up in kOpen.
 */
#include "randomplay/KnownFaults.h"

#include <array>
#include <string>

namespace tolvaren::test {

namespace {

constexpr const char* kQuestion = "question outlives its window";
constexpr const char* kCoveredPress = "covered press drags the window under";
constexpr const char* kDragSource = "drag outlives its source";
constexpr const char* kBars = "toggle during slide loses the bars";
constexpr const char* kFrontChange = "press outlives a change of front";

// Struck off as each fix comes in; none is open now.
constexpr std::array<const char*, 0> kOpen{};

bool isDragCall(const std::string& call) {
    return call == "hostMoveItem" || call == "hostMoveItemAmount" || call == "hostOfferTradeItem" ||
           call == "hostOfferTradeAmount";
}

}  // namespace

const char* KnownFaults::of(const PlayViolation& v) {
    if (v.rule == "question outlives owner" ||
        (v.rule == "answer after owner" &&
         (v.subject == "hostSellItem" || v.subject == "hostBuyItem" || v.subject == "hostStorageItemRequest" ||
          v.subject == "hostConfirmShopPurchase"))) {
        return kQuestion;
    }
    // The rule alone is not enough here: an unsettled game whose message has neither phrase ends
    // as null.
    if (v.rule == "unsettled" && (v.message.find("held for a drag") != std::string::npos ||
                                  v.message.find("off the screen") != std::string::npos)) {
        return kCoveredPress;
    }
    if ((v.rule == "empty source" || v.rule == "held source" || v.rule == "more than held") && isDragCall(v.subject)) {
        return kDragSource;
    }
    if (v.rule == "no menu bar") return kBars;
    if (v.rule == "click without press") return kFrontChange;
    return nullptr;
}

bool KnownFaults::open(const char* fault) {
    for (const char* f : kOpen) {
        // Null, the answer of of() for an unknown violation, must be ruled out before the
        // comparison, which goes by text and not by pointer.
        if (fault != nullptr && std::string(f) == fault) return true;
    }
    return false;
}

}  // namespace tolvaren::test
