// The guide topic page: the heading and text of one guide topic in a scroll list.
#pragma once

#include <cstdint>

#include "hud/GuideTopicBase.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/ScrollGrid.h"
#include "toolkit/TextRows.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class GuideTopicPage final : public GuideTopicBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kGuideTopicPage;
    static constexpr std::uint32_t kFirstTopic = kWindowId + 1;
    static constexpr std::uint32_t kLastTopic = kWindowId + 6;

    GuideTopicPage(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                   std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~GuideTopicPage() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // Stores the topic and scrolls its text back to the first row; neither opens nor draws.
    void setGuideTopic(std::uint32_t topic) override;
    std::uint32_t topic() const { return topic_; }
    const ScrollGrid& textList() const { return textList_; }
    ScrollGrid& textList() { return textList_; }
    std::int32_t rowCount() const { return rows_.count(); }
    const char* row(int i) const { return rows_.row(i); }

    // The heading and text message numbers of a topic; 0 outside the six topics.
    static unsigned headingText(std::uint32_t topic);
    static unsigned bodyText(std::uint32_t topic);

private:
    void drawScrollingPictures(Renderer* renderer, std::int32_t wx, std::int32_t wy) const;

    WindowManager* windowManager_ = nullptr;
    Button backButton_;
    Button closeButton_;
    ScrollGrid textList_;
    TextRows rows_;
    std::uint32_t topic_ = kFirstTopic;
};

}  // namespace tolvaren
