/*
 * Turns a companion's health into a two-part picture and draws it with the number on top. The kind
 * of companion picks a row of the sheet, the ratio of value to maximum gives the number of empty
 * pixels, and both feed the source rectangles. The drawing functions do nothing without a
 * renderer, so callers may pass null.
 */
#include "hud/CompanionGauge.h"

#include "platform/DeviceContext.h"
#include "tolvaren/CompanionRecord.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren {

namespace {

constexpr int kGaugeSheetSlot = 156;
constexpr std::int32_t kGaugeWidth = 48;
constexpr std::int32_t kGaugeHeight = 50;
constexpr platform::ColorRef kValueColour = 0x48D8F8;
constexpr platform::ColorRef kBlack = 0x000000;
constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr std::uint32_t kShadeAlpha = 144;
constexpr std::int32_t kFontHeight = 12;

}  // namespace

// The sheet rows are 50 pixels apart, two for each frame. A kind that is not matched falls to the
// second row of its pair.
std::int32_t companionGaugeRow(bool frameA, std::uint16_t kind) {
    if (frameA) return kind == 109 ? 0 : 50;
    return kind == 111 ? 100 : 150;
}

std::int32_t companionGaugeEmpty(std::int16_t value, std::int16_t maximum) {
    // The host's maximum of 0 would divide by zero; such a gauge reads as empty.
    if (maximum == 0) return kGaugeHeight;
    // The filled part is cut to whole pixels: 25 of 100 gives 12.5, so 12 filled and 38 empty. A
    // small value such as 1 of 100 therefore shows as empty.
    const float full = static_cast<float>(value) / static_cast<float>(maximum) * 50.0f;
    return kGaugeHeight - static_cast<std::int32_t>(full);
}

void drawCompanionGaugeValue(Renderer* renderer, std::int32_t x, std::int32_t y,
                             std::int16_t value) {
    if (renderer == nullptr) return;
    // 16 bytes are ample, as a 16-bit value needs at most six characters and the terminator.
    char text[16];
    formatText(text, "%d", {static_cast<int>(value)});
    renderer->addOutlinedText(x + 4, y + 4, text, kFontHeight, kValueColour, kBlack,
                              platform::kTaLeft);
}

void drawCompanionGauge(Renderer* renderer, std::int32_t x, std::int32_t y, bool frameA,
                        const CompanionRecord& record) {
    if (renderer == nullptr) return;
    const std::int32_t row = companionGaugeRow(frameA, record.classCode());
    const std::int32_t empty = companionGaugeEmpty(record.hp(), record.maxHp());
    const platform::Rect shade{0, 0, kGaugeWidth, kGaugeHeight};
    renderer->addBox(x + 3, y + 3, &shade, kBlack, kShadeAlpha);
    DisplaySurface* sheet = renderer->imageSlot(kGaugeSheetSlot);
    const platform::Rect full{0, row + empty, kGaugeWidth, row + kGaugeHeight};
    renderer->addSprite(x + 3, y + 3 + empty, sheet, &full);
    const platform::Rect emptyPart{kGaugeWidth, row, 2 * kGaugeWidth, row + empty};
    renderer->addSprite(x + 3, y + 3, sheet, &emptyPart);
    drawCompanionGaugeValue(renderer, x, y, record.hp());
}

void drawCompanionHint(Renderer* renderer, std::int32_t x, std::int32_t y, unsigned textId,
                       std::uint32_t align) {
    if (renderer == nullptr) return;
    renderer->addOutlinedText(x, y, messageText(textId), kFontHeight, kWhite, kBlack, align);
}

}  // namespace tolvaren
