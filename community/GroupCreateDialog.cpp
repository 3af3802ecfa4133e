#include "community/GroupCreateDialog.h"

namespace tolvaren {

GroupCreateDialog::GroupCreateDialog(DisplaySurface* background, std::int32_t hiddenX,
                                     std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                     float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {
    setOwnedInputFlags(((1u << kInputFlagCount) - 1u) << kFirstInputFlag);
}

GroupCreateDialog::~GroupCreateDialog() = default;

bool GroupCreateDialog::createGroupEdits(platform::WindowHandle parent, platform::Font* font,
                                         std::int32_t charWidth, std::int32_t charHeight,
                                         std::int32_t titleLimit) {
    // The short number fields take no wheel and show no input-method windows.
    TextFieldRules shortRules;
    shortRules.swallow(27).swallowRange(35, 40);
    shortRules.forwardWheel = false;
    shortRules.quietImeContext = true;
    TextFieldRules titleFieldRules;
    titleFieldRules.swallow(9).swallow(13).swallow(27);
    bool ok = true;
    ok = titleField_.create(TextFieldKind::MultiLine, TextFieldFamily::Id::GroupTitle,
                            titleFieldRules, parent, font, charWidth, charHeight, titleLimit,
                            charWidth * 30 + 3, charHeight) &&
         ok;
    ok = minLevelField_.create(TextFieldKind::SingleLine, TextFieldFamily::Id::GroupShort,
                               shortRules, parent, font, charWidth, charHeight, 3,
                               charWidth * 3 + 3, charHeight) &&
         ok;
    ok = maxLevelField_.create(TextFieldKind::SingleLine, TextFieldFamily::Id::GroupShort,
                               shortRules, parent, font, charWidth, charHeight, 3,
                               charWidth * 3 + 3, charHeight) &&
         ok;
    ok = capacityField_.create(TextFieldKind::SingleLine, TextFieldFamily::Id::GroupShort,
                               shortRules, parent, font, charWidth, charHeight, 3,
                               charWidth * 3 + 3, charHeight) &&
         ok;
    return ok;
}

// The skin alone: the window's contents come with its own subsystem.
std::int32_t GroupCreateDialog::drawFrame(Renderer* renderer) {
    return drawBackground(renderer, 1);
}

}  // namespace tolvaren
