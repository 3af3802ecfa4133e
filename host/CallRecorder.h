// Records every host function the module calls, and answers the ones whose result it reads.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvaren/HostCallbacks.h"

namespace tolvaren::host {

struct RecordedArg {
    enum Kind { kInt, kText, kSecret, kPointer, kBytes, kInts };
    Kind kind = kInt;
    std::int64_t value = 0;          // kInt
    std::string text;                // kText: the bytes as passed, copied at call time; kBytes: a block
    std::vector<std::int32_t> ints;  // kInts: an integer array, copied at call time
    const void* pointer = nullptr;   // kPointer
    std::string where;               // kPointer: "record+offset" when inside a host record
};

struct RecordedCall {
    int slot = 0;
    std::string name;
    std::vector<RecordedArg> args;
    std::int32_t result = 0;
};

class CallRecorder {
public:
    // Names the host record an address lies in ("guild+2515"); empty when none.
    using AddressNamer = std::function<std::string(const void*)>;

    CallRecorder();
    ~CallRecorder();
    CallRecorder(const CallRecorder&) = delete;
    CallRecorder& operator=(const CallRecorder&) = delete;

    // The recording functions are plain functions without context, so one recorder at a time
    // receives them; the newest active one, until it is destroyed or another is activated.
    void activate();
    static CallRecorder* active();

    void setAddressNamer(AddressNamer namer) { namer_ = std::move(namer); }
    // Runs inside every call, once it is recorded: what a host does from its callback.
    using CallHook = std::function<void(const RecordedCall&)>;
    void setCallHook(CallHook hook) { hook_ = std::move(hook); }

    // Answers: a callback by name (the "...State" callbacks, hostQuestStepQuery, ...), and
    // hostRequest by code and any number of its leading arguments (4989 and 5999 carry a
    // sub-code, a shop's goods list an index as well): the answer given with the most leading
    // arguments that all match wins. Unanswered calls return 0.
    void answer(std::string_view callback, std::int32_t value);
    void answerRequest(std::int32_t code, std::int32_t value);
    void answerRequest(std::int32_t code, std::int32_t firstArg, std::int32_t value);
    void answerRequest(std::int32_t code, const std::vector<std::int32_t>& leading, std::int32_t value);
    void clearAnswers();

    const std::vector<RecordedCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    // Calls of one callback.
    std::vector<RecordedCall> callsOf(std::string_view name) const;
    std::size_t countOf(std::string_view name) const;

    // One call a line: the name, then the arguments separated by spaces (integers in decimal,
    // texts quoted with C escapes and every byte outside printable ASCII as \xNN, blocks as
    // {hex bytes}, integer arrays as [a,b], pointers as record+offset, null or an address).
    static std::string formatCall(const RecordedCall& call);
    static std::string formatArg(const RecordedArg& arg);
    std::string formatLog() const;
    bool writeLog(const std::string& path, std::string* error) const;

    // Stores a call and returns the scripted answer.
    std::int32_t record(RecordedCall call);
    std::string nameAddress(const void* address) const;

    // The recording function of each callback, with the exact type its registration takes.
#define TOLVAREN_RECORDER_DECLARE_(slot, name, Ret, params, args) static Ret name params;
    struct Thunks {
        TOLVAREN_HOST_CALLBACKS(TOLVAREN_RECORDER_DECLARE_)
    };
#undef TOLVAREN_RECORDER_DECLARE_

private:
    std::vector<RecordedCall> calls_;
    std::map<std::string, std::int32_t, std::less<>> answers_;
    struct RequestAnswer {
        std::int32_t code = 0;
        std::vector<std::int32_t> leading;
        std::int32_t value = 0;
    };
    std::vector<RequestAnswer> requestAnswers_;
    AddressNamer namer_;
    CallHook hook_;
    CallRecorder* previous_ = nullptr;
};

}  // namespace tolvaren::host
