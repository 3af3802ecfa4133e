/*
 * Turns a string of bytes into calls on a loaded module, as a host would make them, and notes the
 * host rules it sees broken. run() feeds step(), which reads one byte to choose an action: an
 * operation, mouse or keyboard input, frames, a record write, a new callback answer, a restart or
 * a focus change. StepArguments builds the operation's parameters from the bytes that follow.
 * start() registers the Checkers functions as the host callbacks; they report through one shared
 * CheckState, since a plain function has no driver to refer to. start() must come before normal
 * use, and from stop() until the next start() callbacks count as violations and the records are
 * closed to reads in a sanitizer build.
 */
#include "host/StepDriver.h"

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#include "host/HostPlatform.h"
#include "host/ModuleLoader.h"
#include "platform/Clock.h"
#include "platform/UserWindows.h"
#include "tolvaren/ApiOperations.def"
#include "tolvaren/HostCallbacks.h"
#include "tolvaren/MainInterfaceApi.h"
#include "tolvaren/WindowMessage.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test for __has_feature stands in an #if of its own, because a compiler without it could not
// parse the call even behind an && in the same condition.
#define TOLVAREN_STEP_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(TOLVAREN_STEP_ASAN)
#define TOLVAREN_STEP_ASAN 1
#endif
#if defined(TOLVAREN_STEP_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace tolvaren::host {

namespace {

// What the checkers share: they are plain functions without context, as a host's are.
struct CheckState {
    // True outside the span from start() to the end of stop(). It begins true, so a callback
    // before the first start is reported as well.
    bool down = true;
    bool abortOnViolation = false;
    std::uint64_t calls = 0;
    // Indexed by callback slot, not by position in the callback list. A slot returns 0 until a
    // step stores another number, which then stays through restarts.
    std::array<std::int32_t, kApiSlotCount> answers{};
    std::vector<std::string> violations;
};

CheckState& checks() {
    static CheckState state;
    return state;
}

// Prints every violation but keeps only the first 1000, so a module that breaks a rule on every
// frame cannot fill memory. The abort comes last, when the message is already out.
void violate(const std::string& what) {
    CheckState& s = checks();
    std::fprintf(stderr, "host rule broken: %s\n", what.c_str());
    if (s.violations.size() < 1000) s.violations.push_back(what);
    if (s.abortOnViolation) std::abort();
}

// Reads every byte, so that a block shorter than its size is seen by a sanitizer.
template <class T>
void touch(const T* block, std::size_t count, const char* name) {
    // The null test comes before the count matters, so a null block is a violation even with a
    // count of 0.
    if (block == nullptr) {
        violate(std::string(name) + " got a null block");
        return;
    }
    // Volatile keeps the compiler from dropping reads whose result nobody uses; without them a
    // sanitizer would have nothing to see.
    volatile std::uint8_t sink = 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(block);
    for (std::size_t i = 0; i < count * sizeof(T); ++i) sink = sink ^ bytes[i];
}

// Acts on text parameters alone; for other types the body compiles to nothing. Null passes as a
// text, and the search for the terminator covers at most kTextBound bytes.
template <class T>
void checkArg(const char* name, T value) {
    if constexpr (std::is_same_v<T, const char*>) {
        if (value != nullptr && std::memchr(value, 0, StepDriver::kTextBound) == nullptr)
            violate(std::string(name) + " got a text without a terminator within its bound");
    }
}

constexpr int kStorageRequestBytes = 404;
constexpr int kEmblemBytes = 400;
constexpr std::int32_t kMaxGridEntries = 256;

// The common body of all callbacks. Slot is a template argument so that if constexpr can discard
// the branches of other slots; std::get<3> would not compile for a callback with fewer parameters.
// A broken rule does not end the call: the remaining checks still run and the stored answer is
// returned.
template <int Slot, class... A>
std::int32_t onCall(const char* name, std::tuple<A...> args) {
    CheckState& s = checks();
    ++s.calls;
    if (s.down) violate(std::string(name) + " called after shutdown");
    std::apply([name](A... values) { (checkArg(name, values), ...); }, args);
    if constexpr (Slot == 100) {
        touch(std::get<0>(args), kStorageRequestBytes, name);
    } else if constexpr (Slot == 115) {
        touch(std::get<0>(args), kEmblemBytes, name);
    } else if constexpr (Slot == 116) {
        touch(std::get<2>(args), kEmblemBytes, name);
    } else if constexpr (Slot == 171) {
        // Mode 1 codes are 1000 and up and count their entries alone; the others carry the tool
        // slot above the low byte.
        const std::int32_t code = std::get<0>(args);
        const std::int32_t word = std::get<1>(args);
        // With code 5 and word 0x0203 the low byte gives 3 entries; with code 1000 the same word
        // would count 515 and be reported.
        const std::int32_t entries = code >= 1000 ? word : (word & 0xFF);
        if (entries < 0 || entries > kMaxGridEntries) {
            violate(std::string(name) + " got an entry count outside the grid");
        } else {
            touch(std::get<2>(args), static_cast<std::size_t>(entries), name);
            touch(std::get<3>(args), static_cast<std::size_t>(entries), name);
        }
    }
    return s.answers[static_cast<std::size_t>(Slot)];
}

// One static function for each entry of the callback list, with that callback's exact signature.
// start() registers from the same list, so a checker's slot and the slot it is registered in
// cannot drift apart.
struct Checkers {
#define TOLVAREN_STEP_CHECKER_(slot, name, Ret, params, args) \
    static Ret name params { return onCall<slot>(#name, std::make_tuple args); }
    TOLVAREN_HOST_CALLBACKS(TOLVAREN_STEP_CHECKER_)
#undef TOLVAREN_STEP_CHECKER_
};

// The operation slots that are not registrations, in slot order.
constexpr int kOperationSlots[] = {
#define TOLVAREN_STEP_OP_SLOT_(slot, name, Ret, params, args) slot,
    TOLVAREN_API_OPERATIONS(TOLVAREN_STEP_OP_SLOT_)
#undef TOLVAREN_STEP_OP_SLOT_
};
constexpr int kOperationCount = static_cast<int>(sizeof kOperationSlots / sizeof kOperationSlots[0]);

// Packs a point as a mouse message's lParam does, y in the high and x in the low 16 bits. The
// masks keep a negative x out of the y half: (-1, 5) becomes 0x0005FFFF.
std::intptr_t pointWord(int x, int y) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                      static_cast<std::uint32_t>(x & 0xFFFF));
}

// Closes or reopens a record for the address sanitizer; in other builds it does nothing. stop()
// closes the records, and whatever touches them afterwards has to reopen them first.
void poison(RecordBuffer& record, bool on) {
#if defined(TOLVAREN_STEP_ASAN)
    if (on) {
        ASAN_POISON_MEMORY_REGION(record.data(), record.size());
    } else {
        ASAN_UNPOISON_MEMORY_REGION(record.data(), record.size());
    }
#else
    (void)record;
    (void)on;
#endif
}

}  // namespace

// The arguments of one operation, built from the step bytes by parameter type; pointers are
// the records a host passes to that operation.
std::string textOf(StepSource& in, const std::vector<std::string>& vocabulary, std::size_t maxBytes) {
    // Without a vocabulary the text is raw bytes. With one it is up to 11 whole words, and a word
    // that would pass maxBytes ends the text instead of being cut, so a multi-byte character is
    // never split.
    if (vocabulary.empty()) return in.text(maxBytes);
    std::string out;
    const std::size_t words = in.u8() % 12;
    for (std::size_t i = 0; i < words; ++i) {
        const std::string& w = vocabulary[in.u8() % vocabulary.size()];
        if (out.size() + w.size() > maxBytes) break;
        out += w;
    }
    return out;
}

// Hands out pointers into itself, the records, the scratch block or the driver's table pointer, so
// it must live until the call that uses them has returned. One object serves one operation.
class StepArguments {
public:

    // With unterminated, every text is made of the step's text repeated over the whole page,
    // without a terminator before the unreadable one.
    StepArguments(StepSource& in, HostRecords& records, std::uint8_t*& questTable, std::uint8_t* scratch,
                  const std::vector<std::string>& vocabulary, GuardedText* unterminated = nullptr)
        : in_(in), records_(records), questTable_(questTable), scratch_(scratch), vocabulary_(vocabulary),
          unterminated_(unterminated) {}

    // Chooses a value by parameter type first, and by slot and index only where the type does not
    // settle it. A parameter type with no branch here stops the build at the static_assert.
    template <class T>
    T make(int slot, int index) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            // This number is held to 0 through 64, the length of itemIds_; a free number could
            // send the module past the end of that array.
            if (slot == 44 && index == 1) return static_cast<std::int32_t>(in_.u8() % (kItemIds + 1));
            return in_.number();
        } else if constexpr (std::is_same_v<T, std::uint32_t>) {
            return static_cast<std::uint32_t>(in_.number());
        } else if constexpr (std::is_same_v<T, const char*>) {
            // Each text gets its own string, so an earlier c_str() stays valid while later
            // arguments are built. After kTexts texts the strings are used again from the first.
            std::string& t = texts_[static_cast<std::size_t>(textCount_++ % kTexts)];
            t = textOf(in_, vocabulary_, 300);
            if (unterminated_ != nullptr) return unterminated_->place(t, unterminated_->pageBytes());
            return t.c_str();
        } else if constexpr (std::is_same_v<T, const std::int32_t*>) {
            // Fills all 64 ids, from 0 to 3699, whatever count goes with them. That takes 128
            // bytes of the step's input.
            for (std::int32_t& id : itemIds_) id = static_cast<std::int32_t>(in_.u16() % 3700);
            return itemIds_.data();
        } else if constexpr (std::is_same_v<T, std::uint8_t**>) {
            // The address of the driver's own pointer, so that a table the module hands out lands
            // where stop() and operation() look for it to free it.
            return &questTable_;
        } else if constexpr (std::is_same_v<T, std::uint32_t*>) {
            return reinterpret_cast<std::uint32_t*>(records_.shopTime().data());
        } else if constexpr (std::is_same_v<T, std::int32_t*>) {
            switch (slot) {
                case 8: return nullable(records_.locationNumber());
                case 9: return nullable(records_.particleSwitch());
                case 45: return nullable(records_.orbStyleFlag());
                default: return reinterpret_cast<std::int32_t*>(scratch_);
            }
        } else {
            static_assert(std::is_same_v<T, std::uint8_t*>, "an operation parameter of another kind");
            return nullable(record(slot, index));
        }
    }

private:
    static constexpr int kItemIds = 64;
    static constexpr int kTexts = 4;

    // A host may unbind a record; now and then a bind passes null.
    template <class P>
    P* nullable(P* p) { return (in_.u8() & 0x0F) == 0 ? nullptr : p; }

    // Maps a slot to the record bound through it. Slots without a case get the scratch block, so a
    // new operation that needs a particular record must be added here.
    std::uint8_t* record(int slot, int index) {
        HostRecords& r = records_;
        switch (slot) {
            case 0: return r.companionAStatus().data();
            case 1: return r.companionCStatus().data();
            case 3: return r.companionBlock(HostRecords::kCompanionB).data();
            case 4: return r.companionBlock(HostRecords::kCompanionA).data();
            case 5: return r.gameState().data();
            case 6: return r.companionBlock(HostRecords::kCompanionC).data();
            case 7: return r.party().data();
            case 48: return r.specialEffect().data();
            case 52:
            case 56:
            case 62: {
                // The character and extended records of the selected character.
                const bool extended = slot == 62 || index == 1;
                return static_cast<std::uint8_t*>(r.address(extended ? "playerExt" : "player"));
            }
            case 74: return index == 0 ? r.shopGoods().data() : r.listBoard().data();
            case 108: return r.guild().data();
            case 137: return r.guildLists().data();
            case 215: return r.listBlock().data();
            default: return scratch_;
        }
    }

    StepSource& in_;
    HostRecords& records_;
    std::uint8_t*& questTable_;
    std::uint8_t* scratch_;
    const std::vector<std::string>& vocabulary_;
    GuardedText* unterminated_;
    std::array<std::string, kTexts> texts_;
    int textCount_ = 0;
    std::array<std::int32_t, kItemIds> itemIds_{};
};

namespace {

// Left undefined, so that only function types, which the specialization below takes apart, can be
// used.
template <class F>
struct Invoker;

template <class R, class... A>
struct Invoker<R(A...)> {
    template <int Slot>
    static void call(void* api, StepArguments& make) {
        callWith<Slot>(api, make, std::index_sequence_for<A...>{});
    }

private:
    template <int Slot, std::size_t... I>
    static void callWith(void* api, StepArguments& make, std::index_sequence<I...>) {
        // Braces read the arguments in order.
        std::tuple<A...> args{make.template make<A>(Slot, static_cast<int>(I))...};
        // The tuple is complete before the call starts, so every argument has been read from the
        // step by then. The operation's own result is dropped.
        std::apply([api](A... a) { ModuleLoader::callSlot<R, A...>(api, Slot, a...); }, args);
    }
};

// Turns a run-time slot into the compile-time one Invoker needs, with one case for each listed
// operation. An unlisted slot returns false before any input is read.
bool invokeOperation(int slot, void* api, StepArguments& make) {
    switch (slot) {
#define TOLVAREN_STEP_INVOKE_(slot, name, Ret, params, args) \
    case slot:                                              \
        Invoker<Ret params>::call<slot>(api, make);         \
        return true;
        TOLVAREN_API_OPERATIONS(TOLVAREN_STEP_INVOKE_)
#undef TOLVAREN_STEP_INVOKE_
        default: return false;
    }
}

constexpr std::int32_t kBoundaryNumbers[] = {0, 1, -1, 2, 255, 256, 65535, 65536, 3580, 3581,
                                             INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1, 100, 1000};

constexpr std::uint32_t kLeftDown = 0x0201, kLeftUp = 0x0202, kRightDown = 0x0204, kRightUp = 0x0205;
constexpr std::uint32_t kMouseMove = 0x0200, kMiddleUp = 0x0208, kWheel = 0x020A;
constexpr std::uint32_t kChar = 0x0102;

}  // namespace

// Low byte first: 34 12 gives 0x1234. Reading the low byte in a statement of its own fixes the
// order, which a single expression would leave to the compiler.
std::uint16_t StepSource::u16() {
    const std::uint16_t lo = u8();
    return static_cast<std::uint16_t>(lo | (u8() << 8));
}

std::uint32_t StepSource::u32() {
    const std::uint32_t lo = u16();
    return lo | (static_cast<std::uint32_t>(u16()) << 16);
}

// The low two bits of the first byte choose the form and the other six may carry the value. 0x14
// gives 5 directly; 0x09 picks entry 2 of the boundary table, which is -1; the other two forms
// read a signed 16-bit or a full 32-bit number. Small and extreme values thus come up far more
// often than in plain 32-bit input.
std::int32_t StepSource::number() {
    const std::uint8_t kind = u8();
    switch (kind & 3) {
        case 0: return kind >> 2;
        case 1: return kBoundaryNumbers[(kind >> 2) % (sizeof kBoundaryNumbers / sizeof kBoundaryNumbers[0])];
        case 2: return static_cast<std::int16_t>(u16());
        default: return static_cast<std::int32_t>(u32());
    }
}

// The length may equal maxBytes, hence the + 1. A zero byte or the end of the input ends the text
// sooner, so the result holds no inner terminator.
std::string StepSource::text(std::size_t maxBytes) {
    const std::size_t length = u16() % (maxBytes + 1);
    std::string out;
    for (std::size_t i = 0; i < length && !empty(); ++i) {
        const char c = static_cast<char>(u8());
        if (c == '\0') break;
        out.push_back(c);
    }
    return out;
}

// The operations are called through a second interface that begins one pointer after the start of
// the object, 8 bytes in on a 64-bit build.
StepDriver::StepDriver(void* object, Options options)
    : object_(object), api_(static_cast<char*>(object) + sizeof(void*)), options_(options) {
    HostPlatform::startClock(100000);
    // The checkers' record is shared; a driver reports what broke while it drove.
    checks().violations.clear();
}

StepDriver::~StepDriver() {
    stop();
    // The poisoning belongs to the addresses, not to the buffers, so it is lifted before the
    // records go; otherwise later users of that memory could be reported.
    for (RecordBuffer* r : records_.buffers()) poison(*r, false);
}

const std::vector<std::string>& StepDriver::violations() const { return checks().violations; }
void StepDriver::setAbortOnViolation(bool on) { checks().abortOnViolation = on; }
std::uint64_t StepDriver::hostCalls() const { return checks().calls; }

// Starts the module once; a second call returns 0 and registers nothing. The order is fixed: open
// the records, allow callbacks, register them, bind the game state, init, then bind the rest.
std::int32_t StepDriver::start() {
    if (started_) return 0;
    for (RecordBuffer* r : records_.buffers()) poison(*r, false);
    // Set before init, because callbacks made while init runs are legitimate.
    checks().down = false;
#define TOLVAREN_STEP_REGISTER_(slot, name, Ret, params, args) \
    ModuleLoader::callSlot<std::int32_t, hostfn::name>(api_, slot, &Checkers::name);
    TOLVAREN_HOST_CALLBACKS(TOLVAREN_STEP_REGISTER_)
#undef TOLVAREN_STEP_REGISTER_
    // The personal-shop slots are bound to the game state block during init; the other records
    // go to windows that exist only after it.
    ModuleLoader::callSlot<std::int32_t, std::uint8_t*>(api_, 5, records_.gameState().data());
    const std::int32_t result = ModuleLoader::callSlot<std::int32_t, HostContext*>(object_, 1, &host_);
    // Set whatever init returned, so that stop() will make the matching shutdown call; the caller
    // gets init's result.
    started_ = true;
    bindRecords();
    HostPlatform::setForeground(host_.mainWindow());
    return result;
}

// Takes the same path as operation(), with fixed bytes in place of step input.
void StepDriver::bindRecords() {
    StepSource none(nullptr, 0);
    // Every bind operation with its record, as a careful host binds them after init.
    for (int slot : {5, 4, 3, 6, 0, 1, 7, 8, 9, 45, 48, 108, 137, 74, 215}) {
        // A source of 0xFF bytes never asks for null.
        static const std::uint8_t kAll[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        // A new source for each slot, so that no operation begins with bytes already used up by
        // the one before.
        StepSource full(kAll, sizeof kAll);
        StepArguments make(full, records_, questTable_, scratch_.data(), options_.vocabulary);
        invokeOperation(slot, api_, make);
        ++operationsRun_;
    }
}

void StepDriver::stop() {
    if (!started_) return;
    if (questTable_ != nullptr) {
        // The table goes back while the module is still running, before the shutdown call below.
        ModuleLoader::callSlot<std::int32_t, std::uint8_t**>(api_, 51, &questTable_);
        questTable_ = nullptr;
    }
    ModuleLoader::callSlot<std::int32_t, std::int32_t>(object_, 2, 0);
    started_ = false;
    // Set only after the shutdown call has returned, so callbacks made during shutdown are still
    // allowed.
    checks().down = true;
    // The module may keep the addresses; it must not read them until it is started again.
    for (RecordBuffer* r : records_.buffers()) poison(*r, true);
}

// A full restart with empty records, no key held and no button down. The callback answers and the
// counters keep their values.
std::int32_t StepDriver::reset() {
    stop();
    // Clearing writes to the records, and stop() has just closed them in a sanitizer build.
    for (RecordBuffer* r : records_.buffers()) poison(*r, false);
    records_.clear();
    for (int vk = 1; vk < 256; ++vk) HostPlatform::setKey(vk, false);
    leftDown_ = rightDown_ = false;
    return start();
}

// The cheaper way back to a calm state between runs: the module keeps running and stays bound, and
// only what the host side controls is put back. A stopped driver is started instead.
void StepDriver::settle() {
    if (!started_) {
        start();
        return;
    }
    records_.clear();
    for (int vk = 1; vk < 256; ++vk) HostPlatform::setKey(vk, false);
    // The module is sent a real button release at the last mouse position; clearing the flag alone
    // would leave it believing the button is held.
    if (leftDown_) mouse(kLeftUp, 0, mouseX_, mouseY_);
    if (rightDown_) mouse(kRightUp, 0, mouseX_, mouseY_);
    leftDown_ = rightDown_ = false;
    HostPlatform::setForeground(host_.mainWindow());
}

void StepDriver::frames(int count, std::uint32_t milliseconds) {
    // The host's count of display requests only has to stay the same when the module is down, so
    // the value before the loop is what matters, not zero.
    const int displayBefore = host_.displayQueries();
    for (int i = 0; i < count; ++i) {
        HostPlatform::advanceClock(milliseconds);
        ModuleLoader::callSlot<std::int32_t>(object_, 3);
        ++framesRun_;
    }
    if (!started_ && host_.displayQueries() != displayBefore) violate("updateFrame asked for the display after shutdown");
}

// The message is left with the host first, and the module is then told to handle one and asks the
// host for it. The position is remembered for settle().
std::int32_t StepDriver::mouse(std::uint32_t message, std::uintptr_t wParam, int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
    WindowMessage m;
    m.window = host_.mainWindow();
    m.message = message;
    m.wParam = wParam;
    m.lParam = pointWord(x, y);
    m.time = platform::tickCount();
    m.point.x = x;
    m.point.y = y;
    host_.setMessage(m);
    const std::int32_t result = ModuleLoader::callSlot<std::int32_t>(object_, 6);
    if (!started_ && host_.messageQueries() != 0) violate("onMouseMessage asked for the message after shutdown");
    return result;
}

void StepDriver::key(int virtualKey, bool down) { HostPlatform::setKey(virtualKey, down); }

// Goes straight to the window that has the focus; with no focus the character is dropped.
void StepDriver::typeChar(std::uint8_t byte) {
    if (platform::WindowHandle focus = platform::getFocus())
        platform::sendMessage(focus, kChar, static_cast<platform::WParam>(byte), 0);
}

// Returns false for a slot outside the operation list. Texts without a terminator are used only if
// the guarded page is ready; otherwise the texts are ordinary ones.
bool StepDriver::operation(int slot, StepSource& in, bool unterminatedTexts) {
    if (slot == 50 && questTable_ != nullptr) {
        // A host frees the table it holds before it asks for another.
        ModuleLoader::callSlot<std::int32_t, std::uint8_t**>(api_, 51, &questTable_);
        questTable_ = nullptr;
    }
    StepArguments make(in, records_, questTable_, scratch_.data(), options_.vocabulary,
                       unterminatedTexts && guarded_.ready() ? &guarded_ : nullptr);
    const bool ran = invokeOperation(slot, api_, make);
    if (ran) ++operationsRun_;
    return ran;
}

void StepDriver::run(const std::uint8_t* data, std::size_t size) {
    // Each step takes at least its kind byte, so the loop ends with the input.
    StepSource in(data, size);
    while (!in.empty()) step(in);
}

// Changes 1 to 16 bytes of one record while the module is bound to it. The run is cut at the
// record's end: at offset 8 of a 10-byte record only two bytes are read and written.
void StepDriver::writeRecord(StepSource& in) {
    const std::vector<RecordBuffer*>& all = records_.buffers();
    RecordBuffer& r = *all[in.u8() % all.size()];
    const std::size_t offset = in.u16() % r.size();
    const std::size_t count = 1 + in.u8() % 16;
    for (std::size_t i = 0; i < count && offset + i < r.size(); ++i) r.data()[offset + i] = in.u8();
}

// Shuts the module down, makes up to three host actions while it is down, and starts it again.
// Keys pressed here stay held into the new start, since start() does not release them.
void StepDriver::restart(StepSource& in) {
    stop();
    // What a host may still do between shutdown and the next init: frames, messages, held keys.
    const int steps = in.u8() % 4;
    for (int i = 0; i < steps; ++i) {
        switch (in.u8() % 3) {
            case 0: frames(1 + in.u8() % 3); break;
            case 1: mouse(kMouseMove + in.u8() % 11, in.u8() & 3, in.u16() % 800, in.u16() % 600); break;
            default: key(0x70 + in.u8() % 12, true); break;
        }
    }
    start();
}

// The low four bits of the first byte choose the action, so operations, with five of the sixteen
// values, come up most. The high bits matter only there: 0xF0 to 0xF4 ask for texts without a
// terminator.
void StepDriver::step(StepSource& in) {
    const std::uint8_t kind = in.u8();
    switch (kind % 16) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
            // Now and then the texts end where the host's memory ends, without a terminator.
            operation(kOperationSlots[in.u8() % kOperationCount], in, kind >= 0xF0);
            break;
        case 5:
        case 6: {
            static constexpr std::uint32_t kMessages[] = {kMouseMove, kLeftDown, kLeftUp, kRightDown,
                                                          kRightUp, kMiddleUp, kWheel};
            const std::uint32_t message = kMessages[in.u8() % 7];
            if (message == kLeftDown) leftDown_ = true;
            if (message == kLeftUp) leftDown_ = false;
            if (message == kRightDown) rightDown_ = true;
            if (message == kRightUp) rightDown_ = false;
            // Built after the flags above are updated, so a left press already carries bit 1 and a
            // left release no longer does.
            std::uintptr_t wParam = (leftDown_ ? 1u : 0u) | (rightDown_ ? 2u : 0u);
            if (message == kWheel) wParam |= static_cast<std::uintptr_t>(in.u16()) << 16;
            // x runs from -20 to 819 and y from -20 to 619, so some points fall just outside an
            // 800 by 600 area on each side.
            mouse(message, wParam, static_cast<int>(in.u16() % 840) - 20, static_cast<int>(in.u16() % 640) - 20);
            break;
        }
        case 7: {
            const int vk = in.u8();
            key(vk, (in.u8() & 1) != 0);
            break;
        }
        case 8:
            if (options_.vocabulary.empty()) {
                typeChar(in.u8());
            } else {
                // A double-byte character arrives as its two bytes, one message each.
                for (char c : options_.vocabulary[in.u8() % options_.vocabulary.size()])
                    typeChar(static_cast<std::uint8_t>(c));
            }
            break;
        case 9:
        // One to eight frames, 16 ms apart as a rule. One time in eight the gap is any value up to
        // 65535 ms, which reaches timeouts and frames without elapsed time.
        case 10: frames(1 + in.u8() % 8, (in.u8() & 7) == 0 ? in.u16() : 16u); break;
        case 11:
            // With record writes off, the step uses up its kind byte and nothing more, so the same
            // input decodes differently under other options.
            if (options_.recordWrites) writeRecord(in);
            break;
        case 12: {
            const int index = in.u8() % kHostCallbackCount;
            // The list index is first turned into a slot, because onCall() looks answers up by
            // slot.
            checks().answers[static_cast<std::size_t>(kHostCallbackSlots[static_cast<std::size_t>(index)])] = in.number();
            break;
        }
        case 13:
            // A restart loads every skin again, so it is kept rare.
            if (options_.restarts && in.u8() == 0x5A) restart(in);
            break;
        case 14: {
            // A whole click, which single messages reach only by chance.
            const int x = in.u16() % 800;
            const int y = in.u16() % 600;
            mouse(kMouseMove, 0, x, y);
            // A frame after each message lets the module act on the move before the press, and on
            // the press before the release.
            frames(1);
            mouse(kLeftDown, 1, x, y);
            frames(1);
            mouse(kLeftUp, 0, x, y);
            frames(1);
            break;
        }
        default:
            // One time in four the module's window loses the foreground, and it stays lost until a
            // later step, settle() or start() gives it back.
            HostPlatform::setForeground((in.u8() & 3) == 0 ? nullptr : host_.mainWindow());
            break;
    }
}

}  // namespace tolvaren::host
