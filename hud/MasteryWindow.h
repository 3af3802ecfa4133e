// The mastery window: on its first page the character's four mastery groups by ten levels,
// their grades and progress and the quick-slot assignments; on its second page one gauge per
// mastery kind.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class ChatNameList;
class DisplaySurface;
class Renderer;
class WindowManager;

class MasteryWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kMasteryWindow;
    static constexpr std::uint32_t kFirstPage = 0xfff60000u;
    static constexpr std::uint32_t kSecondPage = 0xffca0000u;
    static constexpr int kGroups = 4;
    static constexpr int kLevels = 10;
    static constexpr int kSlots = 4;
    static constexpr int kAssignments = 7;
    static constexpr int kGauges = 8;
    static constexpr std::int32_t kNoGroup = 4;
    static constexpr std::int32_t kNoLevel = 10;
    static constexpr std::int32_t kOffPage = -10000;

    struct GroupRecord {
        std::int32_t levelCount = 0;
        std::int32_t grade = 0;
        std::uint32_t progress = 0;
    };
    struct Assignment {
        std::int32_t group = kNoGroup;
        std::int32_t level = kNoLevel;
    };
    struct Position {
        std::int32_t x;
        std::int32_t y;
    };

    MasteryWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                  std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~MasteryWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setChatNameList(ChatNameList* chatNameList) { chatNameList_ = chatNameList; }
    ChatNameList* chatNameList() const { return chatNameList_; }

    // (the smallest gauge points + 99) / 100, from the host's game state.
    static std::int32_t lowestGaugeLevel();
    // The window's place while its second page is shown, else (-10000, -10000).
    Position masteryPagePosition() const;
    // Grade thresholds of grades 1..4; 0 for any other grade.
    static std::uint32_t gradeThreshold(std::int32_t grade);
    // The colour, name text and label text of mastery kind 0..7.
    static platform::ColorRef kindColour(std::int32_t kind);
    static unsigned kindNameText(std::int32_t kind);
    static unsigned kindLabelText(std::int32_t kind);
    // The gauge entry shown in row r of the second page.
    static int gaugeOfRow(int row);

    std::uint32_t pageId() const { return pageId_; }
    void setPageId(std::uint32_t id) { pageId_ = id; }
    std::int32_t selectedSlot() const { return selectedSlot_; }
    std::int32_t hoverGroup() const { return hoverGroup_; }
    std::int32_t hoverLevel() const { return hoverLevel_; }
    std::int32_t validatePending() const { return validatePending_; }
    const GroupRecord& group(int g) const;
    std::int32_t groupKind(int g) const { return g >= 0 && g < kGroups ? groupKinds_[g] : -1; }
    std::int32_t slotCount(int s) const { return s >= 0 && s < kSlots ? slotCounts_[s] : 0; }
    const Assignment& assignment(int i) const;

    const Button& closeButton() const { return closeButton_; }
    const Button& cellButton(int g, int n) const;
    const Button& slotButton(int s) const;
    const Button& firstPageButton() const { return firstPageButton_; }
    const Button& secondPageButton() const { return secondPageButton_; }
    const Button& secondCloseButton() const { return secondCloseButton_; }
    // The second page's hover areas, shared by every mastery window.
    static Button& gaugeArea(int row);

private:
    void computeGroups();
    void copyAssignments();
    // Clears every quick slot whose assignment names a level that is not learned.
    void validateAssignments();
    void drawFirstPage(Renderer* renderer);
    void drawSecondPage(Renderer* renderer);
    void drawHoverLine(Renderer* renderer);
    void assign(std::int32_t group, std::int32_t level);
    // Tracks a button of this window (a held one stops the drag).
    std::int32_t track(Button& button);
    // Pair p (0, 1) of quick slot s in the copied assignments; null for slot 0's pair 1.
    Assignment* slotPair(int s, int p);

    WindowManager* windowManager_ = nullptr;
    ChatNameList* chatNameList_ = nullptr;
    Button closeButton_;
    Button cellButtons_[kGroups][kLevels];
    Button slotButtons_[kSlots];
    Button firstPageButton_;
    Button secondPageButton_;
    Button secondCloseButton_;
    std::uint32_t pageId_ = kFirstPage;
    GroupRecord groups_[kGroups];
    std::int32_t slotCounts_[kSlots] = {};
    Assignment assignments_[kAssignments];
    std::int32_t groupKinds_[kGroups] = {-1, -1, -1, -1};
    std::int32_t selectedSlot_ = 0;
    std::int32_t hoverGroup_ = 0;
    std::int32_t hoverLevel_ = 0;
    std::int32_t validatePending_ = 1;
    char textBuffer_[kTextLineBytes] = {};
};

}  // namespace tolvaren
