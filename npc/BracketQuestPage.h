// The herald's page: quests whose list opens only to a character with the money of their
// level bracket, and whose step texts name the bracket's reward in place of "strq".
#pragma once

#include <cstdint>
#include <string>

namespace tolvaren {

class NpcDialogWindow;
class Renderer;

class BracketQuestPage {
public:
    static constexpr unsigned kTitle = 1279;
    static constexpr unsigned kTalkText = 199;
    static constexpr unsigned kShortText = 538;
    static constexpr unsigned kShortReasonText = 539;
    static constexpr const char* kRewardWord = "strq";
    static constexpr std::int32_t kWrapWidth = 180;

    explicit BracketQuestPage(NpcDialogWindow& window) : w_(window) {}

    // The money a bracket (1 to 9) needs to see the quest list; brackets outside are clamped.
    static std::uint32_t moneyNeeded(std::int32_t bracket);
    // The picked quest's step text with its reward word replaced for the bracket.
    static std::string stepText(const char* text, std::int32_t quest, std::int32_t bracket);

    std::int32_t drawPage91(Renderer* renderer);

private:
    void drawQuestList(Renderer* renderer);
    void drawQuestText(Renderer* renderer);

    NpcDialogWindow& w_;
};

}  // namespace tolvaren
