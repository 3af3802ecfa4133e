// tolvaren.dll as a Windows host sees it: its export table, its entry points and its own
// string table.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "tolvaren/ModuleEntry.h"
#include "win32/Win32TestSupport.h"

namespace tolvaren {
namespace {

// "Tolvaren 메인 인터페이스 빌드38" in code page 949.
constexpr unsigned char kDescription[] = {
    0x54, 0x6f, 0x6c, 0x76, 0x61, 0x72, 0x65, 0x6e, 0x20, 0xb8, 0xde, 0xc0, 0xce, 0x20, 0xc0, 0xce,
    0xc5, 0xcd, 0xc6, 0xe4, 0xc0, 0xcc, 0xbd, 0xba, 0x20, 0xba, 0xf4, 0xb5, 0xe5, 0x33, 0x38};

// Each test loads the library by path and looks its functions up by name, so nothing is linked
// against it and a missing export shows as a null pointer. The handle lasts from SetUp to
// TearDown, and pointers taken from the library are good only in between.
class ModuleDllTest : public ::testing::Test {
protected:
    void SetUp() override {
        library = LoadLibraryA(win32test::modulePath().c_str());
        ASSERT_NE(library, nullptr) << win32test::modulePath() << ": error " << GetLastError();
    }
    void TearDown() override {
        // googletest runs TearDown even when the assertion in SetUp has failed, so the handle can
        // be null here.
        if (library != nullptr) FreeLibrary(library);
    }
    template <typename F>
    F entry(const char* name) {
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    }

    HMODULE library = nullptr;
};

// The export directory of the loaded image, read from its headers.
std::set<std::string> exportedNames(HMODULE module) {
    // A module handle is the address its image is mapped at, so an RVA from the headers is simply
    // added to it. The 32-bit header layout is used, so the image must be a 32-bit one.
    const auto* base = reinterpret_cast<const std::uint8_t*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    std::set<std::string> names;
    if (dir.VirtualAddress == 0) return names;
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    const auto* nameRvas = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        names.insert(reinterpret_cast<const char*>(base + nameRvas[i]));
    // This count takes in functions exported by ordinal alone, which the name table leaves out.
    // Four names and a fifth, nameless function would give "#functions=5" and fail the comparison.
    names.insert("#functions=" + std::to_string(exports->NumberOfFunctions));
    return names;
}

TEST_F(ModuleDllTest, ExportsExactlyTheFourEntryPointsByPlainName) {
    const std::set<std::string> expected = {"LibClassDesc", "LibDescription", "LibNumberClasses",
                                            "LibVersion", "#functions=4"};
    EXPECT_EQ(exportedNames(library), expected);
    for (const char* name : {"_LibVersion", "LibVersion@0", "TolvarenTestProbe"})
        EXPECT_EQ(GetProcAddress(library, name), nullptr) << name;
}

TEST_F(ModuleDllTest, EntryPointsAndTheObject) {
    const auto numberClasses = entry<LibNumberClassesFn>(kLibNumberClassesSymbol);
    const auto version = entry<LibVersionFn>(kLibVersionSymbol);
    const auto classDesc = entry<LibClassDescFn>(kLibClassDescSymbol);
    ASSERT_TRUE(numberClasses && version && classDesc);
    EXPECT_EQ(numberClasses(), 1);
    EXPECT_EQ(version(), 1);
    void* object = classDesc(0);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(classDesc(0), object);
    // With one class, index 0 is the only valid one; its neighbours on both sides must give null.
    EXPECT_EQ(classDesc(1), nullptr);
    EXPECT_EQ(classDesc(-1), nullptr);
    // The object lives in the library's own image.
    HMODULE owner = nullptr;
    // The flags make the second argument an address inside the image instead of a name, and leave
    // the reference count alone, so the single FreeLibrary in TearDown still balances.
    ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                       GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   static_cast<LPCSTR>(object), &owner));
    EXPECT_EQ(owner, library);
}

TEST_F(ModuleDllTest, DescriptionIsStringResource101InCodePage949) {
    const std::string expected(reinterpret_cast<const char*>(kDescription), sizeof kDescription);
    // The library's string table holds text 101, UTF-16 as resources are.
    const wchar_t* text = nullptr;
    // Given a buffer size of 0, LoadStringW stores a pointer to the resource itself and returns
    // its length. That text need not end in a terminator, so the length goes along to the
    // conversion.
    const int units = LoadStringW(library, 101, reinterpret_cast<LPWSTR>(&text), 0);
    ASSERT_GT(units, 0);
    char bytes[256] = {};
    const int n = WideCharToMultiByte(949, 0, text, units, bytes, sizeof bytes - 1, nullptr, nullptr);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(n)), expected);
    EXPECT_EQ(LoadStringW(library, 102, reinterpret_cast<LPWSTR>(&text), 0), 0);

    const auto description = entry<LibDescriptionFn>(kLibDescriptionSymbol);
    ASSERT_NE(description, nullptr);
    const char* first = description();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first), expected);
    const char* second = description();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::string(second), expected);
    // The first pointer is read again after the second call, which must not have disturbed its
    // bytes.
    EXPECT_EQ(std::memcmp(first, kDescription, sizeof kDescription), 0);
}

}  // namespace
}  // namespace tolvaren
