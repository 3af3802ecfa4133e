// The page of the NPC with the talk topics, the service offers and the skill points: a topic
// list whose one topic ends in a host link for players who meet its requirements, and eight
// offers that open the service offer window.
#pragma once

#include <cstdint>

namespace tolvaren {

class Button;
class NpcDialogWindow;
class Renderer;

class TopicOfferPage {
public:
    // Sub-pages besides the shared ones.
    static constexpr std::int32_t kTopicList = 1;
    static constexpr std::int32_t kTopicText = 2;
    static constexpr std::int32_t kOfferList = 4;
    static constexpr std::int32_t kChoiceList = 93;

    static constexpr int kTopics = 5;
    static constexpr int kOffers = 8;
    static constexpr std::int32_t kLinkTopic = 1;
    static constexpr std::int32_t kLinkRow = 59;
    static constexpr std::int32_t kLockedRowCount = 63;
    static constexpr std::int32_t kOfferLevel = 30;

    // The requirement bits of the link topic held by the player (0 to 31).
    static std::int32_t requirementBits();
    // All five bits and the record's blocking field clear.
    static bool requirementsMet();
    // The message of a topic; any other index gives the first topic's.
    static unsigned topicMessage(std::int32_t topic);

    explicit TopicOfferPage(NpcDialogWindow& window) : w_(window) {}

    std::int32_t draw(Renderer* renderer);

private:
    // Tracks a text line's hit rectangle like a button; a click plays the click sound.
    std::int32_t trackLine(Button& button, std::int32_t x, std::int32_t y, const char* text,
                           std::int32_t height);
    void drawMain(Renderer* renderer);
    void drawTopicList(Renderer* renderer);
    void drawTopicText(Renderer* renderer);
    void drawOffers(Renderer* renderer);

    NpcDialogWindow& w_;
};

}  // namespace tolvaren
