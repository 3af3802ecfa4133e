// The skill tree window: the class skills, the common skills and the cross-class skills on
// three tabs, each choice sent to the host after a yes/no question. It owns the skill nodes
// that the skill point window and the character window read.
#pragma once

#include <cstdint>
#include <memory>

#include "hud/SkillNode.h"
#include "hud/SkillNodeTables.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class MessageBoxWindow;
class Renderer;
class WindowManager;

class SkillTreeWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kSkillTreeWindow;
    static constexpr int kRows = SkillNodeTables::kRows;
    static constexpr int kCrossCells = SkillNodeTables::kCrossRows * SkillNodeTables::kCrossLevels;

    enum Tab : std::uint8_t { kClassTab = 0, kCommonTab = 1, kCrossTab = 2 };
    // The message box sub-kinds of this window's questions.
    static constexpr std::int32_t kSecondActionQuestion = 10;
    static constexpr std::int32_t kLearnQuestion = 11;
    static constexpr std::int32_t kCrossLearnQuestion = 19;
    static constexpr std::int32_t kCrossSecondQuestion = 20;

    SkillTreeWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                    std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~SkillTreeWindow() override;

    // An open request first resets the selection.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // Builds the nodes of the selected character's class while the rows are empty, and resets
    // the selection. A class code outside 101..108 gets no nodes.
    void buildSkillNodes();
    bool hasNodes() const { return rows_[0][0] != nullptr; }
    // Row 0..6 (class tab 0..2, common tab 0..3); its nodes, null when not built.
    SkillNode* const* nodeRow(int row) const;
    const SkillNode* node(int row, int index) const;
    static int rowLength(int row) { return SkillNodeTables::rowLength(row); }
    // The common-tab row whose first node has this group; outCount 6 for the main common row
    // and 3 for the others. Null when no row has it.
    SkillNode* const* findSkillNode(int group, std::int32_t* outCount) const;
    // Adds 1 to values[group - 8] for each learned node of the attribute row.
    void countLearnedAttributeNodes(std::int32_t (&values)[3]) const;
    // Against the host's records of the selected character.
    std::int32_t checkNodeLearnable(const SkillNode& node) const;

    std::uint8_t tab() const { return tab_; }
    std::uint8_t classRow() const { return classRow_; }
    std::uint8_t classNode() const { return classNode_; }
    std::uint8_t commonRow() const { return commonRow_; }
    std::uint8_t commonNode() const { return commonNode_; }
    std::uint8_t crossRow() const { return crossRow_; }
    std::uint8_t crossColumn() const { return crossColumn_; }
    std::uint8_t crossNumber() const { return crossNumber_; }
    std::uint8_t crossLevel() const { return crossLevel_; }
    std::uint8_t pendingTab() const { return pendingTab_; }
    std::uint8_t pendingKind() const { return pendingKind_; }
    std::uint8_t pendingLevel() const { return pendingLevel_; }
    std::int32_t buildPending() const { return buildPending_; }

    // Button rectangles as last placed (screen coordinates).
    const Button& nodeButton(int row, int index) const;
    const Button& classTabButton() const { return classTabButton_; }
    const Button& commonTabButton() const { return commonTabButton_; }
    const Button& learnButton() const { return learnButton_; }
    const Button& secondActionButton() const { return secondActionButton_; }
    const Button& closeButton() const { return closeButton_; }
    const Button& crossTabButton() const { return crossTabButton_; }
    // The cross-class tab's cells, row r x 3 + column c; shared by every skill tree.
    static Button& crossCell(int index);

private:
    void resetSelection();
    void drawClassTab(Renderer* renderer);
    void drawCommonTab(Renderer* renderer);
    void drawCrossTab(Renderer* renderer);
    // The node buttons of the current tab, the selection frame, the pending skill, tooltips.
    void drawNodeRows(Renderer* renderer);
    void drawSecondAction(Renderer* renderer, MessageBoxWindow* box);
    void answerQuestion(MessageBoxWindow* box);
    void ask(MessageBoxWindow* box, unsigned textId, std::int32_t subKind);
    // Tracks a button of this window (a held one stops the drag).
    std::int32_t track(Button& button);
    // Tracks a tab button and switches to its tab on a click.
    void trackTab(Button& button, Tab target);
    const SkillNode* selectedNode() const;

    WindowManager* windowManager_ = nullptr;
    Button nodeButtons_[kRows][SkillNodeTables::kMaxRowLength];
    Button classTabButton_;
    Button commonTabButton_;
    Button learnButton_;
    Button secondActionButton_;
    Button closeButton_;
    Button crossTabButton_;
    std::int32_t buildPending_ = 1;
    std::uint8_t tab_ = kClassTab;
    std::uint8_t classRow_ = 0;
    std::uint8_t commonRow_ = 0;
    std::uint8_t classNode_ = 0;
    std::uint8_t commonNode_ = 0;
    std::uint8_t crossRow_ = 0;
    std::uint8_t crossColumn_ = 0;
    std::uint8_t crossNumber_ = 0;
    std::uint8_t crossLevel_ = 1;
    std::uint8_t pendingTab_ = 0;
    std::uint8_t pendingKind_ = 0;
    std::uint8_t pendingLevel_ = 1;
    SkillNodeTables::Nodes nodes_;
    SkillNode* rows_[kRows][SkillNodeTables::kMaxRowLength] = {};
    int classCode_ = 0;
};

}  // namespace tolvaren
