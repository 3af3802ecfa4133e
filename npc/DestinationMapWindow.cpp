/*
 * Shows one of several maps with clickable points and tells the host which point of which map was
 * clicked. Each frame places the buttons relative to the window's current position, then draws the
 * map picture, the points over it and the close button. The host's map index selects the table
 * row, the strip of the picture sheet and the first argument of the answer, so these three share
 * one numbering.
 */
#include "npc/DestinationMapWindow.h"

#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;
using Map = DestinationMapWindow::Map;

// Each row holds the text with the point labels, the points' offsets from the window's corner and
// their number. The loops trust that number, so it has to match the points listed. Row order is
// tied to the host's index and to the picture sheet; point order is tied to the label lines and to
// the index sent to the host, so neither can be rearranged here alone.
constexpr Map kMapTable[DestinationMapWindow::kMaps] = {
    {682, {{198, 61}, {42, 109}, {129, 111}, {200, 119}, {22, 139}, {148, 139}}, 6},
    {683, {{53, 67}, {163, 67}, {96, 100}, {61, 122}, {165, 145}}, 5},
    {684, {{85, 64}, {123, 83}, {126, 103}, {50, 105}, {87, 154}, {174, 158}, {175, 62}}, 7},
    {685, {{152, 47}, {37, 90}, {57, 125}, {179, 137}, {54, 63}}, 5},
    {686, {{84, 37}, {146, 63}, {98, 98}, {59, 136}, {124, 140}}, 5},
    {745, {{173, 51}, {80, 86}, {135, 130}, {55, 147}}, 4},
    {1111, {{156, 57}, {54, 60}, {110, 104}, {169, 149}}, 4},
    {1140, {{35, 96}}, 1},
    {1198, {{34, 118}, {114, 86}, {144, 101}, {135, 117}}, 4},
    {1400, {{98, 112}, {99, 153}}, 2},
};

constexpr int kButtonSheet = 101;
constexpr int kPointSheet = 141;
constexpr int kMapSheet = 142;
constexpr int kTitleHighlight = 176;
constexpr Rect kCloseRest{0, 72, 49, 90};
constexpr Rect kCloseHeld{49, 72, 98, 90};
constexpr Rect kPointRest{0, 0, 22, 22};
constexpr Rect kPointLit{0, 22, 22, 44};
constexpr std::int32_t kMapWidth = 207;
constexpr std::int32_t kMapHeight = 143;
constexpr std::int32_t kPointSize = 25;
constexpr unsigned kTitleText = 689;
constexpr ColorRef kTitleColour = 0x00FF00;
constexpr ColorRef kLabelColour = 0x48D8F8;
constexpr ColorRef kOutline = 0x000000;
constexpr std::int32_t kFont = 12;
constexpr std::uint32_t kCentred = 6;

}  // namespace

DestinationMapWindow::DestinationMapWindow(DisplaySurface* background, std::int32_t hiddenX,
                                           std::int32_t hiddenY, std::int32_t shownX,
                                           std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

DestinationMapWindow::~DestinationMapWindow() = default;

const Map* DestinationMapWindow::mapAt(std::int32_t m) {
    return m >= 0 && m < kMaps ? &kMapTable[m] : nullptr;
}

std::int32_t DestinationMapWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    closeButton_.setRect(x_ + 151, y_ + 193, 48, 18);
    closeButton_.enabled = 1;
    // With no front request the window starts closing, but the rest of this frame is still drawn
    // and tracked.
    if (frontRequest_ != 0) {
        if (renderer != nullptr)
            renderer->addSprite(x_ + 84, y_ + 3, renderer->imageSlot(kTitleHighlight), nullptr);
    } else {
        setShown(kClosed, 0);
    }
    if (renderer != nullptr)
        renderer->addOutlinedText(x_ + 118, y_ + 26, messageText(kTitleText), kFont, kTitleColour,
                                  kOutline, kCentred);

    // The host's index picks the map; one outside the table shows the bare frame.
    const std::int32_t m = mapIndex_;
    if (const Map* map = mapAt(m)) {
        // The areas are set before trackPoints runs, because it tests the mouse against them and
        // they have to follow the window when it moves. They are 25 pixels wide, slightly more
        // than the 22 pixel point picture.
        for (int k = 0; k < map->count; ++k)
            pointButtons_[k].setRect(x_ + map->points[k].dx, y_ + map->points[k].dy, kPointSize,
                                     kPointSize);
        if (renderer != nullptr) {
            // The maps are stacked in one sheet, 143 rows each: index 2 takes rows 286 to 429.
            const Rect picture{0, kMapHeight * m, kMapWidth, kMapHeight * m + kMapHeight};
            renderer->addSprite(x_ + 18, y_ + 46, renderer->imageSlot(kMapSheet), &picture);
        }
        trackPoints(renderer, *map);
    }
    trackClose(renderer);
    return 1;
}

void DestinationMapWindow::trackPoints(Renderer* renderer, const Map& map) {
    char labels[kMaxPoints][kTextLineBytes] = {};
    // One message holds all labels of the map, one per line; line k belongs to point k.
    const int labelCount = splitLines(messageText(map.labelText), labels, kMaxPoints);
    const InputState& in = inputState();
    for (int k = 0; k < map.count; ++k) {
        Button& point = pointButtons_[k];
        point.enabled = 1;
        const std::int32_t state = trackButton(point, in.mouseX, in.mouseY, in.leftDown);
        // The host gets both indexes counted from 0. The loop goes on after a click, so the
        // remaining points are still drawn in this frame.
        if (state == Button::kClicked) {
            setShown(kClosed, 0);
            playClickSound();
            hostcall::hostChooseDestinationPoint(mapIndex_, k);
        }
        if (state == Button::kPressed || state == Button::kClicked) dragging_ = 0;
        // Tracking comes before this test, so clicks work even without a renderer.
        if (renderer == nullptr) continue;
        const bool lit = state != Button::kIdle;
        renderer->addSprite(point.x, point.y, renderer->imageSlot(kPointSheet),
                            lit ? &kPointLit : &kPointRest);
        // A point beyond the last label line still lights up, only without a text.
        if (lit && k < labelCount)
            renderer->addOutlinedText(point.x + 5, point.y - 5, labels[k], kFont, kLabelColour,
                                      kOutline, kCentred);
    }
}

void DestinationMapWindow::trackClose(Renderer* renderer) {
    const InputState& in = inputState();
    const std::int32_t state = trackButton(closeButton_, in.mouseX, in.mouseY, in.leftDown);
    // The click frame counts as held too, so the button does not fall back to its rest look while
    // the window starts closing.
    const bool held = state == Button::kPressed || state == Button::kClicked;
    if (state == Button::kPressed) dragging_ = 0;
    if (state == Button::kClicked) {
        setShown(kClosed, 0);
        playClickSound();
    }
    if (renderer != nullptr)
        renderer->addSprite(closeButton_.x, closeButton_.y, renderer->imageSlot(kButtonSheet),
                            held ? &kCloseHeld : &kCloseRest);
}

}  // namespace tolvaren
