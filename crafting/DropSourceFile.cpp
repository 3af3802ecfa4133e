/*
 * Turns the bytes of the drop-source file into records: read works on a file its caller has
 * opened, while load opens the file by its fixed name and hands it to read.
 */
#include "crafting/DropSourceFile.h"

#include <algorithm>

#include "toolkit/GameDataFile.h"

namespace tolvaren {

bool DropSourceFile::read(const GameDataFile& file, std::vector<DropSourceRecord>& out) {
    out.clear();
    std::uint8_t head[kHeaderBytes];
    if (!file.readAt(0, head, sizeof head)) return false;
    std::uint32_t raw = 0;
    for (int i = 0; i < kHeaderBytes; ++i) raw |= static_cast<std::uint32_t>(head[i]) << (8 * i);
    const auto count = static_cast<std::int32_t>(raw);
    if (count <= 0) return true;
    // The header read has succeeded by now, so the size is at least four bytes and the subtraction
    // cannot wrap. The division drops a partial last record: 250 bytes give (250 - 4) / 100 = 2.
    const std::uint64_t held = (file.size() - kHeaderBytes) / DropSourceRecord::kSize;
    const auto n = static_cast<std::size_t>(
        std::min<std::uint64_t>({static_cast<std::uint64_t>(count), held,
                                 static_cast<std::uint64_t>(kMaxRecords)}));
    if (n == 0) return true;
    std::vector<std::uint8_t> bytes(n * DropSourceRecord::kSize);
    if (!file.readAt(kHeaderBytes, bytes.data(), bytes.size())) return false;
    out.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
        out.push_back(DropSourceRecord::parse(bytes.data() + k * DropSourceRecord::kSize));
    return true;
}

bool DropSourceFile::load(std::vector<DropSourceRecord>& out) {
    out.clear();
    const GameDataFile file = GameDataFile::open(kFileName, nullptr);
    if (!file.isOpen()) return false;
    read(file, out);
    return true;
}

}  // namespace tolvaren
