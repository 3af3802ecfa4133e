// Test hooks of the shell: every open is recorded instead of started.
#pragma once

#include <string>
#include <vector>

namespace tolvaren::platform::soft {

// The addresses opened, oldest first.
const std::vector<std::string>& shellOpenRequests();
void clearShellOpenRequests();

}  // namespace tolvaren::platform::soft
