// The interface's 67 windows, one row each in the order of the window stack: the class built
// and the registry member that holds it, the id, the image slot of the skin, the places and
// slide time, the drag area and the hidden text fields. The registry builds, finds and
// reattaches the windows, hands them the window manager and deletes them from these rows.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"

namespace tolvaren {

namespace platform {
class Font;
}  // namespace platform

class DisplaySurface;
class WindowBase;
class WindowManager;
class WindowRegistry;

class WindowTable {
public:
    static constexpr int kRowCount = 67;
    // Windows with hidden text fields.
    static constexpr int kFieldWindowCount = 10;

    // A coordinate of a place: a number, or centred on the 800 by 600 screen by the size of a
    // slot's image (400 - width / 2, 300 - height / 2; a missing image counts as 0 by 0).
    struct Place {
        enum class Kind : std::uint8_t { kFixed, kCentreX, kCentreY };
        Kind kind = Kind::kFixed;
        std::int32_t value = 0;  // the number, or the slot whose image counts
    };

    struct Row {
        // The window built on its skin; places are ignored by a dialog that keeps its own.
        using Build = WindowBase* (*)(DisplaySurface* skin, std::int32_t hiddenX,
                                      std::int32_t hiddenY, std::int32_t shownX,
                                      std::int32_t shownY, float slideTime);
        // Puts the window (or null) into its registry member.
        using Store = void (*)(WindowRegistry& registry, WindowBase* window);
        using GiveManager = void (*)(WindowRegistry& registry, WindowManager& manager);
        using MakeFields = void (*)(WindowRegistry& registry, platform::WindowHandle parent,
                                    platform::Font* font, std::int32_t charWidth,
                                    std::int32_t charHeight, std::int32_t limit);

        // The id the class answers (its kWindowId).
        std::uint32_t id = 0;
        int slot = 0;
        // A dialog whose places and slide time are fixed in its class; the row leaves them unset.
        bool ownPlaces = false;
        Place hiddenX, hiddenY, shownX, shownY;
        std::int32_t slideMs = 0;
        bool hasDragArea = false;
        platform::Rect dragArea{};
        Build build = nullptr;
        Store store = nullptr;
        // Null for a window that reaches no other window.
        GiveManager giveManager = nullptr;
        // Null without text fields (rank -1); fieldRank orders the windows' field creation,
        // which fixes the order of the child windows.
        MakeFields makeFields = nullptr;
        std::int32_t fieldLimit = 0;
        int fieldRank = -1;
    };

    // Row index in 0..kRowCount-1 (the stack position at creation); null outside.
    static const Row* row(int index);
};

}  // namespace tolvaren
