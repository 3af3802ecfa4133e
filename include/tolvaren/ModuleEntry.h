// The module's exported entry points, by their plain undecorated names.
#pragma once

#include <cstdint>

#include "tolvaren/CallingConvention.h"

#if defined(_WIN32)
#define TOLVAREN_EXPORT __declspec(dllexport)
#else
#define TOLVAREN_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
// Both return 1.
TOLVAREN_EXPORT std::int32_t TOLVAREN_CDECL LibNumberClasses();
TOLVAREN_EXPORT std::int32_t TOLVAREN_CDECL LibVersion();
// The module's object for index 0 (the PluginObject part, at the object's start; the
// MainInterfaceApi part follows one table pointer further on), null for any other index.
TOLVAREN_EXPORT void* TOLVAREN_CDECL LibClassDesc(std::int32_t index);
// The library description (code page 949 bytes) in a 256-byte buffer that stays valid;
// the next call overwrites it. Null when the text cannot be loaded.
TOLVAREN_EXPORT const char* TOLVAREN_CDECL LibDescription();
}

namespace tolvaren {

using LibNumberClassesFn = std::int32_t(TOLVAREN_CDECL*)();
using LibVersionFn = std::int32_t(TOLVAREN_CDECL*)();
using LibClassDescFn = void*(TOLVAREN_CDECL*)(std::int32_t);
using LibDescriptionFn = const char*(TOLVAREN_CDECL*)();

inline constexpr const char* kLibNumberClassesSymbol = "LibNumberClasses";
inline constexpr const char* kLibVersionSymbol = "LibVersion";
inline constexpr const char* kLibClassDescSymbol = "LibClassDesc";
inline constexpr const char* kLibDescriptionSymbol = "LibDescription";

}  // namespace tolvaren
