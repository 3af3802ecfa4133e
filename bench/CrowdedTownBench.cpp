// A crowded town on the FreeType face a host draws with: the module's every window open, a full
// chat log, and the host's name tags (name and guild, each outlined) over 200 characters, new
// Chinese names arriving. Measured in one run:
// - the crowded frame, its logic (no pixel written), a floor that only copies the screen's
//   visible interface pixels from a finished picture of it, and Dear ImGui building the same;
// - a name tag's cost among 500 distinct texts against among 50;
// - the frames in which 50 Chinese names are first seen, against the same frame afterwards and
//   against FreeType rendering the same glyphs;
// - the first frame after init against a steady one, with the caches warm and emptied;
// - a chat panel of 240-byte lines against one of 80-byte lines;
// - a long scripted session's median frame, its 99.9th percentile and its worst;
// - the heap allocations of 10,000 idle and 10,000 busy frames.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <iconv.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/BenchAllocations.h"
#include "bench/BenchPlayer.h"
#include "bench/BenchTimings.h"
#include "bench/ImGuiScreen.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftPlatform.h"

namespace {

using namespace tolvaren;
using bench::kHeight;
using bench::kWorld;
using bench::kWidth;
using bench::Player;
using bench::printRatio;
using bench::quantile;
using bench::threadMicros;
using bench::timed;
namespace soft = tolvaren::platform::soft;

constexpr const char* kFaceName = "WenQuanYi Zen Hei Mono";
constexpr int kCrowd = 200;
constexpr int kNewNames = 50;
constexpr int kFirstSightTrials = 5;
// First frames after init, each in a process of its own: one frame is one sample.
constexpr int kFirstFrameTrials = 7;
constexpr int kTagRowTags = 250;  // 500 texts
constexpr int kSessionFrames = 20000;
constexpr int kCountedFrames = 10000;

// ---- Chinese text: GB2312's characters, in a fixed shuffled order, each handed out once ----

class Characters {
public:
    Characters() {
        // Level one (the common characters), then level two.
        for (int lead = 0xB0; lead <= 0xF7; ++lead)
            for (int trail = 0xA1; trail <= 0xFE; ++trail) {
                if (lead == 0xD7 && trail > 0xF9) continue;  // the end of level one
                (lead <= 0xD7 ? common_ : rare_).push_back(static_cast<std::uint16_t>(lead << 8 | trail));
            }
        shuffle(common_, 17);
        shuffle(rare_, 29);
    }
    // count characters never handed out before: the common ones first.
    std::string take(int count) {
        std::string gbk;
        for (int i = 0; i < count; ++i) {
            std::uint16_t code = 0;
            if (nextCommon_ < common_.size()) code = common_[nextCommon_++];
            else if (nextRare_ < rare_.size()) code = rare_[nextRare_++];
            gbk += static_cast<char>(code >> 8);
            gbk += static_cast<char>(code & 0xFF);
        }
        return gbk;
    }

private:
    static void shuffle(std::vector<std::uint16_t>& v, std::uint32_t seed) {
        for (std::size_t i = v.size(); i > 1; --i) {
            seed = seed * 1664525u + 1013904223u;
            std::swap(v[i - 1], v[(seed >> 8) % i]);
        }
    }
    std::vector<std::uint16_t> common_, rare_;
    std::size_t nextCommon_ = 0, nextRare_ = 0;
};

std::string convert(const std::string& text, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    char* o = out.data();
    std::size_t left = text.size(), room = out.size();
    iconv(cd, &in, &left, &o, &room);
    iconv_close(cd);
    out.resize(out.size() - room);
    return out;
}

std::vector<char32_t> codePoints(const std::string& gbk) {
    const std::string utf32 = convert(gbk, "UTF-32LE", "GBK");
    std::vector<char32_t> cps(utf32.size() / 4);
    std::memcpy(cps.data(), utf32.data(), cps.size() * 4);
    return cps;
}

// ---- The host's name tags ----

struct Tag {
    int x = 0, y = 0;
    std::string name, guild;  // GBK
};

std::vector<Tag>* shownTags = nullptr;

// What the host draws through the module before each frame of the town.
Player* player = nullptr;

void drawTags() {
    if (shownTags == nullptr) return;
    for (const Tag& t : *shownTags)
        player->session.module().drawNameTag(t.x, t.y, t.name.c_str(), t.guild.c_str(), 0x00FFFFFF, 0,
                                                      0x0000DCFF, 0);
}

// count tags spread over the screen, the i-th at a place of its own.
std::vector<Tag> placeTags(int count) {
    std::vector<Tag> tags(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        tags[static_cast<std::size_t>(i)].x = 40 + (i * 97) % 720;
        tags[static_cast<std::size_t>(i)].y = 40 + (i * 53) % 540;
    }
    return tags;
}

Characters characters;
std::vector<Tag> town;        // the crowd
std::vector<std::string> guilds;
// The characters the town's names are made of (GBK), once all seen.
std::string townCharacters;
std::uint32_t nameSeed = 7;

// Three of the town's characters: a name seen before or not, its glyphs known.
std::string townName() {
    std::string gbk;
    const std::size_t codes = townCharacters.size() / 2;
    for (int i = 0; i < 3; ++i) {
        nameSeed = nameSeed * 1664525u + 1013904223u;
        gbk += townCharacters.substr(2 * ((nameSeed >> 8) % codes), 2);
    }
    return gbk;
}

// A new character comes into view: one of the crowd's tags gets a name not seen for a while.
void arrive(int k) {
    Tag& t = town[static_cast<std::size_t>(k) % town.size()];
    t.name = townName();
    t.guild = guilds[static_cast<std::size_t>(k) % guilds.size()];
}

// ---- Rows ----

void BM_FrameCopy(benchmark::State& state) {
    std::vector<std::uint16_t> from(static_cast<std::size_t>(kWidth) * kHeight, 0x1234), to(from.size());
    timed(state, "copy", [&] {
        std::memcpy(to.data(), from.data(), from.size() * 2);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
}

// The town as it goes: a new character every sixth frame.
void townFrames(benchmark::State& state, const char* name, bool pixels) {
    shownTags = &town;
    soft::setPixelsDrawn(pixels);
    int k = 0;
    timed(state, name, [&] {
        if (++k % 6 == 0) arrive(k / 6);
        player->frame();
    });
    soft::setPixelsDrawn(true);
}
void BM_Crowd(benchmark::State& state) { townFrames(state, "crowd", true); }
void BM_CrowdLogic(benchmark::State& state) { townFrames(state, "crowd_logic", false); }

// The crowded screen's interface pixels: every run of a row where the finished frame differs
// from the world under it, each copied once from a picture of the finished frame.
struct VisibleRuns {
    std::vector<std::uint16_t> picture;
    std::vector<std::uint32_t> runs;  // offset, length
    std::size_t pixels = 0;
};
VisibleRuns visible;

void BM_CrowdFloor(benchmark::State& state) {
    std::vector<std::uint16_t> to(visible.picture.size(), kWorld);
    timed(state, "crowd_floor", [&] {
        for (std::size_t i = 0; i < visible.runs.size(); i += 2)
            std::memcpy(to.data() + visible.runs[i], visible.picture.data() + visible.runs[i],
                        visible.runs[i + 1] * 2u);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
    state.counters["pixels"] = static_cast<double>(visible.pixels);
}

// 250 tags over the open windows; their texts are 500 distinct ones, or 50 (each tag's pair
// again at ten places).
std::vector<Tag> tags500, tags50;
void tagRow(benchmark::State& state, const char* name, std::vector<Tag>* tags) {
    shownTags = tags;
    timed(state, name, [] { player->frame(); });
    shownTags = &town;
}
void BM_NoTags(benchmark::State& state) { tagRow(state, "tags_none", nullptr); }
void BM_Tags50(benchmark::State& state) { tagRow(state, "tags_50", &tags50); }
void BM_Tags500(benchmark::State& state) { tagRow(state, "tags_500", &tags500); }

// A chat line arrives every frame, from 50 lines of 80 bytes, or of 240.
std::vector<std::string> chat80, chat240;
void chatRow(benchmark::State& state, const char* name, const std::vector<std::string>& lines) {
    shownTags = nullptr;
    std::size_t k = 0;
    timed(state, name, [&] {
        player->chatLine(lines[k++ % lines.size()].c_str());
        player->frame();
    });
    shownTags = &town;
}
void BM_Chat80(benchmark::State& state) { chatRow(state, "chat_80", chat80); }
void BM_Chat240(benchmark::State& state) { chatRow(state, "chat_240", chat240); }

#if defined(TOLVAREN_HAVE_IMGUI)
std::unique_ptr<bench::ImGuiScreen> imgui;
int imguiWindows = 0, imguiButtons = 0, imguiTexts = 0;
std::vector<std::string> imguiChat;

void BM_ImGuiCrowd(benchmark::State& state) {
    // The town's tags in UTF-8, new names arriving as in the module's row.
    std::vector<std::string> names, guildNames;
    for (const Tag& t : town) {
        names.push_back(convert(t.name, "UTF-8", "GBK"));
        guildNames.push_back(convert(t.guild, "UTF-8", "GBK"));
    }
    std::vector<bench::ImGuiScreen::Tag> tags;
    for (std::size_t i = 0; i < town.size(); ++i)
        tags.push_back({static_cast<float>(town[i].x), static_cast<float>(town[i].y), names[i].c_str(), guildNames[i].c_str()});
    timed(state, "imgui_crowd",
          [&] { imgui->build(imguiWindows, imguiButtons, imguiTexts, imguiChat, 10, tags); });
}
#endif

// ---- One-off measurements ----

struct FirstFrame {
    double first = 0, steady = 0, coldSteady = 0;
};

// Writes through twice the last level cache, so that the next frame finds none of its data
// there: the state the first frame after init meets, since init filled the caches with files.
void emptyCaches() {
    static std::vector<std::uint8_t> sweep(64u << 20);
    for (std::size_t i = 0; i < sweep.size(); i += 64) sweep[i] = static_cast<std::uint8_t>(sweep[i] + 1);
    benchmark::DoNotOptimize(sweep.data());
}

// The first frame after init in a new process: loaded, started and timed there, so that every
// trial meets what a host's first frame meets. Microseconds, or a negative number on failure.
double firstFrameElsewhere() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        Player q;
        std::string error;
        double micros = -1;
        if (q.start(&error)) micros = q.timedFrame();
        const bool written = write(pipeEnds[1], &micros, sizeof micros) == static_cast<ssize_t>(sizeof micros);
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    double micros = -1;
    if (child < 0 || read(pipeEnds[0], &micros, sizeof micros) != static_cast<ssize_t>(sizeof micros)) micros = -1;
    close(pipeEnds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return micros;
}

// The first frame after init (the median of this process's and the trials') and the steady
// frames of the same start-up screen, with the caches as the frame before left them and emptied.
FirstFrame firstFrames(Player& p, const std::vector<double>& elsewhere) {
    FirstFrame f;
    std::vector<double> firsts = elsewhere;
    firsts.push_back(p.timedFrame());
    f.first = quantile(firsts, 0.5);
    std::vector<double> later;
    for (int i = 0; i < 60; ++i) later.push_back(p.timedFrame());
    f.steady = quantile(std::vector<double>(later.begin() + 30, later.end()), 0.5);
    std::vector<double> cold;
    for (int i = 0; i < 9; ++i) {
        emptyCaches();
        cold.push_back(p.timedFrame());
    }
    f.coldSteady = quantile(cold, 0.5);
    return f;
}

// FreeType alone: the face the module draws with, at the same height, rendering the glyphs
// with the same light hinting; microseconds in all.
double freeTypeAlone(const std::vector<char32_t>& cps) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return 0;
    FT_Face face = nullptr;
    double micros = 0;
    if (FT_New_Face(lib, soft::fontFileFor(kFaceName).c_str(), soft::fontFaceIndexFor(kFaceName), &face) == 0) {
        // A 12-pixel cell, as the module's font asks: the em from the face's own ascent and descent.
        long long asc = face->ascender, desc = -face->descender;
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
            os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
            asc = os2->usWinAscent;
            desc = os2->usWinDescent;
        }
        const auto em = static_cast<FT_UInt>((12LL * face->units_per_EM + (asc + desc) / 2) / (asc + desc));
        FT_Set_Pixel_Sizes(face, 0, em);
        // The face's first glyph pays for its own start: not a cost of these glyphs.
        FT_Load_Char(face, 'A', FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT);
        const double start = threadMicros();
        for (char32_t cp : cps) FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT);
        micros = threadMicros() - start;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    return micros;
}

struct FirstSight {
    double worstFrame = 0;   // the dearest frame until every name was drawn, us
    double sameFrame = 0;    // the same screen afterwards, us
    double glyphWork = 0;    // what those frames cost beyond the same frames afterwards, us
    double freeType = 0;     // FreeType alone on the same glyphs, us
    int frames = 0;          // frames until every name was drawn
    int glyphs = 0;
};

// kNewNames tags with characters never drawn before join the town.
FirstSight firstSight(Player& p) {
    std::vector<Tag> crowd = town;
    std::vector<Tag> arrivals = placeTags(kNewNames);
    std::string all;
    for (Tag& t : arrivals) {
        t.name = characters.take(4);
        t.guild = characters.take(4);
        all += t.name + t.guild;
    }
    shownTags = &crowd;
    p.frames(10);
    crowd.insert(crowd.end(), arrivals.begin(), arrivals.end());
    FirstSight s;
    const std::vector<char32_t> cps = codePoints(all);
    s.glyphs = static_cast<int>(cps.size());
    // Frames until the glyph cache stops growing: every name has been drawn.
    std::vector<double> arrival;
    for (int i = 0; i < 30; ++i) {
        const std::size_t glyphs = soft::glyphCacheSize();
        arrival.push_back(p.timedFrame());
        if (soft::glyphCacheSize() == glyphs) break;
    }
    std::vector<double> after;
    for (int i = 0; i < 21; ++i) after.push_back(p.timedFrame());
    s.sameFrame = quantile(after, 0.5);
    s.frames = static_cast<int>(arrival.size()) - 1;  // the last one drew nothing new
    for (double t : arrival) {
        s.worstFrame = std::max(s.worstFrame, t);
        s.glyphWork += t - s.sameFrame;
    }
    s.freeType = freeTypeAlone(cps);
    shownTags = &town;
    return s;
}

struct Session {
    double median = 0, p999 = 0, worst = 0;
};

// A long evening in town: characters come and go, chat arrives, windows open and close, the
// mouse wanders over the bag (its tips), and now and then a crowd of strangers walks in.
Session longSession(Player& p) {
    std::vector<double> times;
    times.reserve(kSessionFrames);
    int arrivals = 0;
    for (int f = 0; f < kSessionFrames; ++f) {
        if (f % 6 == 0) arrive(arrivals++);
        if (f % 20 == 0) p.chatLine(("Cael: " + std::to_string(f) + " says the caravan is late again").c_str());
        if (f % 2000 == 1000) {
            // Strangers from afar: ten names of characters no one here has seen yet.
            for (int k = 0; k < 10; ++k) town[static_cast<std::size_t>(arrivals++) % town.size()].name = characters.take(4);
        }
        if (f % 600 == 300) p.session.key(platform::kVkControl, true);
        if (f % 600 == 301) p.session.key(platform::vkLetter('C'), true);
        if (f % 600 == 302) {
            p.session.key(platform::vkLetter('C'), false);
            p.session.key(platform::kVkControl, false);
        }
        p.session.mouseMove(420 + (f * 7) % 360, 120 + (f * 3) % 360);
        times.push_back(p.timedFrame());
    }
    Session s;
    s.median = quantile(times, 0.5);
    s.p999 = quantile(times, 0.999);
    s.worst = *std::max_element(times.begin(), times.end());
    return s;
}

// Allocations of n frames: idle (nothing changes but the clock), or busy (chat lines from a
// list, the town's tags and the mouse over the bag for its tips).
std::uint64_t allocations(Player& p, int n, bool busy) {
    static const char* const lines[] = {
        "Dorn: anyone for the ruins tonight?", "Esk: selling two moon shards, cheap", "Fenn: LF healer for the tower",
        "Gale: the gate guard moved again", "Brisk: who has a spare lantern?", "Arden: meet at the well at nine",
    };
    shownTags = busy ? &town : nullptr;
    // The same frames once, so that what they draw is known before counting.
    for (int pass = 0; pass < 2; ++pass) {
        const std::uint64_t before = bench::heapAllocations().load();
        for (int f = 0; f < n; ++f) {
            if (busy) {
                if (f % 20 == 0) p.chatLine(lines[(f / 20) % 6]);
                p.session.mouseMove(420 + (f * 7) % 360, 120 + (f * 3) % 360);
            }
            p.frame();
        }
        if (pass == 1) {
            shownTags = &town;
            return bench::heapAllocations().load() - before;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    soft::useBuiltinFont(false);
    if (soft::fontFileFor(kFaceName).empty()) {
        std::printf("crowded town: the face \"%s\" is not installed; nothing measured\n", kFaceName);
        return 0;
    }
    // Before this process loads anything: the trials fork from it.
    std::vector<double> firstsElsewhere;
    for (int t = 0; t < kFirstFrameTrials; ++t)
        if (const double micros = firstFrameElsewhere(); micros >= 0) firstsElsewhere.push_back(micros);
    static Player p;
    player = &p;
    std::string error;
    const double initStart = threadMicros();
    if (!p.start(&error)) {
        std::fprintf(stderr, "CrowdedTownBench: %s\n", error.c_str());
        return 1;
    }
    const double initMicros = threadMicros() - initStart;
    const FirstFrame first = firstFrames(p, firstsElsewhere);

    p.openEverything();
    p.beforeFrame = drawTags;
    for (int i = 0; i < 20; ++i) guilds.push_back(characters.take(4));
    townCharacters = characters.take(200);
    town = placeTags(kCrowd);
    for (int k = 0; k < kCrowd; ++k) arrive(k);
    // Every character of the town drawn once.
    town[0].name = townCharacters;
    shownTags = &town;
    p.frames(60);
    arrive(0);
    p.frames(2);

    // The tag rows' texts: 250 distinct pairs, or 25 pairs at ten places each.
    tags500 = placeTags(kTagRowTags);
    tags50 = placeTags(kTagRowTags);
    for (int i = 0; i < kTagRowTags; ++i) {
        tags500[static_cast<std::size_t>(i)].name = "Walker " + std::to_string(i);
        tags500[static_cast<std::size_t>(i)].guild = "Guild " + std::to_string(1000 + i);
        tags50[static_cast<std::size_t>(i)].name = "Walker " + std::to_string(i % 25);
        tags50[static_cast<std::size_t>(i)].guild = "Guild " + std::to_string(1000 + i % 25);
    }
    for (auto* t : {&tags500, &tags50}) {
        shownTags = t;
        p.frames(5);
    }
    shownTags = &town;
    for (int i = 0; i < 50; ++i) {
        const std::string head = "Hale: " + std::to_string(i) + " ";
        std::string l80 = head, l240 = head;
        while (l80.size() < 80) l80 += "the road east is flooded ";
        while (l240.size() < 240) l240 += "the road east is flooded ";
        chat80.push_back(l80.substr(0, 80));
        chat240.push_back(l240.substr(0, 240));
    }

    // The floor's runs, from one finished frame of the town over the world.
    p.drawWorld();
    p.frame();
    visible.picture = p.screen();
    for (std::size_t y = 0; y < static_cast<std::size_t>(kHeight); ++y) {
        std::size_t x = 0;
        while (x < static_cast<std::size_t>(kWidth)) {
            const std::size_t row = y * kWidth;
            while (x < static_cast<std::size_t>(kWidth) && visible.picture[row + x] == kWorld) ++x;
            const std::size_t from = x;
            while (x < static_cast<std::size_t>(kWidth) && visible.picture[row + x] != kWorld) ++x;
            if (x > from) {
                visible.runs.push_back(static_cast<std::uint32_t>(row + from));
                visible.runs.push_back(static_cast<std::uint32_t>(x - from));
                visible.pixels += x - from;
            }
        }
    }

#if defined(TOLVAREN_HAVE_IMGUI)
    {
        const bench::FrameCounts c = p.count(4);
        imguiWindows = p.windowsOpened + 3;
        imguiButtons = std::max(static_cast<int>(std::lround(c.blits)) - imguiWindows - 1, 0);
        // The tags' texts are ImGui's too; the rest are the windows'.
        imguiTexts = std::max(static_cast<int>(std::lround(c.texts)) - 2 * kCrowd, 0);
        for (int i = 0; i < bench::kChatLines; ++i)
            imguiChat.push_back("Arden: line " + std::to_string(i) + " of the evening's talk at the gate");
        // Every character the town will show is in its atlas: the whole of GB2312.
        std::vector<ImWchar> atlas;
        Characters all;
        for (char32_t cp : codePoints(all.take(6763))) atlas.push_back(static_cast<ImWchar>(cp));
        imgui = std::make_unique<bench::ImGuiScreen>(kWidth, kHeight, soft::fontFileFor(kFaceName),
                                                     soft::fontFaceIndexFor(kFaceName), atlas);
    }
#endif

    benchmark::RegisterBenchmark("BM_FrameCopy", BM_FrameCopy);
    benchmark::RegisterBenchmark("BM_Crowd", BM_Crowd);
    benchmark::RegisterBenchmark("BM_CrowdLogic", BM_CrowdLogic);
    benchmark::RegisterBenchmark("BM_CrowdFloor", BM_CrowdFloor);
#if defined(TOLVAREN_HAVE_IMGUI)
    benchmark::RegisterBenchmark("BM_ImGuiCrowd", BM_ImGuiCrowd);
#endif
    benchmark::RegisterBenchmark("BM_NoTags", BM_NoTags);
    benchmark::RegisterBenchmark("BM_Tags50", BM_Tags50);
    benchmark::RegisterBenchmark("BM_Tags500", BM_Tags500);
    benchmark::RegisterBenchmark("BM_Chat80", BM_Chat80);
    benchmark::RegisterBenchmark("BM_Chat240", BM_Chat240);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::vector<FirstSight> sights;
    for (int t = 0; t < kFirstSightTrials; ++t) sights.push_back(firstSight(p));
    const Session session = longSession(p);
    const std::uint64_t idle = allocations(p, kCountedFrames, false);
    const std::uint64_t busy = allocations(p, kCountedFrames, true);

    std::printf("crowded town: %d name tags, %d of %d windows opened by their keys (and the 3 fixed ones), "
                "a full chat log; floor: %zu visible interface pixels in %zu runs\n",
                kCrowd, p.windowsOpened, p.windowsTried, visible.pixels, visible.runs.size() / 2);
    printRatio("crowded frame / frame copy", "crowd", "copy", 52, 2);
    printRatio("crowded frame / its floor", "crowd", "crowd_floor", 52, 2);
    printRatio("crowded logic / its floor", "crowd_logic", "crowd_floor", 52, 2);
    printRatio("floor / frame copy", "crowd_floor", "copy", 52, 2);
#if defined(TOLVAREN_HAVE_IMGUI)
    printRatio("crowded frame / Dear ImGui build of it", "crowd", "imgui_crowd", 52, 2);
    printRatio("crowded logic / Dear ImGui build of it", "crowd_logic", "imgui_crowd", 52, 2);
    printRatio("Dear ImGui build of the crowd / its floor", "imgui_crowd", "crowd_floor", 52, 2);
#else
    std::printf("Dear ImGui not found (libimgui-dev through pkg-config): its row is skipped\n");
#endif
    const auto& t = bench::timings();
    if (t.count("tags_none") && t.count("tags_50") && t.count("tags_500")) {
        const double per50 = (t.at("tags_50") - t.at("tags_none")) / kTagRowTags;
        const double per500 = (t.at("tags_500") - t.at("tags_none")) / kTagRowTags;
        std::printf("name tag: %.2f us among 50 distinct texts, %.2f us among 500\n", per50 * 1e6, per500 * 1e6);
        bench::printRatioOf("name tag among 500 distinct texts / among 50", per500, per50);
    }
    printRatio("chat line arriving, 240-byte lines / 80-byte lines", "chat_240", "chat_80", 52, 2);

    double worst = 0, same = 0, work = 0, freeType = 0;
    int frames = 0, glyphs = 0;
    for (const FirstSight& s : sights) {
        std::printf("first sight of %d Chinese names (%d glyphs): %d frames to draw them all, the dearest %.2f ms, "
                    "the same frame afterwards %.2f ms; FreeType alone %.2f ms\n",
                    kNewNames, s.glyphs, s.frames, s.worstFrame / 1e3, s.sameFrame / 1e3, s.freeType / 1e3);
        worst = std::max(worst, s.worstFrame);
        same += s.sameFrame;
        work += s.glyphWork;
        freeType += s.freeType;
        frames = std::max(frames, s.frames);
        glyphs += s.glyphs;
    }
    same /= kFirstSightTrials;
    std::printf("first sight: the dearest frame of %d trials %.2f ms, at most %d frames to draw all names\n",
                kFirstSightTrials, worst / 1e3, frames);
    bench::printRatioOf("first sight: dearest frame / the same frame after", worst, same);
    bench::printRatioOf("first sight: glyph work / FreeType alone, same glyphs", work, freeType);
    std::printf("first frame after init (median of %zu processes): %.3f ms, a steady frame %.3f ms, one with the caches emptied %.3f ms "
                "(init %.1f ms)\n",
                firstsElsewhere.size() + 1, first.first / 1e3, first.steady / 1e3, first.coldSteady / 1e3,
                initMicros / 1e3);
    bench::printRatioOf("first frame after init / steady frame", first.first, first.steady);
    bench::printRatioOf("first frame after init / steady, caches emptied", first.first, first.coldSteady);
    std::printf("session of %d frames: median %.3f ms, 99.9th percentile %.3f ms, worst %.3f ms\n", kSessionFrames,
                session.median / 1e3, session.p999 / 1e3, session.worst / 1e3);
    bench::printRatioOf("session: 99.9th percentile / median frame", session.p999, session.median);
    bench::printRatioOf("session: worst / median frame", session.worst, session.median);
    std::printf("heap allocations: %llu in %d idle frames, %llu in %d busy frames (chat, tags, tips)\n",
                static_cast<unsigned long long>(idle), kCountedFrames, static_cast<unsigned long long>(busy),
                kCountedFrames);
    (void)glyphs;
    p.session.shutdown();
    return 0;
}
