// The module's test hook (exported so that boundary tests reach it through the library).
#include "shell/ModuleTestProbe.h"

#include <cstring>

#include "host/WindowProbe.h"
#include "items/AutoHealth.h"
#include "items/InventoryModel.h"
#include "items/ItemSlot.h"
#include "bridge/HostCalls.h"
#include "bridge/ModuleValues.h"
#include "bridge/WindowIds.h"
#include "shell/MainInterface.h"
#include "shell/OperationTrace.h"
#include "toolkit/AmountEntryDialog.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/WindowBase.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {
namespace {

template <typename F>
std::uintptr_t addressOf(F function) {
    // Copying the bytes avoids a cast between function pointer and integer; a pointer of another
    // size stops the build here.
    static_assert(sizeof(F) == sizeof(std::uintptr_t));
    std::uintptr_t address = 0;
    std::memcpy(&address, &function, sizeof address);
    return address;
}

// The callback list expands to one case per slot, so two entries with the same number would not
// compile. An unknown slot gives 0.
std::uintptr_t storedCallback(std::int32_t slot) {
    const HostCallbacks& callbacks = hostCallbacks();
    switch (slot) {
#define TOLVAREN_PROBE_CASE_(slot, name, Ret, params, args) \
    case slot:                                                \
        return addressOf(callbacks.name);
        TOLVAREN_HOST_CALLBACKS(TOLVAREN_PROBE_CASE_)
#undef TOLVAREN_PROBE_CASE_
    default:
        return 0;
    }
}

// Lambdas without captures convert to plain function pointers. The entries are matched by
// position, so their order must follow the fields of ModuleTestProbe.
const ModuleTestProbe probe = {
    [](std::int32_t on) { operationTrace().enable(on != 0); },
    [] { operationTrace().clear(); },
    [] { return static_cast<std::int32_t>(operationTrace().count()); },
    [](std::int32_t i) { return static_cast<std::int32_t>(operationTrace().at(i)); },
    storedCallback,
    [](std::int32_t on) { autoHealthState().setOn(on != 0); },
    [] { return static_cast<std::int32_t>(moduleValues().chatChannel); },
};

// Null while the interface has no window manager, so each caller tests the result before using it.
const WindowManager* manager() { return mainInterfaceInstance.windowManager(); }

std::int32_t windowCount() {
    const WindowManager* m = manager();
    return m != nullptr ? static_cast<std::int32_t>(m->count()) : 0;
}

// Open and not on its way out.
bool staysOpen(const WindowBase* w) {
    // A window sliding out can still report kOpen. With kOpen and sliding 1, opening 1 counts as
    // staying open, while opening 0 does not.
    return w != nullptr && w->openState() == WindowBase::kOpen && !(w->sliding() != 0 && w->opening() == 0);
}

std::int32_t windowAt(std::int32_t index, WindowProbeWindow* out) {
    const WindowManager* m = manager();
    // The sign is tested before the cast, because -1 would otherwise become index 4294967295.
    const WindowBase* w = m != nullptr && index >= 0 ? m->windowAt(static_cast<std::uint32_t>(index)) : nullptr;
    // On failure the result is 0 and the caller's structure is left untouched.
    if (w == nullptr || out == nullptr) return 0;
    *out = WindowProbeWindow{w->windowId(), w->x(),       w->y(),         w->width(),    w->height(),
                             w->shownX(),   w->shownY(),  w->openState(), w->visible(),  w->sliding(),
                             w->opening(),  w->dragging(), w->frontRequest()};
    return 1;
}

std::int32_t topWindowAtMouse() {
    const WindowManager* m = manager();
    // Without a manager the answer is -1, not 0.
    return m != nullptr ? m->topWindowAtMouse() : -1;
}

// Matches the number each slot reports, not its position in the container, and takes the first
// match. The result is null without an inventory model or a matching slot.
const ItemSlot* findSlot(std::int32_t kind, std::int32_t number) {
    InventoryModel* model = mainInterfaceInstance.inventory();
    if (model == nullptr) return nullptr;
    for (const ItemSlot& s : model->container(kind)) {
        if (s.index() == number) return &s;
    }
    return nullptr;
}

// Copies the slot's values out, so the caller holds no pointer into the inventory. Returns 0 and
// writes nothing when the slot or the output is missing.
std::int32_t slotAt(std::int32_t kind, std::int32_t number, WindowProbeSlot* out) {
    const ItemSlot* s = findSlot(kind, number);
    if (s == nullptr || out == nullptr) return 0;
    *out = WindowProbeSlot{s->itemId(), s->amount(), s->flags(), s->reserved(), s->dragged()};
    return 1;
}

std::int32_t itemDrag(WindowProbeDrag* out) {
    const WindowManager* m = manager();
    if (m == nullptr || out == nullptr) return 0;
    // The state is read in place and flattened into numbers: a slot pointer becomes that slot's
    // index, or -1 when there is none.
    const WindowManager::ItemDragState& d = m->itemDrag();
    *out = WindowProbeDrag{d.dragging, d.dragSourceKind, d.draggedSlot != nullptr ? d.draggedSlot->index() : -1,
                           d.dropTargetKind, d.dropTargetSlot != nullptr ? d.dropTargetSlot->index() : -1,
                           d.dragAction};
    return 1;
}

// Returns 1 whenever a manager and an output exist, even if neither dialog does; missing dialogs
// read as zeros. A message box that is sliding out reports 0 for open but still gives its kind and
// subkind.
std::int32_t dialogs(WindowProbeDialogs* out) {
    const WindowManager* m = manager();
    if (m == nullptr || out == nullptr) return 0;
    const MessageBoxWindow* box = MessageBoxWindow::find(m);
    // The cast is unchecked, so the window registered under this id must be an AmountEntryDialog.
    // A null result stays null and is handled below.
    const auto* amount = static_cast<const AmountEntryDialog*>(m->findWindow(windowid::kAmountEntryDialog));
    *out = WindowProbeDialogs{staysOpen(box) ? 1 : 0, box != nullptr ? box->kind() : 0,
                              box != nullptr ? box->subKind() : 0, staysOpen(amount) ? 1 : 0,
                              amount != nullptr ? amount->ownerId() : 0u};
    return 1;
}

// Filled by position too: reordering these functions without the fields of WindowProbe would break
// the table.
const WindowProbe windowProbe = {windowCount, windowAt, topWindowAtMouse, slotAt, itemDrag, dialogs};

}  // namespace
}  // namespace tolvaren

// The table is a static constant, so the pointer stays valid while the library is loaded and must
// not be freed.
extern "C" TOLVAREN_EXPORT const tolvaren::ModuleTestProbe* TolvarenTestProbe() {
    return &tolvaren::probe;
}

extern "C" TOLVAREN_EXPORT const tolvaren::WindowProbe* TolvarenWindowProbe() {
    return &tolvaren::windowProbe;
}
