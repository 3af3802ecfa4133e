// A game folder of one test's own, made the module's game folder and removed at the end.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/TextScan.h"
#include "platform/soft/SoftPlatform.h"

namespace tolvaren::test {

class ScratchGameFolder {
public:
    // prefix names the folder in the temporary folder, so a leftover tells whose it was.
    explicit ScratchGameFolder(const std::string& prefix) {
        static int serial = 0;
        root_ = std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(root_);
        platform::soft::setGameRoot(root_.string());
    }
    ~ScratchGameFolder() {
        platform::soft::setGameRoot("");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ScratchGameFolder(const ScratchGameFolder&) = delete;
    ScratchGameFolder& operator=(const ScratchGameFolder&) = delete;

    // gameName as the game writes it, with either separator.
    void write(const std::string& gameName, const std::vector<std::uint8_t>& bytes) const {
        const std::filesystem::path p = root_ / relative(gameName);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void remove(const std::string& gameName) const { std::filesystem::remove(root_ / relative(gameName)); }
    const std::filesystem::path& root() const { return root_; }

private:
    // A separator is a character of its own, never the second byte of a GBK one.
    static std::string relative(std::string gameName) {
        for (std::size_t i = 0; i < gameName.size(); i += platform::TextScan::characterBytes(gameName, i))
            if (gameName[i] == '\\') gameName[i] = '/';
        return gameName;
    }

    std::filesystem::path root_;
};

}  // namespace tolvaren::test
