// A game folder of one test's own with its "qe" folder, and settings records built in memory.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/soft/SoftPlatform.h"
#include "chat/SettingsFile.h"

namespace tolvaren::test {

// Gives a test a private temporary game folder and builds the bytes of a settings file to put in
// it. Constructing the folder points the soft platform's game root at it; destroying it clears the
// root and deletes everything below, so it must outlive the module's use of its files. A test
// fills a RecordBuilder, passes its bytes to write, lets the module run, then inspects what read
// returns with the same static offset helpers. Block, entry and name positions come from
// SettingsFile's constants, so the built records follow the module's layout.
class SettingsFolder {
public:
    // withQe: the folder the settings files live in exists.
    explicit SettingsFolder(bool withQe = true, bool withAssets = false) {
        // The process id keeps test programs running side by side apart, and the serial keeps
        // apart several folders made within one process.
        static int serial = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("tolvaren-settings-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(root_);
        if (withQe) std::filesystem::create_directory(root_ / "qe");
        if (withAssets) {
            // Everything of the generated folder but the settings files, which are this test's.
            const std::filesystem::path assets = TOLVAREN_ASSET_DIR;
            for (const auto& e : std::filesystem::directory_iterator(assets)) {
                const std::filesystem::path name = e.path().filename();
                // A link to the generated "qe" would send this test's settings files into the
                // shared assets.
                if (name == "qe") continue;
                std::filesystem::create_symlink(e.path(), root_ / name);
            }
            if (withQe && std::filesystem::exists(assets / "qe" / "party.dat"))
                std::filesystem::create_symlink(assets / "qe" / "party.dat", root_ / "qe" / "party.dat");
        }
        platform::soft::setGameRoot(root_.string());
    }
    ~SettingsFolder() {
        platform::soft::setGameRoot("");
        // With an error code remove_all reports failure without throwing out of the destructor. It
        // removes the symlinks themselves, not the assets they point to.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A copy's destructor would delete the folder and clear the game root while the other object
    // still relied on both.
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }

    void write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
        // Opening truncates, so a shorter record leaves no tail of an older one. The parent folder
        // must already exist.
        std::ofstream out(root_ / relative, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> read(const std::string& relative) const {
        // A file that cannot be opened gives an empty vector, so check the size before indexing.
        std::ifstream in(root_ / relative, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& relative) const {
        return std::filesystem::exists(root_ / relative);
    }
    // Every file below the root, relative, "qe" included.
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root_)) {
            // is_regular_file follows links, so the symlink test is what leaves the linked assets
            // out of the list.
            if (e.is_regular_file() && !e.is_symlink())
                out.push_back(std::filesystem::relative(e.path(), root_).string());
        }
        return out;
    }

private:
    std::filesystem::path root_;
};

// A settings record as the module writes one.
struct RecordBuilder {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(SettingsFile::kRecordSize, 0);

    RecordBuilder() {
        bytes[0] = 'T';
        bytes[1] = 'Q';
        put32(4, static_cast<std::uint32_t>(SettingsFile::kRecordSize));
        // Bytes 10 and 11 stay zero, which selects block 0 as the active block.
        put16(8, 1);
    }
    void put16(std::size_t at, std::uint16_t v) { std::memcpy(bytes.data() + at, &v, 2); }
    void put32(std::size_t at, std::uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }
    static std::size_t blockAt(int block) {
        return SettingsFile::kBlockOffset + SettingsFile::kBlockSize * static_cast<std::size_t>(block);
    }
    static std::size_t entryAt(int block, int i) {
        return blockAt(block) + SettingsFile::kEntryOffset +
               SettingsFile::kEntrySize * static_cast<std::size_t>(i);
    }
    static std::size_t nameAt(int block, int k) {
        return blockAt(block) + SettingsFile::kNameOffset +
               SettingsFile::kNameSize * static_cast<std::size_t>(k);
    }
    void entry(int block, int i, std::int32_t key, std::uint16_t options, std::uint8_t s1,
               std::uint8_t s2) {
        const std::size_t at = entryAt(block, i);
        std::memcpy(bytes.data() + at, &key, 4);
        put16(at + SettingsFile::kEntryOptions, options);
        bytes[at + SettingsFile::kEntrySliderOne] = s1;
        bytes[at + SettingsFile::kEntrySliderTwo] = s2;
        // The values differ by key and position, so a lost or swapped one shows: key 5150 gives
        // 51500 to 51507, which still fit in 16 bits.
        for (int v = 0; v < 8; ++v)
            put16(at + SettingsFile::kEntryKeptValues + 2 * static_cast<std::size_t>(v),
                  static_cast<std::uint16_t>(key * 10 + v));
    }
    void name(int block, int k, const char* text, std::size_t n) {
        // Only n bytes are copied. The terminator comes from counting it in n or from the zeroed
        // bytes behind the name.
        std::memcpy(bytes.data() + nameAt(block, k), text, n);
    }
    static std::int32_t keyAt(const std::vector<std::uint8_t>& b, int block, int i) {
        std::int32_t key = 0;
        std::memcpy(&key, b.data() + entryAt(block, i), 4);
        return key;
    }
};

}  // namespace tolvaren::test
