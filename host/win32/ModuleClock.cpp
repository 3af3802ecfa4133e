/*
 * Puts a loaded module on a clock the host controls. Installing walks the module's in-memory PE
 * import tables, finds the slot its GetTickCount calls go through and overwrites it with a
 * function returning the counter kept here. From then on the module's time moves only through set
 * and advance. Counter and in-use flag are process-wide, so they are shared by whatever module is
 * installed.
 */
#include "host/win32/ModuleClock.h"

#include <windows.h>

namespace tolvaren::host {

namespace {

// Held as a LONG because the Interlocked functions take one; the casts to and from unsigned keep
// all 32 bits.
volatile LONG ticks = 0;
bool inUse = false;

DWORD WINAPI hostTickCount() { return static_cast<DWORD>(ticks); }

// The address of the module's import slot for function of library, or null.
ULONG_PTR* importSlot(HMODULE module, const char* library, const char* function) {
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return nullptr;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return nullptr;
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return nullptr;
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name != 0;
         ++entry) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), library) != 0) continue;
        // The original table still holds the names after loading, while the loader has overwritten
        // the FirstThunk entries with addresses.
        const DWORD namesAt = entry->OriginalFirstThunk != 0 ? entry->OriginalFirstThunk : entry->FirstThunk;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + namesAt);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            // An import by ordinal has no name to compare. Skipping it still advances both
            // pointers, so a name and its slot stay paired.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (lstrcmpA(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<ULONG_PTR*>(&slots->u1.Function);
        }
    }
    return nullptr;
}

}  // namespace

bool ModuleClock::install(void* module) {
    if (module == nullptr) return false;
    ULONG_PTR* slot = importSlot(static_cast<HMODULE>(module), "kernel32.dll", "GetTickCount");
    if (slot == nullptr) return false;
    DWORD old = 0;
    // Import slots may sit on read-only pages, so the page is opened for this one write and its
    // old protection is put back after it.
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) return false;
    *slot = reinterpret_cast<ULONG_PTR>(&hostTickCount);
    VirtualProtect(slot, sizeof *slot, old, &old);
    inUse = true;
    return true;
}

// Only the flag drops: the count keeps its value, and the slot is left as it is.
void ModuleClock::release() { inUse = false; }

bool ModuleClock::installed() { return inUse; }

void ModuleClock::set(std::uint32_t value) { InterlockedExchange(&ticks, static_cast<LONG>(value)); }

void ModuleClock::advance(std::uint32_t milliseconds) {
    // Wraps at 32 bits as the system's tick count does: 0xFFFFFFF0 advanced by 0x20 gives 0x10.
    InterlockedExchangeAdd(&ticks, static_cast<LONG>(milliseconds));
}

std::uint32_t ModuleClock::now() { return static_cast<std::uint32_t>(ticks); }

}  // namespace tolvaren::host
