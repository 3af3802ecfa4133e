#include "platform/soft/PeStringTable.h"

#include <cstdio>

namespace tolvaren::platform::soft {

namespace {

constexpr std::uint32_t kRtString = 6;
constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::uint64_t kDirectoryHeaderSize = 16;
constexpr std::uint64_t kEntrySize = 8;
constexpr std::uint32_t kMaxBlock = 4096;          // ids stop at 65535
constexpr std::size_t kMaxFileSize = 64u << 20;    // far above any string library

// Bounds-checked little-endian reads over the image; every offset is 64-bit.
class Image {
public:
    Image(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool has(std::uint64_t offset, std::uint64_t length) const {
        return offset <= size_ && length <= size_ - offset;
    }
    std::uint16_t u16(std::uint64_t at) const {
        return static_cast<std::uint16_t>(data_[at] | (data_[at + 1] << 8));
    }
    std::uint32_t u32(std::uint64_t at) const {
        return static_cast<std::uint32_t>(data_[at]) | (static_cast<std::uint32_t>(data_[at + 1]) << 8) |
               (static_cast<std::uint32_t>(data_[at + 2]) << 16) |
               (static_cast<std::uint32_t>(data_[at + 3]) << 24);
    }
    std::uint64_t size() const { return size_; }

private:
    const std::uint8_t* data_;
    std::uint64_t size_;
};

struct Section {
    std::uint64_t virtualAddress;
    std::uint64_t length;  // bytes of raw data present in the file and inside the section
    std::uint64_t fileOffset;
};

// A region of the file: [offset, offset + length).
struct Region {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    bool contains(std::uint64_t at, std::uint64_t n) const { return at <= length && n <= length - at; }
};

// The file region of an RVA up to the end of its section's data; length 0 when unmapped.
Region mapRva(const std::vector<Section>& sections, std::uint64_t rva) {
    for (const Section& s : sections) {
        if (rva >= s.virtualAddress && rva - s.virtualAddress < s.length) {
            const std::uint64_t skip = rva - s.virtualAddress;
            return {s.fileOffset + skip, s.length - skip};
        }
    }
    return {};
}

// A directory's entries: where they start and how many, both checked against the region.
struct Directory {
    std::uint64_t entries = 0;
    std::uint32_t count = 0;
};

bool readDirectory(const Image& img, const Region& rsrc, std::uint64_t offset, Directory& out) {
    if (!rsrc.contains(offset, kDirectoryHeaderSize)) return false;
    const std::uint64_t at = rsrc.offset + offset;
    const std::uint32_t count = static_cast<std::uint32_t>(img.u16(at + 12)) + img.u16(at + 14);
    if (!rsrc.contains(offset + kDirectoryHeaderSize, kEntrySize * count)) return false;
    out.entries = at + kDirectoryHeaderSize;
    out.count = count;
    return true;
}

// One block of 16 counted UTF-16 strings; false when any of them runs past the block.
bool readBlock(const Image& img, std::uint64_t at, std::uint64_t size, std::u16string (&texts)[16]) {
    std::uint64_t pos = 0;
    for (std::u16string& text : texts) {
        if (size < 2 || pos > size - 2) return false;
        const std::uint64_t chars = img.u16(at + pos);
        pos += 2;
        if (chars * 2 > size - pos) return false;
        text.resize(static_cast<std::size_t>(chars));
        for (std::uint64_t i = 0; i < chars; ++i)
            text[static_cast<std::size_t>(i)] = static_cast<char16_t>(img.u16(at + pos + 2 * i));
        pos += chars * 2;
    }
    return true;
}

}  // namespace

bool PeStringTable::parse(const std::uint8_t* data, std::size_t size) {
    strings_.clear();
    if (data == nullptr) return false;
    const Image img(data, size);

    // DOS header and PE signature.
    if (!img.has(0, 64) || data[0] != 'M' || data[1] != 'Z') return false;
    const std::uint64_t pe = img.u32(0x3C);
    if (!img.has(pe, 24) || img.u32(pe) != 0x00004550u) return false;

    // COFF header, then the PE32 optional header with at least three data directories.
    const std::uint64_t coff = pe + 4;
    const std::uint32_t sectionCount = img.u16(coff + 2);
    const std::uint64_t optionalSize = img.u16(coff + 16);
    const std::uint64_t opt = coff + 20;
    if (optionalSize < 96 + 3 * 8 || !img.has(opt, optionalSize)) return false;
    if (img.u16(opt) != 0x010B) return false;
    const std::uint64_t directoryCount = img.u32(opt + 92);
    if (directoryCount < 3) return false;
    const std::uint64_t rsrcRva = img.u32(opt + 96 + 16);
    if (rsrcRva == 0) return false;

    // Section table.
    const std::uint64_t table = opt + optionalSize;
    if (!img.has(table, 40ull * sectionCount)) return false;
    std::vector<Section> sections;
    sections.reserve(sectionCount);
    for (std::uint32_t i = 0; i < sectionCount; ++i) {
        const std::uint64_t h = table + 40ull * i;
        const std::uint64_t virtualSize = img.u32(h + 8);
        const std::uint64_t rawSize = img.u32(h + 16);
        const std::uint64_t rawPointer = img.u32(h + 20);
        std::uint64_t length = (virtualSize != 0 && virtualSize < rawSize) ? virtualSize : rawSize;
        if (rawPointer >= img.size()) length = 0;
        else if (length > img.size() - rawPointer) length = img.size() - rawPointer;
        sections.push_back({img.u32(h + 12), length, rawPointer});
    }

    // Directory offsets are relative to the start of the resource data.
    const Region rsrc = mapRva(sections, rsrcRva);
    if (rsrc.length == 0) return false;

    Directory types;
    if (!readDirectory(img, rsrc, 0, types)) return false;
    std::uint64_t namesOffset = 0;
    bool found = false;
    for (std::uint32_t i = 0; i < types.count && !found; ++i) {
        const std::uint64_t e = types.entries + kEntrySize * i;
        if (img.u32(e) != kRtString) continue;
        const std::uint32_t target = img.u32(e + 4);
        if ((target & kHighBit) == 0) return false;
        namesOffset = target & ~kHighBit;
        found = true;
    }
    if (!found) return true;  // a resource library without texts

    Directory names;
    if (!readDirectory(img, rsrc, namesOffset, names)) return false;

    std::map<unsigned, std::u16string> strings;
    for (std::uint32_t i = 0; i < names.count; ++i) {
        const std::uint64_t e = names.entries + kEntrySize * i;
        const std::uint32_t block = img.u32(e);
        const std::uint32_t target = img.u32(e + 4);
        // Blocks are numbered, never named; a bad entry loses its own block only.
        if (block == 0 || block > kMaxBlock || (target & kHighBit) == 0) continue;
        Directory languages;
        if (!readDirectory(img, rsrc, target & ~kHighBit, languages) || languages.count == 0) continue;
        // The first language; it must lead to data, not to a further directory.
        const std::uint32_t dataOffset = img.u32(languages.entries + 4);
        if ((dataOffset & kHighBit) != 0 || !rsrc.contains(dataOffset, 16)) continue;
        const std::uint64_t dataEntry = rsrc.offset + dataOffset;
        const std::uint64_t dataRva = img.u32(dataEntry);
        const std::uint64_t dataSize = img.u32(dataEntry + 4);
        const Region data = mapRva(sections, dataRva);
        if (!data.contains(0, dataSize)) continue;
        std::u16string texts[16];
        if (!readBlock(img, data.offset, dataSize, texts)) continue;
        for (unsigned k = 0; k < 16; ++k) {
            if (texts[k].empty()) continue;  // an empty text is no text
            strings.emplace((block - 1) * 16 + k, std::move(texts[k]));  // the first found stays
        }
    }
    strings_.swap(strings);
    return true;
}

bool PeStringTable::load(const std::string& path) {
    strings_.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> chunk(65536);
    bool ok = true;
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        if (got == 0) break;
        if (bytes.size() + got > kMaxFileSize) {
            ok = false;
            break;
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
    }
    if (std::ferror(file)) ok = false;
    std::fclose(file);
    return ok && parse(bytes.data(), bytes.size());
}

const std::u16string* PeStringTable::find(unsigned id) const {
    const auto it = strings_.find(id);
    return it == strings_.end() ? nullptr : &it->second;
}

}  // namespace tolvaren::platform::soft
