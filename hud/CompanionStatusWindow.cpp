#include "hud/CompanionStatusWindow.h"

namespace tolvaren {

CompanionStatusWindow::CompanionStatusWindow(DisplaySurface* background, std::int32_t hiddenX,
                                             std::int32_t hiddenY, std::int32_t shownX,
                                             std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {
    setOwnedInputFlags(1u << kInputFlag);
}

CompanionStatusWindow::~CompanionStatusWindow() = default;

bool CompanionStatusWindow::createRenameEdit(platform::WindowHandle parent, platform::Font* font,
                                             std::int32_t charWidth, std::int32_t charHeight,
                                             std::int32_t limit) {
    TextFieldRules renameFieldRules;
    renameFieldRules.swallow(9).swallow(27);
    return renameField_.create(
        TextFieldKind::SingleLine, TextFieldFamily::Id::CompanionStatusRename, renameFieldRules,
        parent, font, charWidth, charHeight, limit, charWidth * HiddenTextField::kStandardColumns,
        HiddenTextField::kStandardHeight);
}

// The skin alone: the window's contents come with its own subsystem.
std::int32_t CompanionStatusWindow::drawFrame(Renderer* renderer) {
    return drawBackground(renderer, 1);
}

}  // namespace tolvaren
