/*
 * Stores chat lines and notices newest first, in areas of limited length, and draws them. An added
 * line goes to the main area, and for two colours to the second area too, then marks the panel
 * dirty. Each panel draw adds idle fillers, applies the scroll keys, repaints the panel surface
 * only when dirty, and then queues the moving icons as sprites over it. Notices skip that surface:
 * they are drawn as outlined text on every draw and leave one at a time.
 */
#include "chat/ChatLog.h"

#include "items/ItemTable.h"
#include "platform/Clock.h"
#include "platform/DeviceContext.h"
#include "platform/Surface.h"
#include "bridge/ModuleValues.h"
#include "chat/ServerNotice.h"
#include "toolkit/ImageBank.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren {

namespace {

ChatLog* currentChatLog = nullptr;

constexpr int kCyclingIconSlot = 140;  // "rz2\w250.vz": six 20 x 16 frames
constexpr int kAnimatedIconSlot = 128;  // "rz2\w296.vz": eight 16 x 16 frames
constexpr std::int32_t kPanelTextY = 248;
constexpr std::int32_t kThreeLineTextY = 120;
// Icon rows use screen positions, text rows panel ones: 214 + 248 = 462 for the lowest text row,
// so its icon sits 3 higher, at 459. The three-line rows match: 214 + 120 - 3 = 331.
constexpr std::int32_t kMainIconY = 459;
constexpr std::int32_t kThreeLineIconY = 331;
constexpr std::int32_t kLineStep = 16;
constexpr std::int32_t kFontHeight = 12;

// The outline copies of each kind, then the coloured text's x.
struct Offset {
    std::int32_t dx;
    std::int32_t dy;
};
constexpr Offset kPlainRing[] = {{0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 1}, {2, -1}, {2, 0}, {2, 1}};
constexpr Offset kAnimatedRing[] = {{18, -1}, {18, 0}, {18, 1}, {19, -1}, {19, 1}, {20, -1},
                                    {20, 0},  {20, 1}, {17, 0}, {18, -2}, {19, -2}, {20, -2},
                                    {18, 2},  {19, 2}, {20, 2}, {21, 0}};

// The copy keeps the added line's times and slide; only kind, colour and text are replaced, so the
// notice is drawn without icons.
ChatLine trimmedLine(const ChatLine& added) {
    ChatLine line = added;
    line.kind = ChatLine::Plain;
    line.colour = ChatLog::kRed;
    copyTextBounded(line.text, sizeof line.text, messageText(ChatLog::kTrimmedText));
    return line;
}

}  // namespace

ChatLog* chatLogInstance() { return currentChatLog; }

ChatLog::ChatLog() {
    currentChatLog = this;
    setChatPost(this);
}

ChatLog::~ChatLog() {
    // If a newer log has registered itself meanwhile, its registration must survive this
    // destructor.
    if (currentChatLog == this) {
        currentChatLog = nullptr;
        setChatPost(nullptr);
    }
    moduleValues().chatChannel = 0;
}

std::int32_t ChatLog::addChatLine(const char* text, platform::ColorRef colour) {
    if (enabled == 0) return 0;
    ChatLine line = ChatLine::make(text, colour);
    // Allows 6 per byte of text plus 25, so the slide starts from a value that grows with the
    // line: 10 bytes give 85.
    const std::int32_t start = static_cast<std::int32_t>(6 * line.length() + 25);
    initPingPong(line.slide, start, 20, 2, 50, 2000, 1);
    // The two mark colours only select a kind and are never drawn; a real colour replaces them
    // before the line is stored.
    if (colour == kCyclingMark) {
        line.kind = ChatLine::Cycling;
        line.colour = chatColourCycle[0];
    } else if (colour == kAnimatedMark) {
        line.kind = ChatLine::Animated;
        line.colour = kAnimatedColour;
        initPingPong(line.slide, start, 20, 0, 50, 2000, 1);
    }
    mainArea_.push_front(line);
    mainIdleTime_ = platform::tickCount();
    // Tests the colour after the marks were replaced. Neither replacement equals a second-tab
    // colour, so marked lines stay in the main area only.
    if (line.colour == kSecondTabColourA || line.colour == kSecondTabColourB) {
        secondArea_.push_front(line);
        secondIdleTime_ = mainIdleTime_;
    }
    trimArea(mainArea_, line);
    trimArea(secondArea_, line);
    dirty = 1;
    return 1;
}

// Removes two lines and appends one notice, so the oldest entry tells the reader that lines were
// cut. With the limit at 50, 51 entries become 49 and then 50. On the next overflow the two
// removed are the old notice and the oldest real line, so notices do not pile up.
void ChatLog::trimArea(Area& area, const ChatLine& added) {
    if (area.size() <= lineLimit_) return;
    area.pop_back();
    area.pop_back();
    area.push_back(trimmedLine(added));
}

void ChatLog::addNotice(Area& area, std::uint32_t& time, const char* text,
                        platform::ColorRef colour) {
    // Makes room before the push, so a sixth notice replaces the oldest and the area never exceeds
    // five.
    if (area.size() > kNoticeLimit - 1) area.pop_back();
    area.push_front(ChatLine::make(text, colour));
    // The area has one timer for all its notices, so a new one also gives the oldest another full
    // 30 seconds.
    time = platform::tickCount();
}

void ChatLog::addCentreNotice(const char* text, platform::ColorRef colour) {
    addNotice(centreNotices_, centreTime_, text, colour);
}

void ChatLog::addLeftNotice(const char* text, platform::ColorRef colour) {
    addNotice(leftNotices_, leftTime_, text, colour);
}

void ChatLog::addItemNotice(std::int32_t itemId, std::int32_t number) {
    // By id: the checked accessor gives the empty record for any id outside the table, with
    // no arithmetic on the host's number first.
    const char* name = ItemTable::instance().record(itemId).name();
    char text[ChatLine::kTextBytes];
    formatText(text, messageText(kItemNoticeText), {name, number});
    addLeftNotice(text, kRed);
}

// Text that fails to parse or format adds nothing and leaves the right area's timer alone.
void ChatLog::addServerNotice(const char* data, platform::ColorRef colour) {
    ServerNotice notice;
    if (!notice.parse(data)) return;
    char text[ServerNotice::kTextBytes];
    if (!notice.format(text, sizeof text)) return;
    addNotice(rightNotices_, rightTime_, text, colour);
}

void ChatLog::fillIdleArea(Area& area, std::uint32_t& idleTime, std::uint32_t now) {
    // The unsigned difference stays correct when the tick count wraps. The idle times start at 0,
    // so the first draw adds a filler at once if the tick count is already above 20000.
    if (now - idleTime <= kIdleFillerMs) return;
    idleTime = now;
    // Here the trim comes before the push, so an area can rest at 51 entries. A chat line added
    // then makes 52 for a moment, which is why the area's capacity must cover the limit plus two.
    if (area.size() > lineLimit_) {
        area.pop_back();
        area.pop_back();
        ChatLine line = ChatLine::make(messageText(kTrimmedText), kRed);
        area.push_back(line);
    }
    // A blank line at the front moves the older text up one row, so a quiet panel gradually
    // empties.
    area.push_front(ChatLine{});
    dirty = 1;
}

void ChatLog::scrollArea(ScrollKeys& keys, std::int32_t& scroll, const Area& area, int visible,
                         bool up, bool down, std::uint32_t now) {
    // The first call only starts the clock, so a key already down then must wait out the repeat
    // time before it scrolls.
    if (!keys.started) {
        keys.started = true;
        keys.lastStep = now;
    }
    if (!up && !down) return;
    dirty = 1;
    if (now - keys.lastStep <= kScrollRepeatMs) return;
    keys.lastStep = now;
    // Signed: an area shorter than the visible lines has a negative limit.
    const std::int64_t limit = static_cast<std::int64_t>(area.size()) - visible;
    // The index counts back from the newest line: with 10 lines and 7 visible it can rise to 3,
    // which puts the oldest line in the top row.
    if (up && scroll < limit) ++scroll;
    if (down && scroll > 0) --scroll;
}

void drawOutlinedChatLine(std::int32_t y, platform::DeviceContext* dc, const ChatLine& line) {
    if (dc == nullptr) return;
    const int length = static_cast<int>(line.length());
    // The black copies must come first, since the coloured text is drawn over their middle.
    dc->setTextColor(0);
    if (line.kind == ChatLine::Animated) {
        for (const Offset& o : kAnimatedRing) dc->textOut(o.dx, y + o.dy, line.text, length);
        dc->setTextColor(line.colour);
        dc->textOut(19, y, line.text, length);
        return;
    }
    // Moves the text right to clear the fixed icon: the panel is at x 4, so the text starts at 4 +
    // 19 = 23, while the 20-wide icon at x 1 ends at 21.
    const std::int32_t shift = line.kind == ChatLine::Cycling ? 18 : 0;
    for (const Offset& o : kPlainRing) dc->textOut(shift + o.dx, y + o.dy, line.text, length);
    dc->setTextColor(line.colour);
    dc->textOut(shift + 1, y, line.text, length);
}

void ChatLog::drawAreaLines(platform::DeviceContext* dc, const Area& area, std::int32_t scroll,
                            int count, std::int32_t firstY) {
    for (int i = 0; i < count; ++i) {
        // Row 0 is the lowest and newest, and older lines go upwards: seven rows run from y 248 to
        // 152, three from 120 to 88.
        const std::int64_t index = static_cast<std::int64_t>(scroll) + i;
        if (index < 0 || index >= static_cast<std::int64_t>(area.size())) break;
        drawOutlinedChatLine(firstY - kLineStep * i, dc, area[static_cast<std::size_t>(index)]);
    }
}

void ChatLog::redrawPanel(Renderer& renderer) {
    renderer.images().clearChatPanel();
    DisplaySurface* panel = renderer.imageSlot(ImageBank::kChatPanelSlot);
    // An early return here or below leaves dirty set, so the next draw tries again.
    if (panel == nullptr || panel->empty()) return;
    platform::DeviceContext* dc = nullptr;
    if (panel->surface()->getDC(&dc) != platform::kOk || dc == nullptr) return;
    platform::Font* previous = dc->selectFont(renderer.fontFor(kFontHeight));
    dc->setBkMode(platform::kBkTransparent);
    dc->setTextAlign(platform::kTaLeft);
    if (mainTabShown == 1) {
        drawAreaLines(dc, mainArea_, mainScroll_, kMainVisibleLines, kPanelTextY);
        drawAreaLines(dc, threeLineArea_, threeLineScroll_, kThreeLineVisibleLines,
                      kThreeLineTextY);
    } else {
        drawAreaLines(dc, secondArea_, secondScroll_, kMainVisibleLines, kPanelTextY);
    }
    // The context gets its earlier font back before it is released.
    dc->selectFont(previous);
    panel->surface()->releaseDC(dc);
    dirty = 0;
}

// Steps the animation stored in each visible line, which is why the area is not const; lines
// scrolled out of view stand still. Each icon is queued twice, once at a fixed x and once at the
// line's sliding x.
void ChatLog::queueIcons(Renderer& renderer, Area& area, std::int32_t scroll, int count,
                         std::int32_t firstY, bool animatedToo, std::uint32_t now) {
    for (int i = 0; i < count; ++i) {
        const std::int64_t index = static_cast<std::int64_t>(scroll) + i;
        if (index < 0 || index >= static_cast<std::int64_t>(area.size())) break;
        ChatLine& line = area[static_cast<std::size_t>(index)];
        const std::int32_t y = firstY - kLineStep * i;
        if (line.kind == ChatLine::Cycling) {
            if (now - line.frameTime > 60) {
                line.frame = line.frame >= 5 ? 0 : static_cast<std::uint16_t>(line.frame + 1);
                line.frameTime = now;
            }
            // Picks one frame from the strip: frame 2 covers x 40 to 60.
            const platform::Rect cell{20 * line.frame, 0, 20 * line.frame + 20, 16};
            const DisplaySurface* icons = renderer.imageSlot(kCyclingIconSlot);
            renderer.addSprite(1, y, icons, &cell);
            renderer.addSprite(stepPingPong(line.slide), y, icons, &cell);
            if (now - line.time > 400) {
                line.time = now;
                line.cycleIndex =
                    line.cycleIndex >= kChatColourCount - 1 ? 0
                                                            : static_cast<std::uint8_t>(line.cycleIndex + 1);
                // The text colour is painted into the panel surface, so a new colour needs a
                // repaint. Icon frames do not, being queued anew on each draw.
                dirty = 1;
            }
            line.colour = chatColourCycle[line.cycleIndex % kChatColourCount];
        } else if (line.kind == ChatLine::Animated && animatedToo) {
            if (now - line.frameTime > 130) {
                line.frame = line.frame >= 7 ? 0 : static_cast<std::uint16_t>(line.frame + 1);
                line.frameTime = now;
            }
            const platform::Rect cell{16 * line.frame, 0, 16 * line.frame + 16, 16};
            const DisplaySurface* icons = renderer.imageSlot(kAnimatedIconSlot);
            renderer.addSprite(3, y, icons, &cell);
            renderer.addSprite(stepPingPong(line.slide), y, icons, &cell);
            line.colour = kAnimatedColour;
        }
    }
}

void ChatLog::drawChatPanel(Renderer& renderer) {
    const std::uint32_t now = platform::tickCount();
    fillIdleArea(mainArea_, mainIdleTime_, now);
    fillIdleArea(secondArea_, secondIdleTime_, now);
    fillIdleArea(threeLineArea_, threeLineIdleTime_, now);

    const InputState& input = inputState();
    const bool pageUp = (input.keysHeld[0] & InputState::kKeyPageUp) != 0;
    const bool pageDown = (input.keysHeld[0] & InputState::kKeyPageDown) != 0;
    if (mainTabShown == 1) {
        scrollArea(mainKeys_, mainScroll_, mainArea_, kMainVisibleLines, pageUp, pageDown, now);
    } else {
        scrollArea(secondKeys_, secondScroll_, secondArea_, kMainVisibleLines, pageUp, pageDown,
                   now);
    }
    // The three-line area has its own keys and scrolls whichever tab is shown.
    scrollArea(threeLineKeys_, threeLineScroll_, threeLineArea_, kThreeLineVisibleLines,
               (input.keysPressed[1] & InputState::kKeyHome) != 0,
               (input.keysPressed[1] & InputState::kKeyEnd) != 0, now);

    // While disabled, the surface keeps its last picture and dirty stays set, so the repaint
    // happens once the log is enabled again.
    if (dirty == 1 && enabled == 1) redrawPanel(renderer);
    if (!mainArea_.empty() || !secondArea_.empty() || !threeLineArea_.empty()) {
        renderer.addChatPanel(kPanelX, kPanelY);
    }

    // Queued after the panel. A colour step made here reaches the text on the next draw, because
    // the repaint has already run.
    if (mainTabShown == 1) {
        queueIcons(renderer, mainArea_, mainScroll_, kMainVisibleLines, kMainIconY, true, now);
        queueIcons(renderer, threeLineArea_, threeLineScroll_, kThreeLineVisibleLines,
                   kThreeLineIconY, false, now);
    }
}

void ChatLog::drawNoticeArea(Renderer& renderer, Area& area, std::uint32_t& time, std::int32_t x,
                             std::int32_t y, std::int32_t yStep, std::uint32_t align) {
    std::int32_t lineY = y;
    for (const ChatLine& notice : area) {
        renderer.addOutlinedText(x, lineY, notice.text, kFontHeight, notice.colour, 0, align);
        lineY += yStep;
    }
    const std::uint32_t now = platform::tickCount();
    if (area.empty()) {
        // Keeps the timer from running while there is nothing to expire.
        time = now;
    } else if (now - time > kNoticeExpiryMs) {
        // Restarting the timer spaces the removals: of three notices, the oldest goes after about
        // 30 seconds, the next after 60, the last after 90.
        time = now;
        area.pop_back();
    }
}

void ChatLog::drawNotices(Renderer& renderer) {
    // A negative step stacks older notices upwards from the newest: five centre notices take y 459
    // to 395, five right ones 80 to 16.
    drawNoticeArea(renderer, centreNotices_, centreTime_, 400, 459, -kLineStep, platform::kTaCenter);
    drawNoticeArea(renderer, rightNotices_, rightTime_, 780, 80, -kLineStep, platform::kTaRight);
}

void ChatLog::drawLeftNotices(Renderer& renderer) {
    // The positive step puts older notices below the newest, from y 36 down to 100 for five.
    drawNoticeArea(renderer, leftNotices_, leftTime_, 5, 36, kLineStep, platform::kTaLeft);
}

}  // namespace tolvaren
