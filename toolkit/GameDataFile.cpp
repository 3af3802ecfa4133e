/*
 * Reads byte ranges from a file on disk, from a file behind a caller's window buffer, or from
 * memory. readAt and view make the same range check first, then go to the memory, the window or
 * the file. windowHolds moves the window even though the reads are const, so reads on one object
 * affect each other and must not run at the same time.
 */
#include "toolkit/GameDataFile.h"

#include <algorithm>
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
        // The position is left at the end of the file, which does no harm because each later read
        // seeks first.
        const long end = std::ftell(f);
        if (end > 0) data.size_ = static_cast<std::uint64_t>(end);
    }
    return data;
}

GameDataFile GameDataFile::openWindowed(const char* name, const char* missingText, std::span<std::uint8_t> window) {
    GameDataFile data = open(name, missingText);
    if (data.file_ != nullptr) data.window_ = window;
    return data;
}

GameDataFile GameDataFile::fromMemory(std::span<const std::uint8_t> bytes) {
    GameDataFile data;
    // The flag, not the pointer, marks the file as open, so an empty buffer is open with size 0.
    data.memory_ = true;
    data.bytes_ = bytes.data();
    data.size_ = bytes.size();
    return data;
}

// The source is left closed, so its destructor does not close the handle that moved here.
GameDataFile::GameDataFile(GameDataFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      memory_(std::exchange(other.memory_, false)),
      bytes_(std::exchange(other.bytes_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      window_(std::exchange(other.window_, {})),
      windowStart_(std::exchange(other.windowStart_, 0)),
      windowLength_(std::exchange(other.windowLength_, 0)) {}

GameDataFile& GameDataFile::operator=(GameDataFile&& other) noexcept {
    // Without this test, a self-move would close the file and lose it.
    if (this != &other) {
        close();
        file_ = std::exchange(other.file_, nullptr);
        memory_ = std::exchange(other.memory_, false);
        bytes_ = std::exchange(other.bytes_, nullptr);
        size_ = std::exchange(other.size_, 0);
        window_ = std::exchange(other.window_, {});
        windowStart_ = std::exchange(other.windowStart_, 0);
        windowLength_ = std::exchange(other.windowLength_, 0);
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
    window_ = {};
    windowStart_ = 0;
    windowLength_ = 0;
}

bool GameDataFile::readAt(std::uint64_t offset, void* out, std::size_t length) const {
    // Comparing with size_ - offset avoids the overflow that offset + length could have, and the
    // test before it keeps the subtraction from wrapping. At size 100 and offset 90, length 10
    // passes and 11 fails.
    if (!isOpen() || offset > size_ || length > size_ - offset) return false;
    if (length == 0) return true;
    if (memory_) {
        std::memcpy(out, bytes_ + offset, length);
        return true;
    }
    // A read larger than the window goes straight to the file and leaves the window as it was.
    // Without a window its size is 0, so every read takes that path.
    if (length <= window_.size()) {
        if (!windowHolds(offset, length)) return false;
        std::memcpy(out, window_.data() + (offset - windowStart_), length);
        return true;
    }
    // size_ came from ftell, so the offset fits a long.
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return false;
    return std::fread(out, 1, length, file_) == length;
}

bool GameDataFile::windowHolds(std::uint64_t offset, std::size_t length) const {
    const std::uint64_t windowEnd = windowStart_ + windowLength_;
    if (offset >= windowStart_ && offset <= windowEnd && length <= windowEnd - offset) return true;
    // Bytes of the window from offset on move to its front, and only the rest is read: a
    // forward pass reads each byte of the file once.
    std::size_t kept = 0;
    // With a 100-byte window at 0 and 20 bytes wanted from 90 of a long file, 10 bytes move to the
    // front and 90 are read from 100 on, so the window then covers 90 to 189.
    if (offset >= windowStart_ && offset < windowEnd) {
        kept = static_cast<std::size_t>(windowEnd - offset);
        std::memmove(window_.data(), window_.data() + (offset - windowStart_), kept);
    }
    windowStart_ = offset;
    // Set before the seek, so that if it fails the window still describes just the bytes it holds.
    windowLength_ = kept;
    // kept exceeds neither the window size nor the bytes left in the file, so wanted - kept below
    // cannot wrap.
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(window_.size(), size_ - offset));
    if (std::fseek(file_, static_cast<long>(offset + kept), SEEK_SET) != 0) return false;
    windowLength_ += std::fread(window_.data() + kept, 1, wanted - kept, file_);
    // A short read is no failure as long as the bytes asked for arrived.
    return windowLength_ >= length;
}

const std::uint8_t* GameDataFile::view(std::uint64_t offset, std::size_t length) const {
    if (!isOpen() || offset > size_ || length > size_ - offset) return nullptr;
    if (memory_) return bytes_ + offset;
    // A zero length gives null here, though readAt accepts it and a memory file returns a pointer.
    if (length == 0 || length > window_.size() || !windowHolds(offset, length)) return nullptr;
    return window_.data() + (offset - windowStart_);
}

}  // namespace tolvaren
