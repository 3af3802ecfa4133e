// The destination map as the host opens it: the points of each map, their labels, the point
// sent to the host, maps outside the table and closing without an answer.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "items/InventoryWindow.h"
#include "npc/DestinationMapWindow.h"
#include "platform/User.h"
#include "tools/kit/MessageCatalogue.h"
#include "tools/kit/MsgDllWriter.h"
#include "travel/TravelTestSupport.h"

namespace tolvaren::test {
namespace {

// Opens the destination map through the module's host call, drives it with mouse input, and
// compares the draw list and the recorded host calls with the tables below. Each test goes through
// open(), which checks visibility and centring, then aims at points worked out from the window's
// position. pass() supplies what was drawn and recorder what was sent, so tests that count calls
// from one click clear recorder just before it. One test also swaps the message library, using a
// temporary folder that TearDown removes.
struct Point {
    int dx;
    int dy;
};
// Offsets from the window's top left corner to each point's sprite. The outer index is the map
// number and the inner one the point number sent to the host, so the order matters: kPoints[2][6]
// is {175, 62}.
const std::vector<std::vector<Point>> kPoints = {
    {{198, 61}, {42, 109}, {129, 111}, {200, 119}, {22, 139}, {148, 139}},
    {{53, 67}, {163, 67}, {96, 100}, {61, 122}, {165, 145}},
    {{85, 64}, {123, 83}, {126, 103}, {50, 105}, {87, 154}, {174, 158}, {175, 62}},
    {{152, 47}, {37, 90}, {57, 125}, {179, 137}, {54, 63}},
    {{84, 37}, {146, 63}, {98, 98}, {59, 136}, {124, 140}},
    {{173, 51}, {80, 86}, {135, 130}, {55, 147}},
    {{156, 57}, {54, 60}, {110, 104}, {169, 149}},
    {{35, 96}},
    {{34, 118}, {114, 86}, {144, 101}, {135, 117}},
    {{98, 112}, {99, 153}},
};
// Indexed by map number in step with kPoints. One text holds the labels of a whole map, one per
// line, so map 8 reads its labels from text 1198.
const unsigned kLabelTexts[] = {682, 683, 684, 685, 686, 745, 1111, 1140, 1198, 1400};

// Line k of a text split at newlines, empty lines skipped; "" past the last.
std::string lineOf(const std::string& all, int k) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t nl = all.find('\n', start);
        // A last line without a newline ends where the text ends.
        if (nl == std::string::npos) nl = all.size();
        if (nl > start) lines.push_back(all.substr(start, nl - start));
        start = nl + 1;
    }
    // Only the upper end is tested, so k must not be negative.
    return k < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(k)] : "";
}

class DestinationMapTest : public TravelModuleTest {
protected:
    void SetUp() override {
        TravelModuleTest::SetUp();
        // Borrowed from the module, and read only after the base set-up has run.
        map = mi.windows().destinationMapWindow;
        ASSERT_NE(map, nullptr);
    }
    void TearDown() override {
        // The base class tears down first, so the file the replaced library was loaded from
        // outlives that step.
        TravelModuleTest::TearDown();
        if (!folder_.empty()) {
            std::error_code ec;
            // The error_code form does not throw, so a folder that cannot be deleted does not fail
            // the test.
            std::filesystem::remove_all(folder_, ec);
        }
    }
    void open(std::int32_t index) {
        api().showDestinationMap(index);
        frames(1);
        // These assertions leave only open() when they fail; the calling test carries on.
        ASSERT_EQ(map->visible(), 1);
        // The window must be centred on (400, 300), with half of an odd size rounded down.
        ASSERT_EQ(map->x(), 400 - map->width() / 2);
        ASSERT_EQ(map->y(), 300 - map->height() / 2);
    }
    int px(const Point& p) const { return map->x() + p.dx; }
    int py(const Point& p) const { return map->y() + p.dy; }
    // Counts draws by the surface of the image slot, wherever they are on the screen.
    int spritesOf(const std::vector<DrawEntry>& list, int slot) {
        int n = 0;
        for (const DrawEntry& e : list) n += e.surface == mi.renderer()->imageSlot(slot) ? 1 : 0;
        return n;
    }
    // The game folder's texts with some replaced, in place of the library init loaded.
    void useTexts(const kit::MessageTexts& changes) {
        // Starts from the full catalogue, so texts that are not replaced still match what text()
        // expects.
        kit::MessageTexts texts = kit::MessageCatalogue::texts();
        for (const auto& [id, t] : changes) texts[id] = t;
        // The process id keeps test processes running at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("tolvaren-travel-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        const std::vector<std::uint8_t> bytes = kit::writeMsgDll(texts);
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // written out and closed before it is loaded.
        std::ofstream(folder_ / "msg.dll", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (platform::ModuleHandle old = messageLibrary()) platform::freeLibrary(old);
        // The game root names the folder only around the load, which asks for msg.dll by its bare
        // name.
        soft::setGameRoot(folder_.string());
        platform::ModuleHandle library = platform::loadLibrary("msg.dll");
        soft::setGameRoot("");
        ASSERT_NE(library, nullptr);
        setMessageLibrary(library);
    }

    DestinationMapWindow* map = nullptr;
    std::filesystem::path folder_;
};

TEST_F(DestinationMapTest, EveryPointOfEveryMapSendsTheMapAndItsIndex) {
    for (int m = 0; m < 10; ++m) {
        for (std::size_t k = 0; k < kPoints[static_cast<std::size_t>(m)].size(); ++k) {
            SCOPED_TRACE(std::to_string(m) + "/" + std::to_string(k));
            open(m);
            recorder.clear();
            const Point& p = kPoints[static_cast<std::size_t>(m)][k];
            // Twelve pixels in from the sprite's corner: map 0's first point at (198, 61) is
            // clicked at (210, 73) within the window.
            click(px(p) + 12, py(p) + 12);
            frames(1);
            const std::vector<host::RecordedCall> sent = recorder.callsOf("hostChooseDestinationPoint");
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].args[0].value, m);
            EXPECT_EQ(sent[0].args[1].value, static_cast<std::int64_t>(k));
            EXPECT_EQ(clickSounds(), 1);
            // Choosing a point closes the map, which is why each round opens it again.
            EXPECT_EQ(map->visible(), 0);
        }
    }
}

TEST_F(DestinationMapTest, HoveringAPointLightsItAndShowsItsLabel) {
    struct Case {
        int map;
        int point;
    };
    // A map's single point, the last of seven, the middle of five and the last of six.
    for (const Case c : {Case{7, 0}, Case{2, 6}, Case{4, 2}, Case{0, 5}}) {
        SCOPED_TRACE(std::to_string(c.map) + "/" + std::to_string(c.point));
        open(c.map);
        const Point& p = kPoints[static_cast<std::size_t>(c.map)][static_cast<std::size_t>(c.point)];
        hover(px(p) + 3, py(p) + 3);
        const std::vector<DrawEntry> list = pass();
        const DrawEntry* lit = spriteAt(list, px(p), py(p), 141);
        ASSERT_NE(lit, nullptr);
        // The sheet holds the lit picture from row 22 and the resting one from row 0.
        EXPECT_EQ(lit->sourceRect.top, 22);
        const DrawEntry* label = textAt(list, px(p) + 5, py(p) - 5);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(std::string(label->text), lineOf(text(kLabelTexts[c.map]), c.point));
        EXPECT_EQ(label->mainColour, 0x48D8F8u);
        // The other points at rest, without labels.
        const auto& points = kPoints[static_cast<std::size_t>(c.map)];
        // The count includes the lit point, so an extra sprite drawn anywhere would show up here.
        EXPECT_EQ(spritesOf(list, 141), static_cast<int>(points.size()));
        for (std::size_t k = 0; k < points.size(); ++k) {
            if (static_cast<int>(k) == c.point) continue;
            const DrawEntry* rest = spriteAt(list, px(points[k]), py(points[k]), 141);
            ASSERT_NE(rest, nullptr);
            EXPECT_EQ(rest->sourceRect.top, 0);
            EXPECT_EQ(textAt(list, px(points[k]) + 5, py(points[k]) - 5), nullptr);
        }
        // The map's picture, its rows of the sheet.
        const DrawEntry* picture = spriteAt(list, map->x() + 18, map->y() + 46, 142);
        ASSERT_NE(picture, nullptr);
        // The map pictures are stacked in one sheet, 143 rows each: map 2 takes rows 286 to 429.
        EXPECT_EQ(picture->sourceRect.top, 143 * c.map);
        EXPECT_EQ(picture->sourceRect.bottom, 143 * c.map + 143);
        EXPECT_EQ(picture->sourceRect.right, 207);
        // Hovering does not close the map, so it is closed by hand before the next case.
        map->setShown(WindowBase::kClosed, 1);
        frames(1);
    }
}

TEST_F(DestinationMapTest, AMapOutsideTheTableShowsTheBareFrameAndCloseStillWorks) {
    // The first two values lie just outside 0 to 9, the others are the ends of the 32-bit range.
    // The lowest is written as a subtraction because 2147483648 does not fit in an int.
    for (std::int32_t index : {-1, 10, 0x7FFFFFFF, -2147483647 - 1}) {
        SCOPED_TRACE(index);
        open(index);
        const std::vector<DrawEntry> list = pass();
        EXPECT_EQ(spritesOf(list, 142), 0);
        EXPECT_EQ(spritesOf(list, 141), 0);
        const DrawEntry* title = textAt(list, map->x() + 118, map->y() + 26);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(std::string(title->text), text(689));
        recorder.clear();
        clickIn(map, 160, 200);
        frames(1);
        EXPECT_EQ(map->visible(), 0);
        EXPECT_EQ(clickSounds(), 1);
        EXPECT_TRUE(recorder.callsOf("hostChooseDestinationPoint").empty());
    }
}

TEST_F(DestinationMapTest, PointsBeyondTheLabelsLinesHaveNoLabel) {
    // Two labels for map 8's four points; the empty lines must not use up a label number.
    useTexts({{1198, "\nRidge\n\nBasin\n"}});
    open(8);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const Point& p = kPoints[8][static_cast<std::size_t>(k)];
        hover(px(p) + 3, py(p) + 3);
        const std::vector<DrawEntry> list = pass();
        const DrawEntry* lit = spriteAt(list, px(p), py(p), 141);
        ASSERT_NE(lit, nullptr);
        EXPECT_EQ(lit->sourceRect.top, 22);
        const DrawEntry* label = textAt(list, px(p) + 5, py(p) - 5);
        // Points 2 and 3 still light up when hovered, they just draw no text.
        if (k < 2) {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(std::string(label->text), k == 0 ? "Ridge" : "Basin");
        } else {
            EXPECT_EQ(label, nullptr);
        }
    }
}

TEST_F(DestinationMapTest, ClosesWithoutAnAnswerWhenAnotherWindowIsClicked) {
    InventoryWindow* inventory = mi.windows().inventoryWindow;
    ASSERT_NE(inventory, nullptr);
    // The inventory is opened before the map, so that there is another window to click.
    inventory->setShown(WindowBase::kOpen, 0);
    frames(30);
    open(4);
    click(inventory->x() + 120, inventory->y() + 20);
    frames(1);
    EXPECT_EQ(map->visible(), 0);
    EXPECT_TRUE(recorder.callsOf("hostChooseDestinationPoint").empty());
    // The map stays chosen until the host names another.
    EXPECT_EQ(map->mapIndex(), 4);
}

}  // namespace
}  // namespace tolvaren::test
