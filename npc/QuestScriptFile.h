// The bytes of a quest script: "quest_scr.bin" opened through the platform layer, or a buffer
// in memory. Every read is checked against the size first, so nothing is read past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

namespace tolvaren {

class QuestScriptFile {
public:
    static constexpr char kFileName[] = "quest_scr.bin";
    static constexpr char kMissingFileText[] = "Can't Read 'quest_scr.bin'";

    // Opens the game folder's script; on failure shows the missing-file box once and gives a
    // file that is not open.
    static QuestScriptFile open();
    // Reads from bytes the caller keeps alive while the file is used.
    static QuestScriptFile fromMemory(std::span<const std::uint8_t> bytes);

    QuestScriptFile() = default;
    QuestScriptFile(QuestScriptFile&& other) noexcept;
    QuestScriptFile& operator=(QuestScriptFile&& other) noexcept;
    QuestScriptFile(const QuestScriptFile&) = delete;
    QuestScriptFile& operator=(const QuestScriptFile&) = delete;
    ~QuestScriptFile();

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
