// The module's own string resources, reached through its instance handle.
#pragma once

#include "platform/PlatformTypes.h"

namespace tolvaren {

// The module carries its few own texts as a table compiled into it; its instance handle
// names that table, as a resource library's handle names the library.
class ModuleResources {
public:
    static constexpr unsigned kDescriptionText = 101;

    static platform::ModuleHandle instanceHandle();
    // LoadString for the module's own texts: the bytes of text id (stored as they are, here
    // code page 949) cut to size - 1 on a character boundary and terminated. Returns the
    // length, 0 when the handle is not this module's or there is no such text.
    static int loadString(platform::ModuleHandle instance, unsigned id, char* buffer, int size);
};

}  // namespace tolvaren
