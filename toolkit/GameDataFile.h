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
    // The same for a reader of many records: each read that falls outside the bytes read last
    // fills window from its offset, so reads that move forward through the file cost a copy
    // each and a read of the file only once a window. The caller keeps window alive while the
    // file is used.
    static GameDataFile openWindowed(const char* name, const char* missingText, std::span<std::uint8_t> window);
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
    // The same bytes in place, valid until the next read: where the file is memory, or they fit
    // a windowed file's window. Null otherwise, or where readAt would fail.
    const std::uint8_t* view(std::uint64_t offset, std::size_t length) const;

private:
    void close();
    // Moves the window to hold the bytes if it does not; false when the file does not.
    bool windowHolds(std::uint64_t offset, std::size_t length) const;

    std::FILE* file_ = nullptr;
    bool memory_ = false;
    const std::uint8_t* bytes_ = nullptr;
    std::uint64_t size_ = 0;
    // openWindowed's bytes: windowLength_ of them hold the file from windowStart_.
    std::span<std::uint8_t> window_;
    mutable std::uint64_t windowStart_ = 0;
    mutable std::size_t windowLength_ = 0;
};

}  // namespace tolvaren
