// The host's direct openers: the shared message box with the texts of each operation, and
// the windows it opens with what it hands them.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"

namespace tolvaren {

class MessageBoxWindow;
class WindowManager;
class WindowRegistry;

class HostDialogOpeners {
public:
    static constexpr platform::ColorRef kRed = 0x0000FF;
    static constexpr platform::ColorRef kYellow = 0x00FFFF;
    static constexpr platform::ColorRef kGreen = 0x00FF00;
    // The answer of the item boxes whose item id came with 10000 added.
    static constexpr std::int32_t kItemIdOffset = 10000;

    // manager may be null (nothing is cleared then); windows not built are skipped.
    HostDialogOpeners(const WindowRegistry& windows, WindowManager* manager)
        : windows_(windows), manager_(manager) {}

    // Message boxes: every front request is cleared first, the box is shown last.
    void showItemListBox(const std::int32_t* ids, std::int32_t count);
    void showMessage573();
    void showMessage603();
    void showMessage669();
    void showMessageByType(std::int32_t a, std::int32_t type);
    void showMessage694Items(std::int32_t value);

    void showCraftResult(std::int32_t itemId, std::int32_t success);
    // Queues a request of kind with the name and no second name.
    void pushRequest(const char* name, std::int32_t kind);
    void showRequestDialogA(const char* name, std::int32_t kind);
    void showRequestDialogB(const char* name, std::int32_t kind);
    void showInvitation(const char* name);
    // 0: confirmation A, 1: confirmation B.
    void showConfirmPrompt(std::int32_t mode);
    void showDestinationMap(std::int32_t mapIndex);
    void startQuizTimer(std::int32_t count, std::int32_t limit);

    // The item of showMessage694Items' table for value 0..73; 0 for values without one.
    static std::int32_t itemOfValue(std::int32_t value);

private:
    void clearFronts();
    // Clears the front requests and gives the box kind; null when there is no box or the box
    // refuses a new question (and then the fronts stay as they are).
    MessageBoxWindow* prepareBox(std::int32_t kind);
    // Title and text from the first two lines of message text id.
    static void setLinesOf(MessageBoxWindow& box, unsigned id, bool secondLine,
                           platform::ColorRef colour);

    const WindowRegistry& windows_;
    WindowManager* manager_;
};

}  // namespace tolvaren
