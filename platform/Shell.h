// The shell's "open" verb.
#pragma once

namespace tolvaren::platform {

// Opens address as the shell opens a document (a web address in the browser): no owner
// window, no parameters, the normal show state. Nothing is reported; a null address does
// nothing.
void shellOpen(const char* address);

}  // namespace tolvaren::platform
