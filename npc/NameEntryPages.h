// The two NPC pages on which the player types a name into the dialogue window's name field:
// founding a guild and renaming the character.
#pragma once

#include <cstdint>

namespace tolvaren {

class NpcDialogWindow;
class Renderer;

class NameEntryPages {
public:
    static constexpr std::int32_t kEntryPage = 1;
    static constexpr std::int32_t kTalkPage = 2;
    static constexpr std::int16_t kFounderLevel = 45;
    static constexpr std::uint32_t kFounderMoney = 500000;
    static constexpr std::int64_t kFounderItemAmount = 10;
    static constexpr int kFounderItems = 13;
    static const std::uint16_t kFounderItemIds[kFounderItems];

    explicit NameEntryPages(NpcDialogWindow& window) : w_(window) {}

    std::int32_t drawGuildFounding(Renderer* renderer);
    std::int32_t drawRename(Renderer* renderer);
    void drawNameEdit(Renderer* renderer, std::int32_t dx, std::int32_t dy);
    void submitGuildName();
    void onEnter();

    static std::int32_t meetsNameRequirements();
    static std::int32_t isInvalidName(const char* text);

private:
    void drawFieldAndOk(Renderer* renderer, bool& okClicked);
    // The composition the page's flag says may be open is dropped and the flag cleared.
    void dropComposition(std::int32_t& composing);
    void drawGuildMain(Renderer* renderer);
    void drawGuildEntry(Renderer* renderer);
    void drawUnlockTalk(Renderer* renderer);
    void drawFollowUpDetails(Renderer* renderer);
    void drawRenameMain(Renderer* renderer);
    void drawRenameEntry(Renderer* renderer);

    NpcDialogWindow& w_;
};

}  // namespace tolvaren
