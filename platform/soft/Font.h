// A GDI font of the soft back end: FreeType when its face, or else the default face, is
// installed; otherwise the built-in fixed-cell font. Glyphs are cached per font and code, as
// coverage masks and their spans. The face is opened, and the printable ASCII characters
// rendered, when the font is made (a module makes its fonts at init), not at the first text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Gdi.h"
#include "platform/soft/Glyph.h"
#include "platform/soft/GlyphTable.h"
#include "platform/soft/SoftState.h"

struct FT_FaceRec_;

namespace tolvaren::platform {

class Font {
public:
    explicit Font(const FontDescription& description);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    struct Placed {
        const soft::Glyph* glyph = nullptr;
        int x = 0;  // pen position from the start of the text
    };
    static constexpr int kWhole = 0x7FFFFFFF;
    // Lays out len GBK bytes; returns the advance width. Glyph pointers stay valid while the
    // font lives. reach: the layout may stop once the pen has gone that far (and a glyph's
    // width more), every glyph that can ink left of it placed; *whole (when given) tells
    // whether it went to the end.
    int layout(const char* text, int len, std::vector<Placed>& out, int reach = kWhole, bool* whole = nullptr);
    // How many glyphs of the text, as far as a layout to reach places them, FreeType has yet to
    // render; 0 on the built-in font.
    int unrenderedGlyphs(const char* text, int len, int reach = kWhole);
    // Where a layout to reach stops placing glyphs.
    int layoutStop(int reach) const {
        return reach == kWhole ? kWhole : reach + height_ + 2 * faceCellHeight_;
    }
    // Height of the text box; with the answer of usesFreeType(), the same and the baseline's
    // distance from the box's top.
    int cellHeight();
    int cellHeight(bool freeType) const { return freeType ? faceCellHeight_ : height_; }
    int ascent(bool freeType) const { return freeType ? faceAscent_ : height_ - (height_ > 2 ? 1 : 0); }
    // Whether text is drawn with FreeType (a font file was found and the built-in font is off).
    bool usesFreeType() { return !soft::SoftState::instance().builtinFont && (faceTried_ ? face_ != nullptr : openFace()); }

private:
    bool openFace();
    // Decodes the text's characters into codes_.
    void decode(const char* text, int len);
    // After a glyph the face holds failed to load.
    void dropDamagedFace();
    const soft::Glyph& builtinGlyph(std::uint32_t code);
    const soft::Glyph& outlineGlyph(char32_t cp);

    FontDescription description_;
    int height_;  // |height|, 12 for 0
    FT_FaceRec_* face_ = nullptr;
    bool faceTried_ = false;
    bool faceDamaged_ = false;
    std::string facePath_;
    int faceCellHeight_ = 0;
    int faceAscent_ = 0;
    soft::GlyphTable builtin_;
    soft::GlyphTable outline_;
    std::vector<char32_t> codes_;
};

}  // namespace tolvaren::platform
