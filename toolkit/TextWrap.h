// Breaking texts into lines of a fixed pixel width (7 px a byte).
#pragma once

#include <cstddef>

namespace tolvaren {

constexpr std::size_t kWrapBufferBytes = 4096;

// Width and list mode chosen by id: 740, 955 -> 180; 746-748, 899 -> 170 in list mode;
// 880 -> 340; 881 -> 170; a negative id -> width. For any other id the text itself is returned
// and lineCount is not written. Otherwise the result is the shared wrap buffer (valid until the
// next call) and lineCount, when given, receives the number of newlines in it. A result that
// would not fit the buffer ends at the last whole character that does. A null text reads as "".
const char* wrapText(const char* text, int id, int width, int* lineCount);
// The same into out, kWrapBufferBytes bytes of the caller's, which the result then is for a
// wrapped id.
const char* wrapTextInto(char* out, const char* text, int id, int width, int* lineCount);

}  // namespace tolvaren
