// The status strip along the top of the screen: the player's level, defence and a third value,
// and where the player is (region title, place name, map coordinates). Finding the place also
// steers the area map: which region view it shows, and whether there is a map here at all.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class AreaMapWindow;
class ChatLog;
class DisplaySurface;
class InventoryModel;
class Renderer;
class WindowManager;

class TopStatusBar final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kTopStatusBar;

    TopStatusBar(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                 std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~TopStatusBar() override;

    std::uint32_t windowId() const override { return kWindowId; }
    // Resolves the location every frame; 1 when the bar is shown, 0 when hidden.
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }
    void setChatLog(ChatLog* chatLog) { chatLog_ = chatLog; }

    // A location announcement for the next frames: the player's name (cut to 259 bytes, null
    // reads as "") and the world position; 0 means none.
    void setAnnouncement(const char* name, std::int32_t x, std::int32_t z);
    const char* announceName() const { return announceName_; }
    std::int32_t announceX() const { return announceX_; }
    std::int32_t announceZ() const { return announceZ_; }

    const char* placeName() const { return placeName_; }
    std::int32_t areaCode() const { return areaCode_; }
    // 1..3 once the player has stood on one of the three special places of the middle band.
    std::int32_t specialPlace() const { return specialPlace_; }
    const char* numberedAreaName() const { return numberedAreaName_; }
    std::int32_t firstShow() const { return firstShow_; }
    // Of the last resolution of the player's own place.
    std::int32_t locationKind() const { return kind_; }
    std::int32_t displayX() const { return displayX_; }
    std::int32_t displayY() const { return displayY_; }

    struct Tile {
        std::int32_t column;
        std::int32_t row;
    };
    // The staggered 64 x 32 diamond tile of a world position (remainders taken upward for
    // negative positions).
    static Tile tileOf(std::int32_t x, std::int32_t z);
    // The defence field's value in tenths.
    std::int32_t defenceTotal() const;

private:
    enum class Pass { Shown, Hidden, Announce };
    struct Place {
        char name[kTextLineBytes];
        std::int32_t area;
    };
    struct Found {
        std::int32_t kind = 0;
        std::int32_t x = 0;
        std::int32_t y = 0;
        // The place is the (kept or newly found) place name.
        bool named = false;
        // The place was named by the numbered-area rule (or, announcing, the middle band).
        bool numbered = false;
    };

    Found resolve(std::int32_t x, std::int32_t z, Pass pass, Place& place);
    bool nameNumberedArea(std::int32_t x, std::int32_t z, Found& found);
    // Place name and area (and kind) from the colour at a pixel of a region map.
    void lookUp(int table, std::int32_t x, std::int32_t z, Pass pass, Place& place, Found& found);
    void mapHere(std::int32_t type, std::int32_t area) const;
    void noMapHere() const;
    void openCountdown() const;
    AreaMapWindow* areaMap() const;
    void drawFields(Renderer* renderer, const Found& found) const;
    void drawStatusTooltips(Renderer* renderer) const;
    void announceLocation();

    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    ChatLog* chatLog_ = nullptr;
    Renderer* renderer_ = nullptr;
    char placeName_[kTextLineBytes] = {};
    std::int32_t areaCode_ = 0;
    std::int32_t specialPlace_ = 0;
    char numberedAreaName_[kTextLineBytes] = {};
    std::int32_t firstShow_ = 1;
    std::int32_t announceX_ = 0;
    std::int32_t announceZ_ = 0;
    char announceName_[kTextLineBytes] = {};
    char announceTitle_[kTextLineBytes] = {};
    std::int32_t kind_ = 0;
    std::int32_t displayX_ = 0;
    std::int32_t displayY_ = 0;
};

}  // namespace tolvaren
