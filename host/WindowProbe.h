// What the test build of the module tells a host about its windows, its item slots and the
// item being dragged, exported as TolvarenWindowProbe; the shipped module has none. A script's
// expect window lines and the tests' random player read it; it changes nothing.
#pragma once

#include <cstdint>

namespace tolvaren {

struct WindowProbeWindow {
    std::uint32_t id;
    std::int32_t x, y, width, height;
    std::int32_t shownX, shownY;
    std::int32_t openState, visible, sliding, opening, dragging, frontRequest;
};

struct WindowProbeSlot {
    std::int32_t itemId, amount, flags, reserved, dragged;
};

// dragSlot and targetSlot are slot numbers, -1 for none.
struct WindowProbeDrag {
    std::int32_t dragging, sourceKind, dragSlot, targetKind, targetSlot, action;
};

// The shared question box and amount dialog: open means open and not closing.
struct WindowProbeDialogs {
    std::int32_t boxOpen, boxKind, boxSubKind;
    std::int32_t amountOpen;
    std::uint32_t amountOwner;
};

struct WindowProbe {
    // The window stack, bottom first.
    std::int32_t (*windowCount)();
    // 1 with out filled, 0 outside the stack.
    std::int32_t (*window)(std::int32_t index, WindowProbeWindow* out);
    // The stack index of the topmost window under the mouse, -1 for none.
    std::int32_t (*topWindowAtMouse)();
    // Slot number slot of container kind (0 the player's items, 1 and 2 companions A and B,
    // 3 the combination grid, 4 the personal shop, 6 companion C's cells 15..19): 1 with out
    // filled, 0 when there is no such slot.
    std::int32_t (*slot)(std::int32_t kind, std::int32_t slot, WindowProbeSlot* out);
    std::int32_t (*itemDrag)(WindowProbeDrag* out);
    std::int32_t (*dialogs)(WindowProbeDialogs* out);
};

inline constexpr const char* kWindowProbeSymbol = "TolvarenWindowProbe";
using WindowProbeFn = const WindowProbe* (*)();

}  // namespace tolvaren
