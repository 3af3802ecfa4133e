// Everything the soft back end keeps for the whole process, in one place. Reached through
// instance(), which is safe from static initialisers. It lives until the platform library
// itself is unloaded (or the process ends): a module that uses the library is unloaded first,
// and a host's own static objects go before it, so both may still open files or show message
// boxes from their static destructors.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformTypes.h"
#include "platform/ReportedCauses.h"
#include "platform/soft/SoftPlatform.h"

namespace tolvaren::platform {
class Font;
class Bitmap;
class DeviceContext;
}

namespace tolvaren::platform::soft {

class SoftSurface;
class SoftDeviceContext;
class FontLibrary;
class TextCodec;
class WindowRegistry;
class ResourceLibrary;

class SoftState {
public:
    // Inline and without a guard: the back end reaches it on every call it takes.
    static SoftState& instance() {
        SoftState* state = current_.load(std::memory_order_acquire);
        return state != nullptr ? *state : create();
    }
    // The same, for code that runs only after instance() was called: a surface's or a device
    // context's members (each registers itself when it is made).
    static SoftState& existing() { return *current_.load(std::memory_order_acquire); }
    // Null once the back end is being torn down: for destructors that run in its teardown and
    // must not build a new one.
    static SoftState* alive() { return current_.load(std::memory_order_acquire); }

    // Surfaces.
    void registerSurface(SoftSurface* surface);
    void unregisterSurface(SoftSurface* surface);
    const std::vector<SoftSurface*>& surfaces() const { return surfaces_; }
    // Called by every Blt and BltFast before it touches memory; counts towards the loss hook.
    void noteBlit() {
        ++blitCount;
        if (loseAfterBlits_ >= 0) countTowardsLoss();
    }
    void loseAllSurfaces();
    void setLoseAfterBlits(int n);
    // Consumes one injected creation failure; kOk when none is pending.
    HResult takeCreationFailure();
    void setCreationFailures(int count, HResult code);

    // Device contexts (so that a font or bitmap being deleted is deselected everywhere).
    void registerContext(SoftDeviceContext* dc);
    void unregisterContext(SoftDeviceContext* dc);
    // The memory context dc, or null when dc is none (or a surface's).
    SoftDeviceContext* memoryContext(DeviceContext* dc) const;
    void forgetFont(const Font* font);
    void forgetBitmap(const Bitmap* bitmap);

    // Benchmark hooks: blits and quads run so far, and whether any pixel is written.
    std::uint64_t blitCount = 0;
    std::uint64_t filesOpened = 0;  // openFile calls
    std::uint64_t quadCount = 0;
    bool pixelsDrawn = true;

    // Text.
    std::uint64_t textOutCount = 0;
    std::uint64_t textRepeatCount = 0;  // textOut calls with the text and font of the one before
    std::size_t glyphCacheEntries = 0;
    // The glyphs FreeType may still render in this frame for texts on a display's back buffer,
    // which is drawn anew every frame: a text whose new glyphs would take more than is left
    // waits for a later frame (it is drawn once its glyphs are in), so a crowd of new names
    // costs a few frames a share each rather than one frame all of it. The first text of a
    // frame always goes, whatever it needs, and a text needing no new glyph never waits.
    // Glyphs rendered for other targets count too; those of a font's making do not.
    static constexpr int kGlyphsPerFrame = 48;
    int glyphAllowance = kGlyphsPerFrame;
    std::uint64_t frames = 0;          // frames begun
    std::uint64_t textsDeferred = 0;   // texts that waited for a later frame
    // A frame begins when the host looks at the back buffer, or, for a host that never does,
    // when the clock has moved on by most of a frame since the last one began.
    void startFrame();
    void startFrameByClock();
    bool builtinFont = false;
    Font* defaultFont();
    FontLibrary& fontLibrary();
    TextCodec& codec();

    // USER.
    std::vector<MessageBoxRecord> messageBoxes;
    WindowRegistry& windows();
    bool isLibrary(const ResourceLibrary* library) const;
    void addLibrary(ResourceLibrary* library);
    void removeLibrary(ResourceLibrary* library);

    // Files.
    std::string gameRoot;

    // Diagnostics: the causes said and their lines, as written.
    ReportedCauses reportedCauses;
    std::vector<std::string> reportedLines;

    // Direct3D.
    bool alphaBlendDefault = true;

    // Clock.
    bool fakeClock = false;
    std::uint32_t fakeTicks = 0;

    // At the library's unload: everything the back end made is freed (a later call makes it
    // anew).
    [[gnu::visibility("hidden")]] static void destroy();

private:
    SoftState();
    ~SoftState();
    static SoftState& create();
    void countTowardsLoss();

    // Null until first use; constant-initialised, so static initialisers may call in. Only the
    // back end's own code reaches it.
    [[gnu::visibility("hidden")]] static std::atomic<SoftState*> current_;

    std::vector<SoftSurface*> surfaces_;
    std::vector<SoftDeviceContext*> contexts_;
    int loseAfterBlits_ = -1;
    int failCreations_ = 0;
    HResult failCode_ = kOk;
    Font* defaultFont_ = nullptr;
    FontLibrary* fontLibrary_ = nullptr;
    TextCodec* codec_ = nullptr;
    WindowRegistry* windows_ = nullptr;
    std::vector<ResourceLibrary*> libraries_;
    std::uint32_t frameTick_ = 0;
};

}  // namespace tolvaren::platform::soft
