#include "ConsumerHost.h"

tolvaren::AccountNameText* ConsumerHost::accountName(tolvaren::AccountNameText* result) {
    ++accountNameCalls_;
    *result = tolvaren::AccountNameText{};
    result->text = "consumer";
    return result;
}

tolvaren::WindowMessage* ConsumerHost::currentMessage(tolvaren::WindowMessage* result) {
    ++messageCalls_;
    *result = message_;
    return result;
}
