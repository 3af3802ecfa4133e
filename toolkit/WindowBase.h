// Head of every window: a skin picture that slides between a hidden and a shown place, can be
// dragged, is hit-tested per pixel against the colour key and asks to come to the front.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"
#include "toolkit/QuestionOwner.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;

class WindowBase {
public:
    static constexpr std::int32_t kOpen = 5;
    static constexpr std::int32_t kClosed = 0;
    static constexpr std::uint16_t kColourKey = 0xF81F;
    static constexpr std::uint32_t kNoInputFlags = 0;

    // slideTime in milliseconds; 0 makes the window jump.
    WindowBase(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
               std::int32_t shownX, std::int32_t shownY, float slideTime);
    virtual ~WindowBase();
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;

    // state 5 opens, 0 closes; an immediate close hides at once, silently and without onClosed.
    virtual void setShown(std::int32_t state, std::int32_t immediate);
    // Opens the window and sets its front request, also when it was open already.
    void openInFront();
    virtual std::uint32_t windowId() const = 0;
    // Lays the window out, handles the polled input and queues its draw entries.
    virtual std::int32_t drawFrame(Renderer* renderer) = 0;
    // The end of a closing slide.
    virtual void onClosed();
    // True while a newly pressed Enter would answer this window; the chat line then keeps its
    // line, so that one Enter does one thing.
    virtual bool takesEnter() const { return false; }

    void initWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                    std::int32_t shownX, std::int32_t shownY, float slideTime);

    // Once per frame before any window draws; 1 when the window is visible after it.
    std::int32_t updateWindow();
    // Queues the whole skin at (x, y) when visible and draw is non-zero; returns the visible flag.
    std::int32_t drawBackground(Renderer* renderer, std::int32_t draw);
    // The whole picture of image slot `slot` at (x + dx, y + dy) while the window asks to be
    // in front: the mark of the window the player works in.
    void drawFrontMark(Renderer* renderer, int slot, std::int32_t dx, std::int32_t dy) const;
    // Zero arguments leave that coordinate alone; centre places the window at 400 - w/2, 450 - h.
    void setBackground(DisplaySurface* surface, std::int32_t centre, std::int32_t newShownX,
                       std::int32_t newShownY);
    // Window-relative; an area that counts as solid where the skin is transparent.
    void setDragRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                     std::int32_t on);
    std::int32_t isMouseInDragRect() const;
    // The skin pixel under the mouse; 0 when it cannot be read.
    std::uint16_t pixelUnderMouse() const;
    // Visible, the mouse on a solid pixel and the left or right button held.
    std::int32_t isPressedOverWindow() const;
    // The mouse strictly inside the window on a solid pixel of its skin or in its drag area:
    // the hit test of updateWindow, as it stands now.
    bool isMouseOverSkin() const;
    std::int32_t isMouseOutside() const { return mouseOutside_; }

    // A shared dialog's question belongs to the windows that asked it: the window manager
    // withdraws it once one of them has closed or opened again. Openers set it as they ask.
    void setAskedBy(const QuestionOwner& owner) { askedBy_ = owner; }
    const QuestionOwner& askedBy() const { return askedBy_; }
    // Closes at once, answering nothing; a dialog also forgets the answer it may hold.
    virtual void withdrawQuestion();

    // Input-capture flags (bit i: flag i) that this window's text fields own; both ways of
    // closing clear them, so a window hidden while a field had the keyboard gives it back.
    void setOwnedInputFlags(std::uint32_t mask) { ownedInputFlags_ = mask; }
    std::uint32_t ownedInputFlags() const { return ownedInputFlags_; }

    DisplaySurface* background() const { return background_; }
    bool hasBackground() const;
    std::uint32_t slideStart() const { return slideStart_; }
    float slideTime() const { return slideTime_; }
    std::int32_t hiddenX() const { return hiddenX_; }
    std::int32_t hiddenY() const { return hiddenY_; }
    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    float slideOffsetX() const { return slideOffsetX_; }
    float slideOffsetY() const { return slideOffsetY_; }
    std::int32_t shownX() const { return shownX_; }
    std::int32_t shownY() const { return shownY_; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    std::int32_t slideDistanceX() const { return slideDistanceX_; }
    std::int32_t slideDistanceY() const { return slideDistanceY_; }
    std::int32_t frontRequest() const { return frontRequest_; }
    void setFrontRequest(std::int32_t on) { frontRequest_ = on; }
    std::int32_t dragging() const { return dragging_; }
    void setDragging(std::int32_t on) { dragging_ = on; }
    // What the held press was on has been replaced (a new page): the press ends here, its drag
    // with it, as if the window had lost its place.
    void endPress() {
        dragging_ = 0;
        pressTrack_.standing = -1;
    }
    std::int32_t opening() const { return opening_; }
    std::int32_t sliding() const { return sliding_; }
    std::int32_t visible() const { return visible_; }
    std::int32_t openState() const { return openState_; }
    // Counts the openings: a host report names the opening its request was sent from.
    std::uint32_t openingNumber() const { return openingNumber_; }
    std::int32_t dragRectOn() const { return dragRectOn_; }
    const platform::Rect& dragRect() const { return dragRect_; }
    std::int32_t mayOpen() const { return mayOpen_; }
    void setMayOpen(std::int32_t on) { mayOpen_ = on; }
    // setShown(state, 0), and whether the window now stands, or moves, where it was asked:
    // sliding the other way or held where it is, it refuses, and a caller then keeps nothing
    // of the request.
    bool takeShown(std::int32_t state);

    // Kept by the window manager between passes: the press epoch this window's buttons take
    // their presses in, and how the window stood (open, sliding, which way, which opening) at
    // the last pass.
    struct PressTrack {
        std::uint32_t epoch = 0;
        std::int32_t standing = 0;
        std::uint32_t opening = 0;
    };
    PressTrack& pressTrack() { return pressTrack_; }
    const PressTrack& pressTrack() const { return pressTrack_; }
    // Visible, sliding and the slide's direction as one value: a press does not outlive a
    // change of it.
    std::int32_t standing() const { return visible_ | sliding_ << 1 | opening_ << 2; }

protected:
    DisplaySurface* background_ = nullptr;
    std::uint32_t slideStart_ = 0;
    float slideTime_ = 0.0f;
    std::int32_t hiddenX_ = 0;
    std::int32_t hiddenY_ = 0;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    float slideOffsetX_ = 0.0f;
    float slideOffsetY_ = 0.0f;
    std::int32_t shownX_ = 0;
    std::int32_t shownY_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t slideDistanceX_ = 0;
    std::int32_t slideDistanceY_ = 0;
    std::int32_t frontRequest_ = 0;
    std::int32_t dragging_ = 0;
    std::int32_t opening_ = 0;
    std::int32_t sliding_ = 0;
    std::int32_t visible_ = 0;
    std::int32_t openState_ = kClosed;
    std::int32_t mouseOutside_ = 1;
    std::int32_t dragRectOn_ = 0;
    platform::Rect dragRect_{};
    std::int32_t mayOpen_ = 1;
    std::uint32_t ownedInputFlags_ = kNoInputFlags;
    std::uint32_t openingNumber_ = 0;
    QuestionOwner askedBy_;
    PressTrack pressTrack_;

private:
    bool mouseStrictlyInside() const;
    void recomputeSlideDistances();
    // Every flag down, as after a finished close.
    void hide();
    void releaseOwnedInputFlags() const;
    std::int32_t finishClose();
    // A host command that meets a running slide turns it back: a close an opening slide, an
    // open a closing one.
    void holdHostCommand(std::int32_t state);
};

}  // namespace tolvaren
