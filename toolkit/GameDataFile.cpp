#include "toolkit/GameDataFile.h"

#include <cstring>
#include <utility>

#include "platform/Files.h"
#include "platform/User.h"

namespace tolvaren {

GameDataFile GameDataFile::open(const char* name, const char* missingText) {
    GameDataFile data;
    std::FILE* f = platform::openFile(name, "rb");
    if (f == nullptr) {
        if (missingText != nullptr) platform::messageBox(nullptr, missingText, nullptr, platform::kMbOk);
        return data;
    }
    data.file_ = f;
    // An unseekable or unsized file is kept open but reads as empty.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long end = std::ftell(f);
        if (end > 0) data.size_ = static_cast<std::uint64_t>(end);
    }
    return data;
}

GameDataFile GameDataFile::fromMemory(std::span<const std::uint8_t> bytes) {
    GameDataFile data;
    data.memory_ = true;
    data.bytes_ = bytes.data();
    data.size_ = bytes.size();
    return data;
}

GameDataFile::GameDataFile(GameDataFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      memory_(std::exchange(other.memory_, false)),
      bytes_(std::exchange(other.bytes_, nullptr)),
      size_(std::exchange(other.size_, 0)) {}

GameDataFile& GameDataFile::operator=(GameDataFile&& other) noexcept {
    if (this != &other) {
        close();
        file_ = std::exchange(other.file_, nullptr);
        memory_ = std::exchange(other.memory_, false);
        bytes_ = std::exchange(other.bytes_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

GameDataFile::~GameDataFile() { close(); }

void GameDataFile::close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    memory_ = false;
    bytes_ = nullptr;
    size_ = 0;
}

bool GameDataFile::readAt(std::uint64_t offset, void* out, std::size_t length) const {
    if (!isOpen() || offset > size_ || length > size_ - offset) return false;
    if (length == 0) return true;
    if (memory_) {
        std::memcpy(out, bytes_ + offset, length);
        return true;
    }
    // size_ came from ftell, so the offset fits a long.
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return false;
    return std::fread(out, 1, length, file_) == length;
}

}  // namespace tolvaren
