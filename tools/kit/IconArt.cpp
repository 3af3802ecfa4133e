/*
 * Draws item icons from a few simple strokes and filled forms. A tag is looked up in a table to
 * get a shape, and draw paints that shape with a Pen, which maps a 29-unit grid onto the square
 * asked for. There is no layering apart from order: later strokes cover earlier ones, so moving a
 * line within a case changes the picture. The square is not cleared first, and whatever was there
 * shows around the shape.
 */
#include "tools/kit/IconArt.h"

#include <algorithm>
#include <cstdlib>

namespace tolvaren::kit {

namespace {

struct TagShape {
    const char* tag;
    IconShape shape;
};

// Several tags may share a shape, as the vest, dress and jacket tags do. Tags must match whole and
// in case, so a variant ending in "_s" needs its own row.
constexpr TagShape kShapes[] = {
    {"ID_Sword", IconShape::Sword},     {"ID_Axe", IconShape::Axe},        {"ID_Spear", IconShape::Spear},
    {"ID_Bow", IconShape::Bow},         {"ID_Throw", IconShape::Star},     {"ID_Fan", IconShape::Fan},
    {"ID_Whip", IconShape::Whip},       {"ID_Net", IconShape::Net},        {"ID_Potion", IconShape::Potion},
    {"ID_Vest", IconShape::Armour},     {"ID_Vest_s", IconShape::Armour},  {"ID_Dress", IconShape::Armour},
    {"ID_Jacket_s", IconShape::Armour}, {"ID_Shoe", IconShape::Boot},      {"ID_Shoe_s", IconShape::Boot},
    {"ID_Ring", IconShape::Ring},       {"ID_Ring_s", IconShape::Ring},    {"ID_Ankle", IconShape::Ring},
    {"ID_Ankle_s", IconShape::Ring},    {"ID_Pendent", IconShape::Pendant}, {"ID_Pendent_s", IconShape::Pendant},
    {"ID_Hood", IconShape::Helmet},     {"ID_Hood_s", IconShape::Helmet},  {"ID_Hand", IconShape::Glove},
    {"ID_Hand_s", IconShape::Glove},    {"ID_Belt", IconShape::Belt},      {"ID_Belt_s", IconShape::Belt},
    {"ID_Pants", IconShape::Trousers},  {"ID_Scroll", IconShape::Scroll},  {"ID_Hammer", IconShape::Hammer},
    {"ID_Food", IconShape::Food},       {"ID_Charm", IconShape::Charm},    {"ID_Charml", IconShape::Charm},
    {"ID_Tab", IconShape::Charm},       {"ID_Set", IconShape::Chest},      {"ID_Arrow", IconShape::Arrow},
    {"ID_Bomb", IconShape::Bomb},       {"ID_Make", IconShape::Ingot},
};

// Fixed colours for parts that keep their look whatever tone an icon gets.
constexpr Rgb kSteel{200, 206, 216};
constexpr Rgb kWood{136, 88, 44};
constexpr Rgb kGold{232, 190, 60};
constexpr Rgb kLeather{150, 100, 60};
constexpr Rgb kDark{30, 30, 34};

// Scales each channel by num / den, rounding down and stopping at 255 so that a bright colour does
// not wrap to a dark one: at 3/2, 200 gives 300 and is held at 255.
Rgb shade(Rgb c, int num, int den) {
    auto f = [&](int v) { return static_cast<std::uint8_t>(v * num / den > 255 ? 255 : v * num / den); };
    return {f(c.r), f(c.g), f(c.b)};
}

// Drawing in a cell's own 0..28 coordinates, scaled to its size.
struct Pen {
    // A reference: the pen paints straight into the caller's picture, which must outlive it.
    Picture& p;
    int x0, y0, size;
    // Multiplies before dividing to keep precision. At size 29 a unit is one pixel; at size 58, v
    // = 10 lands 20 pixels from the left edge.
    int sx(int v) const { return x0 + v * size / 29; }
    int sy(int v) const { return y0 + v * size / 29; }
    // The thickness t is in pixels and is not scaled with the cell. An odd t centres on the point;
    // t = 2 covers the pixel before it and the point itself.
    void dot(int x, int y, int t, Rgb c) const { p.fillRect(sx(x) - t / 2, sy(y) - t / 2, t, t, c); }
    void line(int ax, int ay, int bx, int by, int t, Rgb c) const {
        // One step per unit of the longer axis, so no unit is skipped: (8, 20) to (23, 5) takes 15
        // steps and 16 dots. The max with 1 below avoids a division by zero when both ends are the
        // same point.
        const int steps = std::max(std::abs(bx - ax), std::abs(by - ay));
        for (int i = 0; i <= steps; ++i)
            dot(ax + (bx - ax) * i / std::max(steps, 1), ay + (by - ay) * i / std::max(steps, 1), t, c);
    }
    // Position and size are rounded down separately, and in a small cell a thin side can vanish: 3
    // units at size 9 give 27 / 29 = 0.
    void rect(int x, int y, int w, int h, Rgb c) const { p.fillRect(sx(x), sy(y), w * size / 29, h * size / 29, c); }
    // Points at exactly distance r belong to the disc; comparing squares avoids a root. At size
    // 29, r = 2 sets 13 pixels.
    void disc(int cx, int cy, int r, Rgb c) const {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (dx * dx + dy * dy <= r * r) p.set(sx(cx + dx), sy(cy + dy), c);
    }
    // The part of a disc from row cy - r through cy, the centre row included.
    void dome(int cx, int cy, int r, Rgb c) const {
        for (int dy = -r; dy <= 0; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (dx * dx + dy * dy <= r * r) p.set(sx(cx + dx), sy(cy + dy), c);
    }
    // Only its right half with `half`.
    void ring(int cx, int cy, int r, int t, Rgb c, bool half = false) const {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = half ? 0 : -r; dx <= r; ++dx) {
                // The outer edge belongs to the band and the inner one does not: r = 8 and t = 3
                // keep squared distances from 26 to 64. The half form includes the centre column.
                const int d = dx * dx + dy * dy;
                if (d <= r * r && d > (r - t) * (r - t)) p.set(sx(cx + dx), sy(cy + dy), c);
            }
    }
};

}  // namespace

IconShape IconArt::shapeOf(std::string_view tag) {
    for (const TagShape& s : kShapes)
        if (tag == s.tag) return s.shape;
    return IconShape::Lump;
}

// A sword, whip, food, chest or bomb is drawn in fixed colours alone, so tone makes no difference
// to it.
void IconArt::draw(Picture& p, int x, int y, int size, IconShape shape, Rgb tone) {
    const Pen d{p, x, y, size};
    // A tone of 200, 100, 40 gives light 255, 150, 60 and deep 100, 50, 20.
    const Rgb light = shade(tone, 3, 2), deep = shade(tone, 1, 2);
    switch (shape) {
        case IconShape::Sword:
            d.line(8, 20, 23, 5, 3, kSteel);
            // A thin, darker line along the blade gives it an edge; it has to follow the wider
            // stroke.
            d.line(9, 20, 23, 6, 1, shade(kSteel, 3, 4));
            d.line(5, 15, 13, 23, 2, kGold);
            d.line(4, 24, 8, 20, 3, kWood);
            break;
        case IconShape::Axe:
            d.line(7, 25, 19, 5, 2, kWood);
            // The head comes after the shaft and hides its upper end.
            d.disc(19, 9, 6, kSteel);
            d.disc(15, 6, 3, tone);
            break;
        case IconShape::Spear:
            d.line(4, 25, 20, 9, 2, kWood);
            d.line(19, 10, 25, 3, 4, kSteel);
            d.line(16, 10, 19, 13, 2, light);
            break;
        case IconShape::Bow:
            // The half ring reaches from y = 14 - 11 = 3 to 14 + 11 = 25 at x = 8, exactly where
            // the string below starts and ends. Change them together.
            d.ring(8, 14, 11, 2, kWood, true);
            d.line(8, 3, 8, 25, 1, Rgb{230, 230, 230});
            d.line(4, 14, 19, 14, 1, tone);
            break;
        case IconShape::Star:
            d.line(14, 3, 14, 25, 3, kSteel);
            d.line(3, 14, 25, 14, 3, kSteel);
            d.line(7, 7, 21, 21, 2, light);
            d.line(21, 7, 7, 21, 2, light);
            d.disc(14, 14, 2, kDark);
            break;
        case IconShape::Fan:
            // Nine ribs from one foot: the tips run from x = 3 to 25, at y = 6 in the middle and
            // 10 at both sides, in alternating colours. The gold dot then covers the foot.
            for (int i = 0; i <= 8; ++i) d.line(14, 24, 3 + i * 22 / 8, 6 + std::abs(4 - i), 1, i % 2 ? light : tone);
            d.dot(14, 24, 3, kGold);
            break;
        case IconShape::Whip:
            d.line(4, 24, 9, 19, 3, kWood);
            // Climbs one unit a step from (9, 19), with every second run of three dots lowered by
            // 3, which makes the lash wavy.
            for (int i = 0; i < 16; ++i) d.dot(9 + i, 19 - i + ((i / 3) % 2 ? 3 : 0), 2, kLeather);
            break;
        case IconShape::Net:
            for (int i = 0; i < 5; ++i) {
                d.line(5 + i * 5, 5, 5 + i * 5, 24, 1, light);
                d.line(5, 5 + i * 5, 24, 5 + i * 5, 1, light);
            }
            d.line(24, 24, 27, 27, 2, kWood);
            break;
        case IconShape::Potion:
            d.disc(14, 18, 7, Rgb{220, 220, 235});
            // One unit smaller than the pale disc under it, which leaves a glass rim around the
            // liquid.
            d.disc(14, 18, 6, tone);
            d.disc(12, 16, 2, light);
            d.rect(12, 6, 5, 6, Rgb{220, 220, 235});
            d.rect(11, 4, 7, 3, kWood);
            break;
        case IconShape::Armour:
            d.rect(7, 8, 15, 16, tone);
            d.rect(3, 6, 6, 8, deep);
            d.rect(20, 6, 6, 8, deep);
            d.rect(12, 6, 5, 3, kDark);
            d.line(14, 10, 14, 22, 1, light);
            break;
        case IconShape::Boot:
            d.rect(9, 4, 8, 16, tone);
            d.rect(9, 18, 15, 6, deep);
            d.rect(9, 4, 8, 2, light);
            break;
        case IconShape::Ring:
            d.ring(14, 16, 8, 3, kGold);
            // The stone sits over the top of the band, which reaches y = 16 - 8 = 8.
            d.disc(14, 7, 3, tone);
            d.dot(13, 6, 1, light);
            break;
        case IconShape::Pendant:
            d.line(6, 4, 14, 17, 1, kGold);
            d.line(22, 4, 14, 17, 1, kGold);
            d.disc(14, 20, 5, tone);
            d.disc(13, 19, 2, light);
            break;
        case IconShape::Helmet:
            d.dome(14, 17, 10, tone);
            // The brim starts on the dome's last row and spans x = 3 to 25, one unit wider than
            // the dome on each side.
            d.rect(3, 17, 23, 4, deep);
            d.rect(13, 6, 3, 10, light);
            break;
        case IconShape::Glove:
            d.rect(8, 12, 13, 13, tone);
            // Fingers 3 wide at x = 8, 11, 14 and 17 touch each other; the outer two start 2 units
            // lower. All reach into the palm, which begins at y = 12.
            for (int f = 0; f < 4; ++f) d.rect(8 + f * 3, 5 + (f == 0 || f == 3 ? 2 : 0), 3, 8, tone);
            d.rect(20, 13, 5, 4, deep);
            d.rect(8, 22, 13, 3, light);
            break;
        case IconShape::Belt:
            d.rect(2, 11, 25, 7, tone);
            d.rect(11, 9, 8, 11, kGold);
            // Leaves a gold frame 2 units thick on all four sides of the buckle.
            d.rect(13, 11, 4, 7, kDark);
            break;
        case IconShape::Trousers:
            d.rect(7, 5, 15, 6, tone);
            d.rect(7, 10, 6, 15, tone);
            // The legs cover x = 7 to 12 and 16 to 21, so a gap of 3 units stays open between
            // them.
            d.rect(16, 10, 6, 15, tone);
            d.rect(7, 5, 15, 2, deep);
            break;
        case IconShape::Scroll:
            d.rect(6, 7, 17, 15, Rgb{236, 220, 170});
            d.rect(4, 5, 21, 3, kWood);
            d.rect(4, 21, 21, 3, kWood);
            for (int l = 0; l < 3; ++l) d.line(9, 11 + 3 * l, 20, 11 + 3 * l, 1, deep);
            break;
        case IconShape::Hammer:
            d.line(6, 25, 17, 10, 2, kWood);
            d.rect(12, 3, 14, 8, kSteel);
            d.rect(12, 3, 14, 2, light);
            break;
        case IconShape::Food:
            d.disc(14, 16, 8, Rgb{200, 40, 40});
            d.disc(11, 13, 2, Rgb{240, 120, 120});
            d.line(14, 8, 16, 4, 1, kWood);
            d.line(16, 6, 21, 4, 2, Rgb{60, 160, 60});
            break;
        case IconShape::Charm:
            d.rect(8, 9, 13, 17, Rgb{230, 200, 90});
            // The inner field leaves a border of 2 units at the sides and 3 above and below.
            d.rect(10, 12, 9, 11, tone);
            d.line(14, 3, 14, 9, 1, Rgb{200, 40, 40});
            break;
        case IconShape::Chest:
            d.rect(4, 9, 21, 15, kWood);
            d.rect(4, 9, 21, 3, shade(kWood, 3, 2));
            d.rect(12, 13, 5, 5, kGold);
            break;
        case IconShape::Arrow:
            d.line(4, 24, 22, 6, 1, kWood);
            d.line(19, 5, 24, 4, 2, kSteel);
            d.line(24, 4, 23, 9, 2, kSteel);
            d.line(4, 21, 7, 24, 2, tone);
            break;
        case IconShape::Bomb:
            d.disc(13, 17, 8, kDark);
            d.disc(10, 14, 2, Rgb{110, 110, 120});
            d.line(18, 10, 23, 4, 1, kWood);
            d.dot(24, 3, 3, Rgb{255, 180, 40});
            break;
        case IconShape::Ingot:
            d.rect(5, 14, 19, 8, tone);
            // Overlaps the block below by one row, so no gap shows between the lit top and the
            // front.
            d.rect(8, 10, 13, 5, light);
            break;
        case IconShape::Lump:
            // The light and deep discs partly cover this one, which makes the outline uneven.
            d.disc(13, 16, 7, tone);
            d.disc(18, 13, 5, light);
            d.disc(11, 19, 3, deep);
            break;
    }
}

}  // namespace tolvaren::kit
