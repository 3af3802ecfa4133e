// The per-account settings file "qe\<account>.tqd": one 1872-byte record holding three blocks,
// of which the active one keeps the ten most recent characters' options and the name list.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvaren {

class SettingsFile {
public:
    static constexpr std::size_t kRecordSize = 1872;
    static constexpr std::size_t kBlockOffset = 12;
    static constexpr std::size_t kBlockSize = 620;
    static constexpr int kBlockCount = 3;
    static constexpr std::size_t kEntryOffset = 8;
    static constexpr std::size_t kEntrySize = 44;
    static constexpr int kEntryCount = 10;
    static constexpr std::size_t kNameOffset = 448;
    static constexpr std::size_t kNameSize = 17;
    static constexpr int kNameCount = 10;
    static constexpr std::uint16_t kVersion = 1;
    // Entry fields.
    static constexpr std::size_t kEntryOptions = 22;
    static constexpr std::size_t kEntrySliderOne = 24;
    static constexpr std::size_t kEntrySliderTwo = 25;
    static constexpr std::size_t kEntryKeptValues = 26;
    // "qe\" + at most 19 bytes + ".tqd" and the terminator.
    static constexpr std::size_t kPathBytes = 32;

    SettingsFile();
    virtual ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // Reads the account's file over the record. A missing or unreadable file keeps the record;
    // a file without the magic empties it; a short one leaves the rest zero. Returns whether
    // the magic was read. An unreadable file, one without the magic and an account name that
    // cannot name a file are said once.
    bool loadSettings(const char* account);
    // Reads the file as it is on disk now, so that a save changes only what it means to: a
    // missing file, or one without the magic (which the save then replaces), gives an empty
    // record. False, with the record kept and the skipped save reported, when the file is
    // there but may not be read or written.
    bool reloadForSave(const char* account);
    // Replaces the account's file with the whole record; false, reported, when it could not
    // be written or the file there may not be read or written (the old file then stays as it
    // was).
    bool saveSettings(const char* account);
    // The record from bytes read elsewhere, as from a file.
    bool loadSettingsFromBytes(const std::uint8_t* data, std::size_t size);

    // The block the record's active-block index names (block 0 for an index above 2).
    std::uint8_t* activeBlock();
    // The key's entry in the active block, moved to the front, created when missing.
    std::uint8_t* characterEntry(std::int32_t key);

    // The file name of an account, or false when the account name could leave the folder
    // ('\', '/', ':', "..", control bytes, a device name, empty, or longer than 19 bytes) or
    // names no file on every system ('*', '?', '|', '<', '>', '"', or bytes that are no GBK).
    // Its characters are read whole: a GBK character whose second byte is 0x5C holds no '\'.
    static bool settingsPath(const char* account, char (&path)[kPathBytes]);
    // settingsPath, said once when the account name cannot name the file.
    static bool accountPath(const char* account, char (&path)[kPathBytes]);

    const std::uint8_t* record() const { return record_; }
    std::uint8_t* record() { return record_; }

    // Says once that a save of the file at path was skipped, and why.
    static void reportSkippedSave(const char* path, const char* why);
    // Says once, per file and cause, that what ("settings not read") was skipped because the
    // file why ("cannot be read"), and what follows.
    static void reportSkipped(const char* path, const char* why, const char* what, const char* then);

private:
    enum class DiskRead { kMissing, kRead, kUnusable };
    // The file's bytes, at most a record of them.
    static DiskRead readFile(const char* path, std::uint8_t (&bytes)[kRecordSize], std::size_t* got);
    // Whether the file at path may be replaced; reported when not.
    static bool mayReplace(const char* path);

    std::uint8_t record_[kRecordSize] = {};
};

// The one settings file while it exists.
extern SettingsFile* settingsFileInstance;

}  // namespace tolvaren
