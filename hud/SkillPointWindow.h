// The skill point window of the skill NPCs: the four common skills, one a page, each level a
// row, learned through the host after a yes/no question. The rows are the skill tree's.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class MessageBoxWindow;
class Renderer;
class SkillNode;
class SkillTreeWindow;
class WindowManager;

class SkillPointWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kSkillPointWindow;
    static constexpr int kPageCount = 4;
    static constexpr int kRowCount = 6;
    // The message box sub-kind of its question.
    static constexpr std::int32_t kLearnQuestion = 12;

    SkillPointWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                     std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~SkillPointWindow() override;

    // An open request starts on the class's own common skill, first row selected.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // The common kind (page) of a class's own common skill: 0 for an unknown class.
    static std::int32_t mainCommonKind(int classCode);

    std::int32_t page() const { return page_; }
    std::int32_t selectedRow() const { return selectedRow_; }
    // Buttons as last placed (screen coordinates).
    const Button& pageButton(int i) const;
    const Button& rowButton(int i) const;
    const Button& learnButton() const { return learnButton_; }
    const Button& closeButton() const { return closeButton_; }

private:
    // Tracks a button of this window (a held one stops the drag).
    std::int32_t track(Button& button);
    void resetSelection();
    SkillTreeWindow* skillTree() const;
    MessageBoxWindow* messageBox() const;
    void ask(MessageBoxWindow* box);

    WindowManager* windowManager_ = nullptr;
    Button pageButtons_[kPageCount];
    Button learnButton_;
    Button closeButton_;
    Button rowButtons_[kRowCount];
    std::int32_t page_ = 0;
    std::int32_t selectedRow_ = 0;
};

}  // namespace tolvaren
