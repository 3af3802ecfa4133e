// A game folder of one test's own; optionally with the generated assets linked in.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/soft/SoftPlatform.h"

namespace tolvaren::test {

class TempGameFolder {
public:
    // withAssets: msg.dll and rz2 of the generated asset folder are linked in.
    explicit TempGameFolder(bool withAssets = false) {
        static int serial = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("tolvaren-shell-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(root_);
        if (withAssets) {
            const std::filesystem::path assets = TOLVAREN_ASSET_DIR;
            std::filesystem::create_symlink(assets / "msg.dll", root_ / "msg.dll");
            std::filesystem::create_directory_symlink(assets / "rz2", root_ / "rz2");
        }
        platform::soft::setGameRoot(root_.string());
    }
    ~TempGameFolder() {
        platform::soft::setGameRoot("");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempGameFolder(const TempGameFolder&) = delete;
    TempGameFolder& operator=(const TempGameFolder&) = delete;

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(root_ / name, std::ios::binary);
        out << bytes;
    }

private:
    std::filesystem::path root_;
};

}  // namespace tolvaren::test
