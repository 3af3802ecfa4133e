// The page of the NPC whose Talk shows one fixed topic, with the names of the items it speaks of.
#pragma once

#include <cstdint>

namespace tolvaren {

class NpcDialogWindow;
class Renderer;

class TalkTopicPage {
public:
    static constexpr std::int32_t kTopicPage = 2;
    static constexpr std::int32_t kTopic = 0;
    static constexpr unsigned kTopicText = 595;

    explicit TalkTopicPage(NpcDialogWindow& window) : w_(window) {}

    std::int32_t draw(Renderer* renderer);

private:
    NpcDialogWindow& w_;
};

}  // namespace tolvaren
