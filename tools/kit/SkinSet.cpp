#include "tools/kit/SkinSet.h"

#include <algorithm>
#include <cstdio>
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

Picture SkinSet::paintRegionMap(const RegionMapSpec& map) {
    return Picture(map.width, map.height, fillColour(SkinTable::stem(map.gameName)));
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
