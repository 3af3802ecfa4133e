// The NPC dialogue window's pages by dialogue kind: each kind's NPC category, the title the
// quest window shows for that category, and the kind whose page draws it. The window draws
// its page through this table alone.
#pragma once

#include <cstdint>
#include <span>

namespace tolvaren {

class NpcDialogWindow;
class Renderer;

class DialogKinds {
public:
    // A page's drawing for one frame; what the window's frame returns.
    using DrawPage = std::int32_t (*)(NpcDialogWindow& window, Renderer* renderer);

    // The high half of every kind: the dialogue window's id.
    static constexpr std::uint32_t kKindBase = 0xffed0000u;
    static constexpr std::uint32_t kFirstNumberedKind = 0xffed0001u;
    static constexpr std::uint32_t kLastNumberedKind = 0xffed0097u;
    static constexpr std::uint32_t kNoticeKind = 0xffedfffeu;

    struct Entry {
        std::uint32_t kind;
        std::uint16_t npcType;       // 0: no NPC category
        std::uint16_t titleMessage;  // message text of the NPC title; 0: none
        std::uint32_t pageKind;      // the kind whose page draws this one; 0: no page
        DrawPage draw;               // on the owner's row (pageKind == kind) only
    };

    // Every listed kind, in kind order.
    static std::span<const Entry> all();
    // Null for a kind that is not listed.
    static const Entry* find(std::uint32_t kind);
    // The row of the kind that owns kind's page; null for a kind without a page.
    static const Entry* pageOf(std::uint32_t kind);
    // The page of the window's kind: its result, or for a kind without a page 0 on the
    // no-page kind and 1 (the bare skin) on every other.
    static std::int32_t drawPage(NpcDialogWindow& window, Renderer* renderer);

    // The NPC category of a kind; 0 for kinds without one and for unlisted kinds.
    static std::uint16_t npcTypeOfKind(std::uint32_t kind);
    // The message number of a category's NPC title; 0 when the category has none.
    static unsigned titleMessageOfType(std::int32_t npcType);
    // The NPC title of a category; "" when it has none.
    static const char* npcTitleText(std::int32_t npcType);
};

}  // namespace tolvaren
