// The travel dialog: one of seven destinations at a time, the one of the player's own zone left
// out, sent to the host with OK.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class TravelDialog final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kTravelDialog;
    static constexpr int kDestinations = 7;

    struct Destination {
        std::int32_t code;
        unsigned nameText;
        std::int32_t pictureRow;
    };
    // The destinations offered in a zone, in code order.
    struct List {
        Destination entries[kDestinations];
        std::int32_t count;
    };

    TravelDialog(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                 std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~TravelDialog() override;

    // Every showing starts at the first entry.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // zone as zoneAt gives it; area is the top status bar's area number, which only refines
    // the middle band's zone 15.
    static List destinationsFor(std::int32_t zone, std::int32_t area);

    std::int32_t travelChoice() const { return travelChoice_; }
    const Button& okButton() const { return okButton_; }
    const Button& cancelButton() const { return cancelButton_; }
    const Button& leftButton() const { return leftButton_; }
    const Button& rightButton() const { return rightButton_; }

private:
    // The list of where the player stands now.
    List currentList() const;
    void trackOk(Renderer* renderer, const List& list);
    void trackCancel(Renderer* renderer);
    void trackArrows(Renderer* renderer);

    WindowManager* windowManager_ = nullptr;
    Button okButton_;
    Button cancelButton_;
    Button leftButton_;
    Button rightButton_;
    std::int32_t travelChoice_ = 0;
};

}  // namespace tolvaren
