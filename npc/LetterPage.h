// The page of the greeting NPC: a picture and a greeting or parting text that names the
// character, on the window's own wide skin. The host chooses the text by the number it gives
// as the NPC; the host hears when the window has slid away.
#pragma once

#include <cstdint>

namespace tolvaren {

class NpcDialogWindow;
class Renderer;

class LetterPage {
public:
    static constexpr int kPictureSlot = 127;
    static constexpr unsigned kGreetingText = 954;
    static constexpr unsigned kPartingText = 955;
    static constexpr std::int32_t kWrapWidth = 180;

    explicit LetterPage(NpcDialogWindow& window) : w_(window) {}

    // Page state 0 greets; any other number the host passes parts.
    static unsigned textOf(std::int32_t pageState);

    std::int32_t drawPage5B(Renderer* renderer);

private:
    NpcDialogWindow& w_;
};

}  // namespace tolvaren
