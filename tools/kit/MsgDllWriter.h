// Writer of "msg.dll": a minimal resource-only PE32 DLL whose resource section holds the
// string table (RT_STRING), and named malformed variants for the tests and the fuzzers' seeds.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaren::kit {

// Message texts by id (0 to 65535), UTF-8.
using MessageTexts = std::map<unsigned, std::string>;

constexpr std::uint16_t kLanguageChineseSimplified = 0x0804;

enum class MalformedMsgDll {
    TruncatedHeaders,       // file cut inside the optional header
    TruncatedResources,     // file cut in the middle of the resource section
    LfanewPastEnd,          // e_lfanew beyond the end of the file
    LfanewWraps,            // e_lfanew 0xFFFFFFFC: adding the header size wraps in 32 bits
    NoPeSignature,          // "PX\0\0" instead of "PE\0\0"
    NoResourceDirectory,    // only two data directories: the resource entry is absent
    ResourceRvaUnmapped,    // resource RVA in no section
    SectionPastEnd,         // the section's raw data pointer lies far past the end
    TooManySections,        // 0xFFFF sections: the section table runs past the end
    RootCountPastEnd,       // the root directory claims 0xFFFF entries
    TypeDirectoryPastEnd,   // the string type's subdirectory offset lies past the section
    DataEntryPastEnd,       // the first block's data RVA lies past the section
    DataSizeWraps,          // the first block's size 0xFFFFFFF0: RVA + size wraps in 32 bits
    StringLengthPastBlock,  // a string of the first block claims 0x7FFF characters
    LoopingDirectory,       // the first block's entry points back at the root directory
    DeepDirectory,          // the first block's language entry is a directory (itself)
};

struct MalformedMsgDllInfo {
    MalformedMsgDll kind;
    const char* name;
};

// UTF-8 to UTF-16; an invalid sequence gives U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);

// Ids above 65535 are left out; an empty text is left out as the string table cannot hold it.
std::vector<std::uint8_t> writeMsgDll(const MessageTexts& texts,
                                      std::uint16_t language = kLanguageChineseSimplified);
// The texts must give at least two string blocks (ids in two different runs of 16).
std::vector<std::uint8_t> writeMalformedMsgDll(MalformedMsgDll kind, const MessageTexts& texts);
std::span<const MalformedMsgDllInfo> malformedMsgDllKinds();

}  // namespace tolvaren::kit
