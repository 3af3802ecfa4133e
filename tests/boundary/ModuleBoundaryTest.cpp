// The built module loaded as a host loads it: exported entry points, and every table slot
// called by its number.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "LoadedModule.h"
#include "tolvaren/HostCallbacks.h"
#include "tolvaren/MainInterfaceApi.h"

namespace tolvaren {
namespace {

using ModuleBoundaryTest = test::LoadedModuleTest;
using test::callSlot;

// "Tolvaren 메인 인터페이스 빌드38" in code page 949.
constexpr unsigned char kDescription[] = {
    0x54, 0x6f, 0x6c, 0x76, 0x61, 0x72, 0x65, 0x6e, 0x20, 0xb8, 0xde, 0xc0, 0xce, 0x20, 0xc0, 0xce,
    0xc5, 0xcd, 0xc6, 0xe4, 0xc0, 0xcc, 0xbd, 0xba, 0x20, 0xba, 0xf4, 0xb5, 0xe5, 0x33, 0x38};

// Index 0 is the one class: asking again gives the same object, while the neighbours 1 and -1 give
// null.
TEST_F(ModuleBoundaryTest, EntryPoints) {
    EXPECT_EQ(numberClasses(), 1);
    EXPECT_EQ(version(), 1);
    EXPECT_EQ(classDesc(0), object);
    EXPECT_EQ(classDesc(1), nullptr);
    EXPECT_EQ(classDesc(-1), nullptr);

    const char* first = description();
    ASSERT_NE(first, nullptr);
    // Copied before the second call, so the comparison holds even if both calls return the same
    // buffer.
    const std::string firstBytes(first);
    EXPECT_EQ(firstBytes, std::string(reinterpret_cast<const char*>(kDescription), sizeof kDescription));
    const char* second = description();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::string(second), firstBytes);
    // Still readable after the calls returned.
    EXPECT_EQ(std::memcmp(first, kDescription, sizeof kDescription), 0);
}

TEST_F(ModuleBoundaryTest, LifeCycleThroughSlots) {
    // Before init, slot 6 answers 0x80004005 (E_FAIL); the same slot returns 0 once slot 1 has
    // run.
    EXPECT_EQ(callSlot<std::int32_t>(object, 6), static_cast<std::int32_t>(0x80004005u));
    EXPECT_EQ(init(), 0);
    EXPECT_EQ(classDesc(0), object);
    // 522 is WM_MOUSEWHEEL, with a delta of one notch backwards.
    host.setMessage(522, test::ShellTestHost::wheelParam(-120), 0);
    EXPECT_EQ(callSlot<std::int32_t>(object, 6), 0);
    EXPECT_GE(host.messageQueries, 2);
    // Taken as a baseline because earlier calls may already have asked for the display; one run of
    // slot 3 must add exactly one query.
    const int queries = host.displayQueries;
    EXPECT_EQ(callSlot<std::int32_t>(object, 3), 0);
    EXPECT_EQ(host.displayQueries, queries + 1);
    EXPECT_EQ(callSlot<std::int32_t>(object, 4), 0);
    EXPECT_EQ(callSlot<std::int32_t>(object, 5), 0);
    EXPECT_EQ(callSlot<void*>(object, 0, std::uint32_t{1}), object);
    EXPECT_EQ(callSlot<std::int32_t>(object, 2, 0), 0);
    // The object can be started again after slot 2 without reloading the module, and stays the
    // same object. TearDown then ends this second run.
    EXPECT_EQ(init(), 0);
    EXPECT_EQ(classDesc(0), object);
}

// One caller per operation: its slot called through the table with zero arguments.
void* apiObject = nullptr;
// Deduces the parameter types from the function pointer and value-initialises each, so numbers are
// 0 and pointers null.
template <typename R, typename... A>
R callWithZeros(R (*function)(A...)) {
    return function(A{}...);
}
// The list gives args in parentheses, so "(a, b)" becomes ", a, b" and "()" becomes nothing, which
// leaves no stray comma after the slot.
#define PREPEND_ARGS_(...) __VA_OPT__(, ) __VA_ARGS__
#define CALLER_(slot, name, Ret, params, args) \
    Ret call_##name params { return callSlot<Ret>(apiObject, slot PREPEND_ARGS_ args); }
TOLVAREN_API_OPERATIONS(CALLER_)
#undef CALLER_

// One distinct host function per callback.
#define FAKE_(slot, name, Ret, params, args) \
    Ret fake_##name params { return slot; }
TOLVAREN_HOST_CALLBACKS(FAKE_)
#undef FAKE_

template <typename F>
std::uintptr_t address(F function) {
    // The pointer's bytes are copied into an integer so that it can be compared with what the
    // probe reports as stored.
    std::uintptr_t a = 0;
    std::memcpy(&a, &function, sizeof a);
    return a;
}

// The lambda captures nothing, so operations of every signature fit one plain function pointer.
struct OperationCase {
    int slot;
    const char* name;
    void (*call)();
};
#define OPERATION_CASE_(slot, name, Ret, params, args) {slot, #name, [] { callWithZeros(&call_##name); }},
const OperationCase operationCases[] = {TOLVAREN_API_OPERATIONS(OPERATION_CASE_)};
#undef OPERATION_CASE_

// Holds the fake's address beside the call that registers it, so the expected and the stored value
// come from the same function.
struct RegistrationCase {
    int slot;
    const char* name;
    std::uintptr_t function;
    std::int32_t (*registerIt)(void* api);
};
#define REGISTRATION_CASE_(slot, name, Ret, params, args) \
    {slot, #name, address(&fake_##name), [](void* api) { return callSlot<std::int32_t>(api, slot, &fake_##name); }},
const RegistrationCase registrationCases[] = {TOLVAREN_HOST_CALLBACKS(REGISTRATION_CASE_)};
#undef REGISTRATION_CASE_

// The trace is cleared before each call and must then hold one entry, which catches a slot that
// reaches a wrong handler or none. Operations and registrations together must number
// kApiSlotCount, so a slot left out of both lists fails the count.
TEST_F(ModuleBoundaryTest, EverySlotRunsItsOperation) {
    ASSERT_EQ(init(), 0);
    // The generated callers take no object argument and read this global, so it must be set before
    // the first of them runs.
    apiObject = api;
    probe->enableTrace(1);
    int called = 0;
    for (const OperationCase& c : operationCases) {
        SCOPED_TRACE(c.name);
        probe->clearTrace();
        c.call();
        ++called;
        ASSERT_EQ(probe->traceCount(), 1);
        // Slots 80 to 83 are one handler.
        EXPECT_EQ(probe->traceAt(0), c.slot >= 80 && c.slot <= 83 ? 80 : c.slot);
    }
    for (const RegistrationCase& c : registrationCases) {
        SCOPED_TRACE(c.name);
        probe->clearTrace();
        EXPECT_EQ(c.registerIt(api), 0);
        ++called;
        ASSERT_EQ(probe->traceCount(), 1);
        EXPECT_EQ(probe->traceAt(0), c.slot);
        EXPECT_EQ(probe->storedCallback(c.slot), c.function);
    }
    EXPECT_EQ(called, kApiSlotCount);
    // With all stored, each registration still holds its own function.
    for (const RegistrationCase& c : registrationCases) {
        EXPECT_EQ(probe->storedCallback(c.slot), c.function) << c.name;
    }
    EXPECT_EQ(probe->storedCallback(0), 0u);
    probe->enableTrace(0);
}

}  // namespace
}  // namespace tolvaren
