/*
 * Turns the player's world position into a place kind, a place name, an area number and tile
 * coordinates, and draws them on a bar beside level and defence. Each frame goes drawFrame,
 * resolve, then drawFields and drawStatusTooltips; resolve runs while the bar is hidden too,
 * because it also steers the area map window, the countdown window and the particle request bit.
 * Place names come from matching a pixel of a region map against colour tables. An announced
 * position of another player takes the same route in a pass without those side effects and ends as
 * a chat line.
 */
#include "hud/TopStatusBar.h"

#include <cstring>

#include "hud/AreaMapWindow.h"
#include "hud/WorldZones.h"
#include "items/InventoryModel.h"
#include "items/ItemSlot.h"
#include "items/ItemTable.h"
#include "bridge/BonusCodeTable.h"
#include "chat/ChatLog.h"
#include "bridge/HostBindings.h"
#include "bridge/ModuleValues.h"
#include "bridge/PlayerRecord.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"
#include "toolkit/Button.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

using platform::ColorRef;

// Colours, alignment values and sizes handed to the renderer for the fields and the tooltips.
constexpr ColorRef kValueColour = 0x00D8FF;
constexpr ColorRef kPlaceColour = 0x00E821;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr std::uint32_t kCentred = 6;
constexpr std::uint32_t kRight = 2;
constexpr std::int32_t kFieldHeight = 11;
constexpr std::int32_t kTipHeight = 12;
constexpr std::uint32_t kPlaceHidesParticles = 4;

// World z stacks three bands: south below 64000, middle from 64000 to 96000, north above that. A
// band's start is subtracted from z before a map pixel or a tile is computed, so z 112000 counts
// as 16000 within the north band.
constexpr std::int32_t kNorth = 96000;
constexpr std::int32_t kMiddle = 64000;

// Region maps of the image bank.
constexpr int kNorthMap = 0;   // "rz2\w244.vz"
constexpr int kMiddleMap = 1;  // "rz2\w218.vz"
constexpr int kSouthMap = 2;   // "rz2\w211.vz"

constexpr unsigned kNumberedAreaText = 147;
constexpr unsigned kZone11Text = 594;
constexpr unsigned kSpecialPlaceText = 1157;
constexpr unsigned kMiddleBandText = 1269;
constexpr unsigned kAnnouncedKind4Text = 1270;
constexpr unsigned kAnnounceText = 1261;
constexpr unsigned kAnnounceNoTitleText = 1262;

// Message number of the title, indexed by Found::kind. The kinds that resolve, the colour tables
// and the special rows can give run from 0 to 17, so a new kind needs an entry here or drawFields
// reads past the end.
constexpr unsigned kTitles[18] = {146, 246, 244, 246, 362, 244, 454, 465, 530,
                                  579, 679, 676, 465, 1004, 1075, 1092, 1191, 1330};

// One colour of a region map and the place it stands for. The colour must match exactly. Area
// numbers repeat between tables (10 is in A and in D), so an area identifies a map section only
// together with the map type that resolve passes along with it.
struct ColourRow {
    ColorRef colour;
    unsigned text;
    std::int32_t area;
    std::int32_t kind;  // -1: unchanged
};

constexpr ColourRow kTableA[] = {
    {0x0000ff, 587, 10, -1}, {0xe4ff00, 588, 11, -1}, {0x7af700, 589, 12, -1},
    {0x004f95, 591, 14, -1}, {0xe418b3, 592, 15, -1}, {0x7af7ff, 593, 16, -1},
};
// Several colours can lead to one area, as with 122. Kinds 15, 16 and 17 replace the 14 that
// resolve sets before the look-up, and with it the title; 16 and 17 also change the map type.
constexpr ColourRow kTableB[] = {
    {0x003ecd, 1139, 118, 15}, {0x62c519, 1083, 107, -1}, {0x003eff, 1194, 122, 16},
    {0x6c42d1, 1138, 117, 15}, {0x0042ff, 1084, 108, -1}, {0x6cff00, 1096, 120, -1},
    {0x0061dc, 1193, 122, 16}, {0x710000, 1097, 121, -1}, {0x009cff, 1091, 115, -1},
    {0x716b2d, 1334, 127, 17}, {0x00c232, 1089, 113, -1}, {0x743a78, 1196, 122, 16},
    {0x00fcff, 1090, 114, -1}, {0x7474af, 1137, 116, 15}, {0x00ff06, 1077, 101, -1},
    {0x975923, 1197, 122, 16}, {0x00fff0, 1085, 109, -1}, {0xaa9700, 1193, 122, 16},
    {0x2525c2, 1095, 119, -1}, {0xae2778, 1192, 122, 16}, {0x2d714a, 1334, 124, 17},
    {0xc1838b, 1195, 122, 16}, {0x303077, 1335, 128, 17}, {0xc5b719, 1079, 103, -1},
    {0x307774, 1331, 123, 17}, {0xcdffa8, 1076, 100, -1}, {0x452d71, 1332, 125, 17},
    {0xf000ff, 1086, 110, -1}, {0x497730, 1333, 126, 17}, {0xfe87ff, 1078, 102, -1},
    {0x5cd7df, 1080, 104, -1}, {0xfe95ff, 1094, 118, -1}, {0xff0024, 1088, 112, -1},
    {0xff0090, 1087, 111, -1}, {0xff3c00, 1082, 106, -1}, {0xff9c00, 1081, 105, -1},
    {0xffd800, 1093, 117, -1},
};
constexpr ColourRow kTableC[] = {
    {0xffff00, 455, 301, -1}, {0xff0000, 456, 302, -1}, {0xc800ff, 457, 303, -1},
    {0x0082ff, 458, 304, -1}, {0xc8c800, 459, 305, -1}, {0x00c8c8, 460, 306, -1},
    {0x00ffc8, 461, 307, -1}, {0x00ff00, 462, 308, -1}, {0x00ffff, 463, 309, -1},
    {0x8200ff, 464, 310, -1},
};
constexpr ColourRow kTableD[] = {
    {0x0000ff, 247, 10, -1}, {0x7af700, 248, 11, -1}, {0x7a0000, 249, 12, -1},
    {0xe418b3, 250, 13, -1}, {0xe4ff00, 251, 14, -1}, {0x004f95, 252, 15, -1},
    {0x7af7ff, 253, 16, -1}, {0xff8700, 254, 17, -1},
};
constexpr ColourRow kTableE[] = {
    {0xff00ff, 140, 1, -1}, {0x04fc64, 141, 2, -1}, {0x34ccfc, 142, 3, -1},
    {0x000099, 143, 4, -1}, {0x685e5f, 144, 5, -1}, {0x990000, 145, 6, -1},
    {0x960096, 255, 7, -1}, {0xffff00, 256, 8, -1},
};

// The three special places of the middle band; the map's colours differ while the bar is shown.
struct SpecialRow {
    ColorRef shownColour;
    ColorRef otherColour;
    std::int32_t place;
    std::int32_t kind;  // -1: unchanged
};
constexpr SpecialRow kSpecialRows[] = {
    {0xaa7ac9, 0x4dd164, 1, 0},
    {0x88ab57, 0x0b0b8b, 2, -1},
    {0x4c79a1, 0x80ffc5, 3, 6},
};
// Table D uses areas 10 to 17, so 18 marks a special place unambiguously within the middle band.
constexpr std::int32_t kSpecialArea = 18;

// Chooses colour table and region map together in lookUp: A and B read the north map, C and D the
// middle one, E the south one.
enum Table { A, B, C, D, E };

// A world rectangle with a numbered name. dx and dy are subtracted from the tile coordinates, so
// that the displayed numbers count from an origin of the area's own.
struct NumberedArea {
    std::int32_t x0, x1, z0, z1;  // strict bounds
    std::int32_t number;
    std::int32_t dx, dy;
};
// Row order matters where rectangles overlap: at x 33000, z 43100 both the row of number 6 and
// that of 99 match, and the earlier one, 6, wins. As the bounds are strict, a point exactly on an
// edge is outside.
constexpr NumberedArea kNumberedAreas[] = {
    {0, 12000, 32000, 38240, 2, 0, 1000},       {13000, 22500, 32000, 38400, 1, 400, 1000},
    {1200, 11272, 43910, 50433, 3, 0, 1100},    {11900, 21641, 44000, 52353, 5, 400, 1100},
    {1000, 9400, 50600, 53500, 4, 0, 1500},     {1000, 9400, 53510, 56800, 6, 0, 1650},
    {11400, 18050, 52480, 56580, 6, 400, 1600}, {24667, 36827, 33013, 43125, 6, 700, 1000},
    {41819, 50370, 32373, 41602, 7, 1250, 1000}, {0, 17922, 38240, 43910, 8, 0, 1100},
    {50370, 63990, 32500, 42030, 9, 1500, 1000}, {31652, 38411, 43065, 51782, 99, 900, 1300},
};

bool within(std::int32_t v, std::int32_t lo, std::int32_t hi) { return lo <= v && v <= hi; }

// Division rounding down instead of toward zero, for a positive b. floorDiv(-1, 64) is -1, where
// plain division gives 0; this keeps the remainders in tileOf at 0 or above for negative
// coordinates.
std::int32_t floorDiv(std::int32_t a, std::int32_t b) {
    const std::int32_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Set pieces by item id: 1 for the first set, 10 for the second.
std::int32_t setPieceKind(int id) {
    if (id >= 1848 && id <= 1937) return 1;
    // Nine blocks of ten ids, starting 11 apart: 2980 to 2989 count, 2990 does not, 2991 starts
    // the next block.
    for (int first = 2980; first <= 3068; first += 11) {
        if (id >= first && id <= first + 9) return 10;
    }
    return 0;
}

// Grade of the item in slot 5 for the set bonus: 1 for blocks of ten ids, 2 for the blocks of
// twenty that follow them, 0 for anything else. 1975 gives 1, 1985 gives 2.
std::int32_t setGrade(int id) {
    static constexpr int kGrade1[] = {1970, 2050, 2138, 2226, 2314, 2402, 2490, 2578};
    static constexpr int kGrade2[] = {1980, 2060, 2148, 2236, 2324, 2412, 2500, 2588};
    for (int first : kGrade1) {
        if (id >= first && id <= first + 9) return 1;
    }
    for (int first : kGrade2) {
        if (id >= first && id <= first + 19) return 2;
    }
    return 0;
}

// Withdraws the request that the numbered area branch of resolve makes; the other bits of
// particleRequests stay as they are. With apply false, as in an announcement, nothing changes.
void clearParticleFlag(bool apply) {
    if (apply) moduleValues().particleRequests &= ~kPlaceHidesParticles;
}

}  // namespace

TopStatusBar::TopStatusBar(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                           std::int32_t shownX, std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

TopStatusBar::~TopStatusBar() = default;

// Stores one pending announcement, which the next drawFrame turns into a chat line. A second call
// before that replaces the first. Zero in x or z means nothing is pending, so such a position is
// not announced.
void TopStatusBar::setAnnouncement(const char* name, std::int32_t x, std::int32_t z) {
    copyTextBounded(announceName_, sizeof announceName_, name != nullptr ? name : "");
    announceX_ = x;
    announceZ_ = z;
}

// Maps a world point to a staggered grid of diamonds, 64 wide and 32 high. Every 64 by 32 cell
// holds one whole diamond in an odd column; its four corners belong to diamonds of the even
// columns left and right. Point (32, 0) gives column 1, row 0; (40, 0) gives column 2, row 0; (5,
// 20) gives column 0, row 1.
TopStatusBar::Tile TopStatusBar::tileOf(std::int32_t x, std::int32_t z) {
    const std::int32_t cx = floorDiv(x, 64);
    const std::int32_t cz = floorDiv(z, 32);
    const std::int32_t rx = x - cx * 64;
    const std::int32_t rz = z - cz * 32;
    // Upper half of the cell: the middle diamond is 4 units wide at rz 0 and widens by 4 per step
    // until it fills all 64 at rz 15.
    if (rz <= 15) {
        if (rx < 30 - 2 * rz) return {2 * cx, cz};
        if (rx >= 34 + 2 * rz) return {2 * cx + 2, cz};
    } else {
        // Lower half, narrowing again from the full width at rz 16. The corners here belong to the
        // next row, hence cz + 1.
        const std::int32_t k = rz - 16;
        if (rx < 2 * k) return {2 * cx, cz + 1};
        if (rx >= 64 - 2 * k) return {2 * cx + 2, cz + 1};
    }
    return {2 * cx + 1, cz};
}

AreaMapWindow* TopStatusBar::areaMap() const {
    return windowManager_ != nullptr
               ? static_cast<AreaMapWindow*>(windowManager_->findWindow(windowid::kAreaMapWindow))
               : nullptr;
}

// Lets the area map open and tells it which section to show. Resolve calls this on each frame
// spent in a mapped place, so the map follows the player.
void TopStatusBar::mapHere(std::int32_t type, std::int32_t area) const {
    AreaMapWindow* map = areaMap();
    if (map == nullptr) return;
    map->suspendAreaMap(0);
    map->setMapArea(area, type);
    map->setMayOpen(1);
}

// Closes the area map and forbids opening it, for places without a map.
void TopStatusBar::noMapHere() const {
    AreaMapWindow* map = areaMap();
    if (map == nullptr) return;
    map->setShown(kClosed, 0);
    map->setMayOpen(0);
}

void TopStatusBar::openCountdown() const {
    WindowBase* countdown =
        windowManager_ != nullptr ? windowManager_->findWindow(windowid::kCountdownTimerWindow) : nullptr;
    // Called again on each frame in a special place, so a countdown window that is already visible
    // is left alone.
    if (countdown != nullptr && countdown->visible() == 0) countdown->setShown(kOpen, 0);
}

// Fills place from the colour under the position. Without a matching row, name and area stay as
// the caller passed them in, which keeps the last known name on the bar while the player crosses
// an unlisted colour. found.kind changes only where the row has a kind of 0 or more.
void TopStatusBar::lookUp(int table, std::int32_t x, std::int32_t z, Pass pass, Place& place,
                          Found& found) {
    const ImageBank* images = renderer_ != nullptr ? &renderer_->images() : nullptr;
    // Scales world units to map pixels: 0.00625 is one pixel per 160 units, 0.005 one per 200. For
    // table A, x 32000 and z 112000 read pixel 200, 100. With no renderer yet, the result is
    // kInvalidColor.
    auto pixel = [&](int map, float k, std::int32_t zPart) -> ColorRef {
        if (images == nullptr) return platform::kInvalidColor;
        return images->regionMapPixel(map, static_cast<std::int32_t>(static_cast<float>(x) * k),
                                      static_cast<std::int32_t>(static_cast<float>(zPart) * k));
    };
    ColorRef colour = platform::kInvalidColor;
    const ColourRow* rows = nullptr;
    std::size_t count = 0;
    switch (table) {
    case A: colour = pixel(kNorthMap, 0.00625f, z - kNorth); rows = kTableA; count = std::size(kTableA); break;
    case B: colour = pixel(kNorthMap, 0.00625f, z - kNorth); rows = kTableB; count = std::size(kTableB); break;
    case C: colour = pixel(kMiddleMap, 0.00625f, z - kMiddle); rows = kTableC; count = std::size(kTableC); break;
    case D: colour = pixel(kMiddleMap, 0.00625f, z - kMiddle); rows = kTableD; count = std::size(kTableD); break;
    default: colour = pixel(kSouthMap, 0.005f, z); rows = kTableE; count = std::size(kTableE); break;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (rows[i].colour != colour) continue;
        copyTextBounded(place.name, sizeof place.name, messageText(rows[i].text));
        place.area = rows[i].area;
        if (rows[i].kind >= 0) found.kind = rows[i].kind;
        return;
    }
    // The special places lie on the middle map, so just table D goes on to look for them.
    if (table != D) return;
    for (const SpecialRow& row : kSpecialRows) {
        if ((pass == Pass::Shown ? row.shownColour : row.otherColour) != colour) continue;
        copyTextBounded(place.name, sizeof place.name, messageText(kSpecialPlaceText));
        place.area = kSpecialArea;
        if (row.kind >= 0) found.kind = row.kind;
        // An announcement concerns someone else's position, so it must not set the player's
        // special place or open the countdown. It compares with otherColour, like the hidden pass.
        if (pass != Pass::Announce) {
            specialPlace_ = row.place;
            openCountdown();
        }
        return;
    }
}

// Writes the numbered name to numberedAreaName_ and returns whether there is one. The tile in
// found is set before any return, and the last branch of resolve relies on that after a false
// result. At x 5000, z 35000 the tile is 157, 1095; the first rectangle names number 2 and takes
// 1000 off y, giving 157, 95.
bool TopStatusBar::nameNumberedArea(std::int32_t x, std::int32_t z, Found& found) {
    const Tile t = tileOf(x, z);
    found.x = t.column + 1;
    found.y = t.row + 1;
    // A number from the host wins over the rectangles, and the tile then stays without an offset.
    // Zero means the position must decide.
    std::int32_t number = HostBindings::readInteger(hostBindings().locationNumber);
    if (number == 0) {
        if (z < 32000) return false;
        const NumberedArea* hit = nullptr;
        for (const NumberedArea& a : kNumberedAreas) {
            if (a.x0 < x && x < a.x1 && a.z0 < z && z < a.z1) {
                hit = &a;
                break;
            }
        }
        if (hit == nullptr) return false;
        number = hit->number;
        found.x -= hit->dx;
        found.y -= hit->dy;
    }
    formatText(numberedAreaName_, messageText(kNumberedAreaText), {static_cast<int>(number)});
    return true;
}

// Classifies a position by the first test that holds. Small rectangles therefore stand before the
// bands around them: x 40000, z 120000 is kind 9 and not the north band's 14. Shown and Hidden
// steer the map, the countdown and the particle bit; Announce writes just to place and the
// returned value. Branches without a look-up leave place as it came in.
TopStatusBar::Found TopStatusBar::resolve(std::int32_t x, std::int32_t z, Pass pass, Place& place) {
    Found f;
    const bool effects = pass != Pass::Announce;
    // Tiles are shown counting from 1, less the place's own offset. For kind 4, x 25000 and z
    // 45000 become tile 781, 406 of the reduced position, shown as 125, 119.
    auto tile = [&f](std::int32_t tx, std::int32_t tz, std::int32_t dx = 0, std::int32_t dy = 0) {
        const Tile t = tileOf(tx, tz);
        f.x = t.column + 1 - dx;
        f.y = t.row + 1 - dy;
    };
    // Reads place.area at the moment of the call, so in the branches with a look-up it must come
    // after lookUp, or the map would get the previous area.
    auto map = [&](std::int32_t type) {
        if (effects) mapHere(type, place.area);
    };
    auto noMap = [&] {
        if (effects) noMapHere();
    };
    auto set = [&f](std::int32_t kind) { f.kind = kind; };

    if (40 < x && x < 9882 && 600 < z && z < 10660) {
        set(13), tile(x, z), clearParticleFlag(effects), map(6);
    } else if (45294 < x && x < 49518 && 20658 < z && z < 27254) {
        set(11), tile(x, z), clearParticleFlag(effects), map(5);
    } else if (inZone8Rectangles(x, z)) {
        set(10), tile(x, z), clearParticleFlag(effects), map(4);
    } else if (31097 < x && x < 49656 && 113453 < z && z < 128000) {
        set(9), tile(x, z - kNorth), clearParticleFlag(effects);
        // Named makes drawFrame draw placeName_ on the bar, even when the look-up found no new
        // name.
        f.named = true;
        // The hidden pass alone reads table A everywhere; an announcement names the enclave too.
        if (pass != Pass::Hidden && zoneAt(x, z) == 11) {
            copyTextBounded(place.name, sizeof place.name, messageText(kZone11Text));
        } else {
            lookUp(A, x, z, pass, place, f);
        }
        map(3);
    } else if (z > kNorth) {
        set(14), tile(x, z - kNorth), clearParticleFlag(effects);
        f.named = true;
        lookUp(B, x, z, pass, place, f);
        // Uses the kind after the look-up: a row of kind 17 or 16 has a map of its own, while 14
        // and 15 share type 7.
        map(f.kind == 17 ? 17 : f.kind == 16 ? 16 : 7);
    } else if (within(x, 50176, 57152) && within(z - kMiddle, 22880, 29632)) {
        set(8), tile(x, z - kMiddle), noMap();
    } else if (x > 59331 && z > 86279) {
        set(8), tile(x, z - kMiddle), noMap();
    } else if (within(x, 25920, 27264) && within(z - kMiddle, 27040, 28064)) {
        set(7), tile(x, z - kMiddle), noMap();
    } else if (pass == Pass::Hidden ? (x <= 30400 && z >= kMiddle) : zoneAt(x, z) == 3) {
        set(6), tile(x, z - kMiddle), clearParticleFlag(effects);
        // The hidden pass takes the whole strip up to x 30400 from z 64000 on, the other passes
        // ask zoneAt. Points above z 96000 have been taken by earlier branches.
        f.named = true;
        lookUp(C, x, z, pass, place, f);
        map(2);
    } else if (within(x, 58385, 62669) && within(z - kMiddle, 19145, 21660)) {
        set(5), tile(x, z - kMiddle, 1832, 612), noMap();
    } else if (within(x, 20988, 31484) && within(z, 41172, 50556)) {
        set(4), tile(x, z - 32000, 657, 288), noMap();
    } else if (within(x, 26920, 29194) && within(z, 65658, 67169)) {
        set(3), tile(x, z - kMiddle, 800), noMap();
    } else if (z >= kMiddle) {
        set(2), tile(x, z - kMiddle), clearParticleFlag(effects);
        f.named = true;
        lookUp(D, x, z, pass, place, f);
        map(1);
    } else if (within(x, 17600, 18944) && within(z, 1792, 2848)) {
        set(12), tile(x, z), noMap();
    } else if (within(x, 12717, 14289) && within(z, 1896, 2843)) {
        set(1), tile(x, z), noMap();
    } else if (pass == Pass::Announce) {
        set(0), tile(x, z);
        // This branch comes before nameNumberedArea, which reads the host's location number and
        // overwrites the bar's numbered name; neither may mix with an announced position.
        f.named = true;
        if (within(z, 32000, kMiddle)) {
            copyTextBounded(place.name, sizeof place.name, messageText(kMiddleBandText));
            // No colour row has area 9, so announceLocation can recognise this band by it and pick
            // the text without title and coordinates.
            place.area = 9;
        } else {
            lookUp(E, x, z, pass, place, f);
        }
    } else if (nameNumberedArea(x, z, f)) {
        set(0);
        f.numbered = true;
        // The bit stays set until a branch with clearParticleFlag is reached; the branches that
        // end in noMap leave it as it is.
        moduleValues().particleRequests |= kPlaceHidesParticles;
        place.area = 0;
        if (AreaMapWindow* m = areaMap()) {
            m->suspendAreaMap(1);
            m->setMapArea(0, 0);
            m->setMayOpen(0);
        }
    } else {
        set(0), clearParticleFlag(effects);
        f.named = true;
        lookUp(E, x, z, pass, place, f);
        map(0);
    }
    return f;
}

// Sums defence over slots 4 to 14 in tenths: drawFields shows 123 as 12.3, and the set bonus of 50
// adds 5.0. Without an inventory model the total is 0.
std::int32_t TopStatusBar::defenceTotal() const {
    if (inventoryModel_ == nullptr) return 0;
    std::int32_t sum = 0;
    std::int32_t pieces = 0;
    for (int i = 4; i <= 14; ++i) {
        const ItemSlot* slot = inventoryModel_->slot(InventoryModel::SlotArray::Player, i);
        if (slot == nullptr || slot->itemId() == 0) continue;
        const ItemRecord record = ItemTable::instance().record(slot->itemId());
        // Worn down below 1.00 it does not count; option levels always do.
        if (record.maxDurability() >= 100 && slot->durabilityOrOptions() / 100 <= 0) continue;
        sum += record.defence();
        pieces += setPieceKind(slot->itemId());
    }
    // Slot 5 also counts as a piece in the loop above; here its id decides the grade of the set
    // bonus.
    const ItemSlot* weapon = inventoryModel_->slot(InventoryModel::SlotArray::Player, 5);
    const std::int32_t grade = weapon != nullptr ? setGrade(weapon->itemId()) : 0;
    // First-set pieces add 1 and second-set pieces 10, so with eleven slots a sum of 9 means
    // exactly nine of the first and 90 exactly nine of the second. Mixed sets give neither.
    // Worn-out pieces were skipped, so one of them can cost the whole bonus.
    if (pieces == 9 && grade >= 1) sum += 50;
    if (pieces == 90 && grade >= 2) sum += 100;
    const CharacterExtendedRecord ext(hostBindings().playerExt);
    if (ext.bonusCode() != 0) sum += 10 * bonusLevelOf(ext.bonusCode());
    return sum;
}

// Draws the fields relative to the window's current position, so they move with it.
void TopStatusBar::drawFields(Renderer* renderer, const Found& found) const {
    if (renderer == nullptr) return;
    const CharacterRecord p = player();
    const std::int32_t bx = x_;
    const std::int32_t by = y_ + 4;
    renderer->addNumber(bx + 67, by, p.levelSigned(), kFieldHeight, kValueColour, kCentred);
    char text[32];
    formatText(text, "%.1f", {static_cast<double>(static_cast<float>(defenceTotal()) * 0.1f)});
    renderer->addText(bx + 167, by, text, kFieldHeight, kValueColour, kCentred);
    renderer->addNumber(bx + 267, by, p.levelSideValue(), kFieldHeight, kValueColour, kCentred);
    renderer->addText(bx + 547, by, messageText(kTitles[found.kind]), kFieldHeight, kPlaceColour,
                      kCentred);
    // Kinds whose branch in resolve looks up no name but which have a fixed one. They use the spot
    // where drawFrame draws placeName_, and do not collide because these kinds are not marked
    // named.
    unsigned fixed = 0;
    switch (found.kind) {
    case 4: fixed = 363; break;
    case 5: fixed = 385; break;
    case 8: fixed = 531; break;
    case 13: fixed = 1005; break;
    default: break;
    }
    if (fixed != 0) renderer->addText(bx + 648, by, messageText(fixed), kFieldHeight, kPlaceColour, kCentred);
    // Kind 0 also covers places named by colour. There numberedAreaName_ is empty, as drawFrame
    // clears it before resolving, and nothing is drawn over the place name.
    if (found.kind == 0) {
        renderer->addText(bx + 648, by, numberedAreaName_, kFieldHeight, kPlaceColour, kCentred);
    }
    renderer->addNumber(bx + 732, by, found.x, kFieldHeight, kPlaceColour, kCentred);
    renderer->addNumber(bx + 777, by, found.y, kFieldHeight, kPlaceColour, kCentred);
}

void TopStatusBar::drawStatusTooltips(Renderer* renderer) const {
    if (renderer == nullptr) return;
    struct Tip {
        std::int32_t left, top, right, bottom;
        unsigned text;
    };
    static constexpr Tip kTips[] = {
        {9, 5, 98, 16, 322},    {109, 5, 198, 16, 323}, {206, 5, 297, 16, 324},
        {504, 5, 594, 16, 325}, {605, 5, 695, 16, 326}, {707, 5, 797, 16, 327},
    };
    const InputState& in = inputState();
    // The areas do not overlap, so the search ends at the first hit.
    for (const Tip& t : kTips) {
        if (mouseInArea(t.left, t.top, t.right, t.bottom)) {
            renderer->addOutlinedText(in.mouseX, 25, messageText(t.text), kTipHeight, kWhite, kBlack,
                                      kRight);
            return;
        }
    }
}

void TopStatusBar::announceLocation() {
    // Another player's place: resolved on a copy, so the player's own place, the area map
    // and the countdown window are left as they are.
    Place place;
    // The copy starts with the player's own place, which is why the kinds below that get no name
    // from resolve must be blanked or given a fixed text.
    copyTextBounded(place.name, sizeof place.name, placeName_);
    place.area = areaCode_;
    const Found f = resolve(announceX_, announceZ_, Pass::Announce, place);
    switch (f.kind) {
    case 1: case 3: case 7: case 10: case 11: case 12: place.name[0] = '\0'; break;
    case 4: copyTextBounded(place.name, sizeof place.name, messageText(kAnnouncedKind4Text)); break;
    case 5: copyTextBounded(place.name, sizeof place.name, messageText(385)); break;
    case 8: copyTextBounded(place.name, sizeof place.name, messageText(531)); break;
    case 13: copyTextBounded(place.name, sizeof place.name, messageText(1005)); break;
    default: break;
    }
    // Kind 17 is announced with the title of kind 0.
    copyTextBounded(announceTitle_, sizeof announceTitle_,
                    messageText(f.kind == 17 ? kTitles[0] : kTitles[f.kind]));
    char line[kTextLineBytes];
    // Both texts take the place name as third argument; the empty string fills the title's
    // position.
    if (place.area == 9 || f.kind == 4) {
        formatText(line, messageText(kAnnounceNoTitleText), {announceName_, "", place.name});
    } else {
        formatText(line, messageText(kAnnounceText),
                   {announceName_, announceTitle_, place.name, static_cast<int>(f.x),
                    static_cast<int>(f.y)});
    }
    if (chatLog_ != nullptr) chatLog_->addChatLine(line, kWhite);
    // Clearing the position ends the announcement; otherwise the same line would be added again on
    // the next frame.
    announceX_ = 0;
    announceZ_ = 0;
    announceName_[0] = '\0';
}

std::int32_t TopStatusBar::drawFrame(Renderer* renderer) {
    // Must be set before anything resolves, since lookUp reads the region maps through it.
    renderer_ = renderer;
    // Runs before the visibility test, so announcements reach the chat while the bar is hidden.
    if (announceX_ != 0 && announceZ_ != 0) announceLocation();
    const bool shown = drawBackground(renderer, 1) != 0;
    // The bar cannot be dragged.
    setDragging(0);
    // Emptied before resolve, which fills it again if the player still stands in a numbered area;
    // leaving one thus removes its name.
    if (shown) numberedAreaName_[0] = '\0';
    const CharacterRecord p = player();
    // Starts from last frame's name and area, so whatever resolve leaves untouched carries over
    // when the result is stored back.
    Place place;
    copyTextBounded(place.name, sizeof place.name, placeName_);
    place.area = areaCode_;
    const Found f = resolve(p.worldX(), p.worldZ(), shown ? Pass::Shown : Pass::Hidden, place);
    copyTextBounded(placeName_, sizeof placeName_, place.name);
    areaCode_ = place.area;
    kind_ = f.kind;
    displayX_ = f.x;
    displayY_ = f.y;
    if (!shown) return 0;

    if (f.named && renderer != nullptr) {
        renderer->addText(x_ + 648, y_ + 4, placeName_, kFieldHeight, kPlaceColour, kCentred);
    }
    drawFields(renderer, f);
    drawStatusTooltips(renderer);
    // Happens once, on the first frame the bar is drawn, and the flag is spent whatever the level.
    // A level 1 character then gets the area map opened zoomed in, provided its type is 0; resolve
    // has already run in this frame and set the type for mapped places.
    if (firstShow_ != 0) {
        firstShow_ = 0;
        AreaMapWindow* map = areaMap();
        if (p.levelSigned() == 1 && map != nullptr && map->mapType() == 0) {
            map->setZoomedIn(1);
            map->setShown(kOpen, 0);
        }
    }
    return 1;
}

}  // namespace tolvaren
