// The host functions the module calls, one typed entry per registration slot.
#pragma once

#include <array>
#include <cstdint>

#include "tolvaren/BoundaryWord.h"
#include "tolvaren/CallingConvention.h"
#include "tolvaren/HostCallbackList.def"

#define TOLVAREN_STRINGIFY_(x) #x
#define TOLVAREN_STRINGIFY(x) TOLVAREN_STRINGIFY_(x)

namespace tolvaren {

// hostfn::hostPlaySound is the function type stored for hostPlaySound, and so on.
namespace hostfn {
#define TOLVAREN_CALLBACK_TYPE_(slot, name, Ret, params, args) using name = Ret(TOLVAREN_CDECL*) params;
TOLVAREN_HOST_CALLBACKS(TOLVAREN_CALLBACK_TYPE_)
#undef TOLVAREN_CALLBACK_TYPE_
}  // namespace hostfn

#define TOLVAREN_CALLBACK_CHECK_(slot, name, Ret, params, args) \
    static_assert(detail::BoundarySignature<Ret params>::value,   \
                  #name " takes or returns a value that is not a 32-bit integer or pointer");
TOLVAREN_HOST_CALLBACKS(TOLVAREN_CALLBACK_CHECK_)
#undef TOLVAREN_CALLBACK_CHECK_

// Every entry starts null and holds what its registration operation stored last.
struct HostCallbacks {
#define TOLVAREN_CALLBACK_MEMBER_(slot, name, Ret, params, args) hostfn::name name = nullptr;
    TOLVAREN_HOST_CALLBACKS(TOLVAREN_CALLBACK_MEMBER_)
#undef TOLVAREN_CALLBACK_MEMBER_
};

inline constexpr int kHostCallbackCount = 129;

// Entry i (in slot order): its registration slot and its name.
inline constexpr std::array<int, kHostCallbackCount> kHostCallbackSlots = {
#define TOLVAREN_CALLBACK_SLOT_(slot, name, Ret, params, args) slot,
    TOLVAREN_HOST_CALLBACKS(TOLVAREN_CALLBACK_SLOT_)
#undef TOLVAREN_CALLBACK_SLOT_
};
inline constexpr std::array<const char*, kHostCallbackCount> kHostCallbackNames = {
#define TOLVAREN_CALLBACK_NAME_(slot, name, Ret, params, args) #name,
    TOLVAREN_HOST_CALLBACKS(TOLVAREN_CALLBACK_NAME_)
#undef TOLVAREN_CALLBACK_NAME_
};
// The registration operation of entry i ("setHostPlaySound").
inline constexpr std::array<const char*, kHostCallbackCount> kHostCallbackSetterNames = {
#define TOLVAREN_CALLBACK_SETTER_NAME_(slot, name, Ret, params, args) \
    TOLVAREN_STRINGIFY(TOLVAREN_CALLBACK_SETTER(name)),
    TOLVAREN_HOST_CALLBACKS(TOLVAREN_CALLBACK_SETTER_NAME_)
#undef TOLVAREN_CALLBACK_SETTER_NAME_
};

// Index into the tables above of the callback registered at slot, -1 for other slots.
constexpr int hostCallbackIndexOfSlot(int slot) {
    for (int i = 0; i < kHostCallbackCount; ++i) {
        if (kHostCallbackSlots[static_cast<std::size_t>(i)] == slot) {
            return i;
        }
    }
    return -1;
}

namespace detail {
constexpr bool isSetterNameOf(const char* setter, const char* name) {
    if (setter[0] != 's' || setter[1] != 'e' || setter[2] != 't' || name[0] < 'a' || name[0] > 'z' ||
        setter[3] != name[0] - 'a' + 'A') {
        return false;
    }
    int i = 1;
    for (; name[i] != '\0'; ++i) {
        if (setter[3 + i] != name[i]) {
            return false;
        }
    }
    return setter[3 + i] == '\0';
}

constexpr bool callbackTablesHold() {
    int expected = 85;
    for (int i = 0; i < kHostCallbackCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        while (expected == 108 || expected == 137 || expected == 215) {
            ++expected;
        }
        if (kHostCallbackSlots[k] != expected++ ||
            !isSetterNameOf(kHostCallbackSetterNames[k], kHostCallbackNames[k])) {
            return false;
        }
    }
    return expected == 217;
}
}  // namespace detail

static_assert(detail::callbackTablesHold(),
              "callback slots must run 85..216 without 108, 137, 215, setters named set + Name");

}  // namespace tolvaren
