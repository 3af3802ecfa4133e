// The settings reader on arbitrary bytes, then the block and entry handling on what it took.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "chat/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tolvaren::SettingsFile file;
    const bool valid = file.loadSettingsFromBytes(data, size);
    const std::uint8_t* record = file.record();
    // With the magic the bytes read stand as they are and the rest is zero; without it all is.
    const std::size_t kept = valid ? std::min(size, tolvaren::SettingsFile::kRecordSize) : 0;
    if (kept > 0 && std::memcmp(record, data, kept) != 0) __builtin_trap();
    for (std::size_t i = kept; i < tolvaren::SettingsFile::kRecordSize; ++i)
        if (record[i] != 0) __builtin_trap();
    const std::uint8_t* block = file.activeBlock();
    if (block < record + tolvaren::SettingsFile::kBlockOffset ||
        block + tolvaren::SettingsFile::kBlockSize > record + tolvaren::SettingsFile::kRecordSize)
        __builtin_trap();
    std::int32_t key = 0;
    if (size >= 4) std::memcpy(&key, data + size - 4, sizeof key);
    const std::uint8_t* entry = file.characterEntry(key);
    std::int32_t front = 0;
    std::memcpy(&front, entry, sizeof front);
    if (front != key || entry != block + tolvaren::SettingsFile::kEntryOffset) __builtin_trap();
    return 0;
}
