/*
 * Draws the page anew on each call: the picture, then the text chosen by page state with the
 * character's name put in and wrapped. When the window's text page returns 0, the window is
 * closed.
 */
#include "npc/LetterPage.h"

#include <string>

#include "npc/NpcDialogWindow.h"
#include "bridge/HostBindings.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextWrap.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

namespace {

constexpr std::int32_t kCompactLayout = 1;
constexpr platform::Rect kPictureCell{0, 0, 95, 102};

}  // namespace

unsigned LetterPage::textOf(std::int32_t pageState) { return pageState == 0 ? kGreetingText : kPartingText; }

std::int32_t LetterPage::drawPage5B(Renderer* renderer) {
    if (renderer != nullptr)
        renderer->addSprite(w_.x() + 21, w_.y() + 28, renderer->imageSlot(kPictureSlot), &kPictureCell);
    // The host's name field need not be terminated.
    char name[CharacterRecord::kNameSize + 1];
    // The temporary string supplies the terminator the view may lack, and it lives until the
    // bounded copy is done.
    copyTextBounded(name, sizeof name, std::string(CharacterRecord(hostBindings().player).name()).c_str());
    char text[NpcDialogWindow::kTalkBufferBytes];
    formatText(text, messageText(textOf(w_.pageState())), {name});
    if (w_.showTextPage(renderer, wrapText(text, -1, kWrapWidth, nullptr), kCompactLayout) == 0) w_.closeWindow();
    return 1;
}

}  // namespace tolvaren
