// Item drag and drop between the windows. Windows only report where a drag starts and where
// it ends; the rules of what may go where, when an amount is asked and which host call carries
// the move out live here, over the drag state the window manager holds. The module never
// changes an item itself: every accepted move is a host call, and the host's next item refresh
// shows the result.
#pragma once

#include <cstdint>

namespace tolvaren {

class CombinationGrid;
class ItemSlot;
class Renderer;
class WindowManager;

// Items that are always moved, traded and stored whole: no amount is asked for them.
std::int32_t skipsAmountEntry(int itemId);
// Equipment codes of the player's worn slots (101..109 and 111); such items never leave the
// player's own items by a drag.
std::int32_t isPlayerGearCode(int equipCode);

class ItemDrag {
public:
    // dragAction: what to do when the amount-entry dialog answers.
    static constexpr std::int32_t kMoveAmount = 0;
    static constexpr std::int32_t kNoAction = 1;
    static constexpr std::int32_t kOfferTradeAmount = 2;
    static constexpr std::int32_t kAddToGrid = 3;
    static constexpr std::int32_t kTakeFromGrid = 4;
    static constexpr std::int32_t kTakeFromShop = 5;
    static constexpr std::int32_t kAddToShop = 6;
    static constexpr std::int32_t kAskDiscard = 7;
    static constexpr std::int32_t kMoveToCompanionC = 8;
    static constexpr std::int32_t kMoveFromCompanionC = 9;

    // Commands of windows that are not item containers.
    static constexpr std::int32_t kCommandOfferTrade = 100;
    static constexpr std::int32_t kCommandPutIntoGrid = 101;
    static constexpr std::int32_t kCommandPutIntoShop = 102;
    static constexpr std::int32_t kCommandConfirmDiscard = 103;

    static constexpr std::uint32_t kAmountDialogId = 0xffec0000u;
    static constexpr std::uint32_t kMessageBoxId = 0xffda0000u;
    // The amount dialog's owner id for a drag's own question.
    static constexpr std::uint32_t kDragOwnerId = 0;

    // The personal shop window's two operations; an entry left null does nothing.
    struct ShopCalls {
        void (*takeItemFromShop)(void* context, std::int32_t shopSlot, std::int32_t amount,
                                 std::int32_t bagSlot) = nullptr;
        void (*addItemToShop)(void* context, std::int32_t bagSlot, std::int32_t amount) = nullptr;
        void* context = nullptr;
    };
    // Where dragged items go besides the host. One window manager exists, so these are
    // module-wide; the windows that own them register them and clear them before they go.
    struct Partners {
        CombinationGrid* grid = nullptr;
        ShopCalls shop;
    };
    static Partners& partners();

    // Hooks updateItemDrag into the manager's window pass (last, after every window drew).
    static void install(WindowManager* manager);

    // A press over a non-empty slot of container kind; nothing while a drag is under way.
    static void beginItemDrag(WindowManager& manager, ItemSlot* slot, std::int32_t kind);
    // The dragged slot while a drag is under way and the slot still holds the item it picked
    // up (the same id and options; its amount and durability may have changed). When a refresh
    // has emptied the slot or put another item there the drag ends here, with no call: null.
    // Every drop and command reads the source through it; a window that tests the dragged item
    // before it drops does too.
    static ItemSlot* draggedItem(WindowManager& manager);
    // Whether slot is the one the last drag picked up and holds what it picked up, by the rule
    // draggedItem keeps; true after the drag ended too, for a question it left open.
    static bool stillPicked(const WindowManager& manager, const ItemSlot* slot);
    // The left button was released over slot target of container kind.
    static void dropItem(WindowManager& manager, ItemSlot* target, std::int32_t kind);
    // A window that is not an item container takes the dragged item; amount is read by the
    // discard confirmation only.
    static void handleDragCommand(WindowManager& manager, std::int32_t command,
                                  std::int32_t amount);
    // Once a frame after every window: carries out the amount dialog's answer, ends a drag
    // that nothing took, and draws the dragged item above every window.
    static void updateItemDrag(WindowManager& manager, Renderer* renderer);

private:
    static void runCommand(WindowManager& manager, std::int32_t command, std::int32_t amount);
    static void carryOut(WindowManager& manager, std::int32_t amount);
    static void hook(WindowManager& manager, Renderer* renderer, void* context);
};

}  // namespace tolvaren
