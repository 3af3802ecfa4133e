// Stand-in for the start of Microsoft's runtime, for a build without it (clang, linked with
// /entry:mainCRTStartup /nodefaultlib): the entry point that calls main with the command line's
// words, and the functions the compiler calls on its own.
#include <windows.h>

#include <cstddef>
#include <cstring>

int main(int argc, char** argv);

extern "C" {

// Said to the linker by every object that uses floating point.
int _fltused = 0;

__attribute__((no_builtin)) void* memcpy(void* to, const void* from, size_t n) {
    auto* d = static_cast<unsigned char*>(to);
    const auto* s = static_cast<const unsigned char*>(from);
    for (size_t i = 0; i < n; ++i) d[i] = s[i];
    return to;
}

__attribute__((no_builtin)) void* memset(void* to, int value, size_t n) {
    auto* d = static_cast<unsigned char*>(to);
    for (size_t i = 0; i < n; ++i) d[i] = static_cast<unsigned char>(value);
    return to;
}

__attribute__((no_builtin)) void* memchr(const void* from, int value, size_t n) {
    const auto* s = static_cast<const unsigned char*>(from);
    for (size_t i = 0; i < n; ++i)
        if (s[i] == static_cast<unsigned char>(value)) return const_cast<unsigned char*>(s + i);
    return nullptr;
}

// A pure virtual function called while its object is being built or destroyed.
int __cdecl _purecall() {
    ExitProcess(3);
    return 0;
}

// The command line's words: split at blanks outside double quotes, the quotes dropped.
void __cdecl mainCRTStartup() {
    static char words[2048];
    static char* argv[32];
    const char* line = GetCommandLineA();
    int argc = 0;
    size_t used = 0;
    while (*line != '\0' && argc < 31 && used + 1 < sizeof words) {
        while (*line == ' ' || *line == '\t') ++line;
        if (*line == '\0') break;
        argv[argc++] = words + used;
        bool quoted = false;
        for (; *line != '\0' && (quoted || (*line != ' ' && *line != '\t')); ++line) {
            if (*line == '"') {
                quoted = !quoted;
            } else if (used + 1 < sizeof words) {
                words[used++] = *line;
            }
        }
        words[used++] = '\0';
    }
    argv[argc] = nullptr;
    ExitProcess(static_cast<UINT>(main(argc, argv)));
}

}  // extern "C"
