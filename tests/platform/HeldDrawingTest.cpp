// The back buffer holds its drawing until it is seen and then writes each operation only where
// no later opaque write replaces it: the pixels must be those of drawing everything at once.
// Two displays get the same random stacks of blits, fills, alpha quads and texts, with reads
// and changes of the sources in between; the first display's back buffer draws at once (only
// the newest display holds), the second's holds.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/DeviceContext.h"
#include "platform/Direct3DDevice.h"
#include "platform/DirectDraw.h"
#include "platform/Gdi.h"
#include "platform/Surface.h"
#include "platform/soft/HeldDrawing.h"
#include "platform/soft/PixelSpans.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftState.h"
#include "platform/soft/SoftSurface.h"
#include "platform/soft/TextMaskCache.h"

namespace tolvaren::test {
namespace {

namespace pf = tolvaren::platform;
namespace soft = tolvaren::platform::soft;

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kRing[8][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, 0}, {0, -1}, {0, 1}, {1, 0}};

std::vector<std::uint16_t> pixels(pf::Surface* s, std::uint32_t lockFlags = pf::kLockWait) {
    pf::SurfaceDesc desc;
    s->getSurfaceDesc(&desc);
    pf::LockedRect lr;
    EXPECT_EQ(s->lock(nullptr, &lr, lockFlags), pf::kOk);
    std::vector<std::uint16_t> out(static_cast<std::size_t>(desc.width) * desc.height);
    for (std::uint32_t y = 0; y < desc.height; ++y)
        std::memcpy(&out[y * desc.width], static_cast<const std::uint8_t*>(lr.bits) + y * lr.pitch, desc.width * 2);
    s->unlock();
    return out;
}

void setPixels(pf::Surface* s, const std::vector<std::uint16_t>& in) {
    pf::SurfaceDesc desc;
    s->getSurfaceDesc(&desc);
    pf::LockedRect lr;
    ASSERT_EQ(s->lock(nullptr, &lr, pf::kLockWait), pf::kOk);
    for (std::uint32_t y = 0; y < desc.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(lr.bits) + y * lr.pitch, &in[y * desc.width], desc.width * 2);
    s->unlock();
}

// Where two screens first differ, and in how many pixels.
std::string difference(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b) {
    int count = 0, first = -1;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) {
            if (first < 0) first = static_cast<int>(i);
            ++count;
        }
    if (count == 0) return "same";
    return std::to_string(count) + " pixels differ, the first at " + std::to_string(first % kWidth) + ", " +
           std::to_string(first / kWidth);
}

void setKey(pf::Surface* s, std::uint32_t key) {
    pf::ColorKey ck;
    ck.low = key;
    ck.high = key;
    ASSERT_EQ(s->setColorKey(pf::kColorKeySrcBlt, &ck), pf::kOk);
}

class HeldDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A frame begins at the back buffer's lock alone, however long the machine takes.
        soft::setFakeClock(true);
        liveBefore_ = soft::liveSurfaceCount();
        direct_ = soft::createDisplay(kWidth, kHeight);
        held_ = soft::createDisplay(kWidth, kHeight);
        ASSERT_NE(direct_.backBuffer, nullptr);
        ASSERT_NE(held_.backBuffer, nullptr);
        for (pf::Surface** s : {&skin_, &cell_, &plain_, &copy_}) {
            const int w = s == &skin_ ? 180 : s == &cell_ ? 30 : s == &plain_ ? 100 : 90;
            const int h = s == &skin_ ? 120 : s == &cell_ ? 30 : 60;
            pf::SurfaceDesc desc;
            desc.flags = pf::kDescCaps | pf::kDescWidth | pf::kDescHeight;
            desc.width = static_cast<std::uint32_t>(w);
            desc.height = static_cast<std::uint32_t>(h);
            desc.caps = pf::kCapsOffscreenPlain;
            ASSERT_EQ(direct_.directDraw->createSurface(&desc, s), pf::kOk);
        }
        for (int i = 0; i < 4; ++i) {
            pf::FontDescription description;
            description.height = 10 + 4 * i;
            fonts_.push_back(pf::createFont(description));
        }
    }
    void TearDown() override {
        soft::setFakeClock(false);
        soft::PixelSpans::setLevel(99);
        for (pf::Font* f : fonts_) pf::deleteFont(f);
        soft::useBuiltinFont(false);
        for (pf::Surface* s : {skin_, cell_, plain_, copy_})
            if (s != nullptr) s->release();
        soft::destroyDisplay(held_);
        soft::destroyDisplay(direct_);
        EXPECT_EQ(soft::liveSurfaceCount(), liveBefore_);
    }

    // A skin: runs of picture and key (or, now and then, a window's solid body), transparent
    // corners; a cell: scattered key pixels.
    void paintSources() {
        std::vector<std::uint16_t> v(180 * 120);
        std::uint16_t current = 0;
        const bool solidBody = rng_() % 3 == 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 180; ++x) {
                if (rng_() % 23 == 0)
                    current = !solidBody && rng_() % 4 == 0 ? static_cast<std::uint16_t>(key_) : static_cast<std::uint16_t>(rng_());
                const bool corner = (x < 8 || x >= 172) && (y < 8 || y >= 112);
                v[static_cast<std::size_t>(y) * 180 + x] = corner ? static_cast<std::uint16_t>(key_) : current;
            }
        setPixels(skin_, v);
        std::vector<std::uint16_t> c(30 * 30);
        for (auto& p : c) p = rng_() % 5 == 0 ? static_cast<std::uint16_t>(key_) : static_cast<std::uint16_t>(rng_());
        setPixels(cell_, c);
        std::vector<std::uint16_t> q(100 * 60);
        for (auto& p : q) p = static_cast<std::uint16_t>(rng_());
        setPixels(plain_, q);
        setKey(skin_, key_);
        setKey(cell_, key_);
    }

    pf::Rect randomRect(int w, int h) {
        const int l = static_cast<int>(rng_() % w), t = static_cast<int>(rng_() % h);
        return {l, t, l + 1 + static_cast<int>(rng_() % (w - l)), t + 1 + static_cast<int>(rng_() % (h - t))};
    }

    // One random operation on one display; what reads see is kept in seen_.
    void step(const soft::SoftDisplay& display) {
        pf::Surface* target = display.backBuffer;
        pf::Direct3DDevice* device = display.d3dDevice;
        const unsigned what = rng_() % 24;
        history_ += std::to_string(what) + " ";
        if (what < 6) {
            // A keyed window skin, whole or a part, or a cell, or a plain picture.
            pf::Surface* source = what < 3 ? skin_ : what < 5 ? cell_ : plain_;
            pf::SurfaceDesc desc;
            source->getSurfaceDesc(&desc);
            const int sw = static_cast<int>(desc.width), sh = static_cast<int>(desc.height);
            pf::Rect from = rng_() % 2 ? pf::Rect{0, 0, sw, sh} : randomRect(sw, sh);
            const int w = from.right - from.left, h = from.bottom - from.top;
            const int x = static_cast<int>(rng_() % static_cast<unsigned>(kWidth - w + 1));
            const int y = static_cast<int>(rng_() % static_cast<unsigned>(kHeight - h + 1));
            const std::uint32_t flags = what == 5 || rng_() % 8 == 0 ? pf::kBltFastNoColorKey : pf::kBltFastSrcColorKey;
            ASSERT_EQ(target->bltFast(x, y, source, &from, flags), pf::kOk);
        } else if (what < 9) {
            pf::BltFx fx;
            fx.fillColor = rng_();
            const pf::Rect box = rng_() % 3 == 0 ? pf::Rect{0, 0, kWidth, kHeight} : randomRect(kWidth, kHeight);
            ASSERT_EQ(target->blt(&box, nullptr, nullptr, pf::kBltColorFill, &fx), pf::kOk);
        } else if (what < 12) {
            const float x = static_cast<float>(static_cast<int>(rng_() % (kWidth + 20)) - 10) + (rng_() % 2 ? 0.5f : 0.0f);
            const float y = static_cast<float>(static_cast<int>(rng_() % (kHeight + 20)) - 10);
            const float w = static_cast<float>(rng_() % 200), h = static_cast<float>(rng_() % 120);
            pf::TlVertex v[4];
            const float xs[4] = {x, x + w, x, x + w};
            const float ys[4] = {y, y, y + h, y + h};
            const std::uint32_t argb = rng_();
            for (int i = 0; i < 4; ++i) {
                v[i].sx = xs[i];
                v[i].sy = ys[i];
                v[i].sz = 0.1f;
                v[i].color = argb;
            }
            device->setRenderState(pf::kRsAlphaBlendEnable, rng_() % 6 == 0 ? 0u : 1u);
            device->setRenderState(pf::kRsSrcBlend, pf::kBlendSrcAlpha);
            device->setRenderState(pf::kRsDestBlend, pf::kBlendInvSrcAlpha);
            ASSERT_EQ(device->drawPrimitive(pf::kPrimitiveTriangleStrip, pf::kFvfTlVertex, v, 4, 0), pf::kOk);
        } else if (what < 17) {
            // A text, outlined now and then as the renderer writes it, near the edges too.
            static const char* const texts[] = {"Strength 120", "Quest item 17", "W", "\xC4\xE3\xBA\xC3 ok",
                                                "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@"};
            const char* text = texts[rng_() % 5];
            const int len = static_cast<int>(std::strlen(text));
            pf::Font* f = fonts_[rng_() % fonts_.size()];
            const int x = static_cast<int>(rng_() % (kWidth + 40)) - 20, y = static_cast<int>(rng_() % (kHeight + 20)) - 10;
            const bool outlined = rng_() % 2 == 0;
            const int mode = rng_() % 6 == 0 ? pf::kBkOpaque : pf::kBkTransparent;
            const pf::ColorRef ring = rng_() & 0xFFFFFF, main = rng_() & 0xFFFFFF;
            pf::DeviceContext* dc = nullptr;
            ASSERT_EQ(target->getDC(&dc), pf::kOk);
            dc->selectFont(f);
            dc->setBkMode(mode);
            dc->setTextColor(ring);
            if (outlined)
                for (const auto& d : kRing) dc->textOut(x + d[0], y + d[1], text, len);
            dc->setTextColor(main);
            dc->textOut(x, y, text, len);
            target->releaseDC(dc);
        } else if (what == 17) {
            // Read by a lock; a look at a source between the writes that copy it.
            seen_.push_back(pixels(target, rng_() % 2 ? pf::kLockWait : pf::kLockWait | pf::kLockReadOnly));
            seen_.push_back(pixels(skin_, pf::kLockWait | pf::kLockReadOnly));
        } else if (what == 18) {
            // Pixels read through a device context.
            pf::DeviceContext* dc = nullptr;
            ASSERT_EQ(target->getDC(&dc), pf::kOk);
            std::vector<std::uint16_t> read;
            for (int k = 0; k < 8; ++k) {
                const int x = static_cast<int>(rng_() % kWidth), y = static_cast<int>(rng_() % kHeight);
                read.push_back(static_cast<std::uint16_t>(dc->getPixel(x, y) & 0xFFFF));
                read.push_back(static_cast<std::uint16_t>(dc->getPixel(x, y) >> 16));
            }
            target->releaseDC(dc);
            seen_.push_back(read);
        } else if (what == 19) {
            // A source changes while copies of it may be held.
            pf::BltFx fx;
            fx.fillColor = rng_() % 2 ? key_ : rng_();
            const pf::Rect box = randomRect(180, 120);
            ASSERT_EQ(skin_->blt(&box, nullptr, nullptr, pf::kBltColorFill, &fx), pf::kOk);
            if (rng_() % 2) {
                key_ = rng_() % 2 ? 0xF81F : static_cast<std::uint32_t>(rng_() & 0xFFFF);
                setKey(skin_, key_);
                setKey(cell_, key_);
            }
        } else if (what == 20) {
            // The back buffer as a source: into a picture, and onto itself.
            const pf::Rect from = randomRect(kWidth - 90, kHeight - 60);
            const pf::Rect part{from.left, from.top, from.left + std::min(90, from.right - from.left),
                                from.top + std::min(60, from.bottom - from.top)};
            ASSERT_EQ(copy_->bltFast(0, 0, target, &part, pf::kBltFastNoColorKey), pf::kOk);
            seen_.push_back(pixels(copy_));
            const int x = static_cast<int>(rng_() % 40), y = static_cast<int>(rng_() % 40);
            ASSERT_EQ(target->bltFast(x, y, target, &part, pf::kBltFastNoColorKey), pf::kOk);
        } else if (what == 21) {
            // A stretching blit, which is not held.
            const pf::Rect from = randomRect(180, 120), to = randomRect(kWidth, kHeight);
            ASSERT_EQ(target->blt(&to, skin_, &from, pf::kBltKeySrc, nullptr), pf::kOk);
        } else if (what == 22) {
            soft::PixelSpans::setLevel(static_cast<int>(rng_() % 4));
        } else {
            const int x = static_cast<int>(rng_() % kWidth), y = static_cast<int>(rng_() % kHeight);
            pf::DeviceContext* dc = nullptr;
            ASSERT_EQ(target->getDC(&dc), pf::kOk);
            dc->setPixel(x, y, 0x00FF00);
            target->releaseDC(dc);
        }
    }

    // The same random round on one display and then the other: what every read saw, and the
    // screen at the end, must agree.
    void compareRound(std::uint32_t seed, int steps, const std::vector<std::uint16_t>& start) {
        std::vector<std::uint16_t> screens[2];
        std::vector<std::vector<std::uint16_t>> reads[2];
        for (int pass = 0; pass < 2; ++pass) {
            const soft::SoftDisplay& display = pass == 0 ? direct_ : held_;
            rng_.seed(seed);
            key_ = 0xF81F;
            soft::PixelSpans::setLevel(99);
            paintSources();
            setPixels(display.backBuffer, start);
            setPixels(copy_, std::vector<std::uint16_t>(90 * 60, 0));
            seen_.clear();
            history_.clear();
            // These frames are small: the held display holds them all.
            if (pass == 1) {
                ASSERT_NE(static_cast<soft::SoftSurface*>(display.backBuffer)->held(), nullptr);
            }
            for (int i = 0; i < steps; ++i) {
                step(display);
                if (HasFatalFailure()) return;
            }
            screens[pass] = pixels(display.backBuffer);
            reads[pass] = seen_;
        }
        ASSERT_EQ(reads[1].size(), reads[0].size());
        for (std::size_t i = 0; i < reads[0].size(); ++i)
            ASSERT_TRUE(reads[1][i] == reads[0][i]) << "read " << i << " after " << history_;
        ASSERT_TRUE(screens[1] == screens[0]) << history_ << ": " << difference(screens[1], screens[0]);
    }

    std::mt19937 rng_{53};
    std::string history_;  // the operations of this round
    std::uint32_t key_ = 0xF81F;
    soft::SoftDisplay direct_, held_;
    pf::Surface* skin_ = nullptr;
    pf::Surface* cell_ = nullptr;
    pf::Surface* plain_ = nullptr;
    pf::Surface* copy_ = nullptr;
    std::vector<std::vector<std::uint16_t>> seen_;
    std::vector<pf::Font*> fonts_;
    int liveBefore_ = 0;
};

TEST_F(HeldDrawingTest, OnlyTheNewestDisplayHolds) {
    EXPECT_EQ(static_cast<soft::SoftSurface*>(direct_.backBuffer)->held(), nullptr);
    EXPECT_NE(static_cast<soft::SoftSurface*>(held_.backBuffer)->held(), nullptr);
}

TEST_F(HeldDrawingTest, RandomStacksGiveThePixelsOfDrawingInOrder) {
    std::mt19937 seeds(59);
    for (const bool builtin : {true, false}) {
        soft::useBuiltinFont(builtin);
        for (int round = 0; round < 80; ++round) {
            std::vector<std::uint16_t> start(static_cast<std::size_t>(kWidth) * kHeight);
            for (auto& p : start) p = static_cast<std::uint16_t>(seeds());
            compareRound(seeds(), 10 + static_cast<int>(seeds() % 80), start);
            if (HasFatalFailure()) return;
        }
    }
}

// Far more operations than the list holds and more spans on a row than the coverage keeps:
// small fills and cells side by side under a few keyed skins and tall fills, one read at the end.
TEST_F(HeldDrawingTest, MoreOperationsAndSpansThanTheLimitsHold) {
    paintSources();
    std::vector<std::uint16_t> screens[2];
    for (int pass = 0; pass < 2; ++pass) {
        pf::Surface* target = pass == 0 ? direct_.backBuffer : held_.backBuffer;
        rng_.seed(61);
        for (int i = 0; i < 9000; ++i) {
            const unsigned what = rng_() % 10;
            if (what < 6) {
                pf::BltFx fx;
                fx.fillColor = rng_();
                pf::Rect box;
                if (rng_() % 4 != 0) {
                    const int x = static_cast<int>(rng_() % (kWidth - 3)), y = static_cast<int>(rng_() % kHeight);
                    box = {x, y, x + 1 + static_cast<int>(rng_() % 3), std::min(kHeight, y + 1 + static_cast<int>(rng_() % 40))};
                } else {
                    // Big enough to cover what is under it, narrow enough to leave spans beside it.
                    const int w = 60 + static_cast<int>(rng_() % 60), h = 170 + static_cast<int>(rng_() % 30);
                    const int x = static_cast<int>(rng_() % (kWidth - w)), y = static_cast<int>(rng_() % (kHeight - h + 1));
                    box = {x, y, x + w, y + h};
                    static_assert(60 * 170 >= soft::HeldDrawing::kMinCoverArea);
                }
                ASSERT_EQ(target->blt(&box, nullptr, nullptr, pf::kBltColorFill, &fx), pf::kOk);
            } else if (what < 9) {
                const int x = static_cast<int>(rng_() % (kWidth - 29)), y = static_cast<int>(rng_() % (kHeight - 29));
                ASSERT_EQ(target->bltFast(x, y, cell_, nullptr, pf::kBltFastSrcColorKey), pf::kOk);
            } else {
                const int x = static_cast<int>(rng_() % (kWidth - 179)), y = static_cast<int>(rng_() % (kHeight - 119));
                ASSERT_EQ(target->bltFast(x, y, skin_, nullptr, pf::kBltFastSrcColorKey), pf::kOk);
            }
        }
        screens[pass] = pixels(target);
    }
    EXPECT_TRUE(screens[1] == screens[0]) << difference(screens[1], screens[0]);
}

// More texts in one frame than the mask cache has entries, and a font deleted while its texts
// are held: held texts read their masks in the cache, which must run them before reusing one.
TEST_F(HeldDrawingTest, TextsHeldFromTheMaskCacheSurviveItsReuse) {
    constexpr int kTexts = pf::soft::TextMaskCache::kEntries + 500;
    paintSources();
    std::vector<std::uint16_t> screens[2];
    for (int pass = 0; pass < 2; ++pass) {
        pf::Surface* target = pass == 0 ? direct_.backBuffer : held_.backBuffer;
        pf::FontDescription description;
        description.height = 14;
        pf::Font* passing = pf::createFont(description);
        ASSERT_EQ(target->bltFast(0, 0, skin_, nullptr, pf::kBltFastNoColorKey), pf::kOk);
        pf::DeviceContext* dc = nullptr;
        ASSERT_EQ(target->getDC(&dc), pf::kOk);
        dc->setBkMode(pf::kBkTransparent);
        for (int i = 0; i < kTexts; ++i) {
            const std::string text = "Item " + std::to_string(i);
            const int len = static_cast<int>(text.size());
            const int x = (i * 37) % (kWidth - 40), y = (i * 13) % (kHeight - 16);
            dc->selectFont(i % 7 == 0 ? passing : fonts_[static_cast<std::size_t>(i) % fonts_.size()]);
            if (i % 3 == 0) {
                dc->setTextColor(0x000000);
                for (const auto& d : kRing) dc->textOut(x + d[0], y + d[1], text.c_str(), len);
            }
            dc->setTextColor(static_cast<pf::ColorRef>(0x203040u * static_cast<unsigned>(i + 1)) & 0xFFFFFF);
            dc->textOut(x, y, text.c_str(), len);
            if (i == 250) {
                dc->selectFont(fonts_[0]);
                pf::deleteFont(passing);
                passing = pf::createFont(description);
            }
        }
        target->releaseDC(dc);
        // A cover over part of them, so that the held ones are cut.
        pf::BltFx fx;
        fx.fillColor = 0x1234;
        const pf::Rect box{100, 40, 220, 150};
        ASSERT_EQ(target->blt(&box, nullptr, nullptr, pf::kBltColorFill, &fx), pf::kOk);
        screens[pass] = pixels(target);
        pf::deleteFont(passing);
    }
    EXPECT_TRUE(screens[1] == screens[0]) << difference(screens[1], screens[0]);
}

// New glyphs on the display's back buffer are rendered a frame's allowance at a time: a text
// needing more than is left waits for a later frame, and once all are in, the frame is the one
// drawn at once. Neither a font made in the frame (its Latin glyphs are its making) nor a first
// text dearer than the allowance makes a text whose glyphs are all in wait.
TEST_F(HeldDrawingTest, TextsWithNewGlyphsWaitForLaterFramesThenLookAsDrawnAtOnce) {
    paintSources();
    std::vector<std::string> chinese, latin;
    for (int i = 0; i < 30; ++i) {
        std::string name;
        for (int k = 0; k < 3; ++k) {
            const int n = i * 3 + k;  // 90 distinct characters of the first level
            name += static_cast<char>(0xB0 + n / 94);
            name += static_cast<char>(0xA1 + n % 94);
        }
        chinese.push_back(name);
        latin.push_back("Name " + std::to_string(i));
    }
    // A first text needing more than a frame's allowance, then texts of glyphs all in.
    std::vector<std::string> longThenLatin{""};
    for (int n = 100; n < 100 + 60; ++n) {
        longThenLatin[0] += static_cast<char>(0xB0 + n / 94);
        longThenLatin[0] += static_cast<char>(0xA1 + n % 94);
    }
    longThenLatin.insert(longThenLatin.end(), latin.begin(), latin.end());
    const struct {
        const char* what;
        const std::vector<std::string>* names;
        bool fontMadeInFrame;
        bool waits;
    } cases[] = {
        {"new Chinese names", &chinese, false, true},
        {"Latin names in a font made in the frame", &latin, true, false},
        {"a long new text first, then Latin names", &longThenLatin, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pf::FontDescription description;
        description.height = 16;
        // One font for each display: each renders its own glyphs.
        pf::Font* fonts[2] = {nullptr, nullptr};
        if (!c.fontMadeInFrame)
            for (pf::Font*& f : fonts) f = pf::createFont(description);
        auto frame = [&](int pass) {
            pf::Surface* target = pass == 0 ? direct_.backBuffer : held_.backBuffer;
            pf::BltFx fx;
            fx.fillColor = 0x2104;
            ASSERT_EQ(target->blt(nullptr, nullptr, nullptr, pf::kBltColorFill, &fx), pf::kOk);
            ASSERT_EQ(target->bltFast(70, 40, skin_, nullptr, pf::kBltFastSrcColorKey), pf::kOk);
            if (fonts[pass] == nullptr) fonts[pass] = pf::createFont(description);
            pf::DeviceContext* dc = nullptr;
            ASSERT_EQ(target->getDC(&dc), pf::kOk);
            dc->selectFont(fonts[pass]);
            dc->setBkMode(pf::kBkTransparent);
            for (std::size_t i = 0; i < c.names->size(); ++i) {
                const std::string& name = (*c.names)[i];
                dc->setTextColor(static_cast<pf::ColorRef>(0x30A0F0 * (i + 1)) & 0xFFFFFF);
                dc->textOut(static_cast<int>(i % 5) * 62 + 4, static_cast<int>(i / 5) * 30 + 4, name.c_str(),
                            static_cast<int>(name.size()));
            }
            target->releaseDC(dc);
        };
        frame(0);
        ASSERT_FALSE(HasFatalFailure());
        const std::vector<std::uint16_t> direct = pixels(direct_.backBuffer);
        pixels(held_.backBuffer);  // the host's look: a frame begins
        std::vector<std::uint16_t> screen;
        int waited = 0;  // frames in which some text waited
        for (; waited < 20; ++waited) {
            const std::uint64_t deferredBefore = soft::textsDeferred();
            frame(1);
            ASSERT_FALSE(HasFatalFailure());
            const bool someWaited = soft::textsDeferred() != deferredBefore;
            screen = pixels(held_.backBuffer);
            if (!someWaited) break;
            EXPECT_FALSE(screen == direct) << "frame " << waited << ": a text waited, yet the screen is complete";
        }
        EXPECT_TRUE(screen == direct) << difference(screen, direct);
        if (c.waits) {
            // 90 glyphs, 48 a frame: at least one frame, never one a glyph.
            EXPECT_GE(waited, 1);
            EXPECT_LE(waited, 90 / soft::SoftState::kGlyphsPerFrame + 1);
        } else {
            EXPECT_EQ(waited, 0);
        }
        for (pf::Font* f : fonts) pf::deleteFont(f);
    }
}

// A frame's labels, as many distinct ones as half the mask cache holds, stay held together:
// the cache gives a new text an entry that no held text reads while it has one.
TEST_F(HeldDrawingTest, AFramesLabelsDoNotRunTheHeldDrawingEarly) {
    auto* held = static_cast<soft::SoftSurface*>(held_.backBuffer);
    pf::DeviceContext* dc = nullptr;
    ASSERT_EQ(held_.backBuffer->getDC(&dc), pf::kOk);
    dc->selectFont(fonts_[1]);
    dc->setBkMode(pf::kBkTransparent);
    // As many as the held list takes, each its own cache entry.
    constexpr int kLabels = std::min(soft::TextMaskCache::kEntries / 2, soft::HeldDrawing::kMaxOps);
    for (int i = 0; i < kLabels; ++i) {
        const std::string text = "Label " + std::to_string(i);
        dc->setTextColor(static_cast<pf::ColorRef>(0x102030 * (i + 1)) & 0xFFFFFF);
        dc->textOut((i * 37) % (kWidth - 60), (i * 13) % (kHeight - 16), text.c_str(), static_cast<int>(text.size()));
    }
    held_.backBuffer->releaseDC(dc);
    ASSERT_NE(held->held(), nullptr);
    EXPECT_EQ(held->held()->count(), kLabels);
}

// A frame of many ops that hide nothing is drawn at once for the next frames, and held again
// now and then; a frame whose writes cover most of what came before keeps holding. Every
// frame's pixels are those of drawing in order.
TEST_F(HeldDrawingTest, FramesThatCullingDoesNotHelpAreDrawnAtOnce) {
    paintSources();
    auto* held = static_cast<soft::SoftSurface*>(held_.backBuffer);
    // covered: a skin over the whole of a frame of small fills, drawn last.
    auto frame = [&](pf::Surface* target, bool covered, int seed) {
        rng_.seed(static_cast<std::uint32_t>(seed));
        for (int i = 0; i < 2 * soft::HeldDrawing::kJudgedOps; ++i) {
            pf::BltFx fx;
            fx.fillColor = rng_();
            const int x = static_cast<int>(rng_() % (kWidth - 8)), y = static_cast<int>(rng_() % (kHeight - 8));
            const pf::Rect box{x, y, x + 8, y + 8};
            ASSERT_EQ(target->blt(&box, nullptr, nullptr, pf::kBltColorFill, &fx), pf::kOk);
        }
        if (covered) {
            ASSERT_EQ(target->bltFast(0, 0, plain_, nullptr, pf::kBltFastNoColorKey), pf::kOk);
            pf::BltFx fx;
            fx.fillColor = 0x4321;
            const pf::Rect box{0, 0, kWidth, kHeight};
            ASSERT_EQ(target->blt(&box, nullptr, nullptr, pf::kBltColorFill, &fx), pf::kOk);
        }
    };
    const struct {
        bool covered;
        bool holdingAfter;
    } frames[] = {
        {true, true},   // culling pays
        {false, false}, // nothing culled: drawn at once from here on
    };
    int seed = 70;
    for (const auto& f : frames) {
        for (pf::Surface* t : {direct_.backBuffer, held_.backBuffer}) frame(t, f.covered, seed);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(pixels(held_.backBuffer), pixels(direct_.backBuffer)) << "frame " << seed;
        EXPECT_EQ(held->held() != nullptr, f.holdingAfter) << "frame " << seed;
        ++seed;
    }
    // Drawn at once for a while, then held again to look; still no help, so at once again.
    for (int i = 0; i < soft::HeldDrawing::kDirectFrames; ++i, ++seed) {
        EXPECT_EQ(held->held(), nullptr) << "frame " << seed;
        for (pf::Surface* t : {direct_.backBuffer, held_.backBuffer}) frame(t, i % 2 == 0, seed);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(pixels(held_.backBuffer), pixels(direct_.backBuffer)) << "frame " << seed;
    }
    EXPECT_NE(held->held(), nullptr);
    for (pf::Surface* t : {direct_.backBuffer, held_.backBuffer}) frame(t, false, seed);
    EXPECT_EQ(pixels(held_.backBuffer), pixels(direct_.backBuffer));
    EXPECT_EQ(held->held(), nullptr);
    // A frame that culls again, when the next look comes, goes back to holding.
    for (int i = 0; i < soft::HeldDrawing::kDirectFrames; ++i) EXPECT_EQ(pixels(held_.backBuffer), pixels(direct_.backBuffer));
    EXPECT_NE(held->held(), nullptr);
    for (pf::Surface* t : {direct_.backBuffer, held_.backBuffer}) frame(t, true, ++seed);
    EXPECT_EQ(pixels(held_.backBuffer), pixels(direct_.backBuffer));
    EXPECT_NE(held->held(), nullptr);
}

// Surfaces lost while drawing is held: what was drawn before the loss goes with it.
TEST_F(HeldDrawingTest, ALossAfterHeldDrawingLeavesWhatADirectLossLeaves) {
    paintSources();
    pf::Surface* targets[2] = {direct_.backBuffer, held_.backBuffer};
    for (pf::Surface* t : targets) {
        ASSERT_EQ(t->bltFast(10, 10, skin_, nullptr, pf::kBltFastSrcColorKey), pf::kOk);
        ASSERT_EQ(t->bltFast(40, 30, plain_, nullptr, pf::kBltFastNoColorKey), pf::kOk);
    }
    soft::loseSurfacesAfterBlits(0);
    direct_.backBuffer->bltFast(0, 0, cell_, nullptr, pf::kBltFastNoColorKey);
    soft::loseSurfacesAfterBlits(-1);
    for (pf::Surface* s : {direct_.backBuffer, held_.backBuffer, skin_, cell_, plain_, copy_}) {
        EXPECT_EQ(s->isLost(), pf::kSurfaceLost);
        EXPECT_EQ(s->restore(), pf::kOk);
    }
    EXPECT_EQ(pixels(held_.backBuffer), pixels(direct_.backBuffer));
}

// A host that shuts down from its own static destructors: the masks its held texts read are
// still there when the last source goes. The child process starts afresh, so the host's static
// is built before any text and torn down after the module's own statics.
void drawHeldTextThenExit() {
    struct LateHost {
        soft::SoftDisplay display;
        pf::Surface* source = nullptr;
        pf::Font* font = nullptr;
        ~LateHost() {
            source->release();  // the held drawing runs now
            pf::deleteFont(font);
            soft::destroyDisplay(display);
        }
    };
    static LateHost host;
    host.display = soft::createDisplay(kWidth, kHeight);
    pf::SurfaceDesc desc;
    desc.flags = pf::kDescCaps | pf::kDescWidth | pf::kDescHeight;
    desc.width = 40;
    desc.height = 40;
    desc.caps = pf::kCapsOffscreenPlain;
    if (host.display.directDraw->createSurface(&desc, &host.source) != pf::kOk) std::_Exit(3);
    pf::FontDescription description;
    description.height = 14;
    host.font = pf::createFont(description);
    pf::Surface* target = host.display.backBuffer;
    target->bltFast(0, 0, host.source, nullptr, pf::kBltFastNoColorKey);
    for (int frame = 0; frame < 2; ++frame) {
        pf::DeviceContext* dc = nullptr;
        if (target->getDC(&dc) != pf::kOk) std::_Exit(4);
        dc->selectFont(host.font);
        dc->setBkMode(pf::kBkTransparent);
        dc->setTextColor(0x000000);
        for (const auto& d : kRing) dc->textOut(20 + d[0], 20 + d[1], "Strength 120", 12);
        dc->setTextColor(0xFFFFFF);
        dc->textOut(20, 20, "Strength 120", 12);
        target->releaseDC(dc);
    }
    soft::HeldDrawing* held = static_cast<soft::SoftSurface*>(target)->held();
    if (held == nullptr || held->count() == 0) std::_Exit(5);  // nothing held: the case is not made
    std::exit(0);
}

// A screen whose sides are no whole number of culling tiles: writes flush with its right and
// bottom edges, and windows under them, come out as drawn at once.
TEST(HeldDrawingEdgeTest, WritesAtTheEdgesOfAnOddSizedScreen) {
    constexpr int kW = 203, kH = 117;
    const int liveBefore = soft::liveSurfaceCount();
    soft::SoftDisplay displays[2] = {soft::createDisplay(kW, kH), soft::createDisplay(kW, kH)};
    ASSERT_NE(displays[1].backBuffer, nullptr);
    ASSERT_NE(static_cast<soft::SoftSurface*>(displays[1].backBuffer)->held(), nullptr);
    // A window skin with shaped corners, keyed, wide enough to be copied by its runs.
    pf::Surface* skin = nullptr;
    pf::SurfaceDesc desc;
    desc.flags = pf::kDescCaps | pf::kDescWidth | pf::kDescHeight;
    desc.width = 101;
    desc.height = 61;
    desc.caps = pf::kCapsOffscreenPlain;
    ASSERT_EQ(displays[0].directDraw->createSurface(&desc, &skin), pf::kOk);
    std::vector<std::uint16_t> picture(101 * 61);
    for (int y = 0; y < 61; ++y)
        for (int x = 0; x < 101; ++x)
            picture[static_cast<std::size_t>(y) * 101 + x] =
                (x < 5 || x >= 96) && (y < 5 || y >= 56) ? 0xF81F : static_cast<std::uint16_t>(x * 61 + y);
    setPixels(skin, picture);
    setKey(skin, 0xF81F);
    std::mt19937 rng(31);
    for (int round = 0; round < 300; ++round) {
        const std::uint32_t seed = rng();
        std::vector<std::uint16_t> screens[2];
        for (int d = 0; d < 2; ++d) {
            std::mt19937 r(seed);
            pf::Surface* target = displays[d].backBuffer;
            for (int i = 0; i < 10; ++i) {
                // Flush with the right edge, the bottom edge, both or neither.
                const unsigned what = r() % 3;
                const bool big = what == 0;
                const int w = what == 2 ? 101 : big ? 90 + static_cast<int>(r() % (kW - 89)) : 1 + static_cast<int>(r() % 20);
                const int h = what == 2 ? 61 : big ? 112 + static_cast<int>(r() % (kH - 111)) : 1 + static_cast<int>(r() % 20);
                const int x = r() % 2 ? kW - w : static_cast<int>(r() % static_cast<unsigned>(kW - w + 1));
                const int y = r() % 2 ? kH - h : static_cast<int>(r() % static_cast<unsigned>(kH - h + 1));
                if (what == 2) {
                    ASSERT_EQ(target->bltFast(x, y, skin, nullptr, pf::kBltFastSrcColorKey), pf::kOk);
                } else {
                    pf::BltFx fx;
                    fx.fillColor = r();
                    const pf::Rect box{x, y, x + w, y + h};
                    ASSERT_EQ(target->blt(&box, nullptr, nullptr, pf::kBltColorFill, &fx), pf::kOk);
                }
            }
            screens[d] = pixels(target);
        }
        ASSERT_TRUE(screens[1] == screens[0]) << "round " << round << ": " << difference(screens[1], screens[0]);
    }
    EXPECT_NE(static_cast<soft::SoftSurface*>(displays[1].backBuffer)->held(), nullptr);
    skin->release();
    for (soft::SoftDisplay& d : displays) soft::destroyDisplay(d);
    EXPECT_EQ(soft::liveSurfaceCount(), liveBefore);
}

TEST(HeldDrawingExitTest, HeldTextsSurviveAHostThatShutsDownAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(drawHeldTextThenExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tolvaren::test
