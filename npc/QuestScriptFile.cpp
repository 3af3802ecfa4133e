/*
 * Gives bounds-checked random reads over either a stdio file or a byte buffer that the caller
 * owns. Opening measures the size once, and readAt tests every range against that size before it
 * touches the source. An object is the sole owner of its file handle: a move passes the handle on
 * and leaves the source closed, and the destructor closes it.
 */
#include "npc/QuestScriptFile.h"

#include <cstring>
#include <utility>

#include "platform/Files.h"
#include "platform/User.h"

namespace tolvaren {

QuestScriptFile QuestScriptFile::open() {
    QuestScriptFile script;
    std::FILE* f = platform::openFile(kFileName, "rb");
    if (f == nullptr) {
        platform::messageBox(nullptr, kMissingFileText, nullptr, platform::kMbOk);
        return script;
    }
    script.file_ = f;
    // An unseekable or unsized file is kept open but reads as empty.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long end = std::ftell(f);
        if (end > 0) script.size_ = static_cast<std::uint64_t>(end);
    }
    return script;
}

QuestScriptFile QuestScriptFile::fromMemory(std::span<const std::uint8_t> bytes) {
    QuestScriptFile script;
    script.memory_ = true;
    script.bytes_ = bytes.data();
    script.size_ = bytes.size();
    return script;
}

QuestScriptFile::QuestScriptFile(QuestScriptFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      memory_(std::exchange(other.memory_, false)),
      bytes_(std::exchange(other.bytes_, nullptr)),
      size_(std::exchange(other.size_, 0)) {}

QuestScriptFile& QuestScriptFile::operator=(QuestScriptFile&& other) noexcept {
    if (this != &other) {
        // The handle held so far is closed first, or overwriting file_ would leak it.
        close();
        file_ = std::exchange(other.file_, nullptr);
        memory_ = std::exchange(other.memory_, false);
        bytes_ = std::exchange(other.bytes_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

QuestScriptFile::~QuestScriptFile() { close(); }

void QuestScriptFile::close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    memory_ = false;
    bytes_ = nullptr;
    size_ = 0;
}

bool QuestScriptFile::readAt(std::uint64_t offset, void* out, std::size_t length) const {
    // Subtracting from size_ once offset is known to fit keeps huge values from wrapping: with
    // size_ 100 and offset 90, a length of 11 fails.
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
