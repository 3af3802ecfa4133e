// A data file of the game folder opened through the platform layer, or a buffer in memory.
// Every read is checked against the size first, so nothing is read past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

namespace tolvaren {

class GameDataFile {
public:
    // Opens name for reading; on failure shows missingText (unless null) in a box (no title, no
    // owner) and gives a file that is not open.
    static GameDataFile open(const char* name, const char* missingText);
    // Reads from bytes the caller keeps alive while the file is used.
    static GameDataFile fromMemory(std::span<const std::uint8_t> bytes);

    GameDataFile() = default;
    GameDataFile(GameDataFile&& other) noexcept;
    GameDataFile& operator=(GameDataFile&& other) noexcept;
    GameDataFile(const GameDataFile&) = delete;
    GameDataFile& operator=(const GameDataFile&) = delete;
    ~GameDataFile();

    bool isOpen() const { return file_ != nullptr || memory_; }
    std::uint64_t size() const { return size_; }
    // Copies length bytes from offset; false, with nothing promised of out, when they do not
    // all lie inside the file or the read comes up short.
    bool readAt(std::uint64_t offset, void* out, std::size_t length) const;

private:
    void close();

    std::FILE* file_ = nullptr;
    bool memory_ = false;
    const std::uint8_t* bytes_ = nullptr;
    std::uint64_t size_ = 0;
};

}  // namespace tolvaren
