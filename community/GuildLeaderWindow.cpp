#include "community/GuildLeaderWindow.h"

namespace tolvaren {

GuildLeaderWindow::GuildLeaderWindow(DisplaySurface* background, std::int32_t hiddenX,
                                     std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                     float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {
    setOwnedInputFlags(((1u << kInputFlagCount) - 1u) << kFirstInputFlag);
}

GuildLeaderWindow::~GuildLeaderWindow() = default;

bool GuildLeaderWindow::createGuildEdits(platform::WindowHandle parent, platform::Font* font,
                                         std::int32_t charWidth, std::int32_t charHeight,
                                         std::int32_t noticeLimit) {
    // The rate field shows no input-method windows.
    TextFieldRules rateRules;
    rateRules.swallow(27).swallowRange(35, 40);
    rateRules.quietImeContext = true;
    TextFieldRules noticeFieldRules;
    noticeFieldRules.swallow(9).swallow(27);
    bool ok = true;
    ok = noticeField_.create(TextFieldKind::SingleLine, TextFieldFamily::Id::GuildNotice,
                             noticeFieldRules, parent, font, charWidth, charHeight, noticeLimit,
                             charWidth * 192, HiddenTextField::kStandardHeight) &&
         ok;
    ok = rateField_.create(TextFieldKind::SingleLine, TextFieldFamily::Id::GuildRate, rateRules,
                           parent, font, charWidth, charHeight, 3, 138,
                           HiddenTextField::kStandardHeight) &&
         ok;
    return ok;
}

void GuildLeaderWindow::clearGuildNoticeEdit() {
    noticeField_.setText("");
    noticeField_.setSelection(0, 0);
    noticeCopy_[0] = '\0';
    noticeShownPart_[0] = '\0';
    noticeCaret_ = 0;
    noticeCaretX_ = 0;
}

// The skin alone: the window's contents come with its own subsystem.
std::int32_t GuildLeaderWindow::drawFrame(Renderer* renderer) {
    return drawBackground(renderer, 1);
}

}  // namespace tolvaren
