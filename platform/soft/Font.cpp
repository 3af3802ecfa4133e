#include "platform/soft/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstring>
#include <string>

#include "platform/soft/BuiltinFont.h"
#include "platform/soft/FontLibrary.h"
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

}  // namespace

Font::Font(const FontDescription& description) : description_(description) {
    description_.faceName[sizeof description_.faceName - 1] = '\0';
    int h = description.height < 0 ? -description.height : description.height;
    if (h == 0) h = 12;
    height_ = h > kMaxHeight ? kMaxHeight : h;
}

Font::~Font() {
    SoftState::instance().glyphCacheEntries -= builtin_.size() + outline_.size();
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
    if (file.path.empty()) return false;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, file.path.c_str(), file.index, &face) != 0) return false;
    if (face->units_per_EM == 0 && !FT_HAS_FIXED_SIZES(face)) {
        FT_Done_Face(face);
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
            return false;
        }
    }
    face_ = face;
    return true;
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
    if (FT_Load_Char(face_, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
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
    ++SoftState::instance().glyphCacheEntries;
    return outline_.insert(cp, std::move(g));
}

int Font::layout(const char* text, int len, std::vector<Placed>& out) {
    out.clear();
    if (text == nullptr || len <= 0) return 0;
    int pen = 0;
    if (usesFreeType()) {
        SoftState::instance().codec().gbkToUtf32(text, static_cast<std::size_t>(len), codes_);
        for (char32_t cp : codes_) {
            const Glyph& g = outlineGlyph(cp);
            out.push_back({&g, pen});
            pen += g.advance;
        }
        return pen;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (int i = 0; i < len;) {
        std::uint32_t code = 0;
        i += BuiltinFont::decode(bytes, len, i, &code);
        const Glyph& g = builtinGlyph(code);
        out.push_back({&g, pen});
        pen += g.advance;
    }
    return pen;
}

}  // namespace tolvaren::platform
