/*
 * Makes off-screen DirectDraw surfaces, gives them a source colour key, copies them to the back
 * buffer and fills boxes. Nothing is kept here between calls: the device and the surfaces carry
 * the state. setColorKey gets its raw pixel value from convertColor and marks the surface keyed,
 * and bltSurface later reads that mark to choose the keyed form of bltFast. fillBoxAlpha stands
 * apart, with a DirectDraw fill in 2D mode and a Direct3D quad otherwise.
 */
#include "toolkit/DisplayOps.h"

#include <algorithm>
#include <cstring>

#include "platform/DeviceContext.h"
#include "platform/Direct3DDevice.h"
#include "platform/DirectDraw.h"
#include "platform/Surface.h"
#include "platform/SurfaceDesc.h"
#include "toolkit/DisplaySurface.h"

namespace tolvaren {

using platform::HResult;

HResult DisplayOps::createOffscreenSurface(const platform::DisplayDevice* device,
                                           DisplaySurface* out, std::int32_t width,
                                           std::int32_t height) {
    if (device == nullptr || device->directDraw == nullptr) return platform::kPointer;
    if (out == nullptr) return platform::kInvalidArg;
    // Released before the size check, so a zero or negative size also leaves out empty instead of
    // holding its old surface.
    out->releaseSurface();
    if (width <= 0 || height <= 0) return platform::kInvalidParams;

    platform::SurfaceDesc desc;
    desc.flags = platform::kDescCaps | platform::kDescWidth | platform::kDescHeight;
    desc.width = static_cast<std::uint32_t>(width);
    desc.height = static_cast<std::uint32_t>(height);
    desc.caps = platform::kCapsOffscreenPlain;
    HResult r = out->createSurface(device->directDraw, desc);
    if (r == platform::kOk) return r;
    out->releaseSurface();
    // Whatever the first failure was, only the caps change for the second attempt; the flags and
    // the size set above serve again.
    desc.caps = platform::kCapsOffscreenPlain | platform::kCapsSystemMemory;
    r = out->createSurface(device->directDraw, desc);
    if (r != platform::kOk) out->releaseSurface();
    return r;
}

HResult DisplayOps::setColorKey(DisplaySurface* surface, platform::ColorRef colour) {
    if (surface == nullptr || surface->empty()) return platform::kPointer;
    surface->setKeyed(true);
    // Both ends of the key get this one value, so a single pixel value is transparent. With
    // kInvalidColor as colour, that is whatever the pixel at (0, 0) holds.
    const std::uint32_t value = convertColor(surface, colour);
    platform::ColorKey key;
    key.low = value;
    key.high = value;
    return surface->surface()->setColorKey(platform::kColorKeySrcBlt, &key);
}

// Lets GDI do the conversion: sets the pixel at (0, 0) to the colour, reads its raw bytes back
// through a lock, then restores the old pixel. The surface changes for a moment, so it must not be
// locked or have a device context out when this is called.
std::uint32_t DisplayOps::convertColor(DisplaySurface* surface, platform::ColorRef colour) {
    if (surface == nullptr || surface->empty()) return 0;
    platform::Surface* s = surface->surface();

    platform::ColorRef saved = platform::kInvalidColor;
    bool wrote = false;
    if (colour != platform::kInvalidColor) {
        platform::DeviceContext* dc = nullptr;
        if (s->getDC(&dc) == platform::kOk && dc != nullptr) {
            saved = dc->getPixel(0, 0);
            dc->setPixel(0, 0, colour);
            wrote = true;
            // The context goes back before the lock below, since DirectDraw refuses to lock a
            // surface whose context is still out.
            s->releaseDC(dc);
        }
    }

    std::uint32_t value = platform::kInvalidColor;
    platform::LockedRect locked;
    if (s->lock(nullptr, &locked, platform::kLockWait | platform::kLockReadOnly) == platform::kOk) {
        if (locked.bits != nullptr) {
            // Only the bytes of one pixel are read: a one-pixel surface has no 32 bits to spare.
            const std::uint32_t bitCount = surface->desc().bitCount;
            const std::size_t bytes = std::min<std::size_t>(4, (bitCount + 7) / 8);
            const auto* p = static_cast<const unsigned char*>(locked.bits);
            value = 0;
            // Bytes join lowest first: 0x1F then 0xF8 on a 16-bit surface give 0xF81F. The mask
            // then drops bits above the pixel's depth; it is skipped at 32 because shifting a
            // 32-bit one by 32 is undefined.
            for (std::size_t i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(p[i]) << (8 * i);
            if (bitCount < 32) value &= (1u << bitCount) - 1u;
        }
        s->unlock();
    }

    // getPixel reports failure as kInvalidColor, and then there is no old colour to put back.
    if (wrote && saved != platform::kInvalidColor) {
        platform::DeviceContext* dc = nullptr;
        if (s->getDC(&dc) == platform::kOk && dc != nullptr) {
            dc->setPixel(0, 0, saved);
            s->releaseDC(dc);
        }
    }
    return value;
}

HResult DisplayOps::bltSurface(const platform::DisplayDevice* device, std::int32_t x,
                               std::int32_t y, const DisplaySurface* surface,
                               const platform::Rect* rect) {
    if (surface == nullptr || surface->empty()) return platform::kInvalidArg;
    return bltFast(device, x, y, surface->surface(), rect, surface->keyed() ? 1 : 0);
}

HResult DisplayOps::bltFast(const platform::DisplayDevice* device, std::int32_t x, std::int32_t y,
                            platform::Surface* source, const platform::Rect* rect, int useKey) {
    if (device == nullptr || device->backBuffer == nullptr) return platform::kPointer;
    if (source == nullptr) return platform::kInvalidArg;
    // Exactly 1 turns the key on; any other value copies every pixel.
    const std::uint32_t flags =
        useKey == 1 ? platform::kBltFastSrcColorKey : platform::kBltFastNoColorKey;
    return device->backBuffer->bltFast(x, y, source, rect, flags);
}

void DisplayOps::fillBoxAlpha(const platform::DisplayDevice* device, std::int32_t x,
                              std::int32_t y, std::int32_t width, std::int32_t height,
                              std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                              std::uint8_t alpha) {
    if (device == nullptr) return;
    if (device->flag2D != 0) {
        if (device->backBuffer == nullptr) return;
        // Sums are made in 64 bits so that x + width cannot overflow before the clamp. With x =
        // -10 and width = 30 the filled part runs from 0 to 20.
        const std::int64_t left = std::max<std::int64_t>(x, 0);
        const std::int64_t top = std::max<std::int64_t>(y, 0);
        const std::int64_t right =
            std::min<std::int64_t>(static_cast<std::int64_t>(x) + width, device->screenWidth);
        const std::int64_t bottom =
            std::min<std::int64_t>(static_cast<std::int64_t>(y) + height, device->screenHeight);
        // A box wholly off screen, or inverted by the clamp, has nothing to fill.
        if (right <= left || bottom <= top) return;
        platform::Rect r;
        r.left = static_cast<std::int32_t>(left);
        r.top = static_cast<std::int32_t>(top);
        r.right = static_cast<std::int32_t>(right);
        r.bottom = static_cast<std::int32_t>(bottom);
        platform::BltFx fx;
        // Packed as 5, 6 and 5 bits, so the low bits of each part are lost: (255, 128, 0) gives
        // 0xF800 | 0x0400 = 0xFC00. Alpha has no part in this fill.
        fx.fillColor = static_cast<std::uint32_t>((red & 0xF8) << 8 | (green & 0xFC) << 3 | blue >> 3);
        device->backBuffer->blt(&r, nullptr, nullptr, platform::kBltColorFill, &fx);
        return;
    }

    platform::Direct3DDevice* d3d = device->d3dDevice;
    if (d3d == nullptr) return;
    // Alpha sits in the top byte: pure red with alpha 128 gives 0x80FF0000.
    const std::uint32_t diffuse = static_cast<std::uint32_t>(alpha) << 24 |
                                  static_cast<std::uint32_t>(red) << 16 |
                                  static_cast<std::uint32_t>(green) << 8 | blue;
    const float x0 = static_cast<float>(x);
    const float y0 = static_cast<float>(y);
    const float x1 = static_cast<float>(static_cast<std::int64_t>(x) + width);
    const float y1 = static_cast<float>(static_cast<std::int64_t>(y) + height);
    // The corners run top left, top right, bottom left, bottom right, the order in which a strip
    // makes two triangles sharing a diagonal. Positions are screen pixels already, hence rhw 1,
    // and are not clamped as in 2D mode.
    platform::TlVertex v[4];
    const float xs[4] = {x0, x1, x0, x1};
    const float ys[4] = {y0, y0, y1, y1};
    const float tus[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    const float tvs[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        v[i].sx = xs[i];
        v[i].sy = ys[i];
        v[i].sz = 0.1f;
        v[i].rhw = 1.0f;
        v[i].color = diffuse;
        v[i].specular = 0;
        v[i].tu = tus[i];
        v[i].tv = tvs[i];
    }
    d3d->setTextureStageState(0, platform::kTssColorOp, platform::kTopModulate);
    d3d->setTextureStageState(0, platform::kTssAlphaOp, platform::kTopSelectArg1);
    // These blend factors, like the stage settings and the empty texture, stay set on the device
    // after the call.
    d3d->setRenderState(platform::kRsSrcBlend, platform::kBlendSrcAlpha);
    d3d->setRenderState(platform::kRsDestBlend, platform::kBlendInvSrcAlpha);
    d3d->setTexture(0, nullptr);
    // Direct3D scenes do not nest, so the caller must not have one open here.
    d3d->beginScene();
    d3d->drawPrimitive(platform::kPrimitiveTriangleStrip, platform::kFvfTlVertex, v, 4, 0);
    d3d->endScene();
}

}  // namespace tolvaren
