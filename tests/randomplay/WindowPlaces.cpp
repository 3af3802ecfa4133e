#include "randomplay/WindowPlaces.h"

#include <map>

#include "bridge/WindowIds.h"

namespace tolvaren::test {

namespace {

std::vector<PlacePoint> grid(int left, int top, int columns, int rows, int stepX, int stepY) {
    std::vector<PlacePoint> out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) out.push_back({left + stepX * c, top + stepY * r});
    return out;
}

std::vector<PlacePoint> join(std::initializer_list<std::vector<PlacePoint>> parts) {
    std::vector<PlacePoint> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A dialog of 142 x 80 with two buttons in its bottom row, as the small dialogs lay them out.
const std::vector<PlacePoint> kTwoButtons = {{47, 59}, {96, 59}, {71, 59}};

const std::map<std::uint32_t, std::vector<PlacePoint>>& table() {
    namespace w = windowid;
    static const std::map<std::uint32_t, std::vector<PlacePoint>> t = {
        // The main bar: window buttons, the compact switch, the status strip, quick slots,
        // action modes and the small toggles.
        {w::kMainMenuBar,
         join({grid(646, 76, 5, 2, 28, 33), grid(338, 51, 4, 1, 41, 0), grid(289, 85, 4, 1, 29, 0),
               {{674, 32}, {125, 32}, {288, 58}, {219, 58}, {193, 58}, {245, 58}, {579, 58}, {553, 58}, {605, 58},
                {510, 58}, {13, 106}, {582, 20}, {582, 37}}})},
        {w::kCompactMainBar,
         join({grid(338, 51, 4, 1, 41, 0), grid(202, 29, 4, 1, 29, 0),
               {{764, 79}, {37, 79}, {288, 56}, {510, 57}, {695, 90}, {669, 90}, {643, 90}, {157, 91}, {131, 91},
                {105, 91}, {669, 52}, {669, 69}}})},
        // The bag's visible cells, the worn slots, the bag scroll and the close button.
        {w::kInventoryWindow,
         join({grid(54, 209, 5, 4, 35, 35),
               {{133, 41}, {93, 82}, {133, 82}, {173, 82}, {53, 122}, {93, 122}, {133, 122}, {173, 122}, {212, 122},
                {133, 162}, {236, 215}, {236, 320}, {185, 365}, {60, 365}, {120, 365}}})},
        // The NPC dialogue's buttons stand in a column.
        {w::kNpcDialogWindow, join({grid(116, 83, 1, 10, 0, 23), {{185, 337}, {60, 337}}})},
        // Tabs, the goods or bag cells, the scroll bar and the close button.
        {w::kNpcShopWindow,
         join({{{148, 30}, {70, 30}, {185, 337}, {207, 60}, {207, 250}}, grid(48, 72, 4, 6, 39, 38)})},
        {w::kStorageWindow, join({grid(49, 73, 4, 6, 39, 38), {{207, 60}, {207, 250}, {185, 337}, {70, 30}, {148, 30}}})},
        {w::kShopPurchaseWindow, join({grid(61, 123, 1, 4, 0, 58), {{186, 376}, {206, 90}, {206, 300}}})},
        {w::kTradeWindow,
         join({grid(62, 62, 4, 3, 35, 35), grid(62, 243, 4, 3, 35, 35),
               {{54, 360}, {54, 340}, {163, 360}, {114, 380}, {148, 310}}})},
        {w::kAmountEntryDialog, {{45, 85}, {94, 85}, {32, 54}, {32, 66}, {80, 60}}},
        {w::kTradeRequestDialog, kTwoButtons},
        {w::kExitConfirmDialog, kTwoButtons},
        {w::kMessageBoxWindow, join({kTwoButtons, {{47, 100}, {96, 100}, {112, 156}, {112, 176}}})},
        {w::kGuidePagesWindow, {{169, 338}, {42, 65}, {189, 65}, {236, 160}, {236, 56}}},
        {w::kGuideTopicPage, {{51, 332}, {171, 332}}},
    };
    return t;
}

}  // namespace

const std::vector<PlacePoint>& WindowPlaces::of(std::uint32_t windowId) {
    static const std::vector<PlacePoint> none;
    const auto& t = table();
    const auto it = t.find(windowId);
    return it != t.end() ? it->second : none;
}

const std::vector<WindowPlaces::BarButton>& WindowPlaces::mainBarButtons() {
    namespace w = windowid;
    // The bar stands at (0, 471); its buttons are 26 pixels square.
    static const std::vector<BarButton> b = {
        {646, 547, w::kCharacterWindow}, {674, 547, w::kInventoryWindow}, {702, 547, w::kMasteryWindow},
        {730, 547, w::kSkillTreeWindow}, {646, 580, w::kGuideTopicMenu}, {674, 580, w::kQuestWindow},
        {758, 580, w::kOptionsWindow},
    };
    return b;
}

}  // namespace tolvaren::test
