// The one printf-style formatter for message texts. A message text is data: each placeholder
// is checked against the arguments actually passed and the result against the destination.
//   - %d %i %u %o %x %X %c with h, hh, l, ll, I32, I64, z, t, j; %s; %f %e %g %a; %%; flags
//     "-+ #0", width and precision (numbers or '*', at most 512).
//   - A placeholder with no argument left, an unknown conversion, %n and %p are printed as
//     written and take no argument.
//   - An argument of another kind than its placeholder asks for is printed by its own kind
//     (an integer in decimal, a real number as %g, a text as it is), with the width and flags.
//   - Surplus arguments are ignored; a null text prints as "".
// The result is cut to size - 1 bytes on a character boundary and always terminated (when
// size > 0). The destination must not be one of the texts passed. Returns the bytes written.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "toolkit/FormatArg.h"

namespace tolvaren {

int formatText(char* out, std::size_t size, const char* format, const FormatArg* args,
               std::size_t argCount);

inline int formatText(char* out, std::size_t size, const char* format,
                      std::initializer_list<FormatArg> args) {
    return formatText(out, size, format, args.begin(), args.size());
}

template <std::size_t N>
int formatText(char (&out)[N], const char* format, std::initializer_list<FormatArg> args) {
    return formatText(out, N, format, args.begin(), args.size());
}

}  // namespace tolvaren
