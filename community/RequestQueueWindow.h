// The queue of requests waiting for the player's answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>

#include "bridge/RequestPost.h"
#include "community/RequestRecord.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class RequestQueueWindow final : public WindowBase, public RequestPost {
public:
    static constexpr std::uint32_t kWindowId = windowid::kRequestQueueWindow;
    // Questions beyond this many are not queued: a flood of them cannot be answered anyway.
    static constexpr std::size_t kMaxQueued = 256;

    RequestQueueWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                       std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~RequestQueueWindow() override;

    // The one queue while it exists (also as requestPost()).
    static RequestQueueWindow* active();

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // Queues a question (kinds 2 and 5 jump the queue) and opens the window unless it is open. Each
    // name is cut to 17 bytes on a character boundary; null leaves it empty.
    void enqueueRequest(const char* name, std::int32_t kind, const char* secondName) override;

    // The question shown in the last frame: -1 and null before the first and after an answer.
    std::int32_t currentRequestKind() const;
    const char* currentRequestName() const;

    void drawRequestText(Renderer* renderer);
    void drawAnswerButtons(Renderer* renderer);
    // answer: 1 yes, 0 no. Sends it for the question shown and drops that question.
    void answerRequest(std::int32_t answer);

    // Front first: the front one is the question shown.
    const std::list<RequestRecord>& requests() const { return requests_; }
    std::int32_t buttonStyle() const { return buttonStyle_; }
    std::uint32_t deadline() const { return deadline_; }
    std::int32_t deadlineArmed() const { return deadlineArmed_; }

private:
    WindowManager* windowManager_ = nullptr;
    Button acceptButton_;
    Button refuseButton_;
    std::list<RequestRecord> requests_;
    const RequestRecord* current_ = nullptr;
    std::int32_t buttonStyle_ = 0;
    std::uint32_t deadline_ = 0;
    std::int32_t deadlineArmed_ = 0;
};

}  // namespace tolvaren
