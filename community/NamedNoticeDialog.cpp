#include "community/NamedNoticeDialog.h"

namespace tolvaren {

NamedNoticeDialog::NamedNoticeDialog(DisplaySurface* background, std::int32_t hiddenX,
                                     std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                     float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

NamedNoticeDialog::~NamedNoticeDialog() = default;

// The skin alone: the window's contents come with its own subsystem.
std::int32_t NamedNoticeDialog::drawFrame(Renderer* renderer) {
    return drawBackground(renderer, 1);
}

}  // namespace tolvaren
