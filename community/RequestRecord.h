// One question waiting in the request queue for the player's yes or no.
#pragma once

#include <cstdint>

#include "bridge/RequestPost.h"

namespace tolvaren {

struct RequestRecord {
    static constexpr int kNameBytes = RequestPost::kNameBytes;

    std::int32_t kind = 0;
    // NUL-terminated GBK; empty when the caller passed none.
    char name[kNameBytes] = {};
    char secondName[kNameBytes] = {};
};

}  // namespace tolvaren
