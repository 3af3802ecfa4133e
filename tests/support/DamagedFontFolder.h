// A fontconfig set-up that knows one font, a copy of the face the layout is made for, which a
// test can damage after fontconfig has listed it: as a player's disk may hold it.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace tolvaren::test {

class DamagedFontFolder {
public:
    static constexpr const char* kFace = "WenQuanYi Zen Hei Mono";

    // The installed file of the face, found without fontconfig (which must start only once its
    // configuration is set); empty when it is not installed.
    static std::string installedFile() {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->path().filename() == "wqy-zenhei.ttc") return it->path().string();
        }
        return {};
    }

    // The copy (unless withFont is false: an empty folder) and a configuration naming only its
    // folder, not yet in force.
    explicit DamagedFontFolder(bool withFont = true) {
        root_ = std::filesystem::temp_directory_path() / ("tolvaren-font-" + std::to_string(::getpid()));
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        std::filesystem::create_directories(root_ / "fonts");
        std::ofstream out(root_ / "fonts.conf");
        out << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (root_ / "fonts").string() << "</dir><cachedir>"
            << (root_ / "cache").string() << "</cachedir></fontconfig>\n";
        const std::string installed = withFont ? installedFile() : std::string();
        if (installed.empty()) return;
        file_ = root_ / "fonts" / "wqy-zenhei.ttc";
        std::filesystem::copy_file(installed, file_);
    }
    ~DamagedFontFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    DamagedFontFolder(const DamagedFontFolder&) = delete;
    DamagedFontFolder& operator=(const DamagedFontFolder&) = delete;

    bool ready() const { return !file_.empty(); }
    std::string file() const { return file_.string(); }
    // fontconfig reads this configuration when it starts, and knows no other font.
    void useConfiguration() const { ::setenv("FONTCONFIG_FILE", (root_ / "fonts.conf").c_str(), 1); }

    // Cut to half its length: the tables that follow the glyph data are gone.
    void cutShort() const {
        std::filesystem::resize_file(file_, std::filesystem::file_size(file_) / 2);
    }
    // Every face's glyph data written over in place, the tables that point into it kept.
    void overwriteGlyphs(std::uint8_t value) const {
        std::fstream io(file_, std::ios::in | std::ios::out | std::ios::binary);
        const std::size_t size = static_cast<std::size_t>(std::filesystem::file_size(file_));
        // The table directories are at the start.
        std::vector<std::uint8_t> bytes(std::min<std::size_t>(size, 65536));
        io.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        auto be32 = [&](std::size_t at) {
            return at + 4 <= bytes.size() ? static_cast<std::uint32_t>(bytes[at] << 24 | bytes[at + 1] << 16 |
                                                                       bytes[at + 2] << 8 | bytes[at + 3])
                                          : 0u;
        };
        auto be16 = [&](std::size_t at) { return at + 2 <= bytes.size() ? bytes[at] << 8 | bytes[at + 1] : 0; };
        std::vector<std::size_t> faces{0};
        if (std::memcmp(bytes.data(), "ttcf", 4) == 0) {
            faces.clear();
            for (std::uint32_t i = 0; i < be32(8); ++i) faces.push_back(be32(12 + 4 * i));
        }
        for (std::size_t face : faces) {
            for (int t = 0; t < be16(face + 4); ++t) {
                const std::size_t record = face + 12 + 16 * static_cast<std::size_t>(t);
                if (record + 16 > bytes.size() || std::memcmp(bytes.data() + record, "glyf", 4) != 0) continue;
                const std::size_t at = be32(record + 8);
                const std::size_t length = be32(record + 12);
                if (at >= size) continue;
                const std::size_t n = std::min(length, size - at);
                io.seekp(static_cast<std::streamoff>(at));
                const std::vector<char> fill(n, static_cast<char>(value));
                io.write(fill.data(), static_cast<std::streamsize>(n));
            }
        }
    }

private:
    std::filesystem::path root_;
    std::filesystem::path file_;
};

}  // namespace tolvaren::test
