// The status strip: where the player is, from the fixed coordinate rules and the colours of
// the three region maps of the generated game folder, and what that does to the area map.
#include "tests/statusbar/StatusBarTestSupport.h"

#include "community/CountdownTimerWindow.h"
#include "items/ItemTable.h"
#include "chat/ChatLog.h"

namespace tolvaren::test {
namespace {

using Strip = StatusBarTest;

// Moves the player by writing world positions into the host's record, runs a frame and checks what
// the strip makes of them: kind, title, place name, area code and tile coordinates, and the area
// and type it hands to the area map. The map's right to open follows from the same step, so many
// tests read strip and map side by side. Other fixtures cover the defence total, which needs
// refresh() after worn items change, the first show, which depends on the level written before the
// module starts, and announcements of other players, which go to the chat log instead.
constexpr int kTitleX = 547;
constexpr int kPlaceX = 648;
constexpr int kFieldY = 4;

// A place of each colour table and the rules before them: the player standing there, what the
// strip shows and what the area map is told.
struct PlaceCase {
    const char* what;
    std::int32_t x, z;
    std::int32_t kind;
    // A message id, turned into the expected name by text(); the area code beside it is a separate
    // number.
    unsigned place;
    std::int32_t area;
    std::int32_t mapType;
};

TEST_F(Strip, NamesThePlaceFromTheRegionMapsAndTellsTheAreaMap) {
    // The helpers aim at pixel middles: southWorld(130) is 200 * 130 + 100 = 26100, and
    // bandWorld(43) is 160 * 43 + 80 = 6960. The upper bands count z from their own start, 64000
    // or 96000. Kind and map type are different scales: kind 6 gives type 2 and kind 9 gives type
    // 3, though 17 stays 17.
    const PlaceCase cases[] = {
        {"south, first colour", southWorld(0), southWorld(0), 0, 140, 1, 0},
        {"south, fourth colour", southWorld(130), southWorld(10), 0, 143, 4, 0},
        {"middle band west", bandWorld(43), 64000 + bandWorld(50), 6, 457, 303, 2},
        {"middle band east", bandWorld(230), 64000 + bandWorld(50), 2, 248, 11, 1},
        {"north, a kind-17 colour", bandWorld(105), 96000 + bandWorld(50), 17, 1334, 124, 17},
        {"north-east", bandWorld(200), 96000 + bandWorld(150), 9, 587, 10, 3},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        placePlayer(c.x, c.z);
        frames(1);
        EXPECT_EQ(strip->locationKind(), c.kind);
        EXPECT_EQ(std::string(strip->placeName()), text(c.place));
        EXPECT_EQ(strip->areaCode(), c.area);
        EXPECT_EQ(map->mapArea(), c.area);
        EXPECT_EQ(map->mapType(), c.mapType);
        EXPECT_EQ(map->mayOpen(), 1);
        const std::vector<DrawEntry> list = pass();
        EXPECT_TRUE(hasTextAt(list, text(c.place), kPlaceX, kFieldY));
        EXPECT_TRUE(hasTextAt(list, text(c.kind == 17 ? 1330 : c.kind == 9 ? 579 : c.kind == 6 ? 454
                                                : c.kind == 2 ? 244 : 146),
                              kTitleX, kFieldY));
    }
}

TEST_F(Strip, ShowsTheTileCoordinatesAndTheirTooltip) {
    // (100, 100) lies in the centre diamond of cell (1, 3): column 3, row 3, shown as 4, 4.
    const std::vector<DrawEntry> list = pass();
    EXPECT_TRUE(hasTextAt(list, "4", 732, kFieldY));
    EXPECT_TRUE(hasTextAt(list, "4", 777, kFieldY));
    moveTo({50, 10});
    const std::vector<DrawEntry> hovered = pass();
    EXPECT_TRUE(hasTextAt(hovered, text(322), 50, 25));
    moveTo({600, 10});
    // Looks for the text anywhere in the pass, so the tip may not turn up at another place either.
    EXPECT_TRUE(textsOf(pass(), text(326)).empty());
}

// The record stores sixteen raw bits and the strip reads them as signed: 0xFFFF is 65535 - 65536 =
// -1. The values on either side of the sign change, 0x7FFF and 0x8000, are both covered.
TEST_F(Strip, TheLevelIsASignedWord) {
    const struct {
        std::uint16_t word;
        const char* shown;
    } cases[] = {{70, "70"}, {0x7FFF, "32767"}, {0xFFFF, "-1"}, {0x8000, "-32768"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        player().setLevel(c.word);
        EXPECT_TRUE(hasTextAt(pass(), c.shown, 67, kFieldY));
    }
}

// A cell is 64 wide and 32 high. Inside its diamond, cell (c, r) gives column 2c + 1 and row r;
// outside, the nearest corner gives column 2c or 2c + 2 and row r or r + 1. So (100, 100) has cell
// (1, 3), remainder (36, 4), and yields (3, 3). For -1 the cell is -1 with remainders 63 and 31,
// hence column -2 + 2 = 0 and row -1 + 1 = 0; division toward zero would pick the wrong cell.
TEST_F(Strip, TileCornersAndNegativePositions) {
    struct TileCase {
        std::int32_t x, z, column, row;
    };
    const TileCase cases[] = {
        {100, 100, 3, 3},  // centre
        {0, 0, 0, 0},      // upper-left corner
        {63, 0, 2, 0},     // upper-right
        {0, 31, 0, 1},     // lower-left
        {63, 31, 2, 1},    // lower-right
        {32, 16, 1, 0},    // the diamond's middle
        {-1, -1, 0, 0},    // remainders taken upward: the lower-right corner of cell (-1, -1)
        {-64, 0, -2, 0},   // the upper-left corner of cell (-1, 0)
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z));
        const TopStatusBar::Tile t = TopStatusBar::tileOf(c.x, c.z);
        EXPECT_EQ(t.column, c.column);
        EXPECT_EQ(t.row, c.row);
    }
}

TEST_F(Strip, ANumberedAreaSuspendsTheMapUntilThePlayerLeaves) {
    put(20, 533);
    map->setShown(WindowBase::kOpen, 0);
    settle();
    // The map has to be open here, or the closed state checked below would prove nothing.
    ASSERT_EQ(map->visible(), 1);

    placePlayer(5000, 33000);
    frames(1);
    EXPECT_EQ(std::string(strip->numberedAreaName()), formatted(147, {2}));
    // Row 33000 / 32 is 1031, so the strip shows 1031 + 1 - 1000 = 32.
    EXPECT_EQ(strip->displayY(), TopStatusBar::tileOf(5000, 33000).row + 1 - 1000);
    EXPECT_EQ(moduleValues().particleRequests & 4u, 4u);
    // Suspended is more than closed: the map comes back by itself once the player leaves, without
    // another toggle. Bit 4 of particleRequests is set and cleared along with it, and the mask
    // ignores the other bits.
    EXPECT_EQ(map->suspended(), 1);
    EXPECT_EQ(map->mayOpen(), 0);
    settle();
    EXPECT_EQ(map->visible(), 0);
    // Neither the middle button nor anything else opens it here.
    manager->toggleWindow(windowid::kAreaMapWindow);
    settle();
    EXPECT_EQ(map->visible(), 0);

    placePlayer(southWorld(0), southWorld(0));
    settle();
    EXPECT_EQ(map->visible(), 1);
    EXPECT_EQ(map->suspended(), 0);
    EXPECT_EQ(moduleValues().particleRequests & 4u, 0u);
}

TEST_F(Strip, NumberedAreaEdges) {
    // Not below 17922 for area 8: the southern table applies (its map has no pixel there).
    placePlayer(19000, 40000);
    frames(1);
    EXPECT_EQ(strip->locationKind(), 0);
    EXPECT_EQ(std::string(strip->numberedAreaName()), "");
    EXPECT_EQ(map->mayOpen(), 1);
    // Text 140 is the name from the fixture's starting place, kept because this position supplies
    // no new one.
    EXPECT_EQ(std::string(strip->placeName()), text(140));

    // The host's location number names the place wherever the rules get that far.
    *records.locationNumber() = 7;
    placePlayer(15000, 5000);
    frames(1);
    EXPECT_EQ(std::string(strip->numberedAreaName()), formatted(147, {7}));
    EXPECT_TRUE(hasTextAt(pass(), formatted(147, {7}), kPlaceX, kFieldY));
}

TEST_F(Strip, APlaceWithoutAMapShutsItForGood) {
    put(20, 533);
    map->setShown(WindowBase::kOpen, 0);
    settle();
    placePlayer(53000, 90000);
    settle();
    EXPECT_EQ(map->visible(), 0);
    EXPECT_EQ(map->mayOpen(), 0);
    // With mayOpen() at 0 the toggle is refused, but the strip goes on naming the place, as the
    // two texts below show.
    manager->toggleWindow(windowid::kAreaMapWindow);
    settle();
    EXPECT_EQ(map->visible(), 0);
    const std::vector<DrawEntry> list = pass();
    EXPECT_TRUE(hasTextAt(list, text(530), kTitleX, kFieldY));
    EXPECT_TRUE(hasTextAt(list, text(531), kPlaceX, kFieldY));
}

TEST_F(Strip, TheEnclaveOfZone11IsNamedOnlyWhileTheStripIsShown) {
    placePlayer(southWorld(0), southWorld(0));
    frames(1);
    // Pins the area code to 1 first, so that the same value after the move shows the enclave left
    // it alone. With the strip hidden, the same position is worked out differently and yields code
    // 14 and another name.
    ASSERT_EQ(strip->areaCode(), 1);
    placePlayer(42000, 114000);
    frames(1);
    EXPECT_EQ(std::string(strip->placeName()), text(594));
    EXPECT_EQ(strip->areaCode(), 1);
    EXPECT_EQ(map->mapType(), 3);

    manager->toggleWindow(windowid::kTopStatusBar);
    settle();
    ASSERT_EQ(strip->visible(), 0);
    EXPECT_EQ(strip->areaCode(), 14);
    EXPECT_EQ(std::string(strip->placeName()), text(591));
}

TEST_F(Strip, SpecialPlacesOpenTheCountdownAndAreRemembered) {
    auto* countdown = static_cast<WindowBase*>(mi.windows().countdownTimerWindow);
    ASSERT_EQ(countdown->visible(), 0);
    // The colour of the first special place as the shown strip reads it.
    placePlayer(bandWorld(210), 64000 + bandWorld(120));
    frames(1);
    EXPECT_EQ(strip->areaCode(), 18);
    EXPECT_EQ(strip->specialPlace(), 1);
    EXPECT_EQ(strip->locationKind(), 0);
    EXPECT_EQ(map->mapType(), 1);
    EXPECT_EQ(map->mapArea(), 18);
    EXPECT_EQ(std::string(strip->placeName()), text(1157));
    settle();
    EXPECT_EQ(countdown->visible(), 1);

    placePlayer(southWorld(0), southWorld(0));
    frames(1);
    // Leaving does not clear the special place; it keeps its number until another one is
    // recognised. Both special places share area code 18, so specialPlace() is what tells them
    // apart.
    EXPECT_EQ(strip->specialPlace(), 1);

    // The hidden strip reads the other colours: the shown one's is no place for it.
    manager->toggleWindow(windowid::kTopStatusBar);
    settle();
    placePlayer(bandWorld(280), 64000 + bandWorld(120));
    frames(1);
    // Still 1, with area code 1 from the southern place, so this position changed neither.
    EXPECT_EQ(strip->specialPlace(), 1);
    EXPECT_EQ(strip->areaCode(), 1);
    placePlayer(bandWorld(280), 64000 + bandWorld(170));
    frames(1);
    EXPECT_EQ(strip->specialPlace(), 2);
    EXPECT_EQ(strip->areaCode(), 18);
}

TEST_F(Strip, AColourOfNoPlaceKeepsTheLastPlace) {
    placePlayer(southWorld(130), southWorld(10));
    frames(1);
    ASSERT_EQ(strip->areaCode(), 4);
    // The south map's bottom left corner is black.
    placePlayer(southWorld(5), southWorld(155));
    frames(1);
    EXPECT_EQ(std::string(strip->placeName()), text(143));
    EXPECT_EQ(map->mapArea(), 4);
    EXPECT_TRUE(hasTextAt(pass(), text(143), kPlaceX, kFieldY));
}

class StripDefence : public StatusBarTest {
protected:
    // Nine pieces of the first set, each worn to full durability, in the worn slots around
    // the weapon's.
    std::int32_t wearNinePieces(std::uint16_t word = 1000) {
        std::int32_t sum = 0;
        int k = 4;
        for (int id = 1848; id < 1848 + 9; ++id, ++k) {
            if (k == 5) ++k;
            player().setItemAt(k, static_cast<std::uint16_t>(id), word, 1);
            sum += ItemTable::instance().record(id).defence();
        }
        return sum;
    }
    // An empty result means no defence text was drawn, which then fails the comparison with
    // tenths().
    std::string shown() {
        for (const DrawEntry& e : pass()) {
            if (e.x == 167 && e.y == kFieldY && e.text[0] != '\0') return e.text;
        }
        return "";
    }
    // Totals are held in tenths: 50 becomes "5.0". The product is formed in single precision
    // before it is widened for printing.
    static std::string tenths(std::int32_t v) {
        char out[32];
        std::snprintf(out, sizeof out, "%.1f", static_cast<double>(static_cast<float>(v) * 0.1f));
        return out;
    }
};

TEST_F(StripDefence, ASetOfNineWithAGradeOneWeaponAddsFive) {
    const std::int32_t pieces = wearNinePieces();
    const int weapon = 1970;
    player().setItemAt(5, weapon, 1000, 1);
    refresh();
    const std::int32_t withWeapon = pieces + ItemTable::instance().record(weapon).defence();
    // The bonus of 50 is five points on screen. It depends on the weapon as well as the pieces:
    // with the same nine still worn, the weapon below brings its own defence and nothing more.
    EXPECT_EQ(strip->defenceTotal(), withWeapon + 50);
    EXPECT_EQ(shown(), tenths(withWeapon + 50));

    // A grade-0 weapon: no bonus.
    const int plain = 1969;
    player().setItemAt(5, plain, 1000, 1);
    refresh();
    EXPECT_EQ(strip->defenceTotal(), pieces + ItemTable::instance().record(plain).defence());
}

TEST_F(StripDefence, AWornDownPieceCountsForNothing) {
    ASSERT_GE(ItemTable::instance().record(1848).maxDurability(), 100);
    const std::int32_t pieces = wearNinePieces();
    player().setItemAt(5, 1970, 1000, 1);
    player().setItemAt(4, 1848, 50, 1);  // below 1.00
    refresh();
    // Two things are lost: the worn piece's own defence and the set bonus of 50, although the
    // grade-one weapon is in place.
    const std::int32_t expected = pieces - ItemTable::instance().record(1848).defence() +
                                  ItemTable::instance().record(1970).defence();
    EXPECT_EQ(strip->defenceTotal(), expected);
}

TEST_F(StripDefence, TheBonusCodeAddsItsLevel) {
    extended().setBonusCode(3);
    frames(1);
    // Nothing is worn, so the total is the bonus alone: level 3 times ten.
    EXPECT_EQ(strip->defenceTotal(), 30);
    extended().setBonusCode(20);  // a percent code: no level
    EXPECT_EQ(strip->defenceTotal(), 0);
}

class StripFirstShow : public StatusBarTest {
protected:
    // Runs from beforeInit(), ahead of the module's first frames. Setting the level in the test
    // body would come after the first show has been spent.
    void prepare() override {
        placePlayer(southWorld(0), southWorld(0));
        player().setLevel(static_cast<std::uint16_t>(level));
    }
    int level = 1;
};

TEST_F(StripFirstShow, ALevelOnePlayerFindsTheMapOpenAndZoomed) {
    EXPECT_EQ(strip->firstShow(), 0);
    EXPECT_EQ(map->visible(), 1);
    EXPECT_EQ(map->zoomedIn(), 1);
}

class StripFirstShowLevel2 : public StripFirstShow {
protected:
    void prepare() override {
        // The level must be set before the base call, which copies it into the player's record.
        level = 2;
        StripFirstShow::prepare();
    }
};

TEST_F(StripFirstShowLevel2, ALaterLevelOneOpensNothing) {
    // The first show is used up at level 2 as well, without opening the map, so dropping to level
    // 1 afterwards has no effect.
    EXPECT_EQ(strip->firstShow(), 0);
    EXPECT_EQ(map->visible(), 0);
    player().setLevel(1);
    settle();
    EXPECT_EQ(map->visible(), 0);
}

class StripAnnouncement : public StatusBarTest {
protected:
    const ChatLog::Area& lines() { return compact->chatLog()->mainArea(); }
    // The newest line is at the front. The empty check comes first because front() on an empty
    // container is undefined.
    bool lastLineIs(const std::string& t) { return !lines().empty() && t == lines().front().text; }
};

TEST_F(StripAnnouncement, PostsOneLineWithThePlaceAndCoordinates) {
    placePlayer(bandWorld(230), 64000 + bandWorld(50));
    frames(1);
    mi.setTopBarName("Other", southWorld(0), southWorld(0), 0);
    frames(1);
    EXPECT_TRUE(lastLineIs(formatted(1261, {"Other", text(146).c_str(), text(140).c_str(), 4, 4})));
    // The announced x was 100, so 0 shows that the frame consumed the announcement and cleared it.
    EXPECT_EQ(strip->announceX(), 0);
    EXPECT_EQ(std::string(strip->announceName()), "");
    // The player's own place is untouched.
    EXPECT_EQ(strip->areaCode(), 11);
    EXPECT_EQ(std::string(strip->placeName()), text(248));
}

// These lines use text 1262 with an empty title and no coordinates. The first position would give
// the player a numbered area name from text 147; announced, it takes text 1269.
TEST_F(StripAnnouncement, MiddleBandAndKind4HaveNoTitle) {
    mi.setTopBarName("Other", 5000, 33000, 0);
    frames(1);
    EXPECT_TRUE(lastLineIs(formatted(1262, {"Other", "", text(1269).c_str()})));
    mi.setTopBarName("Other", 25000, 45000, 0);
    frames(1);
    EXPECT_TRUE(lastLineIs(formatted(1262, {"Other", "", text(1270).c_str()})));
}

TEST_F(StripAnnouncement, AnotherPlayersPlaceLeavesThePlayersMapAndCountdownAlone) {
    put(20, 533);
    map->setShown(WindowBase::kOpen, 0);
    settle();
    ASSERT_EQ(map->visible(), 1);
    // A place without a map, then a special place as the announcement reads it.
    mi.setTopBarName("Other", 53000, 90000, 0);
    // This frame handles the first announcement before the second is set. For the player, the same
    // position would shut the map.
    frames(1);
    // The coordinates in the line are counted within the band, so the 64000 is left out: z 27280
    // gives row 852, shown as 853.
    mi.setTopBarName("Other", bandWorld(210), 64000 + bandWorld(170), 0);
    settle();
    EXPECT_EQ(map->visible(), 1);
    EXPECT_EQ(map->mayOpen(), 1);
    EXPECT_EQ(strip->specialPlace(), 0);
    EXPECT_EQ(mi.windows().countdownTimerWindow->visible(), 0);
    // The first special place makes the kind 0, whose title the line takes.
    EXPECT_TRUE(lastLineIs(formatted(1261, {"Other", text(146).c_str(), text(1157).c_str(),
                                            TopStatusBar::tileOf(bandWorld(210), bandWorld(170)).column + 1,
                                            TopStatusBar::tileOf(bandWorld(210), bandWorld(170)).row + 1})));
}

}  // namespace
}  // namespace tolvaren::test
