#include "hud/CharacterWindow.h"

namespace tolvaren {

CharacterWindow::CharacterWindow(DisplaySurface* background, std::int32_t hiddenX,
                                 std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                 float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {
    setOwnedInputFlags(1u << kInputFlag);
}

CharacterWindow::~CharacterWindow() = default;

bool CharacterWindow::createCompanionNameEdit(platform::WindowHandle parent, platform::Font* font,
                                              std::int32_t charWidth, std::int32_t charHeight,
                                              std::int32_t limit) {
    TextFieldRules companionNameFieldRules;
    companionNameFieldRules.swallow(9).swallow(27);
    return companionNameField_.create(
        TextFieldKind::SingleLine, TextFieldFamily::Id::CharacterRename, companionNameFieldRules,
        parent, font, charWidth, charHeight, limit, charWidth * HiddenTextField::kStandardColumns,
        HiddenTextField::kStandardHeight);
}

// The skin alone: the window's contents come with its own subsystem.
std::int32_t CharacterWindow::drawFrame(Renderer* renderer) { return drawBackground(renderer, 1); }

}  // namespace tolvaren
