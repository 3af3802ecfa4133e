// The calling convention of the plain functions that cross the interface: the entry points
// and the host's callbacks. Said explicitly so that a host compiled with another default
// (the Microsoft compiler's /Gz, for one) still meets the module's calls. Member functions
// of the interface tables are the compilers' common thiscall.
#pragma once

#if defined(_WIN32)
#define TOLVAREN_CDECL __cdecl
#else
#define TOLVAREN_CDECL
#endif
