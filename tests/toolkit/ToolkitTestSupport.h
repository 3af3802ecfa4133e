// Shared fixtures of the toolkit tests: a soft display, a scratch game folder and probes that
// record what the renderer asks of the back buffer.
#pragma once


#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/DeviceContext.h"
#include "platform/DirectDraw.h"
#include "platform/DisplayDevice.h"
#include "platform/Surface.h"
#include "platform/soft/SoftPlatform.h"
#include "support/ScratchGameFolder.h"
#include "toolkit/DisplayOps.h"
#include "toolkit/DisplaySurface.h"
#include "toolkit/RendererEvents.h"

namespace tolvaren::test {

namespace pf = tolvaren::platform;
namespace soft = tolvaren::platform::soft;

// The helpers here let a test run the renderer without a real screen and see what it did.
// TestDisplay creates the soft display and fills in the device record that the renderer receives,
// while makeFilledSurface supplies sprites of one colour. SurfaceProbe can take the place of the
// back buffer in a copy of that record; it forwards to the real one and hands out a DcProbe, which
// notes each text call with the settings in force. EventRecorder notes calls to the owner and can
// share the probe's sequence list, giving one order for both. The probes hold plain pointers, so
// the display must outlive their use.
inline std::uint16_t rgb565(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// A game folder of its own for one test; file names as the game writes them.
class GameFolder : public ScratchGameFolder {
public:
    GameFolder() : ScratchGameFolder("tolvaren-toolkit") {}
};

// An 800 x 600 soft display wrapped in the host's display record.
class TestDisplay {
public:
    // The record receives the raw handles of the soft display. It and any copy of it are valid
    // only as long as this object lives.
    explicit TestDisplay(int width = 800, int height = 600) {
        soft_ = soft::createDisplay(width, height);
        window_ = soft::createTopLevelWindow("main");
        device.directDraw = soft_.directDraw;
        device.backBuffer = soft_.backBuffer;
        device.d3dDevice = soft_.d3dDevice;
        device.ownerWindow = window_;
        device.screenWidth = width;
        device.screenHeight = height;
    }
    ~TestDisplay() {
        soft::destroyDisplay(soft_);
        soft::destroyWindow(window_);
    }
    pf::Surface* back() const { return soft_.backBuffer; }

    // Reads the soft back buffer directly, so a check leaves no trace in a probe that wraps it.
    std::uint16_t pixel(int x, int y) const { return surfacePixel(back(), x, y); }
    void clear(std::uint16_t value = 0) const {
        pf::BltFx fx;
        fx.fillColor = value;
        // A null destination rectangle fills the whole surface; the value is written as a raw
        // 16-bit pixel, not as a 24-bit colour.
        back()->blt(nullptr, nullptr, nullptr, pf::kBltColorFill | pf::kBltWait, &fx);
    }

    // The point must lie inside the surface, as the offset is not checked.
    static std::uint16_t surfacePixel(pf::Surface* s, int x, int y) {
        pf::LockedRect lr;
        // A failed lock gives 0xDEAD, a value the tests do not use as a colour, so a comparison
        // fails visibly instead of passing on black.
        if (s->lock(nullptr, &lr, pf::kLockWait) != pf::kOk) return 0xDEAD;
        std::uint16_t v = 0;
        // Rows are pitch bytes apart, which may be more than two bytes per pixel of width. With a
        // pitch of 1600, pixel (3, 2) is at 2 x 1600 + 3 x 2 = 3206.
        std::memcpy(&v, static_cast<const std::uint8_t*>(lr.bits) + y * lr.pitch + x * 2, 2);
        s->unlock();
        return v;
    }
    static void fillSurface(pf::Surface* s, const pf::Rect* r, std::uint16_t value) {
        pf::BltFx fx;
        fx.fillColor = value;
        s->blt(r, nullptr, nullptr, pf::kBltColorFill | pf::kBltWait, &fx);
    }

    pf::DisplayDevice device;

private:
    soft::SoftDisplay soft_;
    pf::WindowHandle window_ = nullptr;
};

// A copy of the context's settings at the moment of the call. The text is copied too, so it
// remains readable after the flush has emptied the draw list.
struct TextCall {
    int x = 0;
    int y = 0;
    std::string text;
    pf::ColorRef colour = 0;
    std::uint32_t align = 0;
    int bkMode = 0;
    pf::Font* font = nullptr;
};

// A device context that records each text call and passes everything on.
class DcProbe final : public pf::DeviceContext {
public:
    // Set anew by SurfaceProbe::getDC at each successful fetch, before the renderer can use this
    // context.
    pf::DeviceContext* inner = nullptr;
    std::vector<TextCall>* calls = nullptr;

    // The setters remember their value and return what the real context returns, so a caller that
    // restores the previous object still gets the right one. The remembered values carry over from
    // one fetch to the next.
    pf::Font* selectFont(pf::Font* font) override {
        font_ = font;
        return inner->selectFont(font);
    }
    pf::Bitmap* selectBitmap(pf::Bitmap* b) override { return inner->selectBitmap(b); }
    int setBkMode(int mode) override {
        bk_ = mode;
        return inner->setBkMode(mode);
    }
    std::uint32_t setTextAlign(std::uint32_t a) override {
        align_ = a;
        return inner->setTextAlign(a);
    }
    pf::ColorRef setTextColor(pf::ColorRef c) override {
        colour_ = c;
        return inner->setTextColor(c);
    }
    bool textOut(std::int32_t x, std::int32_t y, const char* text, int len) override {
        // The text is taken by its length, not up to a terminator, and noted before the call is
        // forwarded, so it is recorded even if drawing fails.
        calls->push_back({x, y, std::string(text, static_cast<std::size_t>(len)), colour_, align_, bk_, font_});
        return inner->textOut(x, y, text, len);
    }
    bool textExtent(const char* t, int len, pf::TextSize* out) override {
        return inner->textExtent(t, len, out);
    }
    pf::ColorRef setPixel(std::int32_t x, std::int32_t y, pf::ColorRef c) override {
        return inner->setPixel(x, y, c);
    }
    pf::ColorRef getPixel(std::int32_t x, std::int32_t y) override { return inner->getPixel(x, y); }

private:
    pf::Font* font_ = nullptr;
    int bk_ = 0;
    std::uint32_t align_ = 0;
    pf::ColorRef colour_ = 0;
};

struct BlitCall {
    int x = 0;
    int y = 0;
    pf::Rect rect{};
    std::uint32_t flags = 0;
    pf::HResult result = 0;
};

// A back buffer that forwards to a real one and records the blits and text calls.
class SurfaceProbe final : public pf::Surface {
public:
    // The context writes into this probe's own texts vector, so the link is made once here and
    // holds for every fetch.
    explicit SurfaceProbe(pf::Surface* inner) : inner_(inner) { dc_.calls = &texts; }

    std::vector<BlitCall> blits;
    std::vector<TextCall> texts;
    // Failed fetches count as well, which is what failDcAt is compared with.
    int dcFetches = 0;
    // getDC fails with this code at fetch number failDcAt (1-based), 0: never.
    int failDcAt = 0;
    pf::HResult failDcCode = pf::kFail;
    // A "text" stands for one successful context fetch, not one text call: an outlined text with
    // nine calls adds it once. A "blit" is added even when the blit fails.
    std::vector<std::string> sequence;  // "blit", "text", in call order

    pf::HResult getSurfaceDesc(pf::SurfaceDesc* d) override { return inner_->getSurfaceDesc(d); }
    pf::HResult lock(const pf::Rect* r, pf::LockedRect* o, std::uint32_t f) override {
        return inner_->lock(r, o, f);
    }
    pf::HResult unlock() override { return inner_->unlock(); }
    pf::HResult bltFast(std::int32_t x, std::int32_t y, pf::Surface* src, const pf::Rect* r,
                        std::uint32_t flags) override {
        // Forwarded first so that the result can be stored with the call. A null source rectangle
        // is recorded as four times -1, which keeps it apart from a real one.
        const pf::HResult res = inner_->bltFast(x, y, src, r, flags);
        blits.push_back({x, y, r ? *r : pf::Rect{-1, -1, -1, -1}, flags, res});
        sequence.push_back("blit");
        return res;
    }
    pf::HResult blt(const pf::Rect* d, pf::Surface* s, const pf::Rect* r, std::uint32_t f,
                    const pf::BltFx* fx) override {
        // Calls made through blt are passed on without a record, so colour fills do not appear in
        // blits or sequence.
        return inner_->blt(d, s, r, f, fx);
    }
    pf::HResult setColorKey(std::uint32_t f, const pf::ColorKey* k) override {
        return inner_->setColorKey(f, k);
    }
    pf::HResult getColorKey(std::uint32_t f, pf::ColorKey* k) override {
        return inner_->getColorKey(f, k);
    }
    pf::HResult getDC(pf::DeviceContext** out) override {
        ++dcFetches;
        // Returns before the real buffer is asked, so no real context is left open that the caller
        // would not release.
        if (failDcAt != 0 && dcFetches == failDcAt) return failDcCode;
        pf::DeviceContext* real = nullptr;
        const pf::HResult r = inner_->getDC(&real);
        if (r != pf::kOk) return r;
        dc_.inner = real;
        *out = &dc_;
        sequence.push_back("text");
        return pf::kOk;
    }
    pf::HResult releaseDC(pf::DeviceContext* dc) override {
        // The caller hands back the probe's context, which the real buffer does not know, so it is
        // exchanged for the real one.
        return inner_->releaseDC(dc == &dc_ ? dc_.inner : dc);
    }
    pf::HResult isLost() override { return inner_->isLost(); }
    pf::HResult restore() override { return inner_->restore(); }
    // The probe is owned by the test and not by its references, so both counting calls give a
    // constant and the wrapped surface is left alone.
    std::uint32_t release() override { return 1; }
    std::uint32_t addRef() override { return 1; }

private:
    pf::Surface* inner_;
    DcProbe dc_;
};

// Renderer owner that records its calls; sequence gets "host<kind>" and "reloaded".
class EventRecorder final : public RendererEvents {
public:
    struct Host {
        int kind, x, y;
    };
    std::vector<Host> hostCalls;
    int reloads = 0;
    // Optional: while it is null, only hostCalls and reloads are kept.
    std::vector<std::string>* sequence = nullptr;

    void drawHostEntry(int kind, int x, int y) override {
        hostCalls.push_back({kind, x, y});
        if (sequence) sequence->push_back("host" + std::to_string(kind));
    }
    void imagesReloaded() override {
        ++reloads;
        if (sequence) sequence->push_back("reloaded");
    }
};

// A surface of the given size filled with one RGB565 value.
inline void makeFilledSurface(const pf::DisplayDevice& device, DisplaySurface& out, int w, int h,
                              std::uint16_t value) {
    // If creation fails the surface stays empty and the fill is skipped, so a caller that depends
    // on it checks empty() itself.
    DisplayOps::createOffscreenSurface(&device, &out, w, h);
    if (!out.empty()) TestDisplay::fillSurface(out.surface(), nullptr, value);
}

}  // namespace tolvaren::test
