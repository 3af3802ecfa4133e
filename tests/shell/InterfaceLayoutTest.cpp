// Every declared operation sits at its table index, and the name tables agree with the lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "shell/MainInterface.h"
#include "shell/OperationTrace.h"
#include "tolvaren/HostContext.h"
#include "tolvaren/MainInterfaceApi.h"
#include "tolvaren/PluginObject.h"

namespace tolvaren {
namespace {

// The table index of a virtual member function (the Itanium C++ ABI keeps 1 + the byte
// offset into the table in a pointer to a virtual member).
template <typename M>
std::ptrdiff_t tableIndex(M member) {
    // Under this ABI a member function pointer is two words: the function or table offset, then an
    // adjustment to the object pointer. The size check stops the build where that does not hold.
    static_assert(sizeof(M) == 2 * sizeof(std::ptrdiff_t));
    std::ptrdiff_t words[2] = {};
    // No cast turns a member pointer into integers, so its bytes are copied.
    std::memcpy(words, &member, sizeof member);
    // The low bit marks a virtual function; without it the word is an ordinary address.
    if ((words[0] & 1) == 0) {
        return -1;  // not virtual
    }
    // With 8-byte pointers, the third function has offset 16, stored as 17, and (17 - 1) / 8 gives
    // 2.
    return (words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// Pairs the slot number written in the list with a function that measures the real index.
struct SlotCase {
    int slot;
    const char* name;
    std::ptrdiff_t (*index)();
};
#define SLOT_OP_(slot, name, Ret, params, args) {slot, #name, [] { return tableIndex(&MainInterfaceApi::name); }},
// For a registration the virtual member is the setter, so its index is measured while the row
// carries the name of the callback.
#define SLOT_REG_(slot, name, Ret, params, args) \
    {slot, #name, [] { return tableIndex(&MainInterfaceApi::TOLVAREN_CALLBACK_SETTER(name)); }},
const SlotCase slotCases[] = {TOLVAREN_API_SLOTS(SLOT_OP_, SLOT_REG_)};
#undef SLOT_OP_
#undef SLOT_REG_

TEST(InterfaceLayoutTest, EveryApiOperationIsAtItsSlot) {
    // A virtual call goes by table index, so adding, removing or moving one declaration shifts
    // every slot behind it. Indexes count within the table of MainInterfaceApi and start at 0,
    // apart from those of PluginObject.
    for (const SlotCase& c : slotCases) {
        EXPECT_EQ(c.index(), c.slot) << c.name;
    }
}

TEST(InterfaceLayoutTest, LifeCycleAndHostContextSlots) {
    // An ordinary virtual function fills one table entry, whereas a C++ virtual destructor fills
    // two under this ABI. A real destructor here would move init and everything after it.
    EXPECT_EQ(tableIndex(&PluginObject::deletingDestructor), 0);
    EXPECT_EQ(tableIndex(&PluginObject::init), 1);
    EXPECT_EQ(tableIndex(&PluginObject::shutdown), 2);
    EXPECT_EQ(tableIndex(&PluginObject::updateFrame), 3);
    EXPECT_EQ(tableIndex(&PluginObject::noOperation4), 4);
    EXPECT_EQ(tableIndex(&PluginObject::noOperation5), 5);
    EXPECT_EQ(tableIndex(&PluginObject::onMouseMessage), 6);
    EXPECT_EQ(tableIndex(&HostContext::reservedSlot0), 0);
    EXPECT_EQ(tableIndex(&HostContext::accountName), kHostContextAccountNameSlot);
    EXPECT_EQ(tableIndex(&HostContext::currentMessage), kHostContextCurrentMessageSlot);
    EXPECT_EQ(tableIndex(&HostContext::mainWindow), kHostContextMainWindowSlot);
    EXPECT_EQ(tableIndex(&HostContext::displayDevice), kHostContextDisplayDeviceSlot);
    // Together with slot 0 this shows that no entry between them was dropped or added, including
    // those not named here.
    EXPECT_EQ(tableIndex(&HostContext::reservedSlot23), 23);
}

// The check every interface header applies to its signatures: words and pointers pass, a
// record or a 64-bit value by value does not.
TEST(InterfaceLayoutTest, OnlyWordsCrossTheBoundaryByValue) {
    EXPECT_TRUE((detail::BoundarySignature<std::int32_t(std::int32_t, std::uint32_t, const char*)>::value));
    EXPECT_TRUE((detail::BoundarySignature<WindowMessage*(WindowMessage*)>::value));
    EXPECT_TRUE((detail::BoundarySignature<void*()>::value));
    EXPECT_FALSE((detail::BoundarySignature<WindowMessage()>::value));
    EXPECT_FALSE((detail::BoundarySignature<AccountNameText()>::value));
    EXPECT_FALSE((detail::BoundarySignature<std::int32_t(WindowMessage)>::value));
    EXPECT_FALSE((detail::BoundarySignature<std::int32_t(std::int32_t, std::int64_t)>::value));
    // Being small is not enough: a 16-bit parameter is refused too, and so is a void result in the
    // next line, although a void pointer passes.
    EXPECT_FALSE((detail::BoundarySignature<std::int32_t(std::int16_t)>::value));
    EXPECT_FALSE((detail::BoundarySignature<void(std::int32_t)>::value));
    // The same rule applied to real members, with the signature deduced from the pointer.
    EXPECT_TRUE(detail::boundaryMember(&HostContext::accountName));
    EXPECT_TRUE(detail::boundaryMember(&HostContext::currentMessage));
}

TEST(InterfaceLayoutTest, NameTablesFollowTheLists) {
    // Fixed names at fixed slots anchor the table. The loop below compares the tables only with
    // each other, so an equal shift in all of them would pass there.
    EXPECT_STREQ(kApiSlotNames[0], "bindCompanionAEffects");
    EXPECT_STREQ(kApiSlotNames[43], "patchItemTable");
    EXPECT_STREQ(kApiSlotNames[85], "setHostPlaySound");
    EXPECT_STREQ(kApiSlotNames[108], "bindGuildRecord");
    EXPECT_STREQ(kApiSlotNames[118], "setHostAnswerRequestKind2");
    EXPECT_STREQ(kApiSlotNames[159], "setHostNpcRecipeChoice");
    EXPECT_STREQ(kApiSlotNames[214], "setHostRequest");
    EXPECT_STREQ(kApiSlotNames[216], "setHostCreateGroup");
    EXPECT_STREQ(kApiSlotNames[217], "setTopBarName");
    std::set<std::string> names;
    int registrations = 0;
    for (int slot = 0; slot < kApiSlotCount; ++slot) {
        // The set drops duplicates, so its size of 218 below proves that the names are distinct.
        names.insert(kApiSlotNames[static_cast<std::size_t>(slot)]);
        const bool reg = kApiSlotIsRegistration[static_cast<std::size_t>(slot)];
        registrations += reg ? 1 : 0;
        // A slot has a callback index of 0 or more exactly when it is marked as a registration.
        EXPECT_EQ(reg, hostCallbackIndexOfSlot(slot) >= 0) << slot;
        // Looking up a slot's name must lead back to the same slot.
        EXPECT_EQ(apiSlotOfName(kApiSlotNames[static_cast<std::size_t>(slot)]), slot);
    }
    EXPECT_EQ(names.size(), 218u);
    EXPECT_EQ(registrations, kHostCallbackCount);
    EXPECT_EQ(kApiSlotCount - registrations, kApiOperationCount);
    // Callback indexes number the registrations alone, without gaps for other operations: slot 85
    // is the first with index 0, slot 216 the last.
    EXPECT_EQ(hostCallbackIndexOfSlot(85), 0);
    EXPECT_EQ(hostCallbackIndexOfSlot(216), kHostCallbackCount - 1);
    EXPECT_STREQ(kHostCallbackNames[static_cast<std::size_t>(hostCallbackIndexOfSlot(159))], "hostNpcRecipeChoice");
}

// The trace is shared by the whole process and records only while enabled. It is emptied before
// each test so that counts start at 0, and switched off afterwards so that other tests leave no
// entries.
class OperationTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        operationTrace().enable(true);
        operationTrace().clear();
    }
    void TearDown() override {
        operationTrace().clear();
        operationTrace().enable(false);
    }
};

TEST_F(OperationTraceTest, SecondPasswordSlotsReachOneHandler) {
    MainInterface& mi = mainInterfaceInstance;
    mi.reportSecondPasswordResult(1);
    mi.reportSecondPasswordResult81(1);
    mi.reportSecondPasswordResult82(1);
    mi.reportSecondPasswordResult83(1);
    ASSERT_EQ(operationTrace().count(), 4);
    for (int i = 0; i < 4; ++i) {
        // The entry names the handler, not the slot called: slots 81 to 83 are recorded as 80 as
        // well.
        EXPECT_EQ(operationTrace().at(i), 80);
    }
}

TEST_F(OperationTraceTest, TraceKeepsTheLatestEntries) {
    OperationTrace& trace = operationTrace();
    // Fills the trace three times over and five entries more, so the newest entry does not fall on
    // the end of the storage. The values run from 0 to 3 * capacity + 4.
    for (int i = 0; i < OperationTrace::kCapacity * 3 + 5; ++i) {
        trace.record(i);
    }
    ASSERT_EQ(trace.count(), OperationTrace::kCapacity);
    EXPECT_EQ(trace.last(), OperationTrace::kCapacity * 3 + 4);
    // Index 0 is the oldest entry kept. With a capacity of 100, values 0 to 304 are recorded and
    // 205 to 304 remain.
    EXPECT_EQ(trace.at(0), OperationTrace::kCapacity * 2 + 5);
    // An index equal to the count is out of range and gives -1.
    EXPECT_EQ(trace.at(OperationTrace::kCapacity), -1);
    trace.enable(false);
    // While disabled, record() is ignored, but the entries already kept can still be read.
    trace.record(7);
    EXPECT_EQ(trace.last(), OperationTrace::kCapacity * 3 + 4);
}

}  // namespace
}  // namespace tolvaren
