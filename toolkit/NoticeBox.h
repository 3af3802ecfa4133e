// A two-line notice with one OK button; it goes away on OK and as soon as another window
// takes the front.
#pragma once

#include <cstdint>

#include "toolkit/Button.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class NoticeBox final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = 0xffea0000u;
    static constexpr std::int32_t kHiddenX = 329;
    static constexpr std::int32_t kHiddenY = 600;
    static constexpr std::int32_t kShownX = 329;
    static constexpr std::int32_t kShownY = 350;
    static constexpr int kButtonImageSlot = 101;

    // skin: the w006 surface (image slot 255).
    explicit NoticeBox(DisplaySurface* skin);
    ~NoticeBox() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    // Copies both lines (each cut to 259 bytes on a character boundary; null reads as "").
    // Returns the position right after lower's terminator in the caller's buffer, so texts kept
    // back to back can be passed one after the other; null when lower is null.
    const char* setNoticeText(const char* upper, const char* lower);

    const char* upperLine() const { return upper_; }
    const char* lowerLine() const { return lower_; }
    const Button& okButton() const { return ok_; }

private:
    Button ok_;
    char lower_[kTextLineBytes] = {};
    char upper_[kTextLineBytes] = {};
};

}  // namespace tolvaren
