// The soft back end's own services: what a host creates (SoftDisplay.h), and the hooks tests
// steer it with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/PlatformTypes.h"
// The display, the main window and the clock a host makes and sets.
#include "platform/soft/SoftDisplay.h"

namespace tolvaren::platform::soft {

// The last ShowWindow command given to a top-level window; -1 when none or no such window.
int lastShowCommand(WindowHandle window);

// Every surface of every display becomes lost once n further blits (Blt or BltFast, onto or
// from any surface) have run; a negative n switches it off.
void loseSurfacesAfterBlits(int n);
// The next count surface creations fail with code.
void failSurfaceCreations(int count, HResult code);
// Surfaces alive now (not released), for leak checks.
int liveSurfaceCount();
// Number of textOut calls since the last reset, and the glyph cache's size.
std::uint64_t textOutCount();
void resetTextOutCount();
std::size_t glyphCacheSize();
// Texts on a display's back buffer that waited for a later frame: their new glyphs were more
// than the frame's allowance had left.
std::uint64_t textsDeferred();
// textOut calls that wrote the text and font of the call before on the same context again,
// within a few pixels of where that run of writes began (an outline ring's copies), so that
// textOutCount() less this is the number of texts drawn.
std::uint64_t textRepeatCount();

// openFile calls so far, whatever they found.
std::uint64_t filesOpened();
// Blits (Blt and BltFast) and Direct3D quads run so far.
std::uint64_t blitCount();
std::uint64_t quadCount();
// Off: blits, fills, quads and texts are checked and answered as usual but write no pixel,
// so that a benchmark can time the module's own work apart from its drawing.
void setPixelsDrawn(bool on);

struct MessageBoxRecord {
    WindowHandle owner = nullptr;
    std::string text;      // bytes as passed
    std::string caption;
    unsigned type = 0;
    unsigned codePage = 0;
};
// Message boxes are always recorded and written to standard error; none blocks.
const std::vector<MessageBoxRecord>& messageBoxes();
void clearMessageBoxes();

// Lines of reportOnce, oldest first, as written to standard error (each cause once).
const std::vector<std::string>& reportedLines();
// Forgets the lines and the causes said, so that each cause is reported again.
void clearReports();

// Text drawn with the built-in fixed-cell font instead of FreeType (tests, or no font file).
void useBuiltinFont(bool on);
bool builtinFontInUse();
// The font file FreeType draws the face (GBK name) with, and its family (UTF-8): the face
// itself when installed, else the default face; empty when neither is (the built-in font).
std::string fontFileFor(const char* faceName);
std::string fontFamilyFor(const char* faceName);
// That face's index in its file (a collection holds several).
int fontFaceIndexFor(const char* faceName);

// Folder that game file names are resolved under; empty: the working directory.
void setGameRoot(const std::string& folder);
std::string resolveGamePath(const char* path);  // empty when refused

// Whether the Direct3D device blends (D3DRENDERSTATE_ALPHABLENDENABLE as the host set it).
void setAlphaBlendDefault(bool on);

}  // namespace tolvaren::platform::soft
