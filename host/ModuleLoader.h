// Loads the module library and calls its object the way a host does: through the table
// slots by number, never through the module's own class declarations.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "tolvaren/ApiOperations.def"
#include "tolvaren/HostCallbacks.h"
#include "tolvaren/ModuleEntry.h"

namespace tolvaren {
class HostContext;
}

// Operations of the interface tables are member functions: on 32-bit Windows they take the
// object in ECX (thiscall), so a call through a plain function pointer must say so.
#if defined(_WIN32) && defined(__i386__)
#define TOLVAREN_MEMBER_CALL __attribute__((thiscall))
#else
#define TOLVAREN_MEMBER_CALL
#endif

namespace tolvaren::host {

class ModuleLoader {
public:
    ModuleLoader() = default;
    ~ModuleLoader();
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    // Opens the library, resolves the four entry points and takes LibClassDesc(0).
    bool load(const std::string& path, std::string* error);
    void unload();
    bool loaded() const { return object_ != nullptr; }

    std::int32_t libNumberClasses() const { return numberClasses_(); }
    std::int32_t libVersion() const { return version_(); }
    void* libClassDesc(std::int32_t index) const { return classDesc_(index); }
    const char* libDescription() const { return description_(); }
    void* object() const { return object_; }
    // Any other exported symbol of the library, null when there is none.
    void* symbol(const char* name) const;
    // The MainInterfaceApi part: one table pointer after the object's start.
    void* api() const { return static_cast<char*>(object_) + sizeof(void*); }

    // Entry index of the table whose pointer is at self, read from the object as it is now.
    static void* tableEntry(void* self, int index) {
        void** table = nullptr;
        std::memcpy(&table, self, sizeof table);
        return table[index];
    }

    // A call of slot N: the table's entry N called with the interface part as its object.
    template <class Ret, class... A>
    static Ret callSlot(void* self, int slot, A... args) {
        using Fn = Ret(TOLVAREN_MEMBER_CALL*)(void*, A...);
        auto fn = reinterpret_cast<Fn>(tableEntry(self, slot));
        return fn(self, args...);
    }
    template <class Ret, class... A>
    Ret callPlugin(int slot, A... args) const {
        const Entering entering(Table::kPlugin, slot);
        return callSlot<Ret, A...>(object_, slot, args...);
    }
    template <class Ret, class... A>
    Ret callApi(int slot, A... args) const {
        const Entering entering(Table::kApi, slot);
        return callSlot<Ret, A...>(api(), slot, args...);
    }

    // The slot the host's outermost call through the loader is in now; kNone between calls
    // (a text field's message reaches the module through the platform, not through a slot).
    enum class Table { kNone, kPlugin, kApi };
    struct Call {
        Table table;
        int slot;
    };
    static Call outermostCall() { return outermost_; }
    template <class Ret, int Slot, class... A>
    Ret callApiAt(A... args) const { return callApi<Ret, A...>(Slot, args...); }

    // PluginObject, slots 0..6. Slot 0 destroys a static object and is not offered.
    std::int32_t init(HostContext* host) const { return callPlugin<std::int32_t>(1, host); }
    std::int32_t shutdown(std::int32_t ignored) const { return callPlugin<std::int32_t>(2, ignored); }
    std::int32_t updateFrame() const { return callPlugin<std::int32_t>(3); }
    std::int32_t noOperation4() const { return callPlugin<std::int32_t>(4); }
    std::int32_t noOperation5() const { return callPlugin<std::int32_t>(5); }
    std::int32_t onMouseMessage() const { return callPlugin<std::int32_t>(6); }

    // MainInterfaceApi operations, each by its slot.
#define TOLVAREN_LOADER_OP_(slot, name, Ret, params, args) \
    Ret name params const { return callApiAt<Ret, slot> args; }
    TOLVAREN_API_OPERATIONS(TOLVAREN_LOADER_OP_)
#undef TOLVAREN_LOADER_OP_

    // Callback registrations, each by its slot.
#define TOLVAREN_LOADER_REG_(slot, name, Ret, params, args) \
    std::int32_t TOLVAREN_CALLBACK_SETTER(name)(hostfn::name function) const { \
        return callApi<std::int32_t>(slot, function);                        \
    }
    TOLVAREN_HOST_CALLBACKS(TOLVAREN_LOADER_REG_)
#undef TOLVAREN_LOADER_REG_

private:
    class Entering {
    public:
        Entering(Table table, int slot) {
            if (depth_++ == 0) outermost_ = Call{table, slot};
        }
        ~Entering() {
            if (--depth_ == 0) outermost_ = Call{Table::kNone, -1};
        }
        Entering(const Entering&) = delete;
        Entering& operator=(const Entering&) = delete;
    };
    inline static int depth_ = 0;
    inline static Call outermost_{Table::kNone, -1};

    void* library_ = nullptr;
    void* object_ = nullptr;
    LibNumberClassesFn numberClasses_ = nullptr;
    LibVersionFn version_ = nullptr;
    LibClassDescFn classDesc_ = nullptr;
    LibDescriptionFn description_ = nullptr;
};

}  // namespace tolvaren::host
