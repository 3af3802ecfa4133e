// The NPC travel window: the destinations an NPC offers where the player stands, each with a
// picture, a name and a description; OK checks the destination's rule before it asks the host.
#pragma once

#include <cstdint>

#include "npc/NpcTravelOffers.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/ScrollGrid.h"
#include "toolkit/TextRows.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class MessageBoxWindow;
class Renderer;
class WindowManager;

class NpcTravelWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kNpcTravelWindow;
    // The formatted description, terminator included.
    static constexpr int kDescriptionBytes = 512;

    NpcTravelWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                    std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~NpcTravelWindow() override;

    // Every showing starts at the first entry and the top of its description.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // The entry's description as the list shows it: formatted, wrapped where the offer says so
    // and split into rows.
    static void describe(const NpcTravelOffers::Entry& entry, TextRows& rows);
    // Whether the selected character may take the entry now.
    bool mayTravel(std::int32_t zone, std::int32_t entry) const;

    std::int32_t travelChoice() const { return travelChoice_; }
    const ScrollGrid& descriptionList() const { return descriptionList_; }
    const TextRows& descriptionRows() const { return rows_; }
    const Button& okButton() const { return okButton_; }
    const Button& cancelButton() const { return cancelButton_; }
    const Button& leftButton() const { return leftButton_; }
    const Button& rightButton() const { return rightButton_; }

private:
    void trackArrows(Renderer* renderer);
    void drawDescription(Renderer* renderer, const NpcTravelOffers::Entry& entry);
    void trackOk(Renderer* renderer, std::int32_t zone, const NpcTravelOffers::Entry& entry);
    void refuse();
    void trackCancel(Renderer* renderer);
    MessageBoxWindow* messageBox() const;

    WindowManager* windowManager_ = nullptr;
    Button okButton_;
    Button cancelButton_;
    Button leftButton_;
    Button rightButton_;
    std::int32_t travelChoice_ = 0;
    ScrollGrid descriptionList_{this};
    TextRows rows_;
};

}  // namespace tolvaren
