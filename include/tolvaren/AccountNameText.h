// The text object HostContext::accountName writes into the buffer the module passes.
#pragma once

#include <cstddef>

namespace tolvaren {

// Room for the host's whole string object, whatever its class holds after the first word;
// only that first word is read: the NUL-terminated account name, owned by the host and valid
// until the call returns. The module copies the name and releases nothing.
struct alignas(8) AccountNameText {
    static constexpr std::size_t kBytes = 64;

    const char* text = nullptr;
    unsigned char rest[kBytes - sizeof(const char*)] = {};
};

static_assert(sizeof(AccountNameText) == AccountNameText::kBytes);

}  // namespace tolvaren
