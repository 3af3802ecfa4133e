// Line parsing shared by the build-time table compilers: any malformed line fails the build
// with its file and line number.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <iostream>
#include <string>
#include <vector>

namespace tolvaren::tabletext {

// The name reported with every failure; set once by the compiler's main.
inline const char*& fileName() {
    static const char* name = "table";
    return name;
}

[[noreturn]] inline void fail(int line, const std::string& what) {
    std::cerr << fileName() << ":" << line << ": " << what << "\n";
    std::exit(1);
}

inline std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// The next line that holds data (not empty, not a # comment), without a trailing CR; line counts
// every line read. False at the end.
inline bool readDataLine(std::istream& in, std::string& text, int& line) {
    while (std::getline(in, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!text.empty() && text[0] != '#') return true;
    }
    return false;
}

inline std::int32_t parseInt(int line, const std::string& s) {
    if (s.empty()) fail(line, "empty number");
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX) {
        fail(line, "bad number '" + s + "'");
    }
    return static_cast<std::int32_t>(v);
}

}  // namespace tolvaren::tabletext
