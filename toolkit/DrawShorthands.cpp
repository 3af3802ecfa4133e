/*
 * Forwards window drawing calls to the renderer's queue. The sprite overloads all end in the
 * pointer form, which tests the renderer before asking it for the image slot.
 */
#include "toolkit/DrawShorthands.h"

#include "toolkit/Button.h"
#include "toolkit/Renderer.h"

namespace tolvaren {

void drawSprite(Renderer* renderer, std::int32_t x, std::int32_t y, int slot,
                const platform::Rect* cell) {
    if (renderer != nullptr) renderer->addSprite(x, y, renderer->imageSlot(slot), cell);
}

void drawSprite(Renderer* renderer, std::int32_t x, std::int32_t y, int slot,
                const platform::Rect& cell) {
    drawSprite(renderer, x, y, slot, &cell);
}

void drawSprite(Renderer* renderer, const Button& at, int slot, const platform::Rect& cell) {
    drawSprite(renderer, at.x, at.y, slot, &cell);
}

void drawOutlinedText(Renderer* renderer, std::int32_t x, std::int32_t y, const char* text,
                      platform::ColorRef colour, std::uint32_t align, std::int32_t height) {
    constexpr platform::ColorRef kBlack = 0x000000;
    // The renderer takes the height before the two colours and the alignment last, unlike the
    // parameters here.
    if (renderer != nullptr) renderer->addOutlinedText(x, y, text, height, colour, kBlack, align);
}

}  // namespace tolvaren
