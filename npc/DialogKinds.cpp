#include "npc/DialogKinds.h"

#include <algorithm>
#include <iterator>

#include "toolkit/MessageTexts.h"

namespace tolvaren {

namespace {

// Kind order; kinds 0x57, 0x5a and 0x80 share one page, 0x28 and 0x79 have none.
constexpr DialogKinds::Entry kEntries[] = {
    {0xffed0001u, 1, 179, 0xffed0001u},
    {0xffed0002u, 2, 178, 0xffed0002u},
    {0xffed0003u, 3, 177, 0xffed0003u},
    {0xffed0004u, 4, 176, 0xffed0004u},
    {0xffed0005u, 5, 175, 0xffed0005u},
    {0xffed0006u, 6, 174, 0xffed0006u},
    {0xffed0007u, 7, 173, 0xffed0007u},
    {0xffed0008u, 8, 171, 0xffed0008u},
    {0xffed0009u, 9, 169, 0xffed0009u},
    {0xffed000au, 10, 222, 0xffed000au},
    {0xffed000bu, 11, 226, 0xffed000bu},
    {0xffed000cu, 12, 245, 0xffed000cu},
    {0xffed000du, 13, 257, 0xffed000du},
    {0xffed000eu, 14, 474, 0xffed000eu},
    {0xffed000fu, 15, 479, 0xffed000fu},
    {0xffed0010u, 16, 505, 0xffed0010u},
    {0xffed0011u, 17, 510, 0xffed0011u},
    {0xffed0012u, 18, 514, 0xffed0012u},
    {0xffed0013u, 19, 512, 0xffed0013u},
    {0xffed0014u, 20, 625, 0xffed0014u},
    {0xffed0015u, 21, 623, 0xffed0015u},
    {0xffed0016u, 22, 621, 0xffed0016u},
    {0xffed0017u, 23, 619, 0xffed0017u},
    {0xffed0018u, 24, 617, 0xffed0018u},
    {0xffed0019u, 25, 615, 0xffed0019u},
    {0xffed0021u, 101, 0, 0xffed0021u},
    {0xffed0022u, 102, 228, 0xffed0022u},
    {0xffed0023u, 103, 230, 0xffed0023u},
    {0xffed0024u, 104, 232, 0xffed0024u},
    {0xffed0025u, 105, 234, 0xffed0025u},
    {0xffed0026u, 106, 236, 0xffed0026u},
    {0xffed0027u, 107, 361, 0xffed0027u},
    {0xffed0028u, 0, 0, 0},
    {0xffed0029u, 108, 238, 0xffed0029u},
    {0xffed002au, 109, 240, 0xffed002au},
    {0xffed002bu, 110, 242, 0xffed002bu},
    {0xffed0031u, 201, 446, 0xffed0031u},
    {0xffed0032u, 202, 448, 0xffed0032u},
    {0xffed0033u, 203, 450, 0xffed0033u},
    {0xffed0034u, 204, 452, 0xffed0034u},
    {0xffed0041u, 301, 481, 0xffed0041u},
    {0xffed0042u, 302, 483, 0xffed0042u},
    {0xffed0051u, 401, 576, 0xffed0051u},
    {0xffed0052u, 402, 581, 0xffed0052u},
    {0xffed0053u, 403, 582, 0xffed0053u},
    {0xffed0054u, 404, 583, 0xffed0054u},
    {0xffed0055u, 405, 597, 0xffed0055u},
    {0xffed0056u, 407, 601, 0xffed0056u},
    {0xffed0057u, 406, 0, 0xffed0057u},
    {0xffed0058u, 601, 675, 0xffed0058u},
    {0xffed0059u, 602, 675, 0xffed0059u},
    {0xffed005au, 603, 0, 0xffed0057u},
    {0xffed005bu, 0, 0, 0xffed005bu},
    {0xffed005cu, 604, 972, 0xffed005cu},
    {0xffed0071u, 701, 1071, 0xffed0071u},
    {0xffed0072u, 702, 0, 0xffed0072u},
    {0xffed0073u, 703, 0, 0xffed0073u},
    {0xffed0074u, 704, 0, 0xffed0074u},
    {0xffed0075u, 705, 0, 0xffed0075u},
    {0xffed0076u, 706, 0, 0xffed0076u},
    {0xffed0077u, 707, 0, 0xffed0077u},
    {0xffed0078u, 708, 0, 0xffed0078u},
    {0xffed0079u, 709, 0, 0},
    {0xffed0080u, 800, 0, 0xffed0057u},
    {0xffed0081u, 801, 1257, 0xffed0081u},
    {0xffed0091u, 901, 1279, 0xffed0091u},
    {0xffed0092u, 902, 1279, 0xffed0092u},
    {0xffed0093u, 903, 1279, 0xffed0093u},
    {0xffed0094u, 904, 0, 0xffed0094u},
    {0xffed0095u, 905, 0, 0xffed0095u},
    {0xffed0096u, 906, 0, 0xffed0096u},
    {0xffed0097u, 907, 0, 0xffed0097u},
    {0xffedfffeu, 0, 0, 0xffedfffeu},
};

constexpr bool sortedByKind() {
    for (std::size_t i = 1; i < std::size(kEntries); ++i) {
        if (kEntries[i - 1].kind >= kEntries[i].kind) {
            return false;
        }
    }
    return true;
}
static_assert(sortedByKind(), "find relies on kind order");

}  // namespace

std::span<const DialogKinds::Entry> DialogKinds::all() { return kEntries; }

const DialogKinds::Entry* DialogKinds::find(std::uint32_t kind) {
    const auto* end = std::end(kEntries);
    const auto* it = std::lower_bound(std::begin(kEntries), end, kind,
                                      [](const Entry& e, std::uint32_t k) { return e.kind < k; });
    return it != end && it->kind == kind ? it : nullptr;
}

std::uint16_t DialogKinds::npcTypeOfKind(std::uint32_t kind) {
    const Entry* entry = find(kind);
    return entry != nullptr ? entry->npcType : 0;
}

unsigned DialogKinds::titleMessageOfType(std::int32_t npcType) {
    if (npcType == 0) {
        return 0;
    }
    for (const Entry& e : kEntries) {
        if (e.npcType == npcType) {
            return e.titleMessage;
        }
    }
    return 0;
}

const char* DialogKinds::npcTitleText(std::int32_t npcType) {
    return messageText(titleMessageOfType(npcType));
}

}  // namespace tolvaren
