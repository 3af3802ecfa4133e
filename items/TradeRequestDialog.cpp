/*
 * Asks the player about a trade and passes the answer to the host. Each drawn frame places the
 * buttons from the current window position, reads the partner's name afresh from the trade record
 * and then tracks both buttons. A click closes the dialog first and then sends 1 or 0.
 */
#include "items/TradeRequestDialog.h"

#include "items/RecordName.h"
#include "platform/DeviceContext.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "tolvaren/TradeRecord.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"

namespace tolvaren {

namespace {

namespace pf = platform;
using pf::Rect;

constexpr pf::ColorRef kWhite = 0xFFFFFF;
constexpr std::int32_t kTextHeight = 12;
constexpr int kButtonSlot = 101;
constexpr unsigned kRequestText = 102;
constexpr std::int32_t kAccept = 1;
constexpr std::int32_t kRefuse = 0;

// Both buttons share one image: the columns are normal and pressed, 49 wide, and the rows are
// accept and refuse, 18 high.
constexpr Rect kAcceptNormal{0, 0, 49, 18};
constexpr Rect kAcceptPressed{49, 0, 98, 18};
constexpr Rect kRefuseNormal{0, 18, 49, 36};
constexpr Rect kRefusePressed{49, 18, 98, 36};

}  // namespace

TradeRequestDialog::TradeRequestDialog(DisplaySurface* background, std::int32_t hiddenX,
                                       std::int32_t hiddenY, std::int32_t shownX,
                                       std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

TradeRequestDialog::~TradeRequestDialog() = default;

std::int32_t TradeRequestDialog::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    accept_.enabled = front;
    refuse_.enabled = front;
    // Set before the tracking below, since the window can slide. With x_ = 100, accept covers 123
    // to 172 and refuse starts at 172, so they touch without overlapping.
    accept_.setRect(x_ + 23, y_ + 50, 49, 18);
    refuse_.setRect(x_ + 72, y_ + 50, 49, 18);

    // Without a renderer only the texts are left out; the buttons are still handled.
    if (renderer != nullptr) {
        char name[kTextLineBytes];
        copyRecordName(name, sizeof name, TradeRecord(hostBindings().trade).partnerName());
        renderer->addText(x_ + 71, y_ + 21, name, kTextHeight, kWhite, pf::kTaCenter);
        renderer->addText(x_ + 71, y_ + 35, messageText(kRequestText), kTextHeight, kWhite,
                          pf::kTaCenter);
    }

    if (drawCellButton(renderer, this, accept_, kButtonSlot, kAcceptNormal, kAcceptPressed) ==
        Button::kClicked) {
        setShown(kClosed, 0);
        hostcall::hostTradeAnswer(kAccept);
    }
    if (drawCellButton(renderer, this, refuse_, kButtonSlot, kRefuseNormal, kRefusePressed) ==
        Button::kClicked) {
        setShown(kClosed, 0);
        hostcall::hostTradeAnswer(kRefuse);
    }
    return 1;
}

}  // namespace tolvaren
