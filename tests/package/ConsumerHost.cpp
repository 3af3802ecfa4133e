#include "ConsumerHost.h"

tolvaren::AccountNameText ConsumerHost::accountName() {
    ++accountNameCalls_;
    return {"consumer"};
}

tolvaren::WindowMessage ConsumerHost::currentMessage() {
    ++messageCalls_;
    return message_;
}
