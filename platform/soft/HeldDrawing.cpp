#include "platform/soft/HeldDrawing.h"

#include <algorithm>
#include <cstring>

#include "platform/soft/PixelSpans.h"

namespace tolvaren::platform::soft {

namespace {

constexpr std::size_t kVisibleRoom = std::size_t{1} << 19;
constexpr std::size_t kWordRoom = std::size_t{1} << 16;
constexpr std::size_t kInkedRoom = std::size_t{1} << 14;
constexpr int kRowStride = 1 + 2 * HeldDrawing::kMaxRowSpans;
// What one op row may need: its count and the pieces left between the covering spans.
constexpr std::size_t kVisibleRow = 1 + 2 * (HeldDrawing::kMaxRowSpans + 1);
constexpr std::size_t kWhole = ~std::size_t{0};
// Taller texts are not held.
constexpr int kMaxTextRows = 256;

}  // namespace

bool HeldDrawing::anyHeld = false;

struct HeldDrawing::Op {
    enum Kind : std::uint8_t { kBlit, kKeyed, kFill, kBlend, kText } kind;
    bool twoLayers;
    bool hasRuns;
    int x0, y0, x1, y1;  // the target rectangle it may write
    std::uint16_t colour, overColour;
    // Blits.
    const std::uint16_t* from;
    std::size_t fromPitch;
    std::uint32_t lo, hi;
    Runs runs;
    int srcLeft, srcTop, srcWidth;
    // Blends.
    std::uint32_t r, g, b, sf, df;
    // Texts: the mask copied in, and its clip.
    std::size_t wordsAt, wordStride, inkedAt;
    int begin, end, spare;
    std::size_t visibleAt;
};

HeldDrawing::HeldDrawing(std::uint16_t* pixels, int width, int height, int pitch)
    : pixels_(pixels),
      width_(width),
      height_(height),
      pitch_(pitch),
      ops_(new Op[kMaxOps]),
      cover_(new std::uint16_t[static_cast<std::size_t>(height) * kRowStride]()),
      visible_(new std::uint16_t[kVisibleRoom]),
      // A mask row's writers may read a word past its end.
      words_(new std::uint64_t[kWordRoom + 8]()),
      inked_(new bool[kInkedRoom]) {}

HeldDrawing::~HeldDrawing() { drop(); }

void HeldDrawing::drop() {
    count_ = 0;
    wordsUsed_ = 0;
    inkedUsed_ = 0;
    anyHeld = false;
}

HeldDrawing::Op* HeldDrawing::next() {
    if (count_ == kMaxOps) run();
    anyHeld = true;
    Op* op = &ops_[static_cast<std::size_t>(count_++)];
    op->hasRuns = false;
    op->twoLayers = false;
    return op;
}

bool HeldDrawing::blit(int x, int y, int w, int h, const std::uint16_t* from, std::size_t fromPitch,
                       bool keyed, std::uint32_t lo, std::uint32_t hi, const Runs* runs,
                       int srcLeft, int srcTop, int srcWidth) {
    if (w <= 0 || h <= 0) return true;
    Op* op = next();
    op->kind = keyed ? Op::kKeyed : Op::kBlit;
    op->x0 = x;
    op->y0 = y;
    op->x1 = x + w;
    op->y1 = y + h;
    op->from = from;
    op->fromPitch = fromPitch;
    op->lo = lo;
    op->hi = hi;
    if (keyed && runs != nullptr) {
        op->hasRuns = true;
        op->runs = *runs;
    }
    op->srcLeft = srcLeft;
    op->srcTop = srcTop;
    op->srcWidth = srcWidth;
    return true;
}

bool HeldDrawing::fill(int x0, int y0, int x1, int y1, std::uint16_t colour) {
    if (x0 >= x1 || y0 >= y1) return true;
    Op* op = next();
    op->kind = Op::kFill;
    op->x0 = x0;
    op->y0 = y0;
    op->x1 = x1;
    op->y1 = y1;
    op->colour = colour;
    return true;
}

bool HeldDrawing::blend(int x0, int y0, int x1, int y1, std::uint32_t r, std::uint32_t g,
                        std::uint32_t b, std::uint32_t sf, std::uint32_t df) {
    if (x0 >= x1 || y0 >= y1) return true;
    Op* op = next();
    op->kind = Op::kBlend;
    op->x0 = x0;
    op->y0 = y0;
    op->x1 = x1;
    op->y1 = y1;
    op->r = r;
    op->g = g;
    op->b = b;
    op->sf = sf;
    op->df = df;
    return true;
}

bool HeldDrawing::text(int x, int y, const std::uint64_t* under, const std::uint64_t* over,
                       std::size_t wordStride, const bool* inked, int rows, int begin, int end,
                       std::uint16_t underColour, std::uint16_t overColour, int spare) {
    if (rows <= 0 || begin >= end) return true;
    if (rows > kMaxTextRows || wordStride == 0) return false;
    const std::size_t layers = over != nullptr ? 2 : 1;
    const std::size_t words = static_cast<std::size_t>(rows) * wordStride;
    if (words * layers > kWordRoom) return false;
    if (wordsUsed_ + words * layers > kWordRoom || inkedUsed_ + static_cast<std::size_t>(rows) > kInkedRoom)
        run();
    Op* op = next();
    op->kind = Op::kText;
    op->x0 = x;
    op->y0 = y;
    op->x1 = x + (end - begin) + spare;
    op->y1 = y + rows;
    op->colour = underColour;
    op->overColour = overColour;
    op->twoLayers = over != nullptr;
    op->wordsAt = wordsUsed_;
    op->wordStride = wordStride;
    std::memcpy(words_.get() + wordsUsed_, under, words * sizeof(std::uint64_t));
    wordsUsed_ += words;
    if (over != nullptr) {
        std::memcpy(words_.get() + wordsUsed_, over, words * sizeof(std::uint64_t));
        wordsUsed_ += words;
    }
    op->inkedAt = inkedUsed_;
    std::copy(inked, inked + rows, inked_.get() + inkedUsed_);
    inkedUsed_ += static_cast<std::size_t>(rows);
    op->begin = begin;
    op->end = end;
    op->spare = spare;
    return true;
}

int HeldDrawing::visible(int y, int a, int b, std::uint16_t* out) const {
    const std::uint16_t* c = cover_.get() + static_cast<std::size_t>(y) * kRowStride;
    const int n = c[0];
    int k = 0;
    for (int i = 0; i < n && a < b; ++i) {
        const int ca = c[1 + 2 * i], cb = c[2 + 2 * i];
        if (cb <= a) continue;
        if (ca >= b) break;
        if (ca > a) {
            out[2 * k] = static_cast<std::uint16_t>(a);
            out[2 * k + 1] = static_cast<std::uint16_t>(ca);
            ++k;
        }
        a = std::max(a, cb);
    }
    if (a < b) {
        out[2 * k] = static_cast<std::uint16_t>(a);
        out[2 * k + 1] = static_cast<std::uint16_t>(b);
        ++k;
    }
    return k;
}

void HeldDrawing::cover(int y, int a, int b) {
    if (a >= b) return;
    std::uint16_t* c = cover_.get() + static_cast<std::size_t>(y) * kRowStride;
    const int n = c[0];
    // The spans with the new one merged in, still sorted.
    std::uint16_t merged[2 * (kMaxRowSpans + 1)];
    int m = 0;
    const auto add = [&](int sa, int sb) {
        if (m > 0 && sa <= merged[2 * m - 1]) {
            merged[2 * m - 1] = static_cast<std::uint16_t>(std::max<int>(merged[2 * m - 1], sb));
        } else {
            merged[2 * m] = static_cast<std::uint16_t>(sa);
            merged[2 * m + 1] = static_cast<std::uint16_t>(sb);
            ++m;
        }
    };
    bool placed = false;
    for (int i = 0; i < n; ++i) {
        if (!placed && a < c[1 + 2 * i]) {
            add(a, b);
            placed = true;
        }
        add(c[1 + 2 * i], c[2 + 2 * i]);
    }
    if (!placed) add(a, b);
    if (m > kMaxRowSpans) {
        // Too many: the narrowest goes, so the coverage only ever shrinks to what is certain.
        int narrowest = 0;
        for (int i = 1; i < m; ++i)
            if (merged[2 * i + 1] - merged[2 * i] < merged[2 * narrowest + 1] - merged[2 * narrowest])
                narrowest = i;
        for (int i = narrowest; i + 1 < m; ++i) {
            merged[2 * i] = merged[2 * i + 2];
            merged[2 * i + 1] = merged[2 * i + 3];
        }
        --m;
    }
    c[0] = static_cast<std::uint16_t>(m);
    std::memcpy(c + 1, merged, static_cast<std::size_t>(2 * m) * sizeof(std::uint16_t));
    coverTop_ = std::min(coverTop_, y);
    coverBottom_ = std::max(coverBottom_, y + 1);
}

void HeldDrawing::cull() {
    visibleUsed_ = 0;
    coverTop_ = height_;
    coverBottom_ = 0;
    for (int i = count_ - 1; i >= 0; --i) {
        Op& op = ops_[static_cast<std::size_t>(i)];
        const auto rows = static_cast<std::size_t>(op.y1 - op.y0);
        op.visibleAt = visibleUsed_ + rows * kVisibleRow <= kVisibleRoom ? visibleUsed_ : kWhole;
        const bool covers = op.kind == Op::kBlit || op.kind == Op::kFill || (op.kind == Op::kKeyed && op.hasRuns);
        if (op.visibleAt == kWhole && !covers) continue;
        for (int y = op.y0; y < op.y1; ++y) {
            if (op.visibleAt != kWhole) {
                std::uint16_t* out = visible_.get() + visibleUsed_;
                const int k = visible(y, op.x0, op.x1, out + 1);
                out[0] = static_cast<std::uint16_t>(k);
                visibleUsed_ += 1 + 2 * static_cast<std::size_t>(k);
            }
            if (!covers) continue;
            if (op.kind != Op::kKeyed) {
                cover(y, op.x0, op.x1);
                continue;
            }
            const int sy = op.srcTop + (y - op.y0);
            const int left = op.srcLeft, right = op.srcLeft + op.srcWidth;
            for (std::uint32_t e = op.runs.rowStart[sy]; e < op.runs.rowStart[sy + 1]; e += 2) {
                const int a = std::max<int>(op.runs.edges[e], left);
                const int b = std::min<int>(op.runs.edges[e + 1], right);
                if (a < b) cover(y, op.x0 + (a - left), op.x0 + (b - left));
            }
        }
    }
    for (int y = coverTop_; y < coverBottom_; ++y) cover_[static_cast<std::size_t>(y) * kRowStride] = 0;
}

void HeldDrawing::execute(const Op& op) {
    const std::uint16_t* vis = op.visibleAt != kWhole ? visible_.get() + op.visibleAt : nullptr;
    const auto pitch = static_cast<std::size_t>(pitch_);
    if (op.kind == Op::kText) {
        const int rows = op.y1 - op.y0;
        const bool* inked = inked_.get() + op.inkedAt;
        bool trimmed[kMaxTextRows];
        if (vis != nullptr) {
            // Rows wholly under later opaque writes are left out.
            bool any = false;
            for (int j = 0; j < rows; ++j) {
                trimmed[j] = inked[j] && vis[0] != 0;
                any = any || trimmed[j];
                vis += 1 + 2 * vis[0];
            }
            if (!any) return;
            inked = trimmed;
        }
        std::uint16_t* first = pixels_ + static_cast<std::size_t>(op.y0) * pitch + op.x0;
        const std::uint64_t* under = words_.get() + op.wordsAt;
        if (!op.twoLayers) {
            PixelSpans::fillMaskedRows(first, pitch, under, op.wordStride, inked, rows, op.begin,
                                       op.end, op.colour, op.spare);
        } else {
            const std::uint64_t* over = under + static_cast<std::size_t>(rows) * op.wordStride;
            PixelSpans::fillMaskedRows2(first, pitch, under, over, op.wordStride, inked, rows,
                                        op.begin, op.end, op.colour, op.overColour, op.spare);
        }
        return;
    }
    PixelSpans::Blend table;
    const bool portable = PixelSpans::level() == 0;
    if (op.kind == Op::kBlend) {
        if (!portable) PixelSpans::makeBlend(&table, op.r, op.g, op.b, op.sf, op.df);
        if (vis == nullptr) {
            std::uint16_t* to = pixels_ + static_cast<std::size_t>(op.y0) * pitch + op.x0;
            const auto n = static_cast<std::size_t>(op.x1 - op.x0);
            if (portable) {
                for (int y = op.y0; y < op.y1; ++y, to += pitch)
                    PixelSpans::blendPortable(to, n, op.r, op.g, op.b, op.sf, op.df);
            } else {
                PixelSpans::blendRect(to, pitch, n, static_cast<std::size_t>(op.y1 - op.y0), table);
            }
            return;
        }
    }
    std::uint16_t whole[2] = {static_cast<std::uint16_t>(op.x0), static_cast<std::uint16_t>(op.x1)};
    for (int y = op.y0; y < op.y1; ++y) {
        int n = 1;
        const std::uint16_t* spans = whole;
        if (vis != nullptr) {
            n = vis[0];
            spans = vis + 1;
            vis += 1 + 2 * n;
        }
        if (n == 0) continue;
        std::uint16_t* row = pixels_ + static_cast<std::size_t>(y) * pitch;
        const int j = y - op.y0;
        const std::uint16_t* from = op.kind <= Op::kKeyed ? op.from + static_cast<std::size_t>(j) * op.fromPitch : nullptr;
        if (op.kind == Op::kKeyed && op.hasRuns) {
            const int sy = op.srcTop + j;
            const int left = op.srcLeft, right = op.srcLeft + op.srcWidth;
            for (std::uint32_t e = op.runs.rowStart[sy]; e < op.runs.rowStart[sy + 1]; e += 2) {
                const int ra = op.x0 + (std::max<int>(op.runs.edges[e], left) - left);
                const int rb = op.x0 + (std::min<int>(op.runs.edges[e + 1], right) - left);
                for (int s = 0; s < n; ++s) {
                    const int a = std::max<int>(ra, spans[2 * s]), b = std::min<int>(rb, spans[2 * s + 1]);
                    if (a < b)
                        std::memcpy(row + a, from + (a - op.x0), static_cast<std::size_t>(b - a) * 2);
                }
            }
            continue;
        }
        for (int s = 0; s < n; ++s) {
            const int a = spans[2 * s], b = spans[2 * s + 1];
            const auto len = static_cast<std::size_t>(b - a);
            switch (op.kind) {
                case Op::kBlit: std::memcpy(row + a, from + (a - op.x0), len * 2); break;
                case Op::kKeyed: PixelSpans::copyKeyed(row + a, from + (a - op.x0), len, op.lo, op.hi); break;
                case Op::kFill: PixelSpans::fill(row + a, len, op.colour); break;
                case Op::kBlend:
                    if (portable)
                        PixelSpans::blendPortable(row + a, len, op.r, op.g, op.b, op.sf, op.df);
                    else
                        PixelSpans::blendRect(row + a, pitch, len, 1, table);
                    break;
                case Op::kText: break;
            }
        }
    }
}

void HeldDrawing::run() {
    anyHeld = false;
    if (count_ == 0) return;
    cull();
    for (int i = 0; i < count_; ++i) execute(ops_[static_cast<std::size_t>(i)]);
    drop();
}

}  // namespace tolvaren::platform::soft
