// The first interface of the module's object: its life-cycle operations.
#pragma once

#include <cstdint>

#include "tolvaren/BoundaryWord.h"

namespace tolvaren {

class HostContext;

// Seven slots, by table index. No data members: the second interface (MainInterfaceApi)
// follows this one's table pointer in the object.
class PluginObject {
public:
    // Slot 0: the deleting destructor (flags bit 0: free the memory); returns the object.
    virtual void* deletingDestructor(std::uint32_t flags) = 0;
    // Slot 1: returns 0.
    virtual std::int32_t init(HostContext* host) = 0;
    // Slot 2: the argument is ignored; returns 0.
    virtual std::int32_t shutdown(std::int32_t ignored) = 0;
    // Slot 3: once per rendered frame; returns 0.
    virtual std::int32_t updateFrame() = 0;
    // Slots 4 and 5: no operation; return 0.
    virtual std::int32_t noOperation4() = 0;
    virtual std::int32_t noOperation5() = 0;
    // Slot 6: 1 taken, 0 not taken, E_FAIL (0x80004005) before init.
    virtual std::int32_t onMouseMessage() = 0;

protected:
    // Not virtual: a virtual destructor would take table slots.
    ~PluginObject() = default;
};

inline constexpr int kPluginObjectSlotCount = 7;
inline constexpr std::int32_t kEFail = static_cast<std::int32_t>(0x80004005u);

static_assert(detail::boundaryMembers(&PluginObject::deletingDestructor, &PluginObject::init,
                                      &PluginObject::shutdown, &PluginObject::updateFrame,
                                      &PluginObject::noOperation4, &PluginObject::noOperation5,
                                      &PluginObject::onMouseMessage),
              "PluginObject slots take and return only 32-bit integers and pointers");

}  // namespace tolvaren
