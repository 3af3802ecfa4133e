#include "platform/soft/SoftSurface.h"

#include <algorithm>
#include <cstring>

#include "platform/soft/PixelSpans.h"
#include "platform/soft/SoftDeviceContext.h"
#include "platform/soft/SoftState.h"

namespace tolvaren::platform::soft {

namespace {

// What a lost surface holds: not the old picture, and not the transparent key either.
constexpr std::uint16_t kLostPattern = 0x5AA5;

bool rectInside(const Rect& r, int width, int height) {
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
           r.right <= width && r.bottom <= height;
}

}  // namespace

SoftSurface::SoftSurface(SoftDirectDraw* owner, std::uint32_t width, std::uint32_t height,
                         std::uint32_t caps)
    : owner_(owner),
      width_(static_cast<int>(width)),
      height_(static_cast<int>(height)),
      // Rows start on 4-byte boundaries, as display memory does.
      pitch_(static_cast<int>((width + 1u) & ~1u)),
      caps_(caps),
      pixels_(static_cast<std::size_t>(pitch_) * height) {
    SoftState::instance().registerSurface(this);
}

SoftSurface::~SoftSurface() {
    if (holder_ == this) {
        // Its pixels go with it; nothing else holds drawing.
        held_->drop();
        holder_ = nullptr;
    } else {
        settleHeld();  // the held drawing may copy from here
    }
    SoftState::instance().unregisterSurface(this);
}

SoftSurface* SoftSurface::holder_ = nullptr;

void SoftSurface::settleHeld() {
    if (holder_ != nullptr && holder_->held_ && holder_->held_->count() > 0) {
        holder_->held_->run();
        ++holder_->generation_;  // its runs, if it is a keyed source, are stale now
    }
    HeldDrawing::anyHeld = false;
}

void SoftSurface::holdDrawing() {
    if (holder_ == this || pixels_.data() == nullptr) return;
    if (holder_ != nullptr) {
        settleHeld();
        holder_->holding_ = nullptr;
        holder_->held_.reset();
    }
    held_ = std::make_unique<HeldDrawing>(pixels_.data(), pitch_, height_);
    holder_ = this;
    holding_ = held_.get();
}

bool SoftSurface::contains(const Rect& r) const { return rectInside(r, width_, height_); }

void SoftSurface::settleText() {
    if (dc_) dc_->flushPending();
}

void SoftSurface::markLost() {
    settleText();  // what was written before the loss goes with it
    settleHeld();
    lost_ = true;
    ++generation_;
    if (pixels_.data() != nullptr) std::fill(pixels_.data(), pixels_.data() + pixels_.size(), kLostPattern);
}

HResult SoftSurface::getSurfaceDesc(SurfaceDesc* desc) {
    if (desc == nullptr) return kInvalidParams;
    *desc = SurfaceDesc{};
    desc->flags = kDescCaps | kDescHeight | kDescWidth | kDescPitch | kDescPixelFormat;
    desc->width = static_cast<std::uint32_t>(width_);
    desc->height = static_cast<std::uint32_t>(height_);
    desc->pitch = pitchBytes();
    desc->caps = caps_;
    return kOk;
}

HResult SoftSurface::lock(const Rect* rect, LockedRect* out, std::uint32_t flags) {
    if (out == nullptr) return kInvalidParams;
    if (lost_) return kSurfaceLost;
    if (busy()) return kSurfaceBusy;
    const bool readOnly = (flags & kLockReadOnly) != 0;
    // What the lock shows, or what is written through it; held drawing only writes to its
    // holder, so a look at another surface changes nothing it reads.
    if (!readOnly || holder_ == this) settleHeld();
    if (holder_ == this) {
        held_->shown();
        holding_ = held_->holding() ? held_.get() : nullptr;
        SoftState::existing().startFrame();
    }
    Rect r{0, 0, width_, height_};
    if (rect != nullptr) {
        if (!contains(*rect)) return kInvalidRect;
        r = *rect;
    }
    // Settled above; the change a writing lock makes is counted when it ends.
    out->bits = pixels_.data() + static_cast<std::size_t>(r.top) * pitch_ + r.left;
    out->pitch = pitchBytes();
    locked_ = true;
    lockedReadOnly_ = readOnly;
    return kOk;
}

HResult SoftSurface::unlock() {
    if (!locked_) return kNotLocked;
    locked_ = false;
    if (!lockedReadOnly_) ++generation_;  // whatever was written through the lock
    return kOk;
}

HResult SoftSurface::bltFast(std::int32_t x, std::int32_t y, Surface* src, const Rect* srcRect,
                             std::uint32_t flags) {
    if (src == nullptr) return kInvalidParams;
    auto* s = static_cast<SoftSurface*>(src);
    if (lost_ || s->lost_) return kSurfaceLost;
    HResult result = kOk;
    Rect r = srcRect != nullptr ? *srcRect : Rect{0, 0, s->width_, s->height_};
    if (busy() || s->busy()) {
        result = kSurfaceBusy;
    } else if (!rectInside(r, s->width_, s->height_)) {
        result = kInvalidRect;
    } else {
        const int w = r.right - r.left;
        const int h = r.bottom - r.top;
        // No clipping: the whole destination must fit (64-bit to keep x + w from wrapping).
        if (x < 0 || y < 0 || std::int64_t{x} + w > width_ || std::int64_t{y} + h > height_) {
            result = kInvalidRect;
        } else if (SoftState::existing().pixelsDrawn) {
            const bool useKey = (flags & kBltFastSrcColorKey) != 0 && s->keyed_;
            if (s != this && held() != nullptr) {
                holdCopy(*s, x, y, r, useKey);
            } else {
                settleHeld();  // this surface may be a held copy's source
                if (s == this)
                    copyWithin(x, y, r, useKey);
                else
                    copyFrom(*s, x, y, r, useKey);
            }
        }
    }
    SoftState::existing().noteBlit();
    return result;
}

void SoftSurface::holdCopy(SoftSurface& s, int x, int y, const Rect& r, bool useKey) {
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    const std::uint32_t lo = s.key_.low;
    const std::uint32_t hi = s.key_.high;
    ++generation_;
    // The source's pixels as they stand: anything that changes them runs the held drawing first.
    const std::uint16_t* from =
        s.pixels_.data() + static_cast<std::size_t>(r.top) * s.pitch_ + r.left;
    const OpaqueRuns* runs =
        useKey && w >= 64 && PixelSpans::level() > 0 ? s.opaqueRuns(lo, hi) : nullptr;
    HeldDrawing::Runs edges{};
    HeldDrawing::Box solid[HeldDrawing::kSolids] = {};
    if (runs != nullptr) {
        edges = {runs->rowStart.data(), runs->runs.data()};
        // The solid parts of the picture that fall inside the copied rectangle, on the target.
        const auto onTarget = [&](int left, int top, int right, int bottom) {
            const int sl = std::max(left, r.left), st = std::max(top, r.top);
            const int sr = std::min(right, r.right), sb = std::min(bottom, r.bottom);
            return HeldDrawing::Box{x + (sl - r.left), y + (st - r.top), x + (sr - r.left), y + (sb - r.top)};
        };
        solid[0] = onTarget(runs->solidLeft, runs->solidTop, runs->solidRight, runs->solidBottom);
        solid[1] = onTarget(runs->wideLeft, runs->wideTop, runs->wideRight, runs->wideBottom);
    }
    held_->blit(x, y, w, h, from, static_cast<std::size_t>(s.pitch_), useKey, lo, hi,
                runs != nullptr ? &edges : nullptr, r.left, r.top, runs != nullptr ? &solid[0] : nullptr);
}

void SoftSurface::copyWithin(int x, int y, const Rect& r, bool useKey) {
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    // The rectangles may overlap: take the source rows first.
    std::vector<std::uint16_t> staged(static_cast<std::size_t>(w) * h);
    for (int j = 0; j < h; ++j)
        std::memcpy(&staged[static_cast<std::size_t>(j) * w], readRow(r.top + j) + r.left,
                    static_cast<std::size_t>(w) * 2);
    for (int j = 0; j < h; ++j) {
        const std::uint16_t* from = &staged[static_cast<std::size_t>(j) * w];
        std::uint16_t* to = row(y + j) + x;
        if (useKey)
            PixelSpans::copyKeyed(to, from, static_cast<std::size_t>(w), key_.low, key_.high);
        else
            std::memcpy(to, from, static_cast<std::size_t>(w) * 2);
    }
}

void SoftSurface::copyFrom(SoftSurface& s, int x, int y, const Rect& r, bool useKey) {
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    const std::uint32_t lo = s.key_.low;
    const std::uint32_t hi = s.key_.high;
    ++generation_;
    std::uint16_t* to = pixels_.data() + static_cast<std::size_t>(y) * pitch_ + x;
    const std::uint16_t* from = s.readRow(r.top) + r.left;
    const auto toPitch = static_cast<std::size_t>(pitch_);
    const auto fromPitch = static_cast<std::size_t>(s.pitch_);
    if (!useKey) {
        PixelSpans::copyRect(to, toPitch, from, fromPitch, static_cast<std::size_t>(w), static_cast<std::size_t>(h));
        return;
    }
    // Narrow cells are cheaper through the keyed compare than through run copies.
    const OpaqueRuns* runs = w >= 64 && PixelSpans::level() > 0 ? s.opaqueRuns(lo, hi) : nullptr;
    if (runs == nullptr) {
        // Small cells and changing pictures: one keyed copy of the whole rectangle.
        PixelSpans::copyKeyedRect(to, toPitch, from, fromPitch, static_cast<std::size_t>(w),
                                  static_cast<std::size_t>(h), lo, hi);
        return;
    }
    // Only the runs outside the key, each clipped to the source rectangle (a whole-width
    // rectangle needs no clipping).
    const bool whole = r.left == 0 && r.right == s.width_;
    const std::uint32_t* rowStart = runs->rowStart.data() + r.top;
    const std::uint16_t* edges = runs->runs.data();
    for (int j = 0; j < h; ++j, to += toPitch, from += fromPitch) {
        for (std::uint32_t k = rowStart[j]; k < rowStart[j + 1]; k += 2) {
            int a = edges[k], b = edges[k + 1];
            if (!whole) {
                a = std::max(a, r.left);
                b = std::min(b, r.right);
                if (a >= b) continue;
            }
            std::memcpy(to + (a - r.left), from + (a - r.left), static_cast<std::size_t>(b - a) * 2);
        }
    }
}

HResult SoftSurface::blt(const Rect* dstRect, Surface* src, const Rect* srcRect,
                         std::uint32_t flags, const BltFx* fx) {
    const Rect d = dstRect != nullptr ? *dstRect : Rect{0, 0, width_, height_};
    if (flags & kBltColorFill) {
        if (fx == nullptr) return kInvalidParams;
        if (lost_) return kSurfaceLost;
        HResult result = kOk;
        if (busy()) {
            result = kSurfaceBusy;
        } else if (!contains(d)) {
            result = kInvalidRect;
        } else if (SoftState::instance().pixelsDrawn) {
            const auto colour = static_cast<std::uint16_t>(fx->fillColor & 0xFFFFu);
            const auto n = static_cast<std::size_t>(d.right - d.left);
            if (HeldDrawing* h = held()) {
                ++generation_;
                h->fill(d.left, d.top, d.right, d.bottom, colour);
            } else {
                for (int j = d.top; j < d.bottom; ++j) PixelSpans::fill(row(j) + d.left, n, colour);
            }
        }
        SoftState::instance().noteBlit();
        return result;
    }
    if (src == nullptr) return kInvalidParams;
    auto* s = static_cast<SoftSurface*>(src);
    if (lost_ || s->lost_) return kSurfaceLost;
    HResult result = kOk;
    const Rect r = srcRect != nullptr ? *srcRect : Rect{0, 0, s->width_, s->height_};
    if (busy() || s->busy()) {
        result = kSurfaceBusy;
    } else if (!s->contains(r) || !contains(d)) {
        result = kInvalidRect;
    } else if (SoftState::instance().pixelsDrawn) {
        settleHeld();  // stretching is not held
        const int sw = r.right - r.left;
        const int sh = r.bottom - r.top;
        const int dw = d.right - d.left;
        const int dh = d.bottom - d.top;
        const bool useKey = (flags & kBltKeySrc) != 0 && s->keyed_;
        const std::uint32_t lo = s->key_.low;
        const std::uint32_t hi = s->key_.high;
        // A copy within one surface may overlap: read from a copy of the source.
        std::vector<std::uint16_t> staged;
        const std::uint16_t* base = s->pixels_.data();
        const int basePitch = s->pitch_;
        if (s == this) {
            staged.assign(s->pixels_.data(), s->pixels_.data() + s->pixels_.size());
            base = staged.data();
        }
        if (sw == dw && sh == dh && PixelSpans::level() > 0) {
            // Same size: row copies, as a stretch by one picks every pixel once.
            for (int j = 0; j < dh; ++j) {
                const std::uint16_t* from =
                    base + static_cast<std::size_t>(r.top + j) * basePitch + r.left;
                std::uint16_t* to = row(d.top + j) + d.left;
                if (useKey)
                    PixelSpans::copyKeyed(to, from, static_cast<std::size_t>(dw), lo, hi);
                else
                    std::memcpy(to, from, static_cast<std::size_t>(dw) * 2);
            }
        } else {
            // Source columns for each destination column, nearest neighbour.
            std::vector<std::int32_t> columns(static_cast<std::size_t>(dw));
            for (int i = 0; i < dw; ++i)
                columns[static_cast<std::size_t>(i)] =
                    static_cast<std::int32_t>(static_cast<std::int64_t>(i) * sw / dw);
            for (int j = 0; j < dh; ++j) {
                const int sy = r.top + static_cast<int>(static_cast<std::int64_t>(j) * sh / dh);
                const std::uint16_t* from =
                    base + static_cast<std::size_t>(sy) * basePitch + r.left;
                std::uint16_t* to = row(d.top + j) + d.left;
                PixelSpans::gather(to, from, columns.data(), static_cast<std::size_t>(dw), useKey,
                                   lo, hi);
            }
        }
    }
    SoftState::instance().noteBlit();
    return result;
}

const SoftSurface::OpaqueRuns* SoftSurface::opaqueRuns(std::uint32_t lo, std::uint32_t hi) {
    if (runs_ && runs_->generation == generation_ && runs_->lo == lo && runs_->hi == hi)
        return runs_.get();
    // Built on the second keyed blit of an unchanged picture: a surface redrawn every frame
    // (the chat panel) is not scanned for nothing.
    if (lastKeyedSource_ != generation_) {
        lastKeyedSource_ = generation_;
        return nullptr;
    }
    buildOpaqueRuns(lo, hi);
    return runs_.get();
}

void SoftSurface::buildOpaqueRuns(std::uint32_t lo, std::uint32_t hi) {
    if (!runs_) runs_ = std::make_unique<OpaqueRuns>();
    OpaqueRuns& o = *runs_;
    o.generation = generation_;
    o.lo = lo;
    o.hi = hi;
    o.rowStart.assign(static_cast<std::size_t>(height_) + 1, 0);
    o.runs.clear();
    // Skins hold about one run a row.
    o.runs.reserve(static_cast<std::size_t>(height_) * 2);
    const auto w = static_cast<std::size_t>(width_);
    for (int y = 0; y < height_; ++y) {
        o.rowStart[static_cast<std::size_t>(y)] = static_cast<std::uint32_t>(o.runs.size());
        // The pixels as they stand: held drawing never writes here.
        const std::uint16_t* p = pixels_.data() + static_cast<std::size_t>(y) * pitch_;
        // Room for a few runs first; a row with more is scanned again with room for all.
        const std::size_t at = o.runs.size();
        o.runs.resize(at + 8);
        std::size_t n = PixelSpans::runs(p, w, lo, hi, o.runs.data() + at, 8);
        if (n > 8) {
            o.runs.resize(at + n);
            n = PixelSpans::runs(p, w, lo, hi, o.runs.data() + at, n);
        }
        o.runs.resize(at + n);
    }
    o.rowStart[static_cast<std::size_t>(height_)] = static_cast<std::uint32_t>(o.runs.size());
    findSolid(o);
}

void SoftSurface::findSolid(OpaqueRuns& o) const {
    o.solidLeft = o.solidTop = o.solidRight = o.solidBottom = 0;
    o.wideLeft = o.wideTop = o.wideRight = o.wideBottom = 0;
    // The run of row y that shares most with [a, b), and what it shares.
    const auto best = [&o](int y, int a, int b, int* na, int* nb) {
        *na = a;
        *nb = a;
        for (std::uint32_t k = o.rowStart[static_cast<std::size_t>(y)]; k < o.rowStart[static_cast<std::size_t>(y) + 1]; k += 2) {
            const int ra = std::max<int>(a, o.runs[k]), rb = std::min<int>(b, o.runs[k + 1]);
            if (rb - ra > *nb - *na) {
                *na = ra;
                *nb = rb;
            }
        }
    };
    // From the middle row's widest run up and down while most of its width stays opaque (a
    // window skin: its body, without the shaped edges).
    const int middle = height_ / 2;
    int a = 0, b = 0;
    best(middle, 0, width_, &a, &b);
    const int full = b - a;
    if (full < 16) return;
    // The rows around the middle whose runs hold its widest run whole.
    const int wa = a, wb = b;
    const auto holds = [&](int y) {
        int na, nb;
        best(y, wa, wb, &na, &nb);
        return na == wa && nb == wb;
    };
    int wideTop = middle, wideBottom = middle + 1;
    while (wideTop > 0 && holds(wideTop - 1)) --wideTop;
    while (wideBottom < height_ && holds(wideBottom)) ++wideBottom;
    o.wideLeft = wa;
    o.wideTop = wideTop;
    o.wideRight = wb;
    o.wideBottom = wideBottom;
    int top = middle, bottom = middle + 1;
    for (int y = middle - 1; y >= 0; --y) {
        int na, nb;
        best(y, a, b, &na, &nb);
        if (4 * (nb - na) < 3 * full) break;
        a = na;
        b = nb;
        top = y;
    }
    for (int y = middle + 1; y < height_; ++y) {
        int na, nb;
        best(y, a, b, &na, &nb);
        if (4 * (nb - na) < 3 * full) break;
        a = na;
        b = nb;
        bottom = y + 1;
    }
    o.solidLeft = a;
    o.solidTop = top;
    o.solidRight = b;
    o.solidBottom = bottom;
}

HResult SoftSurface::setColorKey(std::uint32_t flags, const ColorKey* key) {
    if ((flags & kColorKeySrcBlt) == 0) return kInvalidParams;
    if (key == nullptr) {
        settleHeld();
        keyed_ = false;
        return kOk;
    }
    settleText();  // the runs are read from the pixels
    settleHeld();  // held copies from here read the old key and runs
    keyed_ = true;
    key_ = *key;
    // A picture is keyed once it is filled (the skins right after loading): its runs are found
    // now, while it is fresh in the cache, rather than in the frame that first shows it.
    buildOpaqueRuns(key_.low, key_.high);
    lastKeyedSource_ = generation_;
    return kOk;
}

HResult SoftSurface::getColorKey(std::uint32_t flags, ColorKey* key) {
    if ((flags & kColorKeySrcBlt) == 0 || key == nullptr) return kInvalidParams;
    if (!keyed_) return kNoColorKey;
    *key = key_;
    return kOk;
}

HResult SoftSurface::getDC(DeviceContext** out) {
    if (out == nullptr) return kInvalidParams;
    *out = nullptr;
    if (lost_) return kSurfaceLost;
    if (dcOut_) return kDcAlreadyCreated;
    if (locked_) return kSurfaceBusy;
    if (!dc_) dc_ = std::make_unique<SoftDeviceContext>(this);
    dc_->resetState();
    dcOut_ = true;
    *out = dc_.get();
    return kOk;
}

HResult SoftSurface::releaseDC(DeviceContext* dc) {
    if (!dcOut_ || dc == nullptr || dc != dc_.get()) return kInvalidParams;
    if (dc_->holdsText()) dc_->flushPending();
    dcOut_ = false;
    return kOk;
}

HResult SoftSurface::isLost() { return lost_ ? kSurfaceLost : kOk; }

HResult SoftSurface::restore() {
    if (!lost_) return kOk;
    // A surface whose DirectDraw object is gone cannot get its memory back.
    if (owner_ == nullptr) return kSurfaceLost;
    lost_ = false;
    return kOk;
}

std::uint32_t SoftSurface::release() {
    const std::uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
}

std::uint32_t SoftSurface::addRef() { return ++refs_; }

}  // namespace tolvaren::platform::soft
