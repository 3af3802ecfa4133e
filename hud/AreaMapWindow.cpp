/*
 * Draws the area map window: a 200 x 200 view of one of 23 region pictures, with dots for the
 * player and companions and icons for party members. Each frame goes through drawFrame, which
 * places the buttons, puts the player's own party record first, lets chooseView pick a picture and
 * draws it, then acts on the buttons. World positions become picture pixels through the view's
 * scale and offsets, then window positions through an origin that takes off the scroll. A zoom
 * click only sets zoomedIn_, which chooseView reads in the next frame.
 */
#include "hud/AreaMapWindow.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "hud/WorldZones.h"
#include "items/InventoryModel.h"
#include "bridge/FitTooltipX.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "bridge/PlayerRecord.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/CompanionRecord.h"
#include "tolvaren/PartyMemberRecord.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/ButtonPress.h"
#include "toolkit/AsciiCase.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

constexpr std::int32_t kViewSize = 200;
constexpr std::int32_t kDotArea = 198;
constexpr std::int32_t kMarkerArea = 195;
constexpr std::int32_t kButtonSize = 14;
constexpr int kButtonFaces = 85;   // "rz2\w120.vz"
constexpr int kMarkerIcon = 51;    // "rz2\w312.vz"
constexpr ColorRef kTipColour = 0x00D8FF;
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr std::uint32_t kCentred = 6;
constexpr std::int32_t kTextHeight = 12;
constexpr unsigned kZoomInText = 166;
constexpr unsigned kZoomOutText = 167;
constexpr unsigned kCloseText = 168;

// The map items a family of views needs in the bag.
constexpr int kMiddleBandMap = 533;
constexpr int kZone3Map = 842;
constexpr int kNorthEastMap = 1625;
constexpr int kZone8Map = 2872;
constexpr int kZone12Map = 2892;
constexpr int kNorthMap = 3080;
constexpr int kKind16Map = 3151;
constexpr int kKind17Map = 3548;

// Scrolling follows the player in both directions, Strip only sideways with a height of its own,
// and Fixed shows the picture from its top left corner without moving.
enum class Kind { Scrolling, Strip, Fixed };

// A part of another picture laid over the map while the player is in that area. dx and dy are the
// source's left and top plus 2, the view's inset, so a piece covers the same pixels of the map
// that it was cut from.
struct OverlayPiece {
    std::int32_t area;
    Rect source;
    std::int32_t dx, dy;
};

constexpr OverlayPiece kStripOverlay[] = {
    {303, {2, 1, 67, 48}, 4, 3},       {304, {2, 49, 66, 98}, 4, 51},
    {305, {3, 153, 66, 193}, 5, 155},  {306, {2, 102, 66, 149}, 4, 104},
    {307, {69, 4, 131, 50}, 71, 6},    {310, {134, 3, 149, 22}, 136, 5},
};
constexpr OverlayPiece kScrollOverlay[] = {
    {303, {5, 4, 132, 97}, 7, 6},        {304, {5, 102, 132, 196}, 7, 104},
    {305, {7, 304, 130, 383}, 9, 306},   {306, {6, 205, 131, 296}, 8, 207},
    {307, {140, 5, 261, 98}, 142, 7},    {310, {270, 7, 297, 43}, 272, 9},
};

struct Rectangle {
    std::int32_t x0, x1, z0, z1;
};
// Places inside marker zones where party members are not shown (bounds inclusive).
constexpr Rectangle kNoMarkerPlaces[] = {
    {60309, 61160, 91990, 92572}, {25920, 27264, 91040, 92064}, {26920, 29194, 65658, 67169},
    {58385, 62669, 83145, 85660}, {22527, 25210, 68890, 70425},
};

// Looks through the whole bag, both end slots included. chooseView asks again every frame, so a
// map whose item leaves the bag closes by itself.
bool carries(int itemId) {
    const CharacterRecord p = player();
    for (int cell = InventoryModel::kFirstBagSlot; cell <= InventoryModel::kLastBagSlot; ++cell) {
        if (p.item(cell).itemId() == itemId) return true;
    }
    return false;
}

}  // namespace

// One region picture and how world positions land on it.
struct AreaMapWindow::View {
    int slot;
    Kind kind;
    // Picture pixels per world unit: 0.03125 is one pixel for 32 units.
    float k;
    std::int32_t xOffset;
    std::int32_t zBase;  // subtracted from world z before scaling
    std::int32_t zOffset;
    // The furthest scroll to the right and down, which keeps the 200-pixel crop inside the
    // picture: 600 lets the crop end at 800.
    std::int32_t maxL, maxT;
    std::int32_t zone;
    std::int32_t height;   // of a strip
    std::int32_t lowered;  // the picture and the origin 20 pixels lower
    // Nothing is drawn after the picture once PX > stopX or PZ > stopZ (or the area is
    // stopArea); stopX 0 means no limit.
    std::int32_t stopX, stopZ, stopArea;
    int overlaySlot;  // 0: none
    const OverlayPiece* overlay;
};

namespace {

using V = Kind;
// Starts of bands of world z. A view over such a band subtracts its start, so that its picture
// begins there and not at z 0.
constexpr std::int32_t kNorth = 96000;
constexpr std::int32_t kMiddle = 64000;

// V1 .. V23.
const AreaMapWindow::View kViews[23] = {
    {107, V::Scrolling, 0.0210939f, -22, kNorth, -355, 252, 652, 17, 0, 0, 0, 0, -1, 0, nullptr},
    {106, V::Scrolling, 0.03125f, -34, kNorth, -527, 373, 966, 17, 0, 0, 0, 0, -1, 0, nullptr},
    {114, V::Scrolling, 0.0210939f, -22, kNorth, -355, 383, 9, 16, 0, 0, 0, 0, -1, 0, nullptr},
    {113, V::Scrolling, 0.03125f, -14, kNorth, -202, 662, 108, 16, 0, 0, 0, 0, -1, 0, nullptr},
    {118, V::Fixed, 0.03125f, -1570, kNorth, -604, 0, 0, 13, 0, 0, 0, 0, -1, 0, nullptr},
    {116, V::Scrolling, 0.025f, -1183, kNorth, -154, 213, 122, 13, 0, 0, 0, 0, -1, 0, nullptr},
    {115, V::Scrolling, 0.03125f, -1475, kNorth, -193, 319, 197, 13, 0, 0, 0, 0, -1, 0, nullptr},
    {117, V::Scrolling, 0.0468757f, -2360, kNorth, -913, 85, 85, 13, 0, 0, 0, 0, -1, 0, nullptr},
    {124, V::Fixed, 0.01875f, -1, 0, -12, 0, 0, 12, 0, 0, 0, 0, -1, 0, nullptr},
    {123, V::Scrolling, 0.025f, -1, 0, -15, 69, 67, 12, 0, 0, 0, 0, -1, 0, nullptr},
    {126, V::Fixed, 0.0125f, -557, 0, -227, 0, 0, 8, 0, 0, 0, 0, -1, 0, nullptr},
    {125, V::Scrolling, 0.025f, -1104, 0, -504, 215, 102, 8, 0, 0, 0, 0, -1, 0, nullptr},
    {144, V::Scrolling, 0.125f, -4316, kNorth, -3330, 600, 200, 5, 0, 0, 0, 0, -1, 0, nullptr},
    {145, V::Scrolling, 0.0125f, 0, kNorth, 0, 600, 200, 5, 0, 0, 0, 0, -1, 0, nullptr},
    {146, V::Strip, 0.00625f, 0, kNorth, 0, 200, 0, 5, 200, 0, 0, 0, -1, 0, nullptr},
    {160, V::Strip, 0.00625f, 0, kMiddle, 0, 200, 0, 3, 200, 0, 399, 199, -1, 157, kStripOverlay},
    {161, V::Scrolling, 0.0125f, 0, kMiddle, 0, 600, 200, 3, 0, 0, 799, 399, -1, 158, kScrollOverlay},
    {159, V::Scrolling, 0.0468751f, -390, kMiddle, -1100, 600, 200, 3, 0, 0, 799, 399, -1, 0, nullptr},
    {164, V::Scrolling, 0.0125f, 0, kMiddle, 0, 600, 200, 2, 0, 0, 799, 399, 13, 0, nullptr},
    {163, V::Scrolling, 0.0075f, 0, kMiddle, 0, 280, 40, 2, 0, 20, 479, 239, 13, 0, nullptr},
    {169, V::Strip, 0.005f, 0, 0, 0, 120, 0, 1, 160, 20, 319, 159, -1, 0, nullptr},
    {174, V::Scrolling, 0.0125f, 0, 0, 0, 600, 200, 1, 0, 0, 799, 399, -1, 0, nullptr},
    {173, V::Scrolling, 0.03125f, -756, 0, 0, 300, 50, 1, 0, 0, 499, 249, -1, 0, nullptr},
};

// Counts from 1, so view(1) is kViews[0]. Nothing checks n; it must be 1 to 23.
const AreaMapWindow::View& view(int n) { return kViews[n - 1]; }

// The product is cut to a whole number before the offset is added. With view 2, x 20000 gives 625,
// then 625 - 34 = 591.
std::int32_t pictureX(const AreaMapWindow::View& v, std::int32_t x) {
    return static_cast<std::int32_t>(static_cast<float>(x) * v.k) + v.xOffset;
}
// As pictureX, but the base comes off first: with view 2, z 116000 gives 20000 * 0.03125 = 625,
// then 625 - 527 = 98.
std::int32_t pictureZ(const AreaMapWindow::View& v, std::int32_t z) {
    return static_cast<std::int32_t>(static_cast<float>(z - v.zBase) * v.k) + v.zOffset;
}

}  // namespace

AreaMapWindow::AreaMapWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                             std::int32_t shownX, std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

AreaMapWindow::~AreaMapWindow() = default;

// Flag 1 hides the map and forbids opening it; any other value allows it again. suspended_ records
// that the map was open when it was hidden, so only such a map is reopened, and a second call with
// 1 does not lose that.
void AreaMapWindow::suspendAreaMap(std::int32_t flag) {
    if (flag == 1) {
        if (visible_ != 0 && suspended_ == 0) {
            suspended_ = 1;
            setShown(kClosed, 0);
        }
        mayOpen_ = 0;
        return;
    }
    mayOpen_ = 1;
    if (suspended_ != 0) {
        suspended_ = 0;
        setShown(kOpen, 0);
    }
}

// Tells whether a companion or party member at this position belongs on a map of the given zone.
// Being in another zone settles it first; after that come zones and places that show nobody.
bool AreaMapWindow::isInMarkerZone(std::int32_t x, std::int32_t z, std::int32_t zone) {
    if (zoneAt(x, z) != zone) return false;
    // Zone 8 is decided by x alone and returns here, so neither the z band nor the excluded
    // rectangles below apply to it.
    if (zone == 8) return x < 60437;
    switch (zone) {
    case 4: case 6: case 7: case 9: case 10: case 11: case 14: return false;
    default: break;
    }
    if (z >= 32000 && z <= 64000) return false;
    for (const Rectangle& r : kNoMarkerPlaces) {
        if (x >= r.x0 && x <= r.x1 && z >= r.z0 && z <= r.z1) return false;
    }
    return true;
}

// Swaps pointers in the host's own array, not the records, so whoever reads that array later sees
// the new order. drawPartyMarkers needs it, as it skips entry 0 as the player. An empty party, or
// one where no name matches, is left as it is.
void AreaMapWindow::putOwnPartyRecordFirst() const {
    std::uint8_t** members = hostBindings().partyMembers;
    const PartyMemberRecord first(members[0]);
    const std::string_view own = player().name();
    if (first.memberId() == 0 || equalsIgnoringAsciiCase(first.name(), own)) return;
    for (int i = 1; i < HostBindings::kPartyMembers; ++i) {
        const PartyMemberRecord other(members[i]);
        if (other.bound() && equalsIgnoringAsciiCase(other.name(), own)) {
            std::swap(members[0], members[i]);
            return;
        }
    }
}

// Picks the picture from map type, area, zoom and, for some types, the player's position. Types 1
// to 4, 6, 7, 16 and 17 also need their map item. A null result means that no region is drawn this
// frame.
const AreaMapWindow::View* AreaMapWindow::chooseView() {
    const CharacterRecord p = player();
    const std::int32_t zone = zoneAt(p.worldX(), p.worldZ());
    const bool zoomed = zoomedIn_ != 0;
    auto pick = [zoomed](int in, int out) { return &view(zoomed ? in : out); };
    // Closes the map without marking it as suspended, so it does not come back by itself when the
    // condition is met again.
    auto fail = [this]() -> const View* {
        setShown(kClosed, 0);
        return nullptr;
    };
    switch (mapType_) {
    case 0:
        // Area 0 suspends the map instead of just closing it: it stays barred until suspendAreaMap
        // is called with another flag, and then reopens.
        if (mapArea_ == 0) {
            suspendAreaMap(1);
            return nullptr;
        }
        return mapArea_ == 1 ? pick(23, 21) : pick(22, 21);
    case 1:
        if (!carries(kMiddleBandMap) || mapArea_ > 17) return fail();
        return pick(19, 20);
    case 2:
        if (!carries(kZone3Map)) return fail();
        return mapArea_ == 301 ? pick(18, 16) : pick(17, 16);
    case 3:
        if (!carries(kNorthEastMap) || zone == 11) return fail();
        return mapArea_ == 10 ? pick(13, 15) : pick(14, 15);
    case 4:
        // The position passes if either limit holds, so the map closes only when x is at least
        // 60437 and z is at least 28375.
        if (!carries(kZone8Map) || zone == 7 || !(p.worldX() < 60437 || p.worldZ() < 28375)) {
            return fail();
        }
        return pick(12, 11);
    case 5: return fail();
    case 6:
        if (!carries(kZone12Map)) return fail();
        return pick(10, 9);
    case 7:
        if (!carries(kNorthMap) || zone == 14) return fail();
        return mapArea_ == 100 ? pick(8, 5) : pick(7, 6);
    case 16:
        if (!carries(kKind16Map)) return fail();
        return pick(4, 3);
    case 17:
        if (!carries(kKind17Map)) return fail();
        return pick(2, 1);
    // An unlisted type leaves the window open, with just the backdrop and the buttons.
    default: return nullptr;
    }
}

// Takes screen coordinates. A dot outside the map area is dropped, not moved to the edge.
void AreaMapWindow::drawMapDot(Renderer* renderer, std::int32_t px, std::int32_t py,
                               std::uint32_t colour) const {
    if (renderer == nullptr || px < x_ || px > x_ + kDotArea || py < y_ || py > y_ + kDotArea) return;
    const Rect size{0, 0, 5, 5};
    renderer->addBox(px, py, &size, colour, 255);
}

// Crops the picture around the player, lays the overlay piece for the area over it, then adds
// companions, party members and the player. All of them share one origin, so a change to the
// scroll moves them together.
void AreaMapWindow::drawRegionView(Renderer* renderer, const View& v) {
    const CharacterRecord p = player();
    const std::int32_t px = pictureX(v, p.worldX());
    const std::int32_t pz = pictureZ(v, p.worldZ());
    std::int32_t left = 0;
    std::int32_t top = 0;
    Rect source{0, 0, kViewSize, kViewSize};
    if (v.kind != Kind::Fixed) {
        // Keeps the player in the middle until the crop meets the picture's edge. With maxL 600,
        // px 500 gives left 400; px 750 gives 600, and the dot moves to the right of centre.
        left = std::clamp(px - 100, 0, v.maxL);
        if (v.kind == Kind::Scrolling) top = std::clamp(pz - 100, 0, v.maxT);
        source = Rect{left, top, left + kViewSize, v.kind == Kind::Strip ? v.height : top + kViewSize};
    }
    // Turns picture pixels into screen positions. With left 400 it is x_ - 401, so a player at px
    // 500 gets a dot at x_ + 99. It lies 3 pixels left of where the picture's own column 0 would
    // fall.
    const std::int32_t originX = x_ - left - 1;
    const std::int32_t originY = y_ - top - 1 + v.lowered;
    if (renderer != nullptr) {
        renderer->addSprite(x_ + 2, y_ + 2 + v.lowered, renderer->imageSlot(v.slot), &source);
    }

    bool overlaid = false;
    if (v.overlay != nullptr) {
        // Both overlay tables have six entries and the count is fixed here, so a table of another
        // length needs this loop changed too.
        for (int i = 0; i < 6; ++i) {
            const OverlayPiece& piece = v.overlay[i];
            if (piece.area != mapArea_) continue;
            overlaid = true;
            // Clipped to the view.
            Rect src = piece.source;
            std::int32_t sx = x_ - left + piece.dx;
            std::int32_t sy = y_ - top + piece.dy;
            // Source and target are cut by the same amount, so the rest of the piece stays in
            // place. For area 307 on the large picture with left 200, sx is x_ - 58; 60 pixels go,
            // the source starts at 200 instead of 140, and sx becomes x_ + 2.
            if (sx < x_ + 2) {
                src.left += x_ + 2 - sx;
                sx = x_ + 2;
            }
            if (sy < y_ + 2) {
                src.top += y_ + 2 - sy;
                sy = y_ + 2;
            }
            if (sx + (src.right - src.left) > x_ + 202) src.right = src.left + (x_ + 202 - sx);
            // A piece scrolled wholly out of view ends up with its left past its right and is
            // skipped.
            if (renderer != nullptr && src.right > src.left && src.bottom > src.top) {
                renderer->addSprite(sx, sy, renderer->imageSlot(v.overlaySlot), &src);
            }
        }
    }
    // An area with an overlay piece is exempt from the limits, so its dots are drawn even beyond
    // stopX or stopZ.
    if (!overlaid && v.stopX != 0 &&
        (px > v.stopX || pz > v.stopZ || (v.stopArea >= 0 && mapArea_ == v.stopArea))) {
        return;
    }

    const HostBindings& bound = hostBindings();
    auto companionAt = [&](const CompanionRecord& c, ColorRef colour, bool zoneTest) {
        if (c.active() == 0) return;
        if (zoneTest && !isInMarkerZone(c.worldX(), c.worldZ(), v.zone)) return;
        drawMapDot(renderer, originX + pictureX(v, c.worldX()), originY + pictureZ(v, c.worldZ()),
                   colour);
    };
    // The only companion without the zone test: it shows wherever its position falls inside the
    // map area.
    companionAt(CompanionRecord(bound.companionB), 0x00AEFF, false);
    companionAt(CompanionRecord(bound.companionA), 0xFF0000, true);
    companionAt(CompanionRecord(bound.companionC), 0xFF00FF, true);
    drawPartyMarkers(renderer, v, originX, originY);
    drawMapDot(renderer, originX + px, originY + pz, 0x0000FF);
}

// Gives each other party member an icon and a button under it, whose hover shows the name. Marker
// i belongs to members[i + 1], because entry 0 is the player, so kMarkers must stay below the
// number of party entries.
void AreaMapWindow::drawPartyMarkers(Renderer* renderer, const View& v, std::int32_t originX,
                                     std::int32_t originY) {
    std::uint8_t* const* members = hostBindings().partyMembers;
    if (PartyMemberRecord(members[0]).memberId() == 0) return;
    for (int i = 0; i < kMarkers; ++i) {
        const PartyMemberRecord member(members[i + 1]);
        Button& marker = markers[i];
        if (member.present() == 0) {
            marker.enabled = 0;
            continue;
        }
        const std::int32_t wx = member.worldX();
        const std::int32_t wz = member.worldZ();
        if (!isInMarkerZone(wx, wz, v.zone)) continue;
        const std::int32_t mx = originX + pictureX(v, wx);
        const std::int32_t my = originY + pictureZ(v, wz);
        // Limits only the icon and the name label; the button is still placed and tracked when its
        // position lies outside.
        const bool inside = mx >= x_ && mx <= x_ + kMarkerArea && my >= y_ && my <= y_ + kMarkerArea;
        if (inside && renderer != nullptr) {
            const Rect icon{0, 0, 9, 10};
            renderer->addSprite(mx, my, renderer->imageSlot(kMarkerIcon), &icon);
        }
        marker.setRect(mx, my, 9, 10);
        marker.enabled = 1;
        const std::int32_t state = track(marker);
        if (state == Button::kHover && inside && renderer != nullptr) {
            // The name field is 17 bytes and may lack its terminator.
            char name[18] = {};
            const std::string_view text = member.name();
            // At most 17 bytes go into a zeroed array of 18, so the last byte stays 0 and strlen
            // stops inside the array.
            std::memcpy(name, text.data(), std::min<std::size_t>(text.size(), 17));
            const auto n = static_cast<std::int32_t>(std::strlen(name));
            // Allows 6 pixels a character and 5 spare. Five letters make a box 35 wide that starts
            // at mx - 17, which puts the centred text in its middle.
            const Rect label{0, 0, 6 * n + 5, 17};
            renderer->addBox(mx - 3 * n - 2, my - 19, &label, kBlack, 180);
            renderer->addText(mx, my - 16, name, kTextHeight, kWhite, kCentred);
        }
        // Pressing a marker does not drag the window.
        if (state == Button::kPressed) dragging_ = 0;
    }
}

// Acts on the zoom buttons by the state drawFrame tracked earlier in the frame, while the close
// button is tracked here. Pressing any of the three stops the window from being dragged along.
void AreaMapWindow::drawMapButtons(Renderer* renderer) {
    auto zoom = [&](Button& b, std::int32_t on, unsigned textId) {
        if (b.state == Button::kClicked) {
            zoomedIn_ = on;
            playClickSound();
        }
        if (b.state == Button::kHover && renderer != nullptr) {
            renderer->addOutlinedText(b.x + 7, b.y - 14, messageText(textId), kTextHeight, kTipColour,
                                      kBlack, kCentred);
        }
        if (b.state == Button::kPressed) dragging_ = 0;
    };
    zoom(zoomInButton, 1, kZoomInText);
    zoom(zoomOutButton, 0, kZoomOutText);
    if (renderer != nullptr) {
        const Button* faces[3] = {&zoomInButton, &zoomOutButton, &closeButton};
        // The three faces lie side by side in one picture, 14 pixels each, in the order of the
        // array: the close button's cell runs from 28 to 42.
        for (int i = 0; i < 3; ++i) {
            const Rect cell{14 * i, 0, 14 * i + kButtonSize, kButtonSize};
            renderer->addSprite(faces[i]->x, faces[i]->y, renderer->imageSlot(kButtonFaces), &cell);
        }
    }
    const std::int32_t state = track(closeButton);
    if (state == Button::kHover && renderer != nullptr) {
        const char* text = messageText(kCloseText);
        // Half the text's width at 6 pixels a character. This tip goes through fitTooltipX with
        // the screen's width; the zoom tips are simply centred on their buttons.
        const auto width = static_cast<std::int32_t>(3 * std::strlen(text));
        renderer->addOutlinedText(fitTooltipX(closeButton.x + 7, Renderer::kScreenWidth, width),
                                  closeButton.y - 14, text, kTextHeight, kTipColour, kBlack, kCentred);
    }
    if (state == Button::kPressed) dragging_ = 0;
    if (state == Button::kClicked) {
        setShown(kClosed, 0);
        playClickSound();
        dragging_ = 0;
    }
}

// Returns 0 with nothing else done when drawBackground gives 0. A null renderer skips the drawing
// calls here, but the buttons are still placed, tracked and obeyed.
std::int32_t AreaMapWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    // Set anew each frame from x_ and y_, so the buttons go where the window goes. They stand 15
    // apart with a gap of one pixel, and the last ends at x_ + 202, the right edge of the view.
    zoomInButton.setRect(x_ + 158, y_ + 188, kButtonSize, kButtonSize);
    zoomOutButton.setRect(x_ + 173, y_ + 188, kButtonSize, kButtonSize);
    closeButton.setRect(x_ + 188, y_ + 188, kButtonSize, kButtonSize);
    // Set before any of the buttons is tracked in this frame, so that the tracking sees the
    // current value.
    zoomInButton.enabled = frontRequest_;
    zoomOutButton.enabled = frontRequest_;
    closeButton.enabled = frontRequest_;
    putOwnPartyRecordFirst();
    if (renderer != nullptr) {
        const Rect backdrop{0, 0, kViewSize, kViewSize};
        renderer->addBox(x_ + 2, y_ + 2, &backdrop, kBlack, 144);
    }
    track(zoomInButton);
    track(zoomOutButton);
    // When chooseView closes the map it returns null, yet the buttons below are still handled for
    // the rest of this frame.
    if (const View* v = chooseView()) drawRegionView(renderer, *v);
    drawMapButtons(renderer);
    return 1;
}

}  // namespace tolvaren
