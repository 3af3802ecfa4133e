#include "platform/soft/SoftShell.h"

#include "platform/Shell.h"
#include "platform/soft/LibraryRelease.h"

namespace tolvaren::platform::soft {
namespace {

// Freed at the library's unload: a module being unloaded before it may still open a page.
std::vector<std::string>* requestList = nullptr;

std::vector<std::string>& requests() {
    if (requestList == nullptr) requestList = new std::vector<std::string>();
    return *requestList;
}

}  // namespace

void releaseShellRequests() {
    delete requestList;
    requestList = nullptr;
}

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
