// A resource library loaded for its string table; what a ModuleHandle of the soft back end
// points at.
#pragma once

#include "platform/soft/PeStringTable.h"

namespace tolvaren::platform::soft {

class ResourceLibrary {
public:
    PeStringTable& strings() { return strings_; }
    const PeStringTable& strings() const { return strings_; }

private:
    PeStringTable strings_;
};

}  // namespace tolvaren::platform::soft
