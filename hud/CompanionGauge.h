// The value gauge of companion frames A and B, and the hover texts of the frames' buttons.
#pragma once

#include <cstdint>

namespace tolvaren {

class CompanionRecord;
class Renderer;

// Rows of the gauge sheet, by frame and companion kind.
std::int32_t companionGaugeRow(bool frameA, std::uint16_t kind);
// Empty pixels (of 50) of a gauge showing value of maximum; an empty gauge when maximum is 0.
std::int32_t companionGaugeEmpty(std::int16_t value, std::int16_t maximum);
// The 48 x 50 gauge at (x + 3, y + 3) with the value over it.
void drawCompanionGauge(Renderer* renderer, std::int32_t x, std::int32_t y, bool frameA,
                        const CompanionRecord& record);
// The value as the gauges write it, at (x + 4, y + 4).
void drawCompanionGaugeValue(Renderer* renderer, std::int32_t x, std::int32_t y,
                             std::int16_t value);
// A white hint with a black outline.
void drawCompanionHint(Renderer* renderer, std::int32_t x, std::int32_t y, unsigned textId,
                       std::uint32_t align);

}  // namespace tolvaren
