/*
 * Gives the module a set of host functions that log their arguments and return scripted values. A
 * call enters through a function in Thunks, which finds the active recorder, turns the arguments
 * into RecordedArg values and passes them to record(). That picks the answer, appends the call to
 * the log and runs the hook before it returns. An answer must be set before the call that is to
 * receive it. Texts, known blocks and the two counted arrays are copied during the call, so the
 * log does not depend on the module keeping that memory.
 */
#include "host/CallRecorder.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <type_traits>

namespace tolvaren::host {

namespace {

// Null while no recorder is active; the recording functions then return a zero value and keep
// nothing.
CallRecorder* g_active = nullptr;

// Texts from the module are NUL-terminated; a bound keeps a missing terminator from running on.
constexpr std::size_t kMaxText = 4096;

// The second password's texts are never kept.
constexpr bool isSecretSlot(int slot) { return slot == 198 || slot == 199 || slot == 200; }

// The size of the block a host function's byte pointer carries: the storage request, the
// emblem uploaded and the emblem drawn.
constexpr std::size_t blockSize(int slot) {
    // Zero means no size is known for the slot, and toArg then keeps the pointer as an address
    // instead of copying bytes.
    switch (slot) {
        case 100: return 404;
        case 115: case 116: return 400;
        default: return 0;
    }
}

// hostCraftFromGrid's two arrays hold as many entries as the low byte of its count word.
void copyIntArrays(int slot, std::vector<RecordedArg>& args) {
    if (slot != 171 || args.size() < 4) return;
    // Only the low byte counts: a word of 0x0302 gives 2 entries, and 255 is the most that can be
    // copied.
    const auto count = static_cast<std::size_t>(args[1].value & 0xFF);
    for (std::size_t i = 2; i < 4; ++i) {
        RecordedArg& a = args[i];
        // A null pointer or an address with a record name stays a pointer, so the log shows null
        // or the name instead of contents.
        if (a.kind != RecordedArg::kPointer || a.pointer == nullptr || !a.where.empty()) continue;
        a.ints.resize(count);
        if (count) std::memcpy(a.ints.data(), a.pointer, count * sizeof(std::int32_t));
        a.kind = RecordedArg::kInts;
    }
}

// The slot is a template argument because the same C++ type is kept differently by slot: a text
// may be hidden, a byte pointer may carry a block. The branches are if constexpr since their casts
// do not compile for the other types.
template <int Slot, class T>
RecordedArg toArg(T value) {
    RecordedArg a;
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        // Tested before null and before any copy, so a secret slot's text never enters the log,
        // and even a null there shows as hidden.
        if (isSecretSlot(Slot)) {
            a.kind = RecordedArg::kSecret;
        } else if (value == nullptr) {
            a.kind = RecordedArg::kPointer;
        } else {
            a.kind = RecordedArg::kText;
            a.text.assign(value, strnlen(value, kMaxText));
        }
    } else if constexpr (std::is_pointer_v<T>) {
        a.kind = RecordedArg::kPointer;
        a.pointer = static_cast<const void*>(value);
        if (CallRecorder* r = CallRecorder::active()) a.where = r->nameAddress(a.pointer);
        // A block of the module's own is shown by its bytes; one inside a host record by its name.
        if constexpr (std::is_same_v<T, const std::uint8_t*>) {
            if (blockSize(Slot) > 0 && value != nullptr && a.where.empty()) {
                a.kind = RecordedArg::kBytes;
                a.text.assign(reinterpret_cast<const char*>(value), blockSize(Slot));
            }
        }
    } else {
        // A floating-point or class argument stops the build here instead of being logged with a
        // changed value.
        static_assert(std::is_integral_v<T>, "host function arguments are integers or pointers");
        a.kind = RecordedArg::kInt;
        a.value = static_cast<std::int64_t>(value);
    }
    return a;
}

template <int Slot, class... A>
std::vector<RecordedArg> argsOf(A... values) {
    // Braces evaluate their elements from left to right, so the arguments are converted and stored
    // in call order.
    return std::vector<RecordedArg>{toArg<Slot>(values)...};
}

void appendQuoted(std::string& out, const std::string& text) {
    out += '"';
    // Unsigned, so that bytes from 0x80 up compare as large values: 0xB0 is written as \xb0. With
    // a signed char it would be negative and print with extra digits.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c >= 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

}  // namespace

CallRecorder::CallRecorder() = default;

CallRecorder::~CallRecorder() {
    // A recorder that is no longer the active one leaves the newer one in place.
    if (g_active == this) g_active = previous_;
}

void CallRecorder::activate() {
    // Without this test a second activation would set previous_ to this recorder itself, and its
    // destructor would then reinstate it.
    if (g_active == this) return;
    previous_ = g_active;
    g_active = this;
}

CallRecorder* CallRecorder::active() { return g_active; }

void CallRecorder::answer(std::string_view callback, std::int32_t value) {
    answers_[std::string(callback)] = value;
}

void CallRecorder::answerRequest(std::int32_t code, std::int32_t value) {
    // The empty list matches any call with this code, so it serves as the default beside more
    // specific answers.
    answerRequest(code, std::vector<std::int32_t>{}, value);
}

void CallRecorder::answerRequest(std::int32_t code, std::int32_t firstArg, std::int32_t value) {
    answerRequest(code, std::vector<std::int32_t>{firstArg}, value);
}

void CallRecorder::answerRequest(std::int32_t code, const std::vector<std::int32_t>& leading, std::int32_t value) {
    for (RequestAnswer& a : requestAnswers_) {
        // Replacing an equal entry keeps each pair of code and leading arguments unique, so
        // record() never meets two matching answers of the same length.
        if (a.code == code && a.leading == leading) {
            a.value = value;
            return;
        }
    }
    requestAnswers_.push_back(RequestAnswer{code, leading, value});
}

void CallRecorder::clearAnswers() {
    answers_.clear();
    requestAnswers_.clear();
}

std::vector<RecordedCall> CallRecorder::callsOf(std::string_view name) const {
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : calls_) {
        if (c.name == name) out.push_back(c);
    }
    return out;
}

std::size_t CallRecorder::countOf(std::string_view name) const {
    std::size_t n = 0;
    for (const RecordedCall& c : calls_) n += c.name == name;
    return n;
}

std::string CallRecorder::nameAddress(const void* address) const {
    return namer_ ? namer_(address) : std::string();
}

std::int32_t CallRecorder::record(RecordedCall call) {
    std::int32_t result = 0;
    // Requests with arguments look only at requestAnswers_; an answer set by name for hostRequest
    // is not used for them.
    if (call.name == "hostRequest" && !call.args.empty()) {
        const auto code = static_cast<std::int32_t>(call.args[0].value);
        const RequestAnswer* best = nullptr;
        for (const RequestAnswer& a : requestAnswers_) {
            // The code itself takes args[0], hence the extra one: two leading values need a call
            // with at least three arguments.
            if (a.code != code || a.leading.size() + 1 > call.args.size()) continue;
            bool match = true;
            for (std::size_t i = 0; i < a.leading.size() && match; ++i) {
                // Both sides are compared as 32-bit values, so an unsigned 0xFFFFFFFF matches -1.
                // Arguments that are not integers have value 0 and match a leading 0.
                match = static_cast<std::int32_t>(call.args[i + 1].value) == a.leading[i];
            }
            // The longest match wins whatever the order of registration. With answers for {}, {3}
            // and {3,7}, a call carrying 3 and 8 after its code gets the one for {3}.
            if (match && (!best || a.leading.size() > best->leading.size())) best = &a;
        }
        if (best) result = best->value;
    } else if (auto it = answers_.find(call.name); it != answers_.end()) {
        result = it->second;
    }
    call.result = result;
    // Stored before the hook runs, so calls made from inside the hook follow this one in the log.
    calls_.push_back(std::move(call));
    // A copy: the hook may call the module, which records more calls.
    if (hook_) {
        // Copying the function keeps it alive even if the hook installs another one while it runs.
        const CallHook hook = hook_;
        // A reference into calls_ would dangle once a nested call makes the vector grow.
        const RecordedCall recorded = calls_.back();
        hook(recorded);
    }
    // The result was fixed before the hook ran, so an answer the hook changes applies from the
    // next call on.
    return result;
}

std::string CallRecorder::formatArg(const RecordedArg& a) {
    std::string out;
    switch (a.kind) {
        case RecordedArg::kInt: out = std::to_string(a.value); break;
        case RecordedArg::kText: appendQuoted(out, a.text); break;
        case RecordedArg::kSecret: out = "<hidden>"; break;
        case RecordedArg::kBytes: {
            out = "{";
            char buf[4];
            for (unsigned char c : a.text) {
                std::snprintf(buf, sizeof buf, "%02x", c);
                out += buf;
            }
            out += '}';
            break;
        }
        case RecordedArg::kInts:
            out = "[";
            for (std::size_t i = 0; i < a.ints.size(); ++i) {
                if (i) out += ',';
                out += std::to_string(a.ints[i]);
            }
            out += ']';
            break;
        case RecordedArg::kPointer:
            // The name goes first because it does not depend on where the record was allocated,
            // while a raw address can differ from run to run.
            if (!a.where.empty()) {
                out = a.where;
            } else if (a.pointer == nullptr) {
                out = "null";
            } else {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%p", a.pointer);
                out = buf;
            }
            break;
    }
    return out;
}

std::string CallRecorder::formatCall(const RecordedCall& call) {
    std::string line = call.name;
    for (const RecordedArg& a : call.args) {
        line += ' ';
        line += formatArg(a);
    }
    return line;
}

std::string CallRecorder::formatLog() const {
    std::string out;
    for (const RecordedCall& c : calls_) {
        out += formatCall(c);
        out += '\n';
    }
    return out;
}

bool CallRecorder::writeLog(const std::string& path, std::string* error) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    f << formatLog();
    // Closing flushes the buffered text, so a write that fails only at that point is still caught
    // by the test below.
    f.close();
    if (!f) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

// The argument list A brings its own parentheses, so argsOf<S> A becomes a call. The arrays are
// copied after argsOf has built the list and before record() takes it, while the module's pointers
// are still valid. The 32-bit answer is cast to the callback's own return type.
#define TOLVAREN_RECORDER_DEFINE_(S, N, R, P, A)                          \
    R CallRecorder::Thunks::N P {                                         \
        CallRecorder* recorder_ = CallRecorder::active();                 \
        if (!recorder_) return R{};                                       \
        RecordedCall recorded_;                                           \
        recorded_.slot = S;                                               \
        recorded_.name = #N;                                              \
        recorded_.args = argsOf<S> A;                                     \
        copyIntArrays(S, recorded_.args);                                 \
        return static_cast<R>(recorder_->record(std::move(recorded_)));   \
    }
TOLVAREN_HOST_CALLBACKS(TOLVAREN_RECORDER_DEFINE_)
#undef TOLVAREN_RECORDER_DEFINE_

// Each recording function has the type its registration stores.
#define TOLVAREN_RECORDER_CHECK_(slot, name, Ret, params, args) \
    static_assert(std::is_same_v<decltype(&CallRecorder::Thunks::name), tolvaren::hostfn::name>);
TOLVAREN_HOST_CALLBACKS(TOLVAREN_RECORDER_CHECK_)
#undef TOLVAREN_RECORDER_CHECK_

}  // namespace tolvaren::host
