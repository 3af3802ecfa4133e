#include "platform/soft/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstring>
#include <string>

#include "platform/Diagnostics.h"
#include "platform/soft/BuiltinFont.h"
#include "platform/soft/FontLibrary.h"
#include "platform/soft/SoftDeviceContext.h"
#include "platform/soft/SoftState.h"
#include "platform/soft/TextCodec.h"

namespace tolvaren::platform {

using soft::BuiltinFont;
using soft::Glyph;
using soft::SoftState;

namespace {

constexpr int kMaxHeight = 256;
// A pixel at least this much covered (of 255) is ink: enough to keep a stroke that falls
// between two pixel centres, not so little that strokes run together.
constexpr unsigned char kInkCoverage = 96;

int roundDiv(long long num, long long den) {
    return den > 0 ? static_cast<int>((num + den / 2) / den) : 0;
}

// Characters every face that holds them draws with ink.
constexpr char32_t kInkedSamples[] = {U'A', U'0', U'\u4E2D'};

// A face whose file fontconfig still lists may have lost its glyph data (cut short, or
// written over): its glyphs then fail to load, or load empty. Loaded, not rendered: opening a
// face keeps no bitmap of its own.
bool drawsInk(FT_Face face) {
    for (char32_t cp : kInkedSamples) {
        if (FT_Get_Char_Index(face, cp) == 0) continue;
        if (FT_Load_Char(face, cp, FT_LOAD_NO_HINTING) != 0) return false;
        const FT_GlyphSlot slot = face->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (slot->outline.n_points <= 0) return false;
            continue;
        }
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.buffer == nullptr || bm.pitch <= 0) return false;
        const std::size_t bytes = static_cast<std::size_t>(bm.rows) * static_cast<std::size_t>(bm.pitch);
        bool ink = false;
        for (std::size_t i = 0; i < bytes && !ink; ++i) ink = bm.buffer[i] != 0;
        if (!ink) return false;
    }
    return true;
}

void reportFontFile(const std::string& path, const char* what) {
    const std::string cause = "font:" + path;
    const std::string line = "font file \"" + path + "\" " + what + ": text is drawn with the built-in font";
    reportOnce(cause.c_str(), line.c_str());
}

void reportNoFace(const std::string& family) {
    const std::string cause = "font-missing:" + family;
    std::string line = "font \"" + family + "\" is not installed";
    if (family != soft::FontLibrary::kDefaultFace)
        line += std::string(" (nor \"") + soft::FontLibrary::kDefaultFace + "\")";
    line += ": text is drawn with the built-in font";
    reportOnce(cause.c_str(), line.c_str());
}

}  // namespace

Font::Font(const FontDescription& description) : description_(description) {
    description_.faceName[sizeof description_.faceName - 1] = '\0';
    int h = description.height < 0 ? -description.height : description.height;
    if (h == 0) h = 12;
    height_ = h > kMaxHeight ? kMaxHeight : h;
    // The face is found, opened and its Latin glyphs rendered now, so that the first frame that
    // writes a label does none of it.
    // They are the font's making, not a frame's share of new text: the frame's allowance stays.
    if (usesFreeType()) {
        SoftState& state = SoftState::instance();
        const int allowance = state.glyphAllowance;
        for (char32_t cp = 0x20; cp < 0x7F; ++cp) outlineGlyph(cp);
        state.glyphAllowance = allowance;
    }
    soft::SoftDeviceContext::prepareTextMasks();
}

Font::~Font() {
    // The default font goes with the state itself, which then counts nothing more.
    if (SoftState* state = SoftState::alive()) state->glyphCacheEntries -= builtin_.size() + outline_.size();
    if (face_ != nullptr) FT_Done_Face(face_);
}

bool Font::openFace() {
    if (faceTried_) return face_ != nullptr;
    faceTried_ = true;
    SoftState& state = SoftState::instance();
    FT_Library lib = state.fontLibrary().library();
    if (lib == nullptr) return false;
    std::string family;
    state.codec().toUtf8(description_.faceName, std::strlen(description_.faceName), 936, family);
    const soft::FontLibrary::FaceFile& file = state.fontLibrary().match(family);
    if (file.path.empty()) {
        reportNoFace(family.empty() ? soft::FontLibrary::kDefaultFace : family);
        return false;
    }
    facePath_ = file.path;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, file.path.c_str(), file.index, &face) != 0) {
        reportFontFile(facePath_, "cannot be opened");
        return false;
    }
    if (face->units_per_EM == 0 && !FT_HAS_FIXED_SIZES(face)) {
        FT_Done_Face(face);
        reportFontFile(facePath_, "cannot be opened");
        return false;
    }
    // GDI: a positive height is the cell (ascent + descent), a negative one the em.
    long long asc = face->ascender, desc = -face->descender;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
        asc = os2->usWinAscent;
        desc = os2->usWinDescent;
    }
    if (asc + desc <= 0) {
        asc = face->units_per_EM;
        desc = 0;
    }
    const long long upem = face->units_per_EM > 0 ? face->units_per_EM : asc + desc;
    int em = description_.height >= 0 ? roundDiv(height_ * upem, asc + desc) : height_;
    if (em < 1) em = 1;
    faceCellHeight_ = description_.height >= 0 ? height_ : roundDiv(em * (asc + desc), upem);
    faceAscent_ = roundDiv(em * asc, upem);
    if (faceCellHeight_ < 1) faceCellHeight_ = 1;

    if (FT_IS_SCALABLE(face)) {
        FT_UInt pixelWidth = 0;
        if (description_.width > 0 && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)) == 0) {
            // Scale horizontally so that the lower-case letters average the asked width.
            const char* sample = "abcdefghijklmnopqrstuvwxyz";
            long long total = 0;
            int n = 0;
            for (const char* c = sample; *c; ++c) {
                if (FT_Load_Char(face, static_cast<FT_ULong>(*c), FT_LOAD_NO_HINTING) != 0) continue;
                total += face->glyph->linearHoriAdvance;  // 16.16 pixels
                ++n;
            }
            if (n > 0 && total > 0) {
                const double average = static_cast<double>(total) / n / 65536.0;
                double w = em * description_.width / average;
                if (w < em / 4.0) w = em / 4.0;
                if (w > em * 4.0) w = em * 4.0;
                pixelWidth = static_cast<FT_UInt>(std::lround(w));
            }
        }
        if (FT_Set_Pixel_Sizes(face, pixelWidth, static_cast<FT_UInt>(em)) != 0) {
            FT_Done_Face(face);
            reportFontFile(facePath_, "cannot be opened");
            return false;
        }
    } else if (face->num_fixed_sizes > 0) {
        // Bitmap-only face: the strike nearest the asked height.
        int best = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i)
            if (std::abs(face->available_sizes[i].height - em) <
                std::abs(face->available_sizes[best].height - em))
                best = i;
        if (FT_Select_Size(face, best) != 0) {
            FT_Done_Face(face);
            reportFontFile(facePath_, "cannot be opened");
            return false;
        }
    }
    if (!drawsInk(face)) {
        FT_Done_Face(face);
        reportFontFile(facePath_, "is damaged (its glyphs cannot be drawn)");
        return false;
    }
    face_ = face;
    return true;
}

void Font::dropDamagedFace() {
    FT_Done_Face(face_);
    face_ = nullptr;
    faceDamaged_ = false;
    reportFontFile(facePath_, "is damaged (its glyphs cannot be drawn)");
}

int Font::cellHeight() { return cellHeight(usesFreeType()); }

const Glyph& Font::builtinGlyph(std::uint32_t code) {
    if (const Glyph* g = builtin_.find(code)) return *g;
    ++SoftState::instance().glyphCacheEntries;
    return builtin_.insert(code, BuiltinFont::render(code, height_));
}

const Glyph& Font::outlineGlyph(char32_t cp) {
    if (const Glyph* found = outline_.find(cp)) return *found;
    Glyph g;
    // Solid pixels, as GDI draws on a 16-bit display at default quality. FreeType's own
    // monochrome rasteriser drops the thin strokes of Chinese glyphs at small sizes, so the
    // coverage is rendered and reduced to on and off (a font's bitmap strike is used as it is).
    const FT_Error error = FT_Load_Char(face_, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT);
    // A glyph the face holds and cannot load: its data is damaged further in than the
    // samples that opening it tried.
    if (error != 0 && FT_Get_Char_Index(face_, cp) != 0) faceDamaged_ = true;
    if (error == 0) {
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        g.left = slot->bitmap_left;
        g.top = faceAscent_ - slot->bitmap_top;
        const bool readable = bm.buffer != nullptr && bm.pitch >= 0;
        g.width = readable ? static_cast<int>(bm.width) : 0;
        g.height = readable ? static_cast<int>(bm.rows) : 0;
        g.mask.assign(static_cast<std::size_t>(g.width) * g.height, 0);
        for (int y = 0; y < g.height; ++y) {
            const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
            for (int x = 0; x < g.width; ++x) {
                bool on = false;
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                    on = (src[x >> 3] & (0x80 >> (x & 7))) != 0;
                else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
                    on = src[x] >= kInkCoverage;
                g.mask[static_cast<std::size_t>(y) * g.width + x] = on ? 1 : 0;
            }
        }
    }
    SoftState& state = SoftState::instance();
    ++state.glyphCacheEntries;
    --state.glyphAllowance;
    return outline_.insert(cp, std::move(g));
}

void Font::decode(const char* text, int len) {
    SoftState::instance().codec().gbkToUtf32(text, static_cast<std::size_t>(len), codes_);
}

int Font::unrenderedGlyphs(const char* text, int len, int reach) {
    if (text == nullptr || len <= 0 || !usesFreeType()) return 0;
    decode(text, len);
    // Counted as far as the layout will place them, so that every glyph it renders is counted.
    const int stop = layoutStop(reach);
    int missing = 0, pen = 0;
    for (char32_t cp : codes_) {
        if (pen > stop) break;
        const Glyph* g = outline_.find(cp);
        if (g == nullptr) {
            ++missing;
            pen += faceCellHeight_;  // no wider than a cell
        } else {
            pen += g->advance;
        }
    }
    return missing;
}

int Font::layout(const char* text, int len, std::vector<Placed>& out, int reach, bool* whole) {
    out.clear();
    if (whole != nullptr) *whole = true;
    if (text == nullptr || len <= 0) return 0;
    // Past reach, a glyph that starts this far left of its pen can still ink: a cell's height
    // is more than any face's glyph reaches back.
    const int stop = layoutStop(reach);
    int pen = 0;
    if (usesFreeType()) {
        decode(text, len);
        for (char32_t cp : codes_) {
            if (pen > stop) {
                if (whole != nullptr) *whole = false;
                break;
            }
            const Glyph& g = outlineGlyph(cp);
            out.push_back({&g, pen});
            pen += g.advance;
        }
        if (!faceDamaged_) return pen;
        // From here on the built-in font, as for a face that is not there.
        dropDamagedFace();
        out.clear();
        pen = 0;
        if (whole != nullptr) *whole = true;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (int i = 0; i < len;) {
        if (pen > stop) {
            if (whole != nullptr) *whole = false;
            break;
        }
        std::uint32_t code = 0;
        i += BuiltinFont::decode(bytes, len, i, &code);
        const Glyph& g = builtinGlyph(code);
        out.push_back({&g, pen});
        pen += g.advance;
    }
    return pen;
}

}  // namespace tolvaren::platform
