#include "tools/kit/SkinSet.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <set>

#include "tools/kit/PixelFont.h"

namespace tolvaren::kit {

namespace {

std::uint32_t hashOf(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

Rgb scaled(Rgb c, int num, int den) {
    auto f = [&](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255, v * num / den)); };
    return {f(c.r), f(c.g), f(c.b)};
}

Rgb textColourOn(Rgb fill) {
    const int luma = (fill.r * 299 + fill.g * 587 + fill.b * 114) / 1000;
    return luma > 110 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
}

// The largest scale (up to 4) at which the lines fit inside the margins; 0 when none does.
int fittingScale(const std::vector<std::string>& lines, int width, int height) {
    for (int s = 4; s >= 1; --s) {
        int widest = 0;
        for (const std::string& l : lines) widest = std::max(widest, PixelFont::textWidth(l, s));
        const int tall = static_cast<int>(lines.size()) * (PixelFont::textHeight(s) + s) - s;
        if (widest <= width - 6 && tall <= height - 6) return s;
    }
    return 0;
}

// Draws the lines centred; drops the last lines until the rest fit.
void label(Picture& p, std::vector<std::string> lines, Rgb colour) {
    while (!lines.empty()) {
        const int s = fittingScale(lines, p.width(), p.height());
        if (s > 0) {
            const int lineHeight = PixelFont::textHeight(s) + s;
            int y = (p.height() - (static_cast<int>(lines.size()) * lineHeight - s)) / 2;
            for (const std::string& l : lines) {
                PixelFont::draw(p, (p.width() - PixelFont::textWidth(l, s)) / 2, y, l, colour, s);
                y += lineHeight;
            }
            return;
        }
        lines.pop_back();
    }
}

std::string sizeText(int w, int h) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%dX%d", w, h);
    return buf;
}

}  // namespace

Rgb SkinSet::fillColour(const std::string& stem) {
    const std::uint32_t h = hashOf(stem);
    return {static_cast<std::uint8_t>(48 + (h & 0x7F)), static_cast<std::uint8_t>(48 + ((h >> 8) & 0x7F)),
            static_cast<std::uint8_t>(48 + ((h >> 16) & 0x7F))};
}

BmpFormat SkinSet::formatFor(int slot, const std::string& stem) {
    if (stem == "item_all" || stem == "chat") return BmpFormat::Rgb24;
    return (slot % 2 == 0) ? BmpFormat::Rgb24 : BmpFormat::Indexed8;
}

Picture SkinSet::paintSkin(const std::string& stem, ImageSize size) {
    const Rgb fill = fillColour(stem);
    Picture p(size.width, size.height, fill);
    p.frameRect(0, 0, size.width, size.height, scaled(fill, 1, 2));
    if (size.width > 8 && size.height > 8)
        p.frameRect(1, 1, size.width - 2, size.height - 2, scaled(fill, 3, 2));
    label(p, {stem, sizeText(size.width, size.height)}, textColourOn(fill));
    p.cutCorners(std::clamp(std::min(size.width, size.height) / 10, 1, 8));
    return p;
}

Picture SkinSet::paintIconSheet(ImageSize size) {
    Picture p(size.width, size.height, kMagenta);
    const int rows = size.height / kIconCell;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < kIconColumns; ++col) {
            const int n = row * kIconColumns + col;
            const int x = col * kIconCell, y = row * kIconCell;
            const std::string number = std::to_string(n);
            const Rgb fill = fillColour("icon" + number);
            p.fillRect(x + 1, y + 1, kIconCell - 2, kIconCell - 2, fill);
            p.frameRect(x + 1, y + 1, kIconCell - 2, kIconCell - 2, scaled(fill, 1, 2));
            // A corner mark whose position also varies, so neighbours differ at a glance.
            p.fillRect(x + 3 + (n % 4) * 5, y + 3, 4, 4, scaled(fill, 3, 2));
            PixelFont::draw(p, x + (kIconCell - PixelFont::textWidth(number)) / 2, y + 16, number,
                            textColourOn(fill));
        }
    }
    return p;
}

Picture SkinSet::paintChatBackground(ImageSize size) {
    // Transparent but for a frame and a name strip, so the scene shows through the chat lines.
    Picture p(size.width, size.height, kMagenta);
    const Rgb frame = fillColour("chat");
    p.frameRect(0, 0, size.width, size.height, frame);
    p.frameRect(1, 1, size.width - 2, size.height - 2, scaled(frame, 1, 2));
    p.fillRect(2, 2, PixelFont::textWidth("CHAT") + 4, PixelFont::textHeight() + 4, frame);
    PixelFont::draw(p, 4, 4, "CHAT", textColourOn(frame));
    return p;
}

namespace {

// A COLORREF (0x00BBGGRR) as the map's pixel colour.
Rgb colourRef(std::uint32_t c) {
    return Rgb{static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
               static_cast<std::uint8_t>((c >> 16) & 0xFF)};
}

// Side-by-side bands of the colours, each `width` pixels, from x0 over rows y0..y0+h-1.
void paintBands(Picture& p, int x0, int y0, int width, int h, std::initializer_list<std::uint32_t> colours) {
    int x = x0;
    for (std::uint32_t c : colours) {
        p.fillRect(x, y0, width, h, colourRef(c));
        x += width;
    }
}

}  // namespace

// The region maps are black (a colour of no place) but for bands of the place colours, so that
// every place can be reached by walking: the southern map in the eight southern places but for
// a black corner at its bottom left; the middle map's west in its ten western places, its east in the eight
// eastern ones above the special places (as the shown bar sees them, then as the hidden bar
// does); the northern map's top half in its 37 places, and the north-east places below.
Picture SkinSet::paintRegionMap(const RegionMapSpec& map) {
    Picture p(map.width, map.height, Rgb{0, 0, 0});
    const std::string stem = SkinTable::stem(map.gameName);
    if (stem == "w211") {
        paintBands(p, 0, 0, 40, map.height,
                   {0xff00ff, 0x04fc64, 0x34ccfc, 0x000099, 0x685e5f, 0x990000, 0x960096, 0xffff00});
        p.fillRect(0, 150, 10, 10, Rgb{0, 0, 0});
    } else if (stem == "w218") {
        paintBands(p, 0, 0, 19, 100,
                   {0xffff00, 0xff0000, 0xc800ff, 0x0082ff, 0xc8c800, 0x00c8c8, 0x00ffc8, 0x00ff00,
                    0x00ffff, 0x8200ff});
        paintBands(p, 200, 0, 25, 100,
                   {0x0000ff, 0x7af700, 0x7a0000, 0xe418b3, 0xe4ff00, 0x004f95, 0x7af7ff, 0xff8700});
        paintBands(p, 200, 100, 66, 50, {0xaa7ac9, 0x88ab57, 0x4c79a1});
        paintBands(p, 200, 150, 66, 50, {0x4dd164, 0x0b0b8b, 0x80ffc5});
    } else if (stem == "w244") {
        paintBands(p, 0, 0, 10, 100,
                   {0x003ecd, 0x003eff, 0x0042ff, 0x0061dc, 0x009cff, 0x00c232, 0x00fcff, 0x00ff06,
                    0x00fff0, 0x2525c2, 0x2d714a, 0x303077, 0x307774, 0x452d71, 0x497730, 0x5cd7df,
                    0xff0024, 0xff3c00, 0xffd800, 0x62c519, 0x6c42d1, 0x6cff00, 0x710000, 0x716b2d,
                    0x743a78, 0x7474af, 0x975923, 0xaa9700, 0xae2778, 0xc1838b, 0xc5b719, 0xcdffa8,
                    0xf000ff, 0xfe87ff, 0xfe95ff, 0xff0090, 0xff9c00});
        paintBands(p, 195, 110, 19, 90, {0x0000ff, 0xe4ff00, 0x7af700, 0x004f95, 0xe418b3, 0x7af7ff});
    } else {
        p.fillRect(0, 0, map.width, map.height, fillColour(stem));
    }
    return p;
}

std::vector<GeneratedFile> SkinSet::generate() {
    std::vector<GeneratedFile> files;
    std::set<std::string> done;
    std::set<std::string> regionNames;
    for (const RegionMapSpec& m : SkinTable::regionMaps()) regionNames.insert(m.gameName);

    for (const SkinSlot& s : SkinTable::slots()) {
        if (!done.insert(s.gameName).second || regionNames.count(s.gameName)) continue;
        const std::string stem = SkinTable::stem(s.gameName);
        const ImageSize size = SkinSizes::sizeOf(stem);
        Picture p = stem == "item_all" ? paintIconSheet(size)
                    : stem == "chat"   ? paintChatBackground(size)
                                       : paintSkin(stem, size);
        files.push_back({SkinTable::filePath(s.gameName), writeBmp(p, formatFor(s.slot, stem))});
    }
    for (const RegionMapSpec& m : SkinTable::regionMaps())
        files.push_back({SkinTable::filePath(m.gameName), writeBmp(paintRegionMap(m), BmpFormat::Rgb24)});
    return files;
}

}  // namespace tolvaren::kit
