// An RGB565 surface in system memory with DirectDraw 7 semantics.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Surface.h"
#include "platform/soft/HeldDrawing.h"
#include "platform/soft/PixelStore.h"

namespace tolvaren::platform::soft {

class SoftDirectDraw;
class SoftDeviceContext;

class SoftSurface final : public Surface {
public:
    SoftSurface(SoftDirectDraw* owner, std::uint32_t width, std::uint32_t height,
                std::uint32_t caps);
    ~SoftSurface();
    SoftSurface(const SoftSurface&) = delete;
    SoftSurface& operator=(const SoftSurface&) = delete;

    HResult getSurfaceDesc(SurfaceDesc* desc) override;
    HResult lock(const Rect* rect, LockedRect* out, std::uint32_t flags) override;
    HResult unlock() override;
    HResult bltFast(std::int32_t x, std::int32_t y, Surface* src, const Rect* srcRect,
                    std::uint32_t flags) override;
    HResult blt(const Rect* dstRect, Surface* src, const Rect* srcRect, std::uint32_t flags,
                const BltFx* fx) override;
    HResult setColorKey(std::uint32_t flags, const ColorKey* key) override;
    HResult getColorKey(std::uint32_t flags, ColorKey* key) override;
    HResult getDC(DeviceContext** out) override;
    HResult releaseDC(DeviceContext* dc) override;
    HResult isLost() override;
    HResult restore() override;
    std::uint32_t release() override;
    std::uint32_t addRef() override;

    // Back-end access.
    int width() const { return width_; }
    int height() const { return height_; }
    int pitchBytes() const { return pitch_ * 2; }
    // Row y for writing: the surface counts as changed. Held drawing runs first.
    std::uint16_t* row(int y) {
        if (HeldDrawing::anyHeld) settleHeld();
        ++generation_;
        return pixels_.data() + static_cast<std::size_t>(y) * pitch_;
    }
    const std::uint16_t* row(int y) const {
        if (HeldDrawing::anyHeld) settleHeld();
        return pixels_.data() + static_cast<std::size_t>(y) * pitch_;
    }
    const std::uint16_t* readRow(int y) const { return row(y); }
    bool lost() const { return lost_; }
    // Whether this is the surface whose drawing is held: a display's back buffer.
    bool holdsDisplayDrawing() const { return holder_ == this; }
    // Busy: locked or its device context handed out.
    bool busy() const { return locked_ || dcOut_; }
    void markLost();
    // Texts its device context holds back are written now.
    void settleText();
    SoftDirectDraw* owner() const { return owner_; }
    // From now on this surface (a display's back buffer) holds its drawing until it can be
    // seen; the surface that held before runs its drawing and stops holding.
    void holdDrawing();
    // Its pixel pages resident now rather than at the first drawing on them.
    void makeResident() { pixels_.makeResident(); }
    // The held drawing while this surface holds, else null.
    HeldDrawing* held() { return holding_; }
    // Runs whatever drawing is held, on whichever surface holds it.
    static void settleHeld();
    void detachOwner() { owner_ = nullptr; }

    // Largest side accepted, so that width * height * 2 stays far from overflow.
    static constexpr std::uint32_t kMaxSide = 16384;
    static constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;

    // Runs of pixels outside a key [lo, hi], row by row: a keyed blit from a surface that has
    // not changed since copies just these.
    struct OpaqueRuns {
        std::uint64_t generation = 0;
        std::uint32_t lo = 0;
        std::uint32_t hi = 0;
        std::vector<std::uint32_t> rowStart;  // height + 1 offsets into runs
        std::vector<std::uint16_t> runs;      // first and one-past-last column of each run
        // Two rectangles wholly outside the key (empty when none was found): what a keyed copy
        // certainly writes. A skin's body as tall as the picture, and as wide as it between
        // its shaped corners.
        int solidLeft = 0, solidTop = 0, solidRight = 0, solidBottom = 0;
        int wideLeft = 0, wideTop = 0, wideRight = 0, wideBottom = 0;
    };
    // The runs for the key when the surface was blitted with it before, unchanged since;
    // null when there are none yet.
    const OpaqueRuns* opaqueRuns(std::uint32_t lo, std::uint32_t hi);

private:
    bool contains(const Rect& r) const;
    // bltFast's pixels, the rectangles checked: from this surface, and from another.
    void copyWithin(int x, int y, const Rect& r, bool useKey);
    void copyFrom(SoftSurface& s, int x, int y, const Rect& r, bool useKey);
    // The same, held.
    void holdCopy(SoftSurface& s, int x, int y, const Rect& r, bool useKey);
    void buildOpaqueRuns(std::uint32_t lo, std::uint32_t hi);
    void findSolid(OpaqueRuns& o) const;

    SoftDirectDraw* owner_;
    int width_;
    int height_;
    int pitch_;  // in pixels
    std::uint32_t caps_;
    PixelStore pixels_;
    std::uint32_t refs_ = 1;
    bool lost_ = false;
    bool locked_ = false;
    bool lockedReadOnly_ = false;
    bool dcOut_ = false;
    bool keyed_ = false;
    ColorKey key_;
    std::unique_ptr<SoftDeviceContext> dc_;
    std::uint64_t generation_ = 1;          // changes whenever the pixels may have
    std::uint64_t lastKeyedSource_ = 0;     // generation at the last keyed blit from here
    std::unique_ptr<OpaqueRuns> runs_;
    std::unique_ptr<HeldDrawing> held_;
    HeldDrawing* holding_ = nullptr;  // held_ while it holds this frame's drawing
    static SoftSurface* holder_;
};

}  // namespace tolvaren::platform::soft
