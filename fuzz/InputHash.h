// A hash of a fuzz input, for targets that let the input pick which of many reads to run.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvaren::fuzz {

inline std::uint32_t inputHash(const std::uint8_t* data, std::size_t size) {
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

}  // namespace tolvaren::fuzz
