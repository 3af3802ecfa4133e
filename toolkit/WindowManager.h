// The stack of every window in drawing order, and the per-frame window pass.
#pragma once

#include <cstdint>

#include "toolkit/RequestTicket.h"

namespace tolvaren {

class InventoryModel;
class ItemSlot;
class Renderer;
class WindowBase;

class WindowManager {
public:
    static constexpr std::uint32_t kCapacity = 1024;
    // The HP/MP orbs, the top status bar and the main menu bar, opened in this order.
    static constexpr std::uint32_t kFixedWindowIds[3] = {0xfffd0000u, 0xfffe0000u, 0xffff0000u};

    // The item being dragged between windows; written by the drag and drop operations.
    struct ItemDragState {
        std::int32_t dropTargetKind = 0;
        std::int32_t dragSourceKind = 0;
        ItemSlot* dropTargetSlot = nullptr;
        ItemSlot* draggedSlot = nullptr;
        std::int32_t dragAction = 0;
        std::int32_t dragging = 0;
        InventoryModel* inventory = nullptr;
        // The window the drag started in, in that opening: the drag ends when it goes, and a
        // question the drag asks is its too.
        RequestTicket sourceWindow;
        // The dragged slot's item word (id in the low half) when the drag began: a drop, and an
        // amount question it left open, act only while the slot still holds that item.
        std::uint32_t pickedItemWord = 0;
    };

    // Runs last in every window pass, after every window has drawn.
    using ItemDragHook = void (*)(WindowManager& manager, Renderer* renderer, void* context);

    WindowManager() = default;
    virtual ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Appends at the top; ignored once kCapacity windows are held. The manager owns none.
    void addWindow(WindowBase* window);
    // The first window from the bottom with this id; null when none.
    WindowBase* findWindow(std::uint32_t id) const;
    void toggleWindow(std::uint32_t id);
    // Closes every window from firstMovable up; the fixed bars stay.
    void closeAllWindows();
    void openFixedWindows();
    void clearFrontRequests();
    std::int32_t hasFrontRequest() const;
    std::int32_t isAnyWindowPressed() const;
    std::int32_t isMouseOverNoWindow() const;
    // Stack index of the topmost visible window whose skin (or drag area) lies under the mouse
    // where it stands now, sliding or not; -1 when none does.
    std::int32_t topWindowAtMouse() const;
    // Update every window, bring the front request forward, draw from the top down; then a
    // text field that was not drawn holding the keyboard gives it up.
    void updateWindows(Renderer* renderer);
    // True while an open window would answer a newly pressed Enter.
    bool takesEnter() const;
    // toggleWindow, and whether the window took the toggle (began to open or to close): a
    // window that slides, or is held where it is, refuses it, and its caller then keeps
    // nothing of it (a pending swap, a switch's flag).
    bool toggleTaken(std::uint32_t id);
    // Something outside the windows took the mouse (the button counts as let go): every press
    // held on a window ends there, and its release clicks nothing.
    void endPresses();

    void setItemDragHook(ItemDragHook hook, void* context) {
        itemDragHook_ = hook;
        itemDragContext_ = context;
    }

    std::int32_t firstMovable() const { return firstMovable_; }
    void setFirstMovable(std::int32_t index) { firstMovable_ = index; }
    std::uint32_t count() const { return count_; }
    std::int32_t lastFrontIndex() const { return lastFrontIndex_; }
    // Stack index 0 is the bottom; null outside 0..count-1.
    WindowBase* windowAt(std::uint32_t index) const {
        return index < count_ ? windows_[index] : nullptr;
    }
    ItemDragState& itemDrag() { return itemDrag_; }
    const ItemDragState& itemDrag() const { return itemDrag_; }

private:
    std::uint32_t movableStart() const;
    // A question belongs to the windows it was asked from: one that has closed, or has been
    // opened again, takes it along unanswered, whoever closed it.
    void withdrawOutlivedQuestions();
    // What a press started belongs to the window that took it, and ends when that window loses
    // the press, the front or its place: a drag stops, and the window's buttons drop their
    // presses (a new press epoch). Runs once the front is settled, before any window draws.
    void settlePresses(std::int32_t topAtMouse);

    std::int32_t firstMovable_ = 0;
    std::uint32_t count_ = 0;
    std::int32_t lastFrontIndex_ = 0;
    WindowBase* windows_[kCapacity] = {};
    // Each window's id beside it, in stack order: windows look each other up every frame.
    std::uint32_t ids_[kCapacity] = {};
    // Where each id was last found, by a hash of the id; used only while no two windows share
    // an id, so that the hint is always the first window with it.
    static constexpr std::uint32_t kHintBits = 6;
    mutable std::uint32_t hints_[1u << kHintBits] = {};
    bool sharedIds_ = false;
    ItemDragState itemDrag_;
    // The window that took the press held now (null for none or the world), the movable window
    // holding the front at the last pass, and the last press epoch handed out.
    WindowBase* pressOwner_ = nullptr;
    WindowBase* frontHolder_ = nullptr;
    std::uint32_t lastPressEpoch_ = 0;
    ItemDragHook itemDragHook_ = nullptr;
    void* itemDragContext_ = nullptr;
};

}  // namespace tolvaren
