// The guide topic menu: six topic buttons, each opening the topic page on its topic.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class GuideTopicMenu final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kGuideTopicMenu;
    // Must agree with the topic range of GuideTopicPage, kWindowId + 1 to kWindowId + 6, since the
    // button index is added to its first topic.
    static constexpr int kTopics = 6;

    GuideTopicMenu(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                   std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~GuideTopicMenu() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // The index must lie in 0 to kTopics - 1, as it goes straight into the array.
    const Button& topicButton(int i) const { return topicButtons_[i]; }
    const Button& closeButton() const { return closeButton_; }

private:
    // Not owned. While it is null a topic click still closes the menu but opens nothing.
    WindowManager* windowManager_ = nullptr;
    Button topicButtons_[kTopics];
    Button closeButton_;
};

}  // namespace tolvaren
