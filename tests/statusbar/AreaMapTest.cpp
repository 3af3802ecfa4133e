// The area map: the gates of its map types, where the region picture is cut around the player,
// the dots and the party markers, and its three buttons.
#include "tests/statusbar/StatusBarTestSupport.h"

#include "bridge/HostBindings.h"

namespace tolvaren::test {
namespace {

class AreaMap : public StatusBarTest {
protected:
    void open() {
        map->setShown(WindowBase::kOpen, 0);
        settle();
        recorder.clear();
    }
    // The map's own draw entries of one frame, with the map told (area, type) just before.
    std::vector<DrawEntry> drawAlone(std::int32_t area, std::int32_t type) {
        Renderer* renderer = mi.renderer();
        const int before = renderer->entryCount();
        map->setMapArea(area, type);
        map->drawFrame(renderer);
        std::vector<DrawEntry> out;
        for (int i = before; i < renderer->entryCount(); ++i) out.push_back(*renderer->entry(i));
        renderer->flushDrawList(host.displayDevice());
        return out;
    }
    std::vector<DrawEntry> boxesOf(const std::vector<DrawEntry>& list, std::uint32_t colour) {
        std::vector<DrawEntry> out;
        for (const DrawEntry& e : list) {
            if (e.surface == nullptr && e.text[0] == '\0' && e.colour == colour) out.push_back(e);
        }
        return out;
    }
};

TEST_F(AreaMap, AMapItemInAQuickSlotDoesNotCount) {
    placePlayer(bandWorld(43), 64000 + bandWorld(50));  // zone 3: map type 2
    put(0, 842);
    open();
    EXPECT_EQ(map->visible(), 0);
    EXPECT_EQ(map->suspended(), 0);

    put(20, 842);
    open();
    ASSERT_EQ(map->visible(), 1);
    EXPECT_EQ(map->mapType(), 2);
    // The overview of the band: a strip of "rz2\w223.vz".
    EXPECT_EQ(spritesOf(pass(), 160).size(), 1u);
}

TEST_F(AreaMap, GatesByMapType) {
    struct GateCase {
        const char* what;
        std::int32_t type, area;
        int item;  // carried in the bag; 0 none
        bool staysOpen;
    };
    const GateCase cases[] = {
        {"south", 0, 1, 0, true},
        {"middle band", 1, 11, 533, true},
        {"middle band, special area", 1, 18, 533, false},
        {"middle band without the map", 1, 11, 0, false},
        {"zone 7 never", 5, 0, 0, false},
        {"kind 17", 17, 124, 3548, true},
        {"kind 17 without its map", 17, 124, 3080, false},
        {"no family", 9, 1, 0, true},
    };
    placePlayer(southWorld(0), southWorld(0));
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.what);
        put(20, c.item);
        open();
        ASSERT_EQ(map->visible(), 1);
        drawAlone(c.area, c.type);
        EXPECT_EQ(map->openState() == WindowBase::kOpen && map->opening() != 0, c.staysOpen);
        settle();
    }
}

TEST_F(AreaMap, TheViewScrollsWithThePlayerUpToItsLimits) {
    put(20, 3548);
    open();
    ASSERT_EQ(map->visible(), 1);
    const std::int32_t z = 96000 + 25000;  // PZ = trunc(25000 k) - 355 = 172: top 72
    struct ScrollCase {
        std::int32_t x;
        std::int32_t px;
        std::int32_t left;
    };
    const ScrollCase cases[] = {{3414, 50, 0}, {24747, 500, 252}, {12000, 231, 131}};
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.x);
        placePlayer(c.x, z);
        const std::vector<DrawEntry> list = drawAlone(127, 17);
        const std::vector<DrawEntry> picture = spritesOf(list, 107);  // "rz2\w360.vz"
        ASSERT_EQ(picture.size(), 1u);
        EXPECT_EQ(picture[0].x, map->x() + 2);
        EXPECT_EQ(picture[0].sourceRect.left, c.left);
        EXPECT_EQ(picture[0].sourceRect.right, c.left + 200);
        EXPECT_EQ(picture[0].sourceRect.top, 72);
        // The dot only inside the view: at PX 500 the picture can scroll no further.
        const std::int32_t dotX = -c.left - 1 + c.px;
        const std::vector<DrawEntry> dot = boxesOf(list, 0x0000FF);
        ASSERT_EQ(dot.size(), dotX <= 198 ? 1u : 0u);
        if (dot.empty()) continue;
        EXPECT_EQ(dot[0].x, map->x() + dotX);
        EXPECT_EQ(dot[0].y, map->y() - 72 - 1 + 172);
    }
}

TEST_F(AreaMap, TheSouthernStripStopsPastItsEdge) {
    open();
    // PX = 350: the strip is drawn, then nothing more.
    placePlayer(70000, southWorld(0));
    const std::vector<DrawEntry> list = drawAlone(2, 0);
    EXPECT_EQ(spritesOf(list, 169).size(), 1u);  // "rz2\w214.vz"
    EXPECT_TRUE(boxesOf(list, 0x0000FF).empty());
    placePlayer(1000, 1000);
    const std::vector<DrawEntry> inside = boxesOf(drawAlone(2, 0), 0x0000FF);
    ASSERT_EQ(inside.size(), 1u);
    // Picture (5, 5) from the origin (x - 1, y + 19) of the lowered strip.
    EXPECT_EQ(inside[0].x, map->x() + 4);
    EXPECT_EQ(inside[0].y, map->y() + 24);
}

TEST_F(AreaMap, AnOverlayAreaHighlightsItsPieceClippedToTheView) {
    put(20, 842);
    placePlayer(bandWorld(43), 64000 + bandWorld(50));
    open();
    map->setZoomedIn(1);
    // V17 at PX = 87, PZ = 101: left 0, top 1; area 303's piece at (+7, +6) from the top.
    const std::vector<DrawEntry> list = drawAlone(303, 2);
    const std::vector<DrawEntry> piece = spritesOf(list, 158);  // "rz2\w225.vz"
    ASSERT_EQ(piece.size(), 1u);
    EXPECT_EQ(piece[0].x, map->x() + 7);
    EXPECT_EQ(piece[0].y, map->y() + 5);
    EXPECT_EQ(piece[0].sourceRect.left, 5);
    EXPECT_EQ(piece[0].sourceRect.right, 132);
}

TEST_F(AreaMap, MarkerZones) {
    struct ZoneCase {
        std::int32_t x, z, zone;
        bool shown;
    };
    const ZoneCase cases[] = {
        {300, 300, 1, true},
        {5000, 40000, 1, false},     // the middle of the southern band
        {10000, 70000, 3, true},
        {27000, 66000, 3, false},    // an excluded place inside zone 3
        {60000, 87000, 4, false},    // zone 4 shows no one
        {50000, 25000, 8, true},
        {60600, 29000, 8, false},    // zone 8 from x 60437
        {300, 300, 3, false},        // another zone
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z));
        EXPECT_EQ(AreaMapWindow::isInMarkerZone(c.x, c.z, c.zone), c.shown);
    }
}

TEST_F(AreaMap, PartyMembersGetMarkersAndAHoverLabel) {
    open();
    records.setPartyMember(0, 1, "Player", 7, 100, 100);
    records.setPartyMember(1, 1, "Alice", 8, 300, 300);
    records.setPartyMember(2, 1, "Bob", 9, 60000, 87000);  // zone 4
    records.setPartyMember(3, 0, "Gone", 10, 300, 300);
    const std::vector<DrawEntry> list = pass();
    const std::vector<DrawEntry> icons = spritesOf(list, 51);  // "rz2\w312.vz"
    ASSERT_EQ(icons.size(), 1u);
    // V21 is drawn 20 pixels lower: origin (x - 1, y + 19), Alice at picture (1, 1).
    EXPECT_EQ(icons[0].x, map->x());
    EXPECT_EQ(icons[0].y, map->y() + 20);
    EXPECT_EQ(map->markers[0].enabled, 1);
    EXPECT_EQ(map->markers[2].enabled, 0);

    moveTo({map->x() + 4, map->y() + 25});
    const std::vector<DrawEntry> hovered = pass();
    ASSERT_TRUE(hasTextAt(hovered, "Alice", map->x(), map->y() + 4));
    const std::vector<DrawEntry> label = boxesOf(hovered, 0x000000);
    bool found = false;
    for (const DrawEntry& e : label) {
        if (e.x == map->x() - 17 && e.y == map->y() + 1 && e.sourceRect.right == 35 &&
            e.sourceRect.bottom == 17) {
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(AreaMap, ThePlayersOwnRecordComesFirst) {
    open();
    records.setPartyMember(0, 1, "Other", 5, 100, 100);
    records.setPartyMember(1, 1, "Alice", 8, 300, 300);
    records.setPartyMember(3, 1, "pLAYER", 7, 100, 100);
    std::uint8_t* first = hostBindings().partyMembers[0];
    std::uint8_t* own = hostBindings().partyMembers[3];
    frames(1);
    EXPECT_EQ(hostBindings().partyMembers[0], own);
    EXPECT_EQ(hostBindings().partyMembers[3], first);
    frames(1);
    EXPECT_EQ(hostBindings().partyMembers[0], own);
}

// Letters compare without case only where they are characters: "\xB0\x61" and "\xB0\x41" are
// two different GBK characters, not one in two cases.
TEST_F(AreaMap, AMemberWhoseNameDiffersInASecondByteIsAnotherPlayer) {
    open();
    player().setName("\xB0\x61" "x");
    records.setPartyMember(0, 1, "Other", 5, 100, 100);
    records.setPartyMember(1, 1, "\xB0\x41" "X", 8, 300, 300);
    records.setPartyMember(3, 1, "\xB0\x61" "X", 7, 100, 100);
    std::uint8_t* other = hostBindings().partyMembers[1];
    std::uint8_t* own = hostBindings().partyMembers[3];
    frames(1);
    EXPECT_EQ(hostBindings().partyMembers[0], own);
    EXPECT_EQ(hostBindings().partyMembers[1], other);
}

TEST_F(AreaMap, CompanionDots) {
    open();
    auto companion = [this](host::HostRecords::Companion which, std::int32_t x, std::int32_t z) {
        records.setCompanionSelection(which, 0);
        host::CharacterFields c = records.companion(which, 0);
        c.setWorldX(x);
        c.setWorldZ(z);
        c.setActive(1);
    };
    companion(host::HostRecords::kCompanionA, 300, 300);
    companion(host::HostRecords::kCompanionB, 300, 40000);  // no zone test for B
    companion(host::HostRecords::kCompanionC, 300, 40000);  // C outside the zone: no dot
    mi.bindCompanionA(records.companionBlock(host::HostRecords::kCompanionA).data());
    mi.bindCompanionB(records.companionBlock(host::HostRecords::kCompanionB).data());
    mi.bindCompanionC(records.companionBlock(host::HostRecords::kCompanionC).data());
    const std::vector<DrawEntry> list = drawAlone(1, 0);
    EXPECT_EQ(boxesOf(list, 0xFF0000).size(), 1u);
    EXPECT_EQ(boxesOf(list, 0xFF00FF).size(), 0u);
    // B at picture z 200 lies below the view: its dot is not queued either.
    EXPECT_EQ(boxesOf(list, 0x00AEFF).size(), 0u);
}

TEST_F(AreaMap, ZoomAndCloseButtons) {
    open();
    ASSERT_EQ(map->zoomedIn(), 0);
    click(map->zoomInButton);
    EXPECT_EQ(map->zoomedIn(), 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"hostPlaySound 2 9"});
    moveTo(centreOf(map->zoomOutButton));
    EXPECT_TRUE(hasTextAt(pass(), text(167), map->zoomOutButton.x + 7, map->zoomOutButton.y - 14));
    click(map->zoomOutButton);
    EXPECT_EQ(map->zoomedIn(), 0);
    click(map->closeButton);
    settle();
    EXPECT_EQ(map->visible(), 0);
    EXPECT_EQ(map->suspended(), 0);
}

}  // namespace
}  // namespace tolvaren::test
