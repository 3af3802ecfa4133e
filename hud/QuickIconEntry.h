// One of the HUD's eight quick icons, refreshed every frame from the extended record.
#pragma once

#include <cstdint>

namespace tolvaren {

struct QuickIconEntry {
    // 0 no icon; 2 the raw value is an expiry date; 3..8 special texts and icons.
    std::uint8_t entryKind = 0;
    // Index into the effect item table; also decides what a click does.
    std::uint8_t effectKind = 0;
    // Remaining milliseconds, or for entry kind 2 a date code (yyy mm dd hh, years from 1900).
    std::int32_t rawValue = 0;
    // Whole minutes left, rounded up.
    std::int32_t minutes = 0;
};

}  // namespace tolvaren
