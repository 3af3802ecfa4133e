/*
 * Paints a fixed village scene from simple shapes. paint() creates the picture and passes it
 * through sky(), hills(), ground() and path(), then places houses, trees, a fence and a well at
 * set positions. Each step paints opaquely over what is there, so the order of calls decides what
 * stays visible. No clock or random source is read, so the result is the same on each call.
 */
#include "tools/kit/ScenePicture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace tolvaren::kit {

namespace {

// num / den is the share of b and must lie from 0 to 1: num 0 gives a, num equal to den gives b.
// Half way from 0x46 to 0x98 is (70 + 152) / 2 = 111; the sums are ints, so they do not wrap at
// 255.
Rgb mix(Rgb a, Rgb b, int num, int den) {
    auto m = [&](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>((x * (den - num) + y * num) / den);
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

void fillCircle(Picture& p, int cx, int cy, int r, Rgb colour) {
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (x * x + y * y <= r * r) p.set(cx + x, cy + y, colour);
}

void fillEllipse(Picture& p, int cx, int cy, int rx, int ry, Rgb colour) {
    // The ellipse equation multiplied out, so that nothing is divided or rounded. The largest use,
    // radii 300 and 75, reaches 1,012,500,000 at the corners, which fits a 32-bit long.
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x)
            if (static_cast<long>(x) * x * ry * ry + static_cast<long>(y) * y * rx * rx <=
                static_cast<long>(rx) * rx * ry * ry)
                p.set(cx + x, cy + y, colour);
}

// A triangle with a flat base: apex at (ax, ay), base from (x0, by) to (x1, by).
void fillGable(Picture& p, int ax, int ay, int x0, int x1, int by, Rgb colour) {
    // At least 1, as h divides below even when apex and base share a row.
    const int h = std::max(by - ay, 1);
    for (int y = ay; y <= by; ++y) {
        const int l = ax + (x0 - ax) * (y - ay) / h;
        const int r = ax + (x1 - ax) * (y - ay) / h;
        p.fillRect(l, y, r - l + 1, 1, colour);
    }
}

void sky(Picture& p) {
    const Rgb top{0x46, 0x72, 0xAE};
    const Rgb low{0x98, 0xBC, 0xD8};
    for (int y = 0; y < ScenePicture::kHorizon; ++y) p.fillRect(0, y, p.width(), 1, mix(top, low, y, ScenePicture::kHorizon));
    fillCircle(p, 655, 70, 30, {0xEE, 0xD8, 0x8A});
    const Rgb cloud{0xD8, 0xE0, 0xEA};
    for (int c : {0, 1, 2}) {
        const int x = 150 + c * 230;
        const int y = 60 + (c % 2) * 40;
        fillEllipse(p, x, y, 46, 14, cloud);
        fillEllipse(p, x - 26, y + 4, 26, 11, cloud);
        fillEllipse(p, x + 28, y + 3, 30, 12, cloud);
    }
}

void hills(Picture& p) {
    const Rgb far{0x6E, 0x94, 0x78};
    const Rgb near{0x5C, 0x86, 0x58};
    // The centres lie below the horizon: ground() later covers the lower parts, which leaves at
    // most 50, 60 and 25 rows of these hills in sight.
    fillEllipse(p, 120, ScenePicture::kHorizon + 10, 220, 60, far);
    fillEllipse(p, 560, ScenePicture::kHorizon + 15, 300, 75, far);
    fillEllipse(p, 330, ScenePicture::kHorizon + 20, 200, 45, near);
}

void ground(Picture& p) {
    const Rgb grassFar{0x6A, 0x9A, 0x4E};
    const Rgb grassNear{0x4E, 0x80, 0x3A};
    const int h = p.height() - ScenePicture::kHorizon;
    for (int y = ScenePicture::kHorizon; y < p.height(); ++y)
        p.fillRect(0, y, p.width(), 1, mix(grassFar, grassNear, y - ScenePicture::kHorizon, h));
    // Tufts from a fixed sequence, so that the picture is the same on every build.
    std::uint32_t seed = 12345;
    const Rgb tuft{0x3E, 0x6C, 0x2E};
    for (int i = 0; i < 420; ++i) {
        // The low bits of such a generator repeat quickly, so 8 are shifted out before the
        // remainder is taken. h must stay above 8 for the y remainder.
        seed = seed * 1103515245u + 12345u;
        const int x = static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(p.width()));
        seed = seed * 1103515245u + 12345u;
        const int y = ScenePicture::kHorizon + 8 + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(h - 8));
        p.fillRect(x, y, 1, 3, tuft);
        p.fillRect(x + 2, y + 1, 1, 2, tuft);
    }
}

// The street: narrow at the horizon, wide at the bottom, bending a little to the right.
void path(Picture& p) {
    const Rgb dirt{0xB4, 0x9A, 0x6E};
    const Rgb edge{0x96, 0x7C, 0x52};
    const int h = p.height() - ScenePicture::kHorizon;
    for (int y = ScenePicture::kHorizon + 20; y < p.height(); ++y) {
        const int t = y - ScenePicture::kHorizon;
        // Half way down, at t = h / 2, the street is 2 * 83 pixels wide and its centre is at 400 +
        // 60 / 4 = 415.
        const int half = 8 + t * 150 / h;
        const int bend = (h - t) * (h - t) * 60 / (h * h);
        const int centre = 400 + bend;
        p.fillRect(centre - half, y, 2 * half, 1, dirt);
        p.fillRect(centre - half - 2, y, 2, 1, edge);
        p.fillRect(centre + half, y, 2, 1, edge);
    }
    // Stones along the way.
    const Rgb stone{0x9A, 0x90, 0x82};
    // Unlike the street, the stones do not follow kHorizon: they run from (380, 330) to (464,
    // 554), the radii growing from 5 x 3 to 7 x 5.
    for (int i = 0; i < 9; ++i) fillEllipse(p, 380 + (i % 3) * 30 + i * 3, 330 + i * 28, 5 + i / 3, 3 + i / 4, stone);
}

// base is the row just below the wall, and most measures are fractions of w and h. With 150 x 100
// the roof rises 60 above the wall and juts out 8 on each side, the door is 30 x 55 and the
// windows are 21 square.
void house(Picture& p, int x, int base, int w, int h, Rgb wall, Rgb roof) {
    const Rgb dark{0x4A, 0x38, 0x2A};
    const Rgb glass{0xE8, 0xD8, 0x90};
    p.fillRect(x, base - h, w, h, wall);
    p.frameRect(x, base - h, w, h, dark);
    fillGable(p, x + w / 2, base - h - h * 3 / 5, x - 8, x + w + 8, base - h, roof);
    const int dw = w / 5;
    p.fillRect(x + w / 2 - dw / 2, base - h * 11 / 20, dw, h * 11 / 20, dark);
    const int win = std::max(w / 7, 6);
    for (int side : {0, 1}) {
        const int wx = side ? x + w - w / 5 - win / 2 : x + w / 5 - win / 2;
        p.fillRect(wx, base - h * 3 / 4, win, win, glass);
        p.frameRect(wx, base - h * 3 / 4, win, win, dark);
        p.fillRect(wx + win / 2, base - h * 3 / 4, 1, win, dark);
    }
    p.fillRect(x + w * 3 / 4, base - h - h * 3 / 5 + h / 5, std::max(w / 10, 4), h / 4, {0x70, 0x5C, 0x50});
}

// The crown goes over the top of the trunk and the light patch over the crown, so this order
// matters. With size 56 the tree is 98 rows tall.
void tree(Picture& p, int x, int base, int size) {
    p.fillRect(x - size / 8, base - size, size / 4, size, {0x6A, 0x4A, 0x30});
    const Rgb leaf{0x34, 0x6A, 0x32};
    const Rgb light{0x46, 0x7E, 0x3C};
    fillCircle(p, x, base - size - size / 4, size / 2, leaf);
    fillCircle(p, x - size / 3, base - size, size / 3, leaf);
    fillCircle(p, x + size / 3, base - size, size / 3, leaf);
    fillCircle(p, x - size / 8, base - size - size / 3, size / 5, light);
}

void fence(Picture& p, int x0, int x1, int base) {
    const Rgb wood{0x8C, 0x6A, 0x44};
    p.fillRect(x0, base - 14, x1 - x0, 3, wood);
    p.fillRect(x0, base - 7, x1 - x0, 3, wood);
    for (int x = x0; x < x1; x += 14) p.fillRect(x, base - 18, 4, 18, wood);
}

void well(Picture& p, int cx, int base) {
    const Rgb stone{0x8E, 0x8A, 0x84};
    const Rgb dark{0x4A, 0x46, 0x42};
    p.fillRect(cx - 22, base - 20, 44, 20, stone);
    p.frameRect(cx - 22, base - 20, 44, 20, dark);
    // The posts take rows base - 52 to base - 21, so they stand on the stones, and the roof
    // painted last covers their top row.
    p.fillRect(cx - 20, base - 52, 4, 32, {0x6A, 0x4A, 0x30});
    p.fillRect(cx + 16, base - 52, 4, 32, {0x6A, 0x4A, 0x30});
    fillGable(p, cx, base - 68, cx - 30, cx + 30, base - 52, {0x8A, 0x3E, 0x30});
}

}  // namespace

Picture ScenePicture::paint() {
    Picture p(kWidth, kHeight);
    sky(p);
    hills(p);
    ground(p);
    path(p);
    // The far row of the village, then the near one, so that nearer shapes cover farther ones.
    house(p, 250, kHorizon + 40, 70, 46, {0xD2, 0xC0, 0x9A}, {0x9A, 0x4A, 0x36});
    house(p, 470, kHorizon + 42, 80, 50, {0xC8, 0xB8, 0x9C}, {0x6E, 0x5A, 0x7A});
    tree(p, 200, kHorizon + 40, 34);
    tree(p, 600, kHorizon + 38, 30);
    tree(p, 350, kHorizon + 30, 22);
    fence(p, 520, 700, kHorizon + 120);
    house(p, 60, kHorizon + 190, 150, 100, {0xDA, 0xC8, 0xA4}, {0xA2, 0x44, 0x32});
    house(p, 610, kHorizon + 200, 140, 96, {0xCC, 0xBC, 0xA0}, {0x5E, 0x6E, 0x8A});
    well(p, 300, kHorizon + 170);
    tree(p, 250, kHorizon + 250, 56);
    tree(p, 560, kHorizon + 270, 60);
    tree(p, 760, kHorizon + 120, 44);
    tree(p, 30, kHorizon + 110, 40);
    return p;
}

}  // namespace tolvaren::kit
