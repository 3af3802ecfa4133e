// The second interface of the module's object: the 218 host interface operations.
#pragma once

#include <array>
#include <cstdint>

#include "tolvaren/ApiSlotList.def"
#include "tolvaren/BoundaryWord.h"
#include "tolvaren/HostCallbacks.h"

namespace tolvaren {

// Slot N is table index N. A registration stores exactly its pointer and returns 0.
class MainInterfaceApi {
public:
#define TOLVAREN_API_DECLARE_OP_(slot, name, Ret, params, args) virtual Ret name params = 0;
#define TOLVAREN_API_DECLARE_REG_(slot, name, Ret, params, args) \
    virtual std::int32_t TOLVAREN_CALLBACK_SETTER(name)(hostfn::name function) = 0;
    TOLVAREN_API_SLOTS(TOLVAREN_API_DECLARE_OP_, TOLVAREN_API_DECLARE_REG_)
#undef TOLVAREN_API_DECLARE_OP_
#undef TOLVAREN_API_DECLARE_REG_

protected:
    // Not virtual: a virtual destructor would take table slots.
    ~MainInterfaceApi() = default;
};

inline constexpr int kApiSlotCount = 218;
inline constexpr int kApiOperationCount = 89;

// Slot numbers in declaration (table) order; must be 0, 1, ..., 217.
inline constexpr std::array<int, kApiSlotCount> kApiDeclarationOrder = {
#define TOLVAREN_API_SLOT_(slot, name, Ret, params, args) slot,
    TOLVAREN_API_SLOTS(TOLVAREN_API_SLOT_, TOLVAREN_API_SLOT_)
#undef TOLVAREN_API_SLOT_
};

namespace detail {
constexpr bool apiSlotsInOrder() {
    for (int i = 0; i < kApiSlotCount; ++i) {
        if (kApiDeclarationOrder[static_cast<std::size_t>(i)] != i) {
            return false;
        }
    }
    return true;
}
}  // namespace detail
static_assert(detail::apiSlotsInOrder(), "MainInterfaceApi slots must be declared 0..217 in order");

#define TOLVAREN_API_CHECK_OP_(slot, name, Ret, params, args)           \
    static_assert(detail::BoundarySignature<Ret params>::value, \
                  #name " takes or returns a value that is not a 32-bit integer or pointer");
TOLVAREN_API_OPERATIONS(TOLVAREN_API_CHECK_OP_)
#undef TOLVAREN_API_CHECK_OP_

// The operation's name at each slot (registrations by their "set..." name).
inline constexpr std::array<const char*, kApiSlotCount> kApiSlotNames = {
#define TOLVAREN_API_NAME_OP_(slot, name, Ret, params, args) #name,
#define TOLVAREN_API_NAME_REG_(slot, name, Ret, params, args) \
    TOLVAREN_STRINGIFY(TOLVAREN_CALLBACK_SETTER(name)),
    TOLVAREN_API_SLOTS(TOLVAREN_API_NAME_OP_, TOLVAREN_API_NAME_REG_)
#undef TOLVAREN_API_NAME_OP_
#undef TOLVAREN_API_NAME_REG_
};

// Whether a slot is a callback registration.
inline constexpr std::array<bool, kApiSlotCount> kApiSlotIsRegistration = {
#define TOLVAREN_API_IS_REG_OP_(slot, name, Ret, params, args) false,
#define TOLVAREN_API_IS_REG_REG_(slot, name, Ret, params, args) true,
    TOLVAREN_API_SLOTS(TOLVAREN_API_IS_REG_OP_, TOLVAREN_API_IS_REG_REG_)
#undef TOLVAREN_API_IS_REG_OP_
#undef TOLVAREN_API_IS_REG_REG_
};

// The slot of an operation or registration name, -1 when there is none.
constexpr int apiSlotOfName(const char* name) {
    for (int i = 0; i < kApiSlotCount; ++i) {
        const char* a = kApiSlotNames[static_cast<std::size_t>(i)];
        int k = 0;
        while (a[k] != '\0' && a[k] == name[k]) {
            ++k;
        }
        if (a[k] == name[k]) {
            return i;
        }
    }
    return -1;
}

}  // namespace tolvaren
