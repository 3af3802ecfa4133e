#include "tools/kit/SkinSet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <set>
#include <string_view>

#include "tools/kit/IconArt.h"
#include "tools/kit/ItemIconTags.h"
#include "tools/kit/PixelFont.h"
#include "tools/kit/SkinLayout.h"
#include "tools/kit/SkinStyles.h"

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

// a + (b - a) * num / den, per channel.
Rgb mix(Rgb a, Rgb b, int num, int den) {
    auto f = [&](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(x + (y - x) * num / den); };
    return {f(a.r, b.r), f(a.g, b.g), f(a.b, b.b)};
}

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

Rgb lighter(Rgb c, int num = 1, int den = 3) { return mix(c, kWhite, num, den); }
Rgb darker(Rgb c, int num = 1, int den = 3) { return mix(c, kBlack, num, den); }

// A face lit from the top left: light top and left edges, dark bottom and right ones; a
// pressed face is lit the other way.
void bevel(Picture& p, int x, int y, int w, int h, Rgb face, bool pressed) {
    p.fillRect(x, y, w, h, face);
    if (w < 3 || h < 3) return;
    const Rgb light = lighter(face, 1, 2), dark = darker(face, 1, 2);
    const Rgb topLeft = pressed ? dark : light, bottomRight = pressed ? light : dark;
    p.fillRect(x, y, w, 1, topLeft);
    p.fillRect(x, y, 1, h, topLeft);
    p.fillRect(x, y + h - 1, w, 1, bottomRight);
    p.fillRect(x + w - 1, y, 1, h, bottomRight);
}

// The file name in small letters in the bottom right corner, in the band below a window's inner
// panel where the windows write nothing; left out of strips and small panels, which windows
// write over edge to edge.
void cornerName(Picture& p, const std::string& stem, Rgb under) {
    const int w = PixelFont::textWidth(stem);
    if (p.width() < w + 16 || p.height() < 40) return;
    PixelFont::draw(p, p.width() - w - 5, p.height() - PixelFont::textHeight() - 3, stem,
                    mix(under, textColourOn(under), 1, 2));
}

// Outer dark line, then a raised edge two pixels wide: the frame every window shares.
void windowFrame(Picture& p, Rgb fill) {
    const int w = p.width(), h = p.height();
    p.frameRect(0, 0, w, h, darker(fill, 1, 2));
    if (w < 6 || h < 6) return;
    const Rgb light = lighter(fill, 2, 5), dark = darker(fill, 2, 5);
    for (int i = 1; i <= 2; ++i) {
        p.fillRect(i, i, w - 2 * i, 1, light);
        p.fillRect(i, i, 1, h - 2 * i, light);
        p.fillRect(i, h - 1 - i, w - 2 * i, 1, dark);
        p.fillRect(w - 1 - i, i, 1, h - 2 * i, dark);
    }
}

// A sunken inner panel, darker than the frame.
void innerPanel(Picture& p, int x, int y, int w, int h, Rgb fill) {
    if (w < 4 || h < 4) return;
    bevel(p, x, y, w, h, darker(fill, 1, 3), true);
}

Picture paintWindow(const std::string& stem, ImageSize size, bool titled) {
    const Rgb fill = SkinSet::fillColour(stem);
    Picture p(size.width, size.height, fill);
    windowFrame(p, fill);
    int top = 4;
    if (titled && size.height >= 48 && size.width >= 48) {
        const int strip = std::clamp(size.height / 14, 9, 16);
        const Rgb title = lighter(fill, 1, 4);
        p.fillRect(4, 4, size.width - 8, strip, title);
        p.fillRect(4, 4, size.width - 8, 1, lighter(title, 1, 2));
        p.fillRect(4, 4 + strip - 1, size.width - 8, 1, darker(title, 1, 3));
        top = 4 + strip + 2;
    }
    const int bottomBand = size.height >= 40 ? PixelFont::textHeight() + 6 : 4;
    innerPanel(p, 5, top, size.width - 10, size.height - top - bottomBand, fill);
    cornerName(p, stem, fill);
    return p;
}

Picture paintPanel(const std::string& stem, ImageSize size) {
    const Rgb fill = SkinSet::fillColour(stem);
    Picture p(size.width, size.height, fill);
    bevel(p, 0, 0, size.width, size.height, fill, false);
    if (size.width >= 12 && size.height >= 12)
        innerPanel(p, 3, 3, size.width - 6, size.height - 6, fill);
    return p;
}

// Every cell of the style's grid, row by row; the last row and column may be cut short.
template <class F>
void forEachCell(ImageSize size, const SkinStyle& style, F&& paint) {
    const int cw = style.cellWidth > 0 ? std::min(style.cellWidth, size.width) : size.width;
    const int ch = style.cellHeight > 0 ? std::min(style.cellHeight, size.height) : size.height;
    for (int row = 0; row * ch < size.height; ++row)
        for (int col = 0; col * cw < size.width; ++col) {
            const int x = col * cw, y = row * ch;
            paint(row, col, x, y, std::min(cw, size.width - x), std::min(ch, size.height - y));
        }
}

// One face per cell; the state runs along the row (or down the column) so that each face has
// its lit and pressed variants beside it.
Picture paintButtons(const std::string& stem, ImageSize size, const SkinStyle& style) {
    const Rgb fill = SkinSet::fillColour(stem);
    Picture p(size.width, size.height, darker(fill, 1, 2));
    forEachCell(size, style, [&](int row, int col, int x, int y, int w, int h) {
        const int state = (style.statesDown ? row : col) % std::max(style.states, 1);
        const bool pressed = style.states > 1 && state == style.states - 1;
        const Rgb face = pressed ? darker(fill, 1, 4) : state > 0 ? lighter(fill, 2, 5) : lighter(fill, 1, 6);
        bevel(p, x, y, w, h, face, pressed);
        // A mark where the face's caption sits, pushed in with the face.
        if (w >= 10 && h >= 8) {
            const int push = pressed ? 1 : 0;
            p.fillRect(x + w / 4 + push, y + h / 2 - 1 + push, w / 2, 2, mix(face, textColourOn(face), 1, 3));
        }
    });
    return p;
}

Picture paintPictures(const std::string& stem, ImageSize size, const SkinStyle& style) {
    const Rgb fill = SkinSet::fillColour(stem);
    Picture p(size.width, size.height, darker(fill, 1, 2));
    forEachCell(size, style, [&](int row, int col, int x, int y, int w, int h) {
        const Rgb tone = SkinSet::fillColour(stem + std::to_string(row * 64 + col));
        // Sky over ground, a round figure in front: a picture at a glance.
        p.fillRect(x, y, w, h, lighter(tone, 1, 3));
        p.fillRect(x, y + h * 2 / 3, w, h - h * 2 / 3, darker(tone, 1, 4));
        const int r = std::min(w, h) / 4;
        const int cx = x + w / 2, cy = y + h / 2;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (dx * dx + dy * dy <= r * r) p.set(cx + dx, cy + dy, tone);
        p.frameRect(x, y, w, h, darker(fill, 1, 2));
    });
    return p;
}

// A bar's colour: the skin's hue pushed to full strength, so a fill reads as a gauge.
Rgb gaugeColour(const std::string& stem, int index) {
    const Rgb c = SkinSet::fillColour(stem + "#" + std::to_string(index));
    const int top = std::max({c.r, c.g, c.b});
    auto f = [&](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255, v * 230 / std::max(top, 1))); };
    return {f(c.r), f(c.g), f(c.b)};
}

void gaugeBand(Picture& p, int x, int y, int w, int h, Rgb colour, bool across) {
    p.fillRect(x, y, w, h, colour);
    if (across && h >= 3) {
        p.fillRect(x, y, w, 1, lighter(colour, 1, 2));
        p.fillRect(x, y + h - 1, w, 1, darker(colour, 1, 3));
    } else if (!across && w >= 3) {
        p.fillRect(x, y, 1, h, lighter(colour, 1, 2));
        p.fillRect(x + w - 1, y, 1, h, darker(colour, 1, 3));
    }
}

// Bands of bars, one per `cellHeight` rows; with two states the even bands are the troughs.
Picture paintGauge(const std::string& stem, ImageSize size, const SkinStyle& style) {
    const Rgb trough = darker(SkinSet::fillColour(stem), 3, 5);
    Picture p(size.width, size.height, trough);
    const int band = std::max(1, std::min(style.cellHeight, size.height));
    for (int b = 0; b * band < size.height; ++b) {
        const int y = b * band, h = std::min(band, size.height - y);
        if (style.states == 2 && b % 2 == 0) {
            p.frameRect(0, y, size.width, h, darker(trough, 1, 2));
            continue;
        }
        gaugeBand(p, 0, y, size.width, h, gaugeColour(stem, b), true);
        if (h >= 12) p.frameRect(0, y, size.width, h, darker(trough, 1, 2));
    }
    return p;
}

// Columns of bars cut by height: the even columns are the troughs, the odd ones their fill, the
// upper and lower half two gauges of their own.
Picture paintColumnGauge(const std::string& stem, ImageSize size, const SkinStyle& style) {
    const Rgb trough = darker(SkinSet::fillColour(stem), 3, 5);
    Picture p(size.width, size.height, trough);
    const int cw = std::max(1, std::min(style.cellWidth, size.width));
    const int half = size.height / 2;
    for (int c = 0; c * cw < size.width; ++c) {
        const int x = c * cw, w = std::min(cw, size.width - x);
        for (int part = 0; part < 2; ++part) {
            const int y = part * half, h = part == 0 ? half : size.height - half;
            if (c % 2 == 0)
                p.frameRect(x, y, w, h, darker(trough, 1, 2));
            else
                gaugeBand(p, x, y, w, h, gaugeColour(stem, part), false);
        }
    }
    return p;
}

void disc(Picture& p, int cx, int cy, int r, Rgb colour) {
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (dx * dx + dy * dy <= r * r) p.set(cx + dx, cy + dy, colour);
}

// A round frame of light metal around clear glass with a glint: the orbs draw it over their
// liquid, which stays in sight through it.
Picture paintOrb(const std::string& stem, ImageSize size) {
    const Rgb fill = SkinSet::fillColour(stem);
    Picture p(size.width, size.height, kMagenta);
    const int r = std::min(size.width, size.height) / 2 - 1;
    const int cx = size.width / 2, cy = size.height / 2;
    const int ring = std::max(2, r / 6);
    disc(p, cx, cy, r, lighter(fill, 1, 2));
    disc(p, cx, cy, r - 1, lighter(fill, 1, 4));
    disc(p, cx, cy, r - ring, kMagenta);
    disc(p, cx - r / 3, cy - r / 3, std::max(1, r / 6), lighter(fill, 2, 3));
    return p;
}

// The orbs' liquid: the left half HP (red, the poisoned picture's green), the right half MP
// (blue). The orbs draw the HP cell at (38, 21) and the MP cell at (22, 21), so the two cells
// overlap; together they fill one round glass, HP its upper right and MP its lower left, parted
// along an S. Outside its own part a cell is see-through: the MP liquid, drawn after the HP
// number at (65, 31), leaves that number in sight, and the MP number at (42, 65) sits on MP.
// Every row is liquid to the edge of its part (the level cuts the cell from the top).
Picture paintOrbFill(const std::string& stem, ImageSize size) {
    const bool poisoned = !stem.empty() && stem.back() == 'p';
    Picture p(size.width, size.height, kMagenta);
    const int halfWidth = size.width / 2;
    // In the orbs' window: the glass's centre and radius, and where each cell is drawn.
    constexpr double kCx = 53.0, kCy = 53.0, kR = 30.5;
    constexpr int kCellLeft[2] = {38, 22};
    constexpr int kCellTop = 21;
    auto inDisc = [](double x, double y, double cx, double cy, double r) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
    auto isHp = [&](double x, double y) {
        if (inDisc(x, y, kCx, kCy - kR / 2, kR / 2)) return true;
        if (inDisc(x, y, kCx, kCy + kR / 2, kR / 2)) return false;
        return x >= kCx;
    };
    for (int part = 0; part < 2; ++part) {
        const Rgb liquid = part == 1 ? Rgb{40, 80, 210} : poisoned ? Rgb{60, 170, 60} : Rgb{200, 36, 36};
        const int x0 = part * halfWidth, w = part == 0 ? halfWidth : size.width - halfWidth;
        for (int y = 0; y < size.height; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const double wx = kCellLeft[part] + (x - x0) + 0.5, wy = kCellTop + y + 0.5;
                if (!inDisc(wx, wy, kCx, kCy, kR) || isHp(wx, wy) != (part == 0)) continue;
                // Darker towards the glass's rim, a lit spot up and left of its centre.
                const double d = std::sqrt((wx - kCx) * (wx - kCx) + (wy - kCy) * (wy - kCy)) / kR;
                Rgb c = d > 0.85 ? darker(liquid, 2, 5) : d > 0.6 ? darker(liquid, 1, 5) : liquid;
                if (inDisc(wx, wy, kCx - 12, kCy - 12, 3.5)) c = lighter(liquid, 1, 2);
                p.set(x, y, c);
            }
    }
    return p;
}

// Land under the map view: fields in a few tones, a grid of roads, water; no two maps alike.
Picture paintMap(const std::string& stem, ImageSize size) {
    const Rgb base = mix(SkinSet::fillColour(stem), Rgb{86, 120, 64}, 2, 3);
    Picture p(size.width, size.height, base);
    std::uint32_t h = hashOf(stem);
    auto next = [&h](int range) {
        h = h * 1664525u + 1013904223u;
        return range > 0 ? static_cast<int>((h >> 8) % static_cast<std::uint32_t>(range)) : 0;
    };
    const int fields = std::max(4, size.width * size.height / 12000);
    for (int i = 0; i < fields; ++i) {
        const int w = 20 + next(std::max(1, size.width / 4)), hh = 16 + next(std::max(1, size.height / 4));
        p.fillRect(next(size.width), next(size.height), w, hh, i % 3 == 0 ? darker(base, 1, 5) : lighter(base, 1, 6));
    }
    const Rgb water{52, 92, 150};
    p.fillRect(next(size.width), next(size.height), 30 + next(60), 20 + next(40), water);
    const Rgb road{176, 152, 104};
    for (int x = 40 + next(40); x < size.width; x += 90 + next(80)) p.fillRect(x, 0, 3, size.height, road);
    for (int y = 40 + next(40); y < size.height; y += 90 + next(80)) p.fillRect(0, y, size.width, 3, road);
    cornerName(p, stem, base);
    return p;
}

// A label down a tall narrow box (a side tab), one letter under the other.
bool stackedLabel(Picture& p, int x, int y, int w, int h, std::string_view label, Rgb colour) {
    if (h < 3 * w) return false;
    const int scale = PixelFont::kGlyphWidth * 2 + 4 <= w ? 2 : 1;
    const int step = PixelFont::textHeight(scale) + scale;
    const int n = static_cast<int>(label.size());
    if (n * step > h) return false;
    int top = y + (h - n * step + scale) / 2;
    for (char c : label) {
        const std::string_view one(&c, 1);
        PixelFont::draw(p, x + (w - PixelFont::textWidth(one, scale) + 1) / 2, top, one, colour, scale);
        top += step;
    }
    return true;
}

// A label centred in a box: twice the pixel size where it fits with room to spare.
void centredLabel(Picture& p, int x, int y, int w, int h, const char* label, Rgb colour) {
    if (stackedLabel(p, x, y, w, h, label, colour)) return;
    const int scale = PixelFont::textWidth(label, 2) + 6 <= w && PixelFont::textHeight(2) + 4 <= h ? 2 : 1;
    PixelFont::draw(p, x + (w - PixelFont::textWidth(label, scale) + 1) / 2,
                    y + (h - PixelFont::textHeight(scale) + 1) / 2, label, colour, scale);
}

// One button face in a look: idle, hover (lit), pressed (sunken, its label pushed in) or
// disabled (flat, its label faint).
void paintFace(Picture& p, int x, int y, int w, int h, Rgb fill, char look, const char* label) {
    const bool pressed = look == 'p';
    const Rgb face = look == 'p' ? darker(fill, 1, 4)
                     : look == 'h' ? lighter(fill, 2, 5)
                     : look == 'd' ? mix(fill, Rgb{128, 128, 128}, 2, 3)
                                   : lighter(fill, 1, 6);
    bevel(p, x, y, w, h, face, pressed);
    if (look == 'd') p.frameRect(x, y, w, h, darker(face, 1, 4));
    const Rgb ink = look == 'd' ? mix(face, textColourOn(face), 1, 3) : textColourOn(face);
    const int push = pressed ? 1 : 0;
    centredLabel(p, x + push, y + push, w, h, label, ink);
}

// A picture in a look: sky over ground and a round figure in the picture's own tone (the same
// on every skin that shows it), framed; chosen, its frame is lit and doubled; held, it is
// darker and sunk.
void paintPicture(Picture& p, int x, int y, int w, int h, char look, const char* name) {
    // Seven hues far apart, so that two pictures side by side never look alike.
    static constexpr Rgb kTones[] = {{200, 90, 70}, {70, 150, 200}, {110, 180, 80}, {210, 170, 60},
                                     {160, 100, 200}, {70, 180, 160}, {200, 110, 160}};
    Rgb tone = kTones[hashOf(name) % 7];
    if (look == 'p') tone = darker(tone, 1, 4);
    p.fillRect(x, y, w, h, lighter(tone, 1, 3));
    p.fillRect(x, y + h * 2 / 3, w, h - h * 2 / 3, darker(tone, 1, 4));
    const int r = std::max(1, std::min(w, h) / 4);
    const int cx = x + w / 2, cy = y + h / 2;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (dx * dx + dy * dy <= r * r) p.set(cx + dx, cy + dy, tone);
    // A smaller shape on its shoulder, so two pictures differ in more than colour.
    const int s = std::max(1, r / 2);
    const bool left = (SkinSet::fillColour(name).r & 1) != 0;
    p.fillRect(left ? cx - r - s : cx + r, cy - r, s, s, darker(tone, 2, 5));
    if (look == 'h') {
        const Rgb lit = mix(tone, Rgb{255, 240, 120}, 3, 4);
        p.frameRect(x, y, w, h, lit);
        p.frameRect(x + 1, y + 1, w - 2, h - 2, lit);
    } else if (look == 'p') {
        p.frameRect(x, y, w, h, darker(tone, 2, 3));
        p.fillRect(x + 1, y + 1, w - 2, 1, darker(tone, 1, 2));
        p.fillRect(x + 1, y + 1, 1, h - 2, darker(tone, 1, 2));
    } else {
        p.frameRect(x, y, w, h, darker(tone, 1, 2));
    }
}

// A check box: a sunken square; ticked, a lit block inside.
void paintCheck(Picture& p, int x, int y, int w, int h, Rgb fill, char look) {
    bevel(p, x, y, w, h, darker(fill, 2, 5), true);
    p.frameRect(x + 1, y + 1, w - 2, h - 2, darker(fill, 3, 5));
    if (look == 'h' && w > 8 && h > 8) {
        const Rgb mark = mix(lighter(fill, 1, 2), Rgb{255, 230, 90}, 1, 2);
        p.fillRect(x + 4, y + 4, w - 8, h - 8, mark);
        p.fillRect(x + 4, y + h - 5, w - 8, 1, darker(mark, 1, 3));
        p.fillRect(x + w - 5, y + 4, 1, h - 8, darker(mark, 1, 3));
    }
}

// Land seen from above: fields in a few tones, roads, a lake and a few dark houses, each map
// its own by its name.
void paintLand(Picture& p, int x, int y, int w, int h, const char* name) {
    const Rgb base = mix(SkinSet::fillColour(std::string("land ") + name), Rgb{96, 132, 70}, 3, 4);
    p.fillRect(x, y, w, h, base);
    std::uint32_t seed = hashOf(name);
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return range > 0 ? static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range)) : 0;
    };
    for (int i = 0; i < 9; ++i) {
        const int fw = 14 + next(w / 3), fh = 10 + next(h / 3);
        const int fx = x + next(std::max(1, w - fw)), fy = y + next(std::max(1, h - fh));
        p.fillRect(fx, fy, fw, fh, i % 3 == 0 ? darker(base, 1, 5) : lighter(base, 1, 6));
    }
    const Rgb water{58, 98, 156};
    const int lw = 24 + next(w / 4), lh = 14 + next(h / 4);
    p.fillRect(x + next(std::max(1, w - lw)), y + next(std::max(1, h - lh)), lw, lh, water);
    const Rgb road{180, 156, 108};
    const int roadX = x + w / 4 + next(w / 2), roadY = y + h / 4 + next(h / 2);
    p.fillRect(roadX, y, 3, h, road);
    p.fillRect(x, roadY, w, 3, road);
    for (int i = 0; i < 5; ++i)
        p.fillRect(x + 4 + next(std::max(1, w - 12)), y + 4 + next(std::max(1, h - 10)), 6, 5, Rgb{70, 52, 40});
    p.frameRect(x, y, w, h, darker(base, 1, 2));
}

void paintMark(Picture& p, const SkinMark& m, Rgb fill) {
    switch (m.kind) {
        case MarkKind::Clear: p.fillRect(m.x, m.y, m.w, m.h, kMagenta); break;
        case MarkKind::Panel:
            p.frameRect(m.x, m.y, m.w, m.h, darker(fill, 1, 2));
            bevel(p, m.x + 1, m.y + 1, m.w - 2, m.h - 2, fill, false);
            break;
        case MarkKind::Well: bevel(p, m.x, m.y, m.w, m.h, darker(fill, 2, 5), true); break;
        case MarkKind::Title: {
            const Rgb strip = lighter(fill, 1, 4);
            p.fillRect(m.x, m.y, m.w, m.h, strip);
            p.fillRect(m.x, m.y, m.w, 1, lighter(strip, 1, 2));
            p.fillRect(m.x, m.y + m.h - 1, m.w, 1, darker(strip, 1, 3));
            centredLabel(p, m.x, m.y, m.w, m.h, m.label, textColourOn(strip));
            break;
        }
        case MarkKind::Faces:
        case MarkKind::Picture:
        case MarkKind::Check: {
            int x = m.x, y = m.y;
            for (const char* look = m.looks; *look != '\0'; ++look) {
                if (m.kind == MarkKind::Faces) paintFace(p, x, y, m.w, m.h, fill, *look, m.label);
                if (m.kind == MarkKind::Picture) paintPicture(p, x, y, m.w, m.h, *look, m.label);
                if (m.kind == MarkKind::Check) paintCheck(p, x, y, m.w, m.h, fill, *look);
                (m.down ? y : x) += m.down ? m.h : m.w;
            }
            break;
        }
        case MarkKind::Land: paintLand(p, m.x, m.y, m.w, m.h, m.label); break;
        case MarkKind::Label: {
            const int scale = PixelFont::textWidth(m.label, 2) <= m.w && PixelFont::textHeight(2) <= m.h ? 2 : 1;
            PixelFont::draw(p, m.x, m.y + (m.h - PixelFont::textHeight(scale) + 1) / 2, m.label,
                            mix(darker(fill, 1, 3), textColourOn(darker(fill, 1, 3)), 4, 5), scale);
            break;
        }
        case MarkKind::Frame: {
            // A lit frame (look h) is gold, so that it stands out on any window.
            const Rgb edge = m.looks[0] == 'h' ? Rgb{250, 214, 96} : lighter(fill, 1, 2);
            p.fillRect(m.x, m.y, m.w, m.h, kMagenta);
            p.frameRect(m.x, m.y, m.w, m.h, darker(edge, 1, 3));
            p.frameRect(m.x + 1, m.y + 1, m.w - 2, m.h - 2, edge);
            break;
        }
    }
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

Picture SkinSet::paintBase(const std::string& stem, ImageSize size) {
    const SkinStyle style = SkinStyles::of(stem, size);
    Picture p;
    switch (style.kind) {
        case SkinKind::Window: p = paintWindow(stem, size, true); break;
        case SkinKind::Bar: p = paintWindow(stem, size, false); break;
        case SkinKind::Panel: p = paintPanel(stem, size); break;
        case SkinKind::Buttons: p = paintButtons(stem, size, style); break;
        case SkinKind::Pictures: p = paintPictures(stem, size, style); break;
        case SkinKind::Gauge: p = paintGauge(stem, size, style); break;
        case SkinKind::ColumnGauge: p = paintColumnGauge(stem, size, style); break;
        case SkinKind::Orb: p = paintOrb(stem, size); break;
        case SkinKind::OrbFill: p = paintOrbFill(stem, size); break;
        case SkinKind::Map: p = paintMap(stem, size); break;
    }
    return p;
}

Picture SkinSet::paintSkin(const std::string& stem, ImageSize size) {
    const SkinStyle style = SkinStyles::of(stem, size);
    Picture p = paintBase(stem, size);
    const Rgb fill = fillColour(stem);
    const std::vector<SkinMark> marks = SkinLayout::marksOf(stem);
    for (const SkinMark& m : marks) paintMark(p, m, fill);
    // A plate may have covered the name; where the skin is see-through, or a button sits in the
    // corner, it stays left out.
    const bool buttonInCorner = std::any_of(marks.begin(), marks.end(), [&](const SkinMark& m) {
        return m.kind == MarkKind::Faces && m.x + m.w > size.width - 30 && m.y + m.h > size.height - 10;
    });
    if (!marks.empty() && (style.kind == SkinKind::Window || style.kind == SkinKind::Bar) &&
        !(p.at(size.width - 8, size.height - 6) == kMagenta) && !buttonInCorner)
        cornerName(p, stem, fill);
    // The colour key stays where it always was: the cut corners.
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
            const Rgb fill = fillColour("icon" + std::to_string(n));
            // The item table's number of the icon (counted from 1).
            const std::string number = std::to_string(n + 1);
            // A dark ground, so that the drawn item stands out.
            const Rgb ground = mix(scaled(fill, 1, 3), Rgb{40, 40, 48}, 1, 2);
            p.fillRect(x + 1, y + 1, kIconCell - 2, kIconCell - 2, ground);
            p.frameRect(x + 1, y + 1, kIconCell - 2, kIconCell - 2, mix(ground, fill, 1, 2));
            IconArt::draw(p, x, y, kIconCell, IconArt::shapeOf(ItemIconTags::tagOf(n + 1)), fill);
            // The number, small in its corner, keeps every cell its own.
            PixelFont::draw(p, x + kIconCell - 2 - PixelFont::textWidth(number), y + kIconCell - 7, number,
                            mix(ground, textColourOn(ground), 1, 2));
        }
    }
    // The option marks the item cells show, small and large, empty and filled, on the colour key.
    p.fillRect(29, 2349, kIconCell, kIconCell, kMagenta);
    const Rgb mark{250, 210, 60};
    p.frameRect(29, 2349, 9, 9, mark);
    p.fillRect(38, 2349, 9, 9, mark);
    p.frameRect(29, 2371, 7, 7, mark);
    p.fillRect(36, 2371, 7, 7, mark);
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
