// The text object HostContext::accountName() returns by value.
#pragma once

namespace tolvaren {

// Only the first word is read: the NUL-terminated account name, owned by the host and valid
// until the call returns. The module copies it and releases nothing.
struct AccountNameText {
    const char* text = nullptr;
};

}  // namespace tolvaren
