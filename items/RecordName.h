// A name field of a host record as a text the windows can draw: the field need not end inside
// it, so the name is copied with its end and cut on a character boundary.
#pragma once

#include <cstddef>
#include <string_view>

namespace tolvaren {

// out holds size bytes (at least 1); the copy always ends inside it.
void copyRecordName(char* out, std::size_t size, std::string_view name);

}  // namespace tolvaren
