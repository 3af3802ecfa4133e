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

void WindowManager::updateWindows(Renderer* renderer) {
    InputState& input = inputState();
    input.beginKeyboardClaims();
    for (std::uint32_t i = 0; i < count_; ++i) windows_[i]->updateWindow();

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
    if (renderer != nullptr) renderer->raiseDepth(static_cast<std::int32_t>(count_));
    for (std::uint32_t i = count_; i > 0; --i) {
        WindowBase* window = windows_[i - 1];
        const bool closing = window->sliding() != 0 && window->opening() == 0;
        input.coveredAtMouse = closing || static_cast<std::int32_t>(i - 1) < top ? 1 : 0;
        window->drawFrame(renderer);
        if (renderer != nullptr) renderer->lowerDepth(1);
    }
    input.coveredAtMouse = 0;
    // Page switches, host commands and hidden windows alike: whatever stopped drawing a field.
    input.releaseUnclaimedInputFlags();

    if (itemDragHook_ != nullptr) itemDragHook_(*this, renderer, itemDragContext_);
}

}  // namespace tolvaren
