#include "items/PersonalShopWindow.h"

namespace tolvaren {

PersonalShopWindow::PersonalShopWindow(DisplaySurface* background, std::int32_t hiddenX,
                                       std::int32_t hiddenY, std::int32_t shownX,
                                       std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {
    setOwnedInputFlags(1u << kInputFlag);
}

PersonalShopWindow::~PersonalShopWindow() = default;

bool PersonalShopWindow::createAdvertEdit(platform::WindowHandle parent, platform::Font* font,
                                          std::int32_t charWidth, std::int32_t charHeight,
                                          std::int32_t limit) {
    TextFieldRules advertFieldRules;
    advertFieldRules.swallow(9).swallow(13).swallow(27);
    return advertField_.create(TextFieldKind::MultiLine, TextFieldFamily::Id::ShopAdvert,
                               advertFieldRules, parent, font, charWidth, charHeight, limit,
                               charWidth * 20 + 3, charHeight * 2);
}

// The skin alone: the window's contents come with its own subsystem.
std::int32_t PersonalShopWindow::drawFrame(Renderer* renderer) {
    return drawBackground(renderer, 1);
}

}  // namespace tolvaren
