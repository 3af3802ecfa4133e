#include "npc/NpcDialogWindow.h"

#include "npc/DialogKinds.h"

namespace tolvaren {

NpcDialogWindow::NpcDialogWindow(DisplaySurface* background, std::int32_t hiddenX,
                                 std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                 float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime), textList_(this) {
    setOwnedInputFlags(1u << kInputFlag);
}

NpcDialogWindow::~NpcDialogWindow() = default;

bool NpcDialogWindow::createNameEdit(platform::WindowHandle parent, platform::Font* font,
                                     std::int32_t charWidth, std::int32_t charHeight,
                                     std::int32_t limit) {
    TextFieldRules nameFieldRules;
    nameFieldRules.swallow(9).swallow(27);
    return nameField_.create(TextFieldKind::SingleLine, TextFieldFamily::Id::NpcName,
                             nameFieldRules, parent, font, charWidth, charHeight, limit,
                             charWidth * HiddenTextField::kStandardColumns,
                             HiddenTextField::kStandardHeight);
}

std::int32_t NpcDialogWindow::clearNameEdit() {
    nameField_.setText("");
    nameField_.setSelection(0, 0);
    return 0;
}

void NpcDialogWindow::openDialogKind(std::uint32_t kind, std::int32_t pageState) {
    pageState_ = pageState;
    dialogKind_ = kind;
    subState_ = 0;
    toggleA_ = 1;
    toggleB_ = 1;
}

std::uint16_t NpcDialogWindow::npcTypeOfKind() const {
    return DialogKinds::npcTypeOfKind(dialogKind_);
}

// The skin alone: the window's contents come with its own subsystem.
std::int32_t NpcDialogWindow::drawFrame(Renderer* renderer) { return drawBackground(renderer, 1); }

}  // namespace tolvaren
