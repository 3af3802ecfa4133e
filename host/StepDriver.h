// Drives a loaded module through its binary interface from a stream of bytes, as a careless or
// hostile host might: each step is an operation by slot with its arguments, bytes written into
// a bound record, a window message, a key, a typed character, frames, or shutdown and init.
// Some operation steps pass texts that end where the host's readable memory ends, with no
// terminator. Every host function is answered by a checker that counts each rule a host
// relies on and the module breaks: a text not NUL-terminated within its bound, a block shorter
// than its size (the whole block is read, so a sanitizer sees it), a host function or host
// object reached after shutdown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/GuardedText.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"

namespace tolvaren::host {

// Bytes read front to back; past the end every read gives zero.
class StepSource {
public:
    StepSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t u8() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t u16();
    std::uint32_t u32();
    // An integer a host could pass: small, a boundary value or any 32 bits.
    std::int32_t number();
    // Up to maxBytes bytes, as the text of a host string (it stops at a zero byte).
    std::string text(std::size_t maxBytes);

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

class StepDriver {
public:
    struct Options {
        // Steps that write bytes into the bound records (off for a soak over stocked records).
        bool recordWrites = true;
        // Steps that shut the module down (and the calls made while it is down) and start it again.
        bool restarts = true;
        // When not empty, texts and typed characters are made of these words only (a player's
        // vocabulary), so that caches keyed by character reach their size early in a session.
        std::vector<std::string> vocabulary;
    };

    // Text parameters are read up to this many bytes; the module's longest text is shorter.
    static constexpr std::size_t kTextBound = 4096;

    // object: the module's object as LibClassDesc(0) gives it.
    StepDriver(void* object, Options options);
    ~StepDriver();
    StepDriver(const StepDriver&) = delete;
    StepDriver& operator=(const StepDriver&) = delete;

    // Registers the checkers, binds the records and calls init; the main window comes to the front.
    std::int32_t start();
    // Calls shutdown (if started); the quest table the module handed out is freed first.
    void stop();
    bool started() const { return started_; }
    // Shutdown, the records zeroed and every key released, then start.
    std::int32_t reset();
    // Without a restart: the records zeroed as a host zeroes them, every key and button released.
    void settle();

    // Runs steps until the bytes are used up.
    void run(const std::uint8_t* data, std::size_t size);
    void step(StepSource& in);

    // Single steps, for callers that choose them themselves.
    void frames(int count, std::uint32_t milliseconds = 16);
    std::int32_t mouse(std::uint32_t message, std::uintptr_t wParam, int x, int y);
    void key(int virtualKey, bool down);
    void typeChar(std::uint8_t byte);
    // An operation by its slot with arguments read from in; false for a slot that is not an
    // operation. With unterminatedTexts, its texts fill a page up to unreadable memory.
    bool operation(int slot, StepSource& in, bool unterminatedTexts = false);

    HostRecords& records() { return records_; }
    ReferenceHost& host() { return host_; }

    // Every broken rule since the driver was made, one line each.
    const std::vector<std::string>& violations() const;
    // Stop the process at the first broken rule (for the fuzzer, so that it keeps the input).
    static void setAbortOnViolation(bool on);
    // Host functions called in all, and the slot count of operations run.
    std::uint64_t hostCalls() const;
    std::uint64_t operationsRun() const { return operationsRun_; }
    std::uint64_t framesRun() const { return framesRun_; }

private:
    void bindRecords();
    void writeRecord(StepSource& in);
    void restart(StepSource& in);

    void* object_;
    void* api_;
    Options options_;
    ReferenceHost host_;
    HostRecords records_;
    std::uint8_t* questTable_ = nullptr;
    std::vector<std::uint8_t> scratch_ = std::vector<std::uint8_t>(4096);
    GuardedText guarded_;
    bool started_ = false;
    bool leftDown_ = false;
    bool rightDown_ = false;
    int mouseX_ = 0;
    int mouseY_ = 0;
    std::uint64_t operationsRun_ = 0;
    std::uint64_t framesRun_ = 0;
};

}  // namespace tolvaren::host
