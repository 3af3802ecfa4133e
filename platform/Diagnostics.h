// One line for a host developer or a support desk about misuse or damage the module works
// around (a file it cannot use, a record or callback the host left out). Each cause is said
// once while the process runs, however often it recurs: a host that repeats a mistake every
// frame, or starts the module a thousand times, prints it once.
#pragma once

namespace tolvaren::platform {

// Writes line (on standard error; on Windows also to the debugger) unless cause was reported
// before. cause names the cause and what it concerns ("skin:rz2\w006.vz"); both are outside
// text to the reporter and are read with a bound.
void reportOnce(const char* cause, const char* line);

}  // namespace tolvaren::platform
