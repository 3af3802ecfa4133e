#include "toolkit/WindowManager.h"

#include <algorithm>

#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

WindowManager::~WindowManager() = default;

std::uint32_t WindowManager::movableStart() const {
    return firstMovable_ > 0 ? static_cast<std::uint32_t>(firstMovable_) : 0u;
}

void WindowManager::addWindow(WindowBase* window) {
    if (window == nullptr || count_ >= kCapacity) return;
    const std::uint32_t id = window->windowId();
    if (findWindow(id) != nullptr) sharedIds_ = true;
    ids_[count_] = id;
    windows_[count_++] = window;
}

WindowBase* WindowManager::findWindow(std::uint32_t id) const {
    std::uint32_t& hint = hints_[(id * 2654435761u) >> (32 - kHintBits)];
    if (!sharedIds_ && hint < count_ && ids_[hint] == id) return windows_[hint];
    for (std::uint32_t i = 0; i < count_; ++i) {
        if (ids_[i] == id) {
            hint = i;
            return windows_[i];
        }
    }
    return nullptr;
}

void WindowManager::toggleWindow(std::uint32_t id) {
    WindowBase* window = findWindow(id);
    if (window == nullptr) return;
    if (window->openState() == WindowBase::kOpen) {
        window->setShown(WindowBase::kClosed, 0);
    } else {
        clearFrontRequests();
        window->setShown(WindowBase::kOpen, 0);
    }
}

void WindowManager::closeAllWindows() {
    for (std::uint32_t i = movableStart(); i < count_; ++i) {
        windows_[i]->setShown(WindowBase::kClosed, 0);
    }
}

void WindowManager::openFixedWindows() {
    for (std::uint32_t id : kFixedWindowIds) {
        if (WindowBase* window = findWindow(id)) window->setShown(WindowBase::kOpen, 0);
    }
}

void WindowManager::clearFrontRequests() {
    for (std::uint32_t i = movableStart(); i < count_; ++i) windows_[i]->setFrontRequest(0);
}

std::int32_t WindowManager::hasFrontRequest() const {
    for (std::uint32_t i = movableStart(); i < count_; ++i) {
        if (windows_[i]->frontRequest() != 0) return 1;
    }
    return 0;
}

std::int32_t WindowManager::isAnyWindowPressed() const {
    for (std::uint32_t i = 0; i < count_; ++i) {
        if (windows_[i]->isPressedOverWindow() != 0) return 1;
    }
    return 0;
}

std::int32_t WindowManager::isMouseOverNoWindow() const {
    for (std::uint32_t i = 0; i < count_; ++i) {
        if (windows_[i]->visible() != 0 && windows_[i]->isMouseOutside() == 0) return 0;
    }
    return 1;
}

std::int32_t WindowManager::topWindowAtMouse() const {
    for (std::uint32_t i = count_; i > 0; --i) {
        const WindowBase* w = windows_[i - 1];
        if (w->visible() != 0 && w->isMouseOverSkin())
            return static_cast<std::int32_t>(i - 1);
    }
    return -1;
}

bool WindowManager::takesEnter() const {
    for (std::uint32_t i = 0; i < count_; ++i) {
        if (windows_[i]->takesEnter()) return true;
    }
    return false;
}

void WindowManager::withdrawOutlivedQuestions() {
    for (std::uint32_t i = 0; i < count_; ++i) {
        WindowBase* question = windows_[i];
        // A question already closed keeps its last answer, as the dialogs always have.
        if (question->openState() != WindowBase::kOpen) continue;
        if (question->askedBy().outlived()) question->withdrawQuestion();
    }
}

bool WindowManager::toggleTaken(std::uint32_t id) {
    const WindowBase* window = findWindow(id);
    if (window == nullptr) return false;
    const std::int32_t before = window->standing() | window->openState() << 3;
    toggleWindow(id);
    return (window->standing() | window->openState() << 3) != before;
}

void WindowManager::endPresses() {
    for (std::uint32_t i = 0; i < count_; ++i) windows_[i]->endPress();
}

void WindowManager::settlePresses(std::int32_t topAtMouse) {
    const InputState& input = inputState();
    const std::uint32_t start = movableStart();
    WindowBase* front = count_ > start && windows_[count_ - 1]->frontRequest() != 0
                            ? windows_[count_ - 1]
                            : nullptr;
    const bool newPress = input.leftPressed() || input.rightPressed();
    if (newPress) pressOwner_ = topAtMouse >= 0 ? windows_[topAtMouse] : nullptr;
    const bool frontMoved = front != frontHolder_;
    frontHolder_ = front;
    for (std::uint32_t i = 0; i < count_; ++i) {
        WindowBase* window = windows_[i];
        WindowBase::PressTrack& track = window->pressTrack();
        const bool owner = window == pressOwner_;
        bool ended = track.standing != window->standing() || track.opening != window->openingNumber();
        // The front went elsewhere: what was held here is over, unless this press is what
        // moved it.
        if (frontMoved && window != front && !(newPress && owner)) ended = true;
        // A new press is the one window's it lands on.
        if (newPress && !owner) ended = true;
        track.standing = window->standing();
        track.opening = window->openingNumber();
        if (ended) {
            track.epoch = ++lastPressEpoch_;
            if (owner && !newPress) pressOwner_ = nullptr;
        }
        // A drag is the press owner's, and of the movable windows only while it is in front.
        if (window != pressOwner_ || (i >= start && window != front)) window->setDragging(0);
    }
    if (input.leftDown == 0 && input.rightDown == 0) pressOwner_ = nullptr;
}

void WindowManager::updateWindows(Renderer* renderer) {
    InputState& input = inputState();
    input.beginKeyboardClaims();
    for (std::uint32_t i = 0; i < count_; ++i) windows_[i]->updateWindow();
    // Before anything draws: a question whose window went since the last pass shows no more.
    withdrawOutlivedQuestions();

    const std::uint32_t start = movableStart();
    for (std::uint32_t i = count_; i > start; --i) {
        const std::uint32_t index = i - 1;
        if (windows_[index]->frontRequest() == 0) continue;
        lastFrontIndex_ = static_cast<std::int32_t>(index);
        for (std::uint32_t below = start; below < index; ++below) {
            windows_[below]->setFrontRequest(0);
        }
        std::rotate(windows_ + index, windows_ + index + 1, windows_ + count_);
        std::rotate(ids_ + index, ids_ + index + 1, ids_ + count_);
        break;
    }

    // Every window below the topmost one under the mouse handles its input as covered there,
    // wherever its buttons lie. A window still sliding covers too: the player sees it there.
    // A window sliding closed takes no input at all: what it offered is gone.
    const std::int32_t top = topWindowAtMouse();
    settlePresses(top);
    if (renderer != nullptr) renderer->raiseDepth(static_cast<std::int32_t>(count_));
    for (std::uint32_t i = count_; i > 0; --i) {
        WindowBase* window = windows_[i - 1];
        const bool closing = window->sliding() != 0 && window->opening() == 0;
        input.coveredAtMouse = closing || static_cast<std::int32_t>(i - 1) < top ? 1 : 0;
        input.pressEpoch = window->pressTrack().epoch;
        window->drawFrame(renderer);
        if (renderer != nullptr) renderer->lowerDepth(1);
    }
    input.coveredAtMouse = 0;
    input.pressEpoch = 0;
    // Page switches, host commands and hidden windows alike: whatever stopped drawing a field.
    input.releaseUnclaimedInputFlags();

    if (itemDragHook_ != nullptr) itemDragHook_(*this, renderer, itemDragContext_);
}

}  // namespace tolvaren
