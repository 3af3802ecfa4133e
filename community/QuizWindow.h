// The quiz window: one question of the host's timed quiz with its four answers; each answer
// or a pass goes to the host, which judges it.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class QuizWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kQuizWindow;
    static constexpr std::int32_t kQuestionCount = 15;
    static constexpr int kAnswers = 4;
    // The host request's answer for a pass.
    static constexpr std::int32_t kPass = 5;

    QuizWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
               std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~QuizWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // The question's number and time limit (ms), timed from now.
    void startQuizTimer(std::int32_t questionNumber, std::int32_t timeLimit);
    std::int32_t questionNumber() const { return questionNumber_; }
    std::int32_t timeLimit() const { return timeLimit_; }
    std::uint32_t questionStart() const { return questionStart_; }

    // Whole seconds left for the question, rounded up and never below 1.
    std::int32_t secondsLeft() const;
    // Answer n = 1..4; null for any other.
    const Button* answerButton(int n) const;
    const Button& passButton() const { return passButton_; }

private:
    // Tracks answer n; 1 when it is hovered.
    bool trackAnswer(Renderer* renderer, int n);
    void trackPass(Renderer* renderer);

    WindowManager* windowManager_ = nullptr;
    Button passButton_;
    // Answers 4, 3, 2 and 1.
    Button answerButtons_[kAnswers];
    std::int32_t questionNumber_ = 0;
    std::int32_t timeLimit_ = 0;
    std::uint32_t questionStart_ = 0;
};

}  // namespace tolvaren
