/*
 * Finds an icon's tag by binary search, so kItemIconTags must stay sorted by ascending icon; an
 * unlisted icon gives an empty view.
 */
#include "tools/kit/ItemIconTags.h"

#include <algorithm>

namespace tolvaren::kit {

std::string_view ItemIconTags::tagOf(int icon) {
    const IconTag* first = kItemIconTags;
    const IconTag* last = kItemIconTags + kItemIconTagCount;
    const IconTag* it = std::lower_bound(first, last, icon, [](const IconTag& t, int i) { return t.icon < i; });
    return it != last && it->icon == icon ? std::string_view(it->tag) : std::string_view();
}

}  // namespace tolvaren::kit
