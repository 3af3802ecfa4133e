// Registrations, calls of host functions, and the host-drawn entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>
#include <vector>

#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "tolvaren/HostCallbacks.h"

namespace tolvaren {
namespace {

// Recorders generated from the callback list stand in for the host's functions: each appends its
// slot number and arguments to calls and returns the slot. The tests register them through the
// setters of MainInterface, then call the hostcall helpers or drawHostEntry and look at what was
// recorded. The callback table, the bindings and calls are shared by the whole process, so the
// fixture resets them around each test.
struct Call {
    int slot;
    std::vector<std::intptr_t> args;
};
// Global because the recorders are plain functions and have no object to write to.
std::vector<Call> calls;

template <typename V>
std::intptr_t asInteger(V v) {
    // Each conversion is valid for one kind of argument only, so the branch must be chosen at
    // compile time. Pointers and integers then fit in one vector.
    if constexpr (std::is_pointer_v<V>) {
        return reinterpret_cast<std::intptr_t>(v);
    } else {
        return static_cast<std::intptr_t>(v);
    }
}
template <typename... A>
std::vector<std::intptr_t> argList(A... a) {
    // The braces keep the arguments in call order.
    return {asInteger(a)...};
}
template <typename R, typename... A>
R callWithZeros(R (*function)(A...)) {
    // A{} is 0 for an integer and null for a pointer, and the parameter types are deduced, so this
    // works for helpers with any number of arguments.
    return function(A{}...);
}

// A recording host function per callback, returning its slot number.
#define RECORDER_(slot, name, Ret, params, args)      \
    Ret record_##name params {                         \
        calls.push_back(Call{slot, argList args});     \
        return slot;                                   \
    }
// Creates one recorder per callback. In the list args is already in parentheses, so "argList args"
// expands to a function call.
TOLVAREN_HOST_CALLBACKS(RECORDER_)
#undef RECORDER_

struct CallbackCase {
    const char* name;
    // The table below fills these three with lambdas that capture nothing, since only those
    // convert to plain function pointers.
    std::int32_t (*callUnset)();
    void (*registerIt)(MainInterface& mi);
    bool (*holdsOwnRecorder)();
};
#define CALLBACK_CASE_(slot, name, Ret, params, args)                                   \
    {#name, [] { return callWithZeros(&hostcall::name); },                              \
     [](MainInterface& mi) { mi.TOLVAREN_CALLBACK_SETTER(name)(&record_##name); },     \
     [] { return hostCallbacks().name == &record_##name; }},
// Built from the same list as the recorders, so a new callback is covered without a change here.
const CallbackCase callbackCases[] = {TOLVAREN_HOST_CALLBACKS(CALLBACK_CASE_)};
#undef CALLBACK_CASE_

class HostCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Assigning an empty table unregisters every callback. TearDown repeats it so that no
        // recorder stays registered for later tests.
        hostCallbacks() = HostCallbacks{};
        hostBindings().clear();
        calls.clear();
    }
    void TearDown() override {
        hostCallbacks() = HostCallbacks{};
        hostBindings().clear();
    }
    MainInterface& mi = mainInterfaceInstance;
};

TEST_F(HostCallTest, UnregisteredCallbacksAreNeverCalled) {
    // Every helper with zero arguments: no call, result 0.
    for (const CallbackCase& c : callbackCases) {
        EXPECT_EQ(c.callUnset(), 0) << c.name;
    }
    EXPECT_TRUE(calls.empty());
    // Host-drawn entries without a registered function.
    std::vector<std::uint8_t> guild(2915);
    // With a guild record bound, the missing function is the only thing left that can stop entry 0
    // from calling the host.
    mi.bindGuildRecord(guild.data());
    mi.drawHostEntry(0, 10, 20);
    mi.drawHostEntry(1, 10, 20);
    EXPECT_TRUE(calls.empty());
}

TEST_F(HostCallTest, EachRegistrationStoresExactlyItsFunction) {
    // Register every callback through its own operation, then read every entry back.
    for (const CallbackCase& c : callbackCases) {
        // All registrations come before the first read. A setter that wrote to another callback's
        // entry would then leave its own entry empty, which the second loop reports.
        c.registerIt(mainInterfaceInstance);
    }
    for (const CallbackCase& c : callbackCases) {
        EXPECT_TRUE(c.holdsOwnRecorder()) << c.name;
    }
    // Calls reach the registered function with their arguments.
    EXPECT_EQ(hostcall::hostNpcRecipeChoice(1), 159);
    // The result is the recorder's slot, so it shows both which function ran and that its return
    // value was passed back.
    EXPECT_EQ(hostcall::hostPlaySound(2, 9), 85);
    EXPECT_EQ(hostcall::hostRequest(4989, 7, 2, 3, 0), 214);
    EXPECT_EQ(hostcall::hostCreateGroup("title", 1, 2, 3, 4), 216);
    // Stops the test here on a wrong count, since the lines below index into calls.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].slot, 159);
    EXPECT_EQ(calls[0].args, (std::vector<std::intptr_t>{1}));
    EXPECT_EQ(calls[1].args, (std::vector<std::intptr_t>{2, 9}));
    EXPECT_EQ(calls[2].args, (std::vector<std::intptr_t>{4989, 7, 2, 3, 0}));
    EXPECT_EQ(calls[3].slot, 216);
}

TEST_F(HostCallTest, RegisteringAgainKeepsTheSecondFunctionAndTouchesNoNeighbour) {
    mi.setHostNpcRecipeChoice(&record_hostNpcRecipeChoice);
    EXPECT_EQ(hostCallbacks().hostNpcRecipeChoice, &record_hostNpcRecipeChoice);
    // Entries that were not registered must still be null after the neighbour was set.
    EXPECT_EQ(hostCallbacks().hostChooseOption, nullptr);
    EXPECT_EQ(hostCallbacks().hostRenameCompanionA, nullptr);
    // Same type, other function: the later registration wins.
    mi.setHostNpcRecipeChoice(&record_hostMessageBoxYesNo);
    EXPECT_EQ(hostCallbacks().hostNpcRecipeChoice, &record_hostMessageBoxYesNo);
    // Registering null takes the callback out again.
    mi.setHostNpcRecipeChoice(nullptr);
    EXPECT_EQ(hostCallbacks().hostNpcRecipeChoice, nullptr);
}

TEST_F(HostCallTest, HostDrawnEntriesCallTheHost) {
    mi.setHostDrawGuildEmblem(&record_hostDrawGuildEmblem);
    mi.setHostRequest(&record_hostRequest);
    // No guild record bound: no emblem.
    mi.drawHostEntry(0, 5, 6);
    EXPECT_TRUE(calls.empty());

    std::vector<std::uint8_t> guild(2915);
    mi.bindGuildRecord(guild.data());
    mi.drawHostEntry(0, 5, 6);
    mi.drawHostEntry(1, 7, 8);
    // Both functions are registered and a guild is bound, yet kind 2 makes no call, which leaves
    // the count at two.
    mi.drawHostEntry(2, 9, 9);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].slot, 116);
    // The host gets the position and a pointer into the bound guild record at offset 2515, 400
    // bytes before the end of the buffer.
    EXPECT_EQ(calls[0].args, (std::vector<std::intptr_t>{5, 6, reinterpret_cast<std::intptr_t>(guild.data() + 2515)}));
    EXPECT_EQ(calls[1].slot, 214);
    // Kind 1 goes through the general request function: code 1, then x and y, with the last two
    // arguments zero.
    EXPECT_EQ(calls[1].args, (std::vector<std::intptr_t>{1, 7, 8, 0, 0}));
    // A reload of the images re-attaches window surfaces and calls nothing.
    mi.imagesReloaded();
    EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
}  // namespace tolvaren
