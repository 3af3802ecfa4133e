/*
 * Draws single-coloured, axis-aligned rectangles onto a 16-bit surface, opaque or blended. State
 * setters just store what they are given; drawPrimitive reads the blend switch and the two blend
 * factors back at the moment it draws, so a state change affects the next quad and not earlier
 * ones. Each quad is checked, clipped to the target and then sent either to the target's held
 * drawing, when it has one, or straight into its pixel rows. The scene flag pairs beginScene with
 * endScene but does not gate drawing.
 */
#include "platform/soft/SoftDirect3DDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/soft/PixelFormat.h"
#include "platform/soft/PixelSpans.h"
#include "platform/soft/SoftState.h"
#include "platform/soft/SoftSurface.h"

namespace tolvaren::platform::soft {

namespace {

constexpr HResult kD3dInvalidCall = hr(0x80004005u);

// Pixel centres sit on integer coordinates; an edge at c covers the pixels from ceil(c) on.
int edge(float c) {
    // Converting a float outside int's range is undefined, so extremes and NaN are pinned first
    // and the caller clips the rest. Edges at 0.5 and 3.5 become 1 and 4, which covers pixels 1 to
    // 3.
    if (!(c > -1.0e7f)) return -10000000;  // also catches NaN
    if (c > 1.0e7f) return 10000000;
    return static_cast<int>(std::ceil(c));
}

// Blend factor for one channel (0..255 scale).
std::uint32_t factor(std::uint32_t blend, std::uint32_t alpha) {
    // With alpha 128 the two alpha factors are 128 and 127, together 255. A blend mode not listed
    // here counts as one, full strength.
    switch (blend) {
        case SoftDirect3DDevice::kBlendZero: return 0;
        case kBlendSrcAlpha: return alpha;
        case kBlendInvSrcAlpha: return 255 - alpha;
        case SoftDirect3DDevice::kBlendOne:
        default: return 255;
    }
}

}  // namespace

SoftDirect3DDevice::SoftDirect3DDevice(SoftSurface* target) : target_(target) {
    if (target_ != nullptr) target_->addRef();
}

SoftDirect3DDevice::~SoftDirect3DDevice() {
    if (target_ != nullptr) target_->release();
}

HResult SoftDirect3DDevice::setRenderState(std::uint32_t state, std::uint32_t value) {
    // The separate flag tells a state set to 0 from one that was not set; without it renderState
    // could not fall back to a default that is not zero.
    if (state < kFlatStates) {
        flatStates_[state] = value;
        flatStateSet_[state] = true;
        return kOk;
    }
    renderStates_[state] = value;
    return kOk;
}

HResult SoftDirect3DDevice::setTextureStageState(std::uint32_t stage, std::uint32_t type,
                                                 std::uint32_t value) {
    if (stage >= 8) return kInvalidParams;
    if (type < kFlatStageTypes) {
        flatStageStates_[stage][type] = value;
        flatStageSet_[stage][type] = true;
        return kOk;
    }
    // The stage fills the upper 32 bits of the key and the type the lower, so two different pairs
    // cannot collide.
    stageStates_[(std::uint64_t{stage} << 32) | type] = value;
    return kOk;
}

HResult SoftDirect3DDevice::setTexture(std::uint32_t stage, void* texture) {
    // Quads are untextured, so the one accepted call is clearing a valid stage with null.
    if (stage >= 8 || texture != nullptr) return kInvalidParams;
    return kOk;
}

HResult SoftDirect3DDevice::beginScene() {
    if (inScene_) return kD3dInvalidCall;
    inScene_ = true;
    return kOk;
}

HResult SoftDirect3DDevice::endScene() {
    if (!inScene_) return kD3dInvalidCall;
    inScene_ = false;
    return kOk;
}

std::uint32_t SoftDirect3DDevice::renderState(std::uint32_t state) const {
    // A flat state that was not set drops out of this branch and reaches the defaults below.
    if (state < kFlatStates) {
        if (flatStateSet_[state]) return flatStates_[state];
    } else if (auto it = renderStates_.find(state); it != renderStates_.end()) {
        return it->second;
    }
    switch (state) {
        case kRsAlphaBlendEnable: return SoftState::instance().alphaBlendDefault ? 1u : 0u;
        case kRsSrcBlend: return kBlendOne;
        case kRsDestBlend: return kBlendZero;
        default: return 0;
    }
}

std::uint32_t SoftDirect3DDevice::textureStageState(std::uint32_t stage,
                                                    std::uint32_t type) const {
    // A stage of 8 or more is refused by the setter, so looking one up in the map finds nothing
    // and gives 0.
    if (stage < 8 && type < kFlatStageTypes)
        return flatStageSet_[stage][type] ? flatStageStates_[stage][type] : 0;
    auto it = stageStates_.find((std::uint64_t{stage} << 32) | type);
    return it != stageStates_.end() ? it->second : 0;
}

HResult SoftDirect3DDevice::drawPrimitive(std::uint32_t primitive, std::uint32_t fvf,
                                          const TlVertex* vertices, std::uint32_t count,
                                          std::uint32_t flags) {
    // Drawing outside a scene is tolerated.
    if (vertices == nullptr || fvf != kFvfTlVertex) return kInvalidParams;
    if (primitive != kPrimitiveTriangleStrip || count != 4) return kInvalidParams;
    if (target_ == nullptr) return kD3dInvalidCall;
    if (target_->lost()) return kSurfaceLost;

    // Only axis-aligned rectangles: every corner of the bounding box must be a vertex.
    float x0 = vertices[0].sx, x1 = x0, y0 = vertices[0].sy, y1 = y0;
    for (std::uint32_t i = 1; i < 4; ++i) {
        x0 = std::min(x0, vertices[i].sx);
        x1 = std::max(x1, vertices[i].sx);
        y0 = std::min(y0, vertices[i].sy);
        y1 = std::max(y1, vertices[i].sy);
    }
    // The vertices may come in any order, but each must lie exactly on the bounding box's corners
    // and all four corners must be taken. A rotated quad fails here, and so does one with a NaN
    // coordinate, since NaN equals nothing.
    bool corner[4] = {};
    for (std::uint32_t i = 0; i < 4; ++i) {
        const bool left = vertices[i].sx == x0, right = vertices[i].sx == x1;
        const bool top = vertices[i].sy == y0, bottom = vertices[i].sy == y1;
        if (!(left || right) || !(top || bottom)) return kInvalidParams;
        if (left && top) corner[0] = true;
        if (right && top) corner[1] = true;
        if (left && bottom) corner[2] = true;
        if (right && bottom) corner[3] = true;
    }
    if (!corner[0] || !corner[1] || !corner[2] || !corner[3]) return kInvalidParams;

    // The range is half-open: right and bottom are excluded, so two quads sharing an edge do not
    // both paint it. On a target 8 wide, x from -3 to 10.5 becomes columns 0 to 7.
    const int left = std::max(edge(x0), 0);
    const int top = std::max(edge(y0), 0);
    const int right = std::min(edge(x1), target_->width());
    const int bottom = std::min(edge(y1), target_->height());
    // A valid quad is counted even when it is clipped away or pixel drawing is switched off; a
    // rejected call is not.
    ++SoftState::instance().quadCount;
    if (left >= right || top >= bottom || !SoftState::instance().pixelsDrawn) return kOk;
    target_->settleText();

    // Untextured: colour and alpha both come from the diffuse colour.
    const std::uint32_t argb = vertices[0].color;
    const std::uint32_t a = argb >> 24;
    const std::uint32_t r = (argb >> 16) & 0xFFu, g = (argb >> 8) & 0xFFu, b = argb & 0xFFu;
    const bool blend = renderState(kRsAlphaBlendEnable) != 0;
    HeldDrawing* held = target_->held();
    // Without blending the alpha byte is ignored and the colour replaces what is there.
    if (!blend) {
        const std::uint16_t p = PixelFormat::rgbTo565(r, g, b);
        if (held != nullptr) {
            held->fill(left, top, right, bottom, p);
            return kOk;
        }
        for (int y = top; y < bottom; ++y)
            PixelSpans::fill(target_->row(y) + left, static_cast<std::size_t>(right - left), p);
        return kOk;
    }
    const std::uint32_t sf = factor(renderState(kRsSrcBlend), a);
    const std::uint32_t df = factor(renderState(kRsDestBlend), a);
    if (sf == 0 && df == 255) return kOk;  // fully transparent: nothing changes
    if (held != nullptr) {
        held->blend(left, top, right, bottom, r, g, b, sf, df);
        return kOk;
    }
    const auto n = static_cast<std::size_t>(right - left);
    // Level 0 blends row by row with the portable routine. Other levels prepare one table for the
    // quad's colour and factors, then blend the whole rectangle in one call, with the pitch given
    // in 16-bit pixels instead of bytes.
    if (PixelSpans::level() == 0) {
        for (int y = top; y < bottom; ++y)
            PixelSpans::blendPortable(target_->row(y) + left, n, r, g, b, sf, df);
        return kOk;
    }
    PixelSpans::Blend table;
    PixelSpans::makeBlend(&table, r, g, b, sf, df);
    PixelSpans::blendRect(target_->row(top) + left, static_cast<std::size_t>(target_->pitchBytes() / 2), n,
                          static_cast<std::size_t>(bottom - top), table);
    return kOk;
}

}  // namespace tolvaren::platform::soft
