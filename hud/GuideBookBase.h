// What the bars and the HUD overlay ask of the guide book, a window of a folder above them
// (npc/): its notices and loading a page. The window of kGuideBookWindow is of this kind.
#pragma once

#include <cstdint>

#include "toolkit/WindowBase.h"

namespace tolvaren {

class GuideBookBase : public WindowBase {
public:
    using WindowBase::WindowBase;

    // A page or, with page 0, an entry; 0 when there is nothing to load. Does not open.
    virtual std::int32_t loadGuide(std::int32_t entry, std::int32_t page) = 0;
    // Whether the player's record flags a page notice (kind 0) or an entry notice.
    virtual std::int32_t hasGuideNotice(std::int32_t kind) const = 0;
};

}  // namespace tolvaren
