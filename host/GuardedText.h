// A host text that ends where the host's readable memory ends: two pages, the second one
// unreadable, and the text's last byte the last readable one, with no terminator after it.
// A module that reads such a text past its own bound faults at once.
#pragma once

#include <cstddef>
#include <string_view>

namespace tolvaren::host {

class GuardedText {
public:
    GuardedText();
    ~GuardedText();
    GuardedText(const GuardedText&) = delete;
    GuardedText& operator=(const GuardedText&) = delete;

    // False when the pages could not be had.
    bool ready() const { return page_ != nullptr; }
    std::size_t pageBytes() const { return pageBytes_; }

    // length bytes (at most pageBytes()) ending at the last readable byte: pattern repeated,
    // its zero bytes made spaces so that no terminator comes before the end (an empty pattern
    // gives 'a's). Returns the first byte; a later place() overwrites it.
    const char* place(std::string_view pattern, std::size_t length);

private:
    char* page_ = nullptr;
    std::size_t pageBytes_ = 0;
};

}  // namespace tolvaren::host
