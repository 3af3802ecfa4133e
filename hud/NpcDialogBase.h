// What the main menu bar asks of the NPC dialogue, a window of a folder above it (npc/): the
// page shown and the emptying of its name field. The window of kNpcDialogWindow is of this kind.
#pragma once

#include <cstdint>

#include "toolkit/WindowBase.h"

namespace tolvaren {

class NpcDialogBase : public WindowBase {
public:
    using WindowBase::WindowBase;

    virtual std::uint32_t dialogKind() const = 0;
    virtual std::int32_t clearNameEdit() = 0;
};

}  // namespace tolvaren
