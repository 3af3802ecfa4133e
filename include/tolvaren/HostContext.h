// The host's context object handed to PluginObject::init.
#pragma once

#include <cstdint>

// Installed in a folder beside this file, where it is found first; in the source tree, at
// the root.
#include "platform/DisplayDevice.h"
#include "platform/PlatformTypes.h"
#include "tolvaren/AccountNameText.h"
#include "tolvaren/BoundaryWord.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren {

// The module calls slots 11, 13, 14 and 24 of the host's table; the others are kept as
// placeholders so that those four stay at their positions. The host implements the four;
// the placeholders have bodies so a host need not.
//
// A host built with the Microsoft compiler returns slots 11 and 13 by value: the object in
// ECX, the address of the caller's result on the stack, the result written there and that
// address returned (callee pops it). Declaring the result address as the argument gives that
// same call with every compiler; a record returned by value would not.
class HostContext {
public:
    virtual std::int32_t reservedSlot0() { return 0; }
    virtual std::int32_t reservedSlot1() { return 0; }
    virtual std::int32_t reservedSlot2() { return 0; }
    virtual std::int32_t reservedSlot3() { return 0; }
    virtual std::int32_t reservedSlot4() { return 0; }
    virtual std::int32_t reservedSlot5() { return 0; }
    virtual std::int32_t reservedSlot6() { return 0; }
    virtual std::int32_t reservedSlot7() { return 0; }
    virtual std::int32_t reservedSlot8() { return 0; }
    virtual std::int32_t reservedSlot9() { return 0; }
    virtual std::int32_t reservedSlot10() { return 0; }
    // Slot 11: the host's text object written to result; returns result.
    virtual AccountNameText* accountName(AccountNameText* result) = 0;
    virtual std::int32_t reservedSlot12() { return 0; }
    // Slot 13: the message written to result, the same every time it is asked during one
    // dispatch; returns result.
    virtual WindowMessage* currentMessage(WindowMessage* result) = 0;
    // Slot 14.
    virtual platform::WindowHandle mainWindow() = 0;
    virtual std::int32_t reservedSlot15() { return 0; }
    virtual std::int32_t reservedSlot16() { return 0; }
    virtual std::int32_t reservedSlot17() { return 0; }
    virtual std::int32_t reservedSlot18() { return 0; }
    virtual std::int32_t reservedSlot19() { return 0; }
    virtual std::int32_t reservedSlot20() { return 0; }
    virtual std::int32_t reservedSlot21() { return 0; }
    virtual std::int32_t reservedSlot22() { return 0; }
    virtual std::int32_t reservedSlot23() { return 0; }
    // Slot 24.
    virtual platform::DisplayDevice* displayDevice() = 0;

protected:
    // Not virtual: a virtual destructor would take table slots.
    ~HostContext() = default;
};

// Slot numbers of the operations the module calls.
inline constexpr int kHostContextAccountNameSlot = 11;
inline constexpr int kHostContextCurrentMessageSlot = 13;
inline constexpr int kHostContextMainWindowSlot = 14;
inline constexpr int kHostContextDisplayDeviceSlot = 24;
inline constexpr int kHostContextSlotCount = 25;

static_assert(detail::boundaryMembers(
                  &HostContext::reservedSlot0, &HostContext::reservedSlot1, &HostContext::reservedSlot2,
                  &HostContext::reservedSlot3, &HostContext::reservedSlot4, &HostContext::reservedSlot5,
                  &HostContext::reservedSlot6, &HostContext::reservedSlot7, &HostContext::reservedSlot8,
                  &HostContext::reservedSlot9, &HostContext::reservedSlot10, &HostContext::accountName,
                  &HostContext::reservedSlot12, &HostContext::currentMessage, &HostContext::mainWindow,
                  &HostContext::reservedSlot15, &HostContext::reservedSlot16, &HostContext::reservedSlot17,
                  &HostContext::reservedSlot18, &HostContext::reservedSlot19, &HostContext::reservedSlot20,
                  &HostContext::reservedSlot21, &HostContext::reservedSlot22, &HostContext::reservedSlot23,
                  &HostContext::displayDevice),
              "HostContext slots take and return only 32-bit integers and pointers");

}  // namespace tolvaren
