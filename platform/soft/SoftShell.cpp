#include "platform/soft/SoftShell.h"

#include "platform/Shell.h"

namespace tolvaren::platform::soft {
namespace {

std::vector<std::string>& requests() {
    // Never torn down: a module being unloaded may still open a page.
    static auto* list = new std::vector<std::string>();
    return *list;
}

}  // namespace

const std::vector<std::string>& shellOpenRequests() { return requests(); }

void clearShellOpenRequests() { requests().clear(); }

}  // namespace tolvaren::platform::soft

namespace tolvaren::platform {

// Tests and the headless demo must not start a browser: the request is only recorded.
void shellOpen(const char* address) {
    if (address == nullptr) return;
    soft::requests().push_back(address);
}

}  // namespace tolvaren::platform
