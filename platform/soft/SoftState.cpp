/*
 * Creates, hands out and tears down the one object that holds the back end's process-wide state.
 * The first instance() call builds it, and the default font, font library, codec and window
 * registry follow when first asked for. Surfaces and device contexts are listed but not owned, so
 * that a loss or a deleted font or bitmap can reach them, while resource libraries still listed at
 * teardown are deleted with the state. The static object below runs that teardown as the library
 * unloads.
 */
#include "platform/soft/SoftState.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Gdi.h"
#include "platform/soft/Font.h"
#include "platform/soft/FontLibrary.h"
#include "platform/soft/ResourceLibrary.h"
#include "platform/soft/SoftDeviceContext.h"
#include "platform/soft/SoftSurface.h"
#include "platform/soft/LibraryRelease.h"
#include "platform/soft/TextCodec.h"
#include "platform/soft/WindowRegistry.h"

namespace tolvaren::platform::soft {

// Set at compile time, so no later initialiser can reset the pointer after an early caller has
// built the state.
constinit std::atomic<SoftState*> SoftState::current_{nullptr};

SoftState& SoftState::create() {
    // Built on first use: static initialisers of a loaded module may already call in.
    auto* state = new SoftState();
    // Pairs with the acquire load in instance(): a thread that sees the pointer also sees the
    // finished object.
    current_.store(state, std::memory_order_release);
    return *state;
}

namespace {

// Constructed as the library loads, before anything that links it, so it is destroyed after
// them: a module's static destructors (at its own unload) and a host's (at exit) have run.
struct LibraryUnload {
    ~LibraryUnload() {
        releaseTextMasks();
        releaseChildWindows();
        releaseKeyboard();
        releaseBrowsers();
        releaseShellRequests();
        SoftState::destroy();
    }
} libraryUnload;

}  // namespace

void SoftState::destroy() {
    // The pointer is cleared before the delete, so destructors run by it get null from alive(). A
    // second call deletes null, which does nothing.
    SoftState* state = current_.exchange(nullptr, std::memory_order_acq_rel);
    delete state;
}

SoftState::SoftState() = default;

namespace {
constexpr std::uint32_t kFrameTicks = 10;
}  // namespace

void SoftState::startFrame() {
    glyphAllowance = kGlyphsPerFrame;
    ++frames;
    frameTick_ = tickCount();
}

void SoftState::startFrameByClock() {
    // The unsigned difference holds across a wrap: a frame begun at 0xFFFFFFFC is 10 ticks old at
    // 6, so a new one starts.
    if (tickCount() - frameTick_ >= kFrameTicks) startFrame();
}

SoftState::~SoftState() {
    // The default font's faces first: they belong to FreeType's library.
    delete defaultFont_;
    delete fontLibrary_;
    delete codec_;
    delete windows_;
    // Libraries a host loaded and never freed end with the back end that made them.
    for (ResourceLibrary* library : libraries_) delete library;
}

void SoftState::registerSurface(SoftSurface* surface) { surfaces_.push_back(surface); }

// The last entry fills the gap, so the list's order is not kept. An unknown surface changes
// nothing.
void SoftState::unregisterSurface(SoftSurface* surface) {
    auto it = std::find(surfaces_.begin(), surfaces_.end(), surface);
    if (it == surfaces_.end()) return;
    *it = surfaces_.back();
    surfaces_.pop_back();
}

// With 2 set, the first blit leaves 1 and the second reaches 0, which loses the surfaces and
// switches the hook off at -1, so it fires once.
void SoftState::countTowardsLoss() {
    if (loseAfterBlits_ > 0) --loseAfterBlits_;
    if (loseAfterBlits_ == 0) {
        loseAfterBlits_ = -1;
        loseAllSurfaces();
    }
}

void SoftState::loseAllSurfaces() {
    for (SoftSurface* s : surfaces_)
        if (!s->lost()) s->markLost();
}

void SoftState::setLoseAfterBlits(int n) {
    loseAfterBlits_ = n < 0 ? -1 : n;
    if (n == 0) {
        loseAfterBlits_ = -1;
        loseAllSurfaces();
    }
}

// With a count of 2, two calls return the code and the third returns kOk.
HResult SoftState::takeCreationFailure() {
    if (failCreations_ <= 0) return kOk;
    --failCreations_;
    return failCode_;
}

void SoftState::setCreationFailures(int count, HResult code) {
    // kOk cannot stand for a failure, so it cancels the pending ones, as a count of zero or less
    // does.
    failCreations_ = count > 0 && code != kOk ? count : 0;
    failCode_ = code;
}

void SoftState::registerContext(SoftDeviceContext* dc) { contexts_.push_back(dc); }

void SoftState::unregisterContext(SoftDeviceContext* dc) {
    auto it = std::find(contexts_.begin(), contexts_.end(), dc);
    if (it == contexts_.end()) return;
    *it = contexts_.back();
    contexts_.pop_back();
}

// Only addresses are compared until one matches, so a pointer that is not in the list is never
// followed.
SoftDeviceContext* SoftState::memoryContext(DeviceContext* dc) const {
    for (SoftDeviceContext* c : contexts_)
        if (static_cast<DeviceContext*>(c) == dc) return c->isMemory() ? c : nullptr;
    return nullptr;
}

void SoftState::forgetFont(const Font* font) {
    for (SoftDeviceContext* c : contexts_) c->forget(font);
}

void SoftState::forgetBitmap(const Bitmap* bitmap) {
    for (SoftDeviceContext* c : contexts_) c->forget(bitmap);
}

Font* SoftState::defaultFont() {
    if (defaultFont_ == nullptr) defaultFont_ = new Font(FontDescription{});
    return defaultFont_;
}

FontLibrary& SoftState::fontLibrary() {
    if (fontLibrary_ == nullptr) fontLibrary_ = new FontLibrary();
    return *fontLibrary_;
}

TextCodec& SoftState::codec() {
    if (codec_ == nullptr) codec_ = new TextCodec();
    return *codec_;
}

WindowRegistry& SoftState::windows() {
    if (windows_ == nullptr) windows_ = new WindowRegistry();
    return *windows_;
}

// Compares addresses only, so a stale handle can be tested without reading it.
bool SoftState::isLibrary(const ResourceLibrary* library) const {
    return library != nullptr &&
           std::find(libraries_.begin(), libraries_.end(), library) != libraries_.end();
}

void SoftState::addLibrary(ResourceLibrary* library) { libraries_.push_back(library); }

// Takes the library off the list without deleting it; one left listed would be deleted by the
// destructor.
void SoftState::removeLibrary(ResourceLibrary* library) {
    auto it = std::find(libraries_.begin(), libraries_.end(), library);
    if (it != libraries_.end()) libraries_.erase(it);
}

}  // namespace tolvaren::platform::soft
