// The item records as the build compiles them from the data file: one literal of 368 bytes
// (and its terminator) per record, in index order. ItemTable copies them into its storage.
#pragma once

namespace tolvaren {

inline constexpr int kItemImageRecords = 3581;
inline constexpr int kItemImageRecordSize = 368;

extern const char kItemTableImage[kItemImageRecords][kItemImageRecordSize + 1];

}  // namespace tolvaren
