// The soft back end's own services and test hooks.
#include "platform/soft/SoftPlatform.h"

#include <cstring>

#include "platform/soft/FontLibrary.h"
#include "platform/soft/SoftDirect3DDevice.h"
#include "platform/soft/SoftDirectDraw.h"
#include "platform/soft/SoftState.h"
#include "platform/soft/SoftSurface.h"
#include "platform/soft/TextCodec.h"
#include "platform/soft/WindowRegistry.h"

namespace tolvaren::platform::soft {

// A null title is turned into an empty string, so the registry is always handed a real one.
WindowHandle createTopLevelWindow(const char* title) {
    return SoftState::instance().windows().createTopLevel(title != nullptr ? title : "");
}

void destroyWindow(WindowHandle window) { SoftState::instance().windows().destroy(window); }

int lastShowCommand(WindowHandle window) {
    const Window* top = SoftState::instance().windows().find(window);
    return top != nullptr ? top->showCommand() : -1;
}

// Only the flag changes: fakeTicks keeps its value, so a test may set the count before or after
// switching the clock on.
void setFakeClock(bool on) { SoftState::instance().fakeClock = on; }
void setTickCount(std::uint32_t ms) { SoftState::instance().fakeTicks = ms; }
// The sum wraps at 32 bits: 0xFFFFFFF0 advanced by 0x20 gives 0x10.
void advanceTicks(std::uint32_t ms) { SoftState::instance().fakeTicks += ms; }

// Zero loses the surfaces within this call, without waiting for a blit.
void loseSurfacesAfterBlits(int n) { SoftState::instance().setLoseAfterBlits(n); }
void failSurfaceCreations(int count, HResult code) {
    SoftState::instance().setCreationFailures(count, code);
}
// Surfaces enter the list in their constructor and leave it in their destructor, so one that still
// has a reference is counted, lost or not.
int liveSurfaceCount() { return static_cast<int>(SoftState::instance().surfaces().size()); }

std::uint64_t textOutCount() { return SoftState::instance().textOutCount; }
std::uint64_t textRepeatCount() { return SoftState::instance().textRepeatCount; }
std::uint64_t textsDeferred() { return SoftState::instance().textsDeferred; }
std::uint64_t filesOpened() { return SoftState::instance().filesOpened; }
std::uint64_t blitCount() { return SoftState::instance().blitCount; }
std::uint64_t quadCount() { return SoftState::instance().quadCount; }
void setPixelsDrawn(bool on) { SoftState::instance().pixelsDrawn = on; }
void resetTextOutCount() { SoftState::instance().textOutCount = 0; }
std::size_t glyphCacheSize() { return SoftState::instance().glyphCacheEntries; }

// The live list, not a snapshot: later message boxes and clearMessageBoxes show through the
// reference.
const std::vector<MessageBoxRecord>& messageBoxes() { return SoftState::instance().messageBoxes; }
void clearMessageBoxes() { SoftState::instance().messageBoxes.clear(); }

void useBuiltinFont(bool on) { SoftState::instance().builtinFont = on; }
bool builtinFontInUse() { return SoftState::instance().builtinFont; }

namespace {

// Turns the GBK name (code page 936) into UTF-8 and lets the library choose the face. A null name
// is looked up as an empty family.
const FontLibrary::FaceFile& faceFor(const char* faceName) {
    SoftState& state = SoftState::instance();
    std::string family;
    // The length stops at 32 bytes, so a name that fills a fixed 32-byte field without a
    // terminator is not read past its end.
    if (faceName != nullptr)
        state.codec().toUtf8(faceName, strnlen(faceName, 32), 936, family);
    return state.fontLibrary().match(family);
}

}  // namespace

// Returns a copy, which does not depend on the library's entry staying alive.
std::string fontFileFor(const char* faceName) { return faceFor(faceName).path; }
std::string fontFamilyFor(const char* faceName) { return faceFor(faceName).family; }
int fontFaceIndexFor(const char* faceName) { return faceFor(faceName).index; }

void setGameRoot(const std::string& folder) { SoftState::instance().gameRoot = folder; }

void setAlphaBlendDefault(bool on) { SoftState::instance().alphaBlendDefault = on; }

}  // namespace tolvaren::platform::soft
