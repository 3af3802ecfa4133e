// Bytes each operation that takes a text may read of it, terminator included: what the module
// reads, and what the hosting guide tells a host.
#pragma once

#include <cstddef>
#include <ostream>

namespace tolvaren::test {

struct TextBound {
    const char* name;
    std::size_t bytes;
};
inline constexpr TextBound kBounds[] = {
    {"drawNameTag", 260},        {"drawHostText", 260},       {"drawSpeechBubble", 260},
    {"showColouredText", 260},   {"fillChatInputWithName", 260}, {"pushNamedRequest", 18},
    {"postLeftNotice", 256},     {"pushRequest", 18},         {"showRequestDialogA", 16},
    {"showRequestDialogB", 16},  {"showInvitation", 16},      {"setChatInput", 260},
    {"setTopBarName", 260},
};

inline void PrintTo(const TextBound& b, std::ostream* os) { *os << b.name << " " << b.bytes; }

}  // namespace tolvaren::test
