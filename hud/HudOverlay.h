// What the interface draws straight onto the screen rather than in a window: the falling
// particles, the timed status icons, the special-effect icon and its effect column, the quick
// icons of timed items, the bonus icon and the notice icons that open the guide book or the
// timed event window. Not a window: no skin, not on the stack, drawn under every window.
#pragma once

#include <cstdint>

#include "hud/ParticleField.h"
#include "hud/QuickIconEntry.h"
#include "hud/TimedStatusIcon.h"
#include "platform/PlatformTypes.h"
#include "bridge/BlinkTimer.h"
#include "toolkit/Button.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren {

class GuideBookBase;
class Renderer;
class WindowManager;

class HudOverlay {
public:
    static constexpr int kTimedIcons = 8;
    static constexpr int kQuickIcons = 8;
    static constexpr int kColumnEntries = 20;
    static constexpr int kColumnRows = 14;
    static constexpr int kKindIcons = 8;

    // Image slots.
    static constexpr int kParticleSheet = 168;
    static constexpr int kIconSheet = 162;
    static constexpr int kSpecialEffectSheet = 78;
    static constexpr int kColumnSheet = 139;
    static constexpr int kColumnTabSheet = 137;
    static constexpr int kNoticeSheet = 68;

    // Seeds the shared generator and builds the particle pool.
    HudOverlay();
    virtual ~HudOverlay();
    HudOverlay(const HudOverlay&) = delete;
    HudOverlay& operator=(const HudOverlay&) = delete;

    // The windows the notice icons find; null: no notice icon is drawn.
    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }

    // Once per frame, before the chat panel and the windows.
    void drawOverlay(Renderer& renderer);
    // 1 when the mouse is over one of the notice icons now shown.
    std::int32_t isMouseOverOverlay() const;
    // 1 when the mouse is over a quick icon whose effect kind takes presses; leftPressFree is 1
    // for a left press no window took.
    std::int32_t handleQuickIconPress(std::int32_t leftPressFree);
    // The same answer for a press a window above the icon took: nothing is done, so the icon
    // only learns to let that press go.
    std::int32_t quickIconTakesPress() const;
    // Entry 0..7, icon 0 (stop) or 1..8; other values change nothing.
    void setTimedStatusIcon(std::int32_t entry, std::int32_t icon, std::int32_t ignored,
                            std::int32_t minutes);

    // The player's position hides the particles there.
    static bool locationHidesParticles(std::int32_t worldX, std::int32_t worldZ);
    // What a press on a quick icon of this effect kind does; 1 when it takes the press.
    static std::int32_t quickIconPressAction(std::int32_t effectKind, std::int32_t leftPressFree);

    ParticleField& particleField() { return particles_; }
    const ParticleField& particleField() const { return particles_; }
    void setParticlesOn(std::int32_t on) { particles_.particlesOn = on; }
    void setParticlesHidden(std::int32_t hidden) { particles_.particlesHidden = hidden; }
    void setQuickIconBlocked(std::int32_t blocked) { quickIconBlocked_ = blocked; }
    std::int32_t quickIconBlocked() const { return quickIconBlocked_; }

    const TimedStatusIcon& timedIcon(int k) const { return timedIcons_[k & 7]; }
    const QuickIconEntry& quickEntry(int k) const { return quickEntries_[k & 7]; }
    const Button& timedIconButton(int k) const { return timedIconButtons_[k & 7]; }
    const Button& quickIconButton(int k) const { return quickIconButtons_[k & 7]; }
    const Button& effectColumnButton(int i) const { return effectColumnButtons_[i % kColumnEntries]; }
    const Button& effectColumnToggle() const { return effectColumnToggle_; }
    const Button& pageNoticeButton() const { return pageNoticeButton_; }
    const Button& entryNoticeButton() const { return entryNoticeButton_; }
    const Button& eventNoticeButton() const { return eventNoticeButton_; }
    std::int32_t effectColumnShown() const { return effectColumnShown_; }
    std::int32_t eventNoticeShown() const { return eventNoticeShown_; }
    std::uint32_t frameTick() const { return frameTick_; }

private:
    void readPlayerMovement();
    void drawTimedIcons(Renderer& renderer, std::uint8_t blink);
    void drawSpecialEffect(Renderer& renderer);
    void drawEffectColumn(Renderer& renderer, std::uint8_t blink);
    void readQuickEntries();
    void drawQuickIcons(Renderer& renderer, std::uint8_t blink);
    void drawTimedIconTooltip(Renderer& renderer);
    void handleQuickIcons(Renderer& renderer);
    void drawQuickIconTooltip(Renderer& renderer, const QuickIconEntry& entry, std::int32_t y);
    // The shown quick icon under the mouse; null when none.
    const QuickIconEntry* quickIconAtMouse() const;
    // The time line of a quick icon's tooltip, into out.
    void formatQuickIconTime(const QuickIconEntry& entry, char (&out)[kTextLineBytes]) const;
    // The name line of a quick icon's tooltip.
    static const char* quickIconName(const QuickIconEntry& entry);
    void drawBonusIcon(Renderer& renderer);
    void drawNoticeIcons(Renderer& renderer);
    void drawEventNotice(Renderer& renderer, std::uint8_t blink);
    void drawGuideNotice(Renderer& renderer, GuideBookBase& guide, std::int32_t kind,
                         std::uint8_t blink);
    GuideBookBase* guideBook() const;
    // Queues an outlined line of height 12 with outline 0.
    static void addLine(Renderer& renderer, std::int32_t x, std::int32_t y, const char* text,
                        platform::ColorRef colour, bool centred);

    ParticleField particles_;
    std::uint32_t frameTick_ = 0;
    std::uint32_t frameDelta_ = 0;
    std::uint32_t previousFrameTick_ = 0;
    std::int32_t previousWorldX_ = 0;
    std::int32_t previousWorldZ_ = 0;
    std::int32_t worldDeltaX_ = 0;
    std::int32_t worldDeltaZ_ = 0;
    TimedStatusIcon timedIcons_[kTimedIcons];
    std::int32_t eventNoticeShown_ = 0;
    Button eventNoticeButton_;
    Button entryNoticeButton_;
    Button pageNoticeButton_;
    Button effectColumnToggle_;
    Button effectColumnButtons_[kColumnEntries];
    Button bonusIconButton_;
    Button quickIconButtons_[kQuickIcons];
    QuickIconEntry quickEntries_[kQuickIcons];
    Button specialEffectButton_;
    Button timedIconButtons_[kTimedIcons];
    char textB_[kTextLineBytes] = {};
    char textA_[kTextLineBytes] = {};
    platform::Rect scratchRect_{};
    BlinkTimer blinkFast_;
    BlinkTimer blinkNotice_;
    std::int32_t effectColumnShown_ = 1;
    std::int32_t quickIconBlocked_ = 0;
    WindowManager* windowManager_ = nullptr;
};

}  // namespace tolvaren
