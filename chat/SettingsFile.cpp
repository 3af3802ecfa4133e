#include "chat/SettingsFile.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/DeviceName.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/TextScan.h"

namespace tolvaren {

namespace pf = platform;

SettingsFile* settingsFileInstance = nullptr;

namespace {

constexpr std::size_t kMaxAccountBytes = 19;
// Ends the name of the file a save writes before it takes the settings file's place; no
// settings file name ends so.
constexpr char kTemporarySuffix[] = ".tmp";
constexpr char kCannotBeRead[] = "cannot be read";

std::uint16_t readU16(const std::uint8_t* p) {
    std::uint16_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void writeU16(std::uint8_t* p, std::uint16_t v) { std::memcpy(p, &v, sizeof v); }
void writeU32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, sizeof v); }

}  // namespace

SettingsFile::SettingsFile() { settingsFileInstance = this; }

SettingsFile::~SettingsFile() {
    if (settingsFileInstance == this) {
        settingsFileInstance = nullptr;
    }
}

bool SettingsFile::settingsPath(const char* account, char (&path)[kPathBytes]) {
    path[0] = '\0';
    if (account == nullptr) {
        return false;
    }
    std::size_t n = 0;
    while (n <= kMaxAccountBytes && account[n] != '\0') {
        ++n;
    }
    if (n == 0 || n > kMaxAccountBytes) {
        return false;
    }
    // Character by character: the second byte of a GBK character (0x5C in many) is no separator.
    const std::string_view name(account, n);
    for (std::size_t i = 0; i < n; i += pf::TextScan::characterBytes(name, i)) {
        if (pf::TextScan::characterBytes(name, i) == 2) {
            continue;
        }
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7f || c == '\\' || c == '/' || c == ':') {
            return false;
        }
        // What a Windows file name cannot hold, and a byte of 0x80 or above that starts no
        // character: the same name would be a file on one system and none on another.
        if (c >= 0x80 || std::strchr("*?|<>\"", c) != nullptr) {
            return false;
        }
        if (c == '.' && i + 1 < n && name[i + 1] == '.') {
            return false;
        }
    }
    // "NUL" or "COM1.x" would open a device, in any folder.
    if (pf::DeviceName::isDevice(account, n)) {
        return false;
    }
    std::snprintf(path, sizeof path, "qe\\%.*s.tqd", static_cast<int>(n), account);
    return true;
}

bool SettingsFile::accountPath(const char* account, char (&path)[kPathBytes]) {
    if (settingsPath(account, path)) {
        return true;
    }
    const std::string_view name = pf::TextScan::bounded(account, kMaxAccountBytes + 1);
    char cause[64];
    char line[160];
    std::snprintf(cause, sizeof cause, "settings:account:%.*s", static_cast<int>(name.size()), name.data());
    std::snprintf(line, sizeof line,
                  "settings not read or saved: the account name \"%.*s\" cannot name a file in \"qe\"",
                  static_cast<int>(name.size()), name.data());
    pf::reportOnce(cause, line);
    return false;
}

bool SettingsFile::loadSettingsFromBytes(const std::uint8_t* data, std::size_t size) {
    // The magic alone decides: size, version and block index are kept as read, so a save
    // writes back every byte the module does not mean to change. A short file leaves the rest
    // zero.
    std::memset(record_, 0, kRecordSize);
    const bool valid = data != nullptr && size >= 2 && data[0] == 'T' && data[1] == 'Q';
    if (valid) std::memcpy(record_, data, size < kRecordSize ? size : kRecordSize);
    return valid;
}

SettingsFile::DiskRead SettingsFile::readFile(const char* path, std::uint8_t (&bytes)[kRecordSize],
                                              std::size_t* got) {
    *got = 0;
    const pf::FileAccess access = pf::fileAccess(path);
    if (!access.exists) return DiskRead::kMissing;
    if (!access.readable) return DiskRead::kUnusable;
    std::FILE* file = pf::openFile(path, "rb");
    if (file == nullptr) return DiskRead::kUnusable;
    *got = std::fread(bytes, 1, sizeof bytes, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? DiskRead::kUnusable : DiskRead::kRead;
}

void SettingsFile::reportSkipped(const char* path, const char* why, const char* what, const char* then) {
    char cause[128];
    char line[224];
    std::snprintf(cause, sizeof cause, "settings:%s:%s", why, path);
    std::snprintf(line, sizeof line, "%s: \"%s\" %s; %s", what, path, why, then);
    pf::reportOnce(cause, line);
}

void SettingsFile::reportSkippedSave(const char* path, const char* why) {
    reportSkipped(path, why, "settings not saved", "the file is left as it is");
}

bool SettingsFile::mayReplace(const char* path) {
    const pf::FileAccess access = pf::fileAccess(path);
    if (!access.exists) return true;
    if (!access.readable) {
        reportSkippedSave(path, kCannotBeRead);
        return false;
    }
    // The folder's permission alone would let the new file take its place.
    if (!access.writable) {
        reportSkippedSave(path, "is read-only");
        return false;
    }
    return true;
}

bool SettingsFile::loadSettings(const char* account) {
    char path[kPathBytes];
    if (!accountPath(account, path)) {
        return false;
    }
    std::uint8_t bytes[kRecordSize];
    std::size_t got = 0;
    const DiskRead read = readFile(path, bytes, &got);
    if (read == DiskRead::kUnusable) {
        // The same cause as the save that it keeps from replacing the file: said once.
        reportSkipped(path, kCannotBeRead, "settings not read", "the file is left as it is");
    }
    if (read != DiskRead::kRead) {
        return false;
    }
    const bool valid = loadSettingsFromBytes(bytes, got);
    if (!valid) {
        reportSkipped(path, "is not a settings file (it does not begin with \"TQ\")", "settings not read",
                      "the next save replaces it");
    }
    return valid;
}

bool SettingsFile::reloadForSave(const char* account) {
    char path[kPathBytes];
    if (!accountPath(account, path)) {
        return false;
    }
    std::uint8_t bytes[kRecordSize];
    std::size_t got = 0;
    const DiskRead read = readFile(path, bytes, &got);
    if (read == DiskRead::kUnusable) {
        reportSkippedSave(path, kCannotBeRead);
        return false;
    }
    if (!mayReplace(path)) {
        return false;
    }
    loadSettingsFromBytes(bytes, got);
    return true;
}

bool SettingsFile::saveSettings(const char* account) {
    char path[kPathBytes];
    if (!accountPath(account, path)) {
        return false;
    }
    if (!mayReplace(path)) {
        return false;
    }
    // Written beside the file and put in its place whole, so that a failed write never leaves
    // a cut record where the old one was.
    char temporary[kPathBytes + 4];
    std::snprintf(temporary, sizeof temporary, "%s%s", path, kTemporarySuffix);
    std::FILE* file = pf::openFile(temporary, "wb");
    if (file == nullptr) {
        reportSkippedSave(path, "could not be written");
        return false;
    }
    record_[0] = 'T';
    record_[1] = 'Q';
    writeU32(record_ + 4, static_cast<std::uint32_t>(kRecordSize));
    writeU16(record_ + 8, kVersion);
    const bool written = std::fwrite(record_, 1, kRecordSize, file) == kRecordSize;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || !pf::replaceFile(temporary, path)) {
        pf::removeFile(temporary);
        reportSkippedSave(path, "could not be written");
        return false;
    }
    return true;
}

std::uint8_t* SettingsFile::activeBlock() {
    // The index is written back as read; one past the three blocks would reach beyond the record.
    std::uint16_t index = readU16(record_ + 10);
    if (index >= kBlockCount) {
        index = 0;
    }
    return record_ + kBlockOffset + kBlockSize * index;
}

std::uint8_t* SettingsFile::characterEntry(std::int32_t key) {
    std::uint8_t* entries = activeBlock() + kEntryOffset;
    int found = -1;
    for (int i = 0; i < kEntryCount; ++i) {
        std::int32_t entryKey = 0;
        std::memcpy(&entryKey, entries + kEntrySize * i, sizeof entryKey);
        if (entryKey == key) {
            found = i;
            break;
        }
    }
    std::uint8_t front[kEntrySize] = {};
    int moved = kEntryCount - 1;  // a new entry drops the tenth
    if (found >= 0) {
        std::memcpy(front, entries + kEntrySize * found, kEntrySize);
        moved = found;
    } else {
        std::memcpy(front, &key, sizeof key);
    }
    std::memmove(entries + kEntrySize, entries, kEntrySize * moved);
    std::memcpy(entries, front, kEntrySize);
    return entries;
}

}  // namespace tolvaren
