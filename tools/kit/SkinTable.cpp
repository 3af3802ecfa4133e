/*
 * Builds the list of image slots with the game names they load, and turns such names into file
 * paths and stems. A compact table of runs is expanded once, on the first request, and lookups by
 * slot scan the expanded list. The runs are written in ascending slot order and expanded in that
 * order, which is what keeps the list ascending.
 */
#include "tools/kit/SkinTable.h"

#include <cstdio>
#include <vector>

namespace tolvaren::kit {

namespace {

// Runs of slots; within a run the file numbers count down from the first name's number.
// A name with a folder is taken as it is, any other is "rz2\<name>.vz".
struct Run {
    // Inclusive at both ends: {37, 38, "w341"} gives w341 to slot 37 and w340 to slot 38.
    int first;
    int last;
    const char* name;
};

// Names may repeat: w347 fills both slot 108 and slot 110, so a name does not identify a single
// slot.
constexpr Run kRuns[] = {
    {7, 7, "rz2\\item_all.bmp"}, {9, 9, "chat"}, {36, 36, "qe\\party.dat"},
    {37, 38, "w341"}, {39, 39, "w337"}, {40, 40, "w332"}, {41, 41, "w328"}, {42, 42, "w325"},
    {43, 43, "w321"}, {44, 44, "w314"}, {45, 48, "w311"}, {49, 50, "w306"}, {51, 51, "w312"},
    {52, 55, "w303"}, {56, 57, "w295"}, {58, 61, "w291"}, {62, 67, "w281"}, {68, 69, "w272"},
    {70, 74, "w268"}, {75, 76, "w258"}, {77, 77, "b105"}, {78, 78, "b104_1"}, {79, 79, "w234"},
    {80, 80, "w123"}, {81, 81, "b104"}, {82, 82, "Sw001bt"}, {83, 86, "w122"}, {87, 101, "w115"},
    {102, 105, "b103"}, {106, 107, "w361"}, {108, 109, "w347"}, {110, 110, "w347"},
    {111, 111, "w344"}, {112, 112, "w201g"}, {113, 114, "w343"}, {115, 118, "w336"},
    {119, 120, "w330"}, {121, 121, "w326"}, {122, 122, "w324"}, {123, 126, "w318"},
    {127, 128, "w297"}, {129, 129, "w016_1"}, {130, 130, "w014_1"}, {131, 131, "w286"},
    {132, 134, "w284"}, {135, 136, "w260"}, {137, 140, "w253"}, {141, 141, "w247"},
    {142, 142, "w245"}, {143, 146, "w243"}, {147, 147, "w244"}, {148, 148, "w238"},
    {149, 150, "w236"}, {151, 164, "w232"}, {166, 171, "w217"}, {173, 181, "w210"},
    {182, 182, "w201p"}, {183, 183, "w201"}, {184, 188, "b010"}, {189, 189, "w349"},
    {190, 190, "w350"}, {191, 191, "w348"}, {192, 192, "w352"}, {193, 193, "w353"},
    {194, 194, "w354"}, {195, 195, "w355"}, {196, 196, "w345"}, {197, 198, "w339"},
    {199, 199, "w331"}, {200, 200, "w327"}, {201, 201, "w323"}, {202, 203, "w320"},
    {204, 204, "w313"}, {205, 205, "w307"}, {206, 206, "w304"}, {207, 208, "w299"},
    {209, 210, "w293"}, {211, 211, "w287"}, {212, 212, "w285"}, {213, 215, "w275"},
    {216, 217, "w270"}, {218, 220, "w263"}, {221, 223, "w256"}, {224, 225, "w249"},
    {226, 226, "w246"}, {227, 227, "w029"}, {228, 228, "w239"}, {229, 229, "w237"},
    {230, 230, "w233"}, {231, 233, "w028"}, {234, 234, "Sw001"}, {235, 240, "w025"},
    {241, 241, "w019_1"}, {242, 260, "w019"},
};

// w218 and w211 are the numbers the runs skip at slots 165 and 172, so they appear only here; w244
// is also slot 147.
constexpr RegionMapSpec kRegionMaps[] = {
    {"rz2\\w244.vz", 400, 200},
    {"rz2\\w218.vz", 400, 200},
    {"rz2\\w211.vz", 320, 160},
};

std::vector<SkinSlot> expand() {
    std::vector<SkinSlot> out;
    for (const Run& r : kRuns) {
        const std::string name = r.name;
        // Only the first slot is filled here, so a name with a folder needs a run of one.
        if (name.find('\\') != std::string::npos) {
            out.push_back({r.first, name});
            continue;
        }
        // Must come before the number is parsed: std::stoi would throw on "chat" or "Sw001bt", and
        // would drop the suffix of "w014_1".
        if (r.first == r.last) {
            out.push_back({r.first, "rz2\\" + name + ".vz"});
            continue;
        }
        // A counted run: one letter, three digits.
        const char letter = name[0];
        const int number = std::stoi(name.substr(1));
        for (int slot = r.first; slot <= r.last; ++slot) {
            char buf[16];
            // The padding keeps leading zeros: the run from b010 over slots 184 to 188 ends at
            // b006.
            std::snprintf(buf, sizeof buf, "%c%03d", letter, number - (slot - r.first));
            out.push_back({slot, std::string("rz2\\") + buf + ".vz"});
        }
    }
    return out;
}

}  // namespace

std::span<const SkinSlot> SkinTable::slots() {
    // Built once and not changed afterwards, so the returned span stays valid after the call.
    static const std::vector<SkinSlot> table = expand();
    return table;
}

std::string SkinTable::gameName(int slot) {
    for (const SkinSlot& s : slots())
        if (s.slot == slot) return s.gameName;
    return {};
}

std::span<const RegionMapSpec> SkinTable::regionMaps() { return kRegionMaps; }

std::string SkinTable::filePath(const std::string& gameName) {
    std::string path = gameName;
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// Accepts either separator, so it also works on the result of filePath, and cuts at the first dot
// after the folder: "qe\party.dat" gives "party".
std::string SkinTable::stem(const std::string& gameName) {
    const std::size_t slash = gameName.find_last_of("\\/");
    std::string base = slash == std::string::npos ? gameName : gameName.substr(slash + 1);
    const std::size_t dot = base.find('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

}  // namespace tolvaren::kit
