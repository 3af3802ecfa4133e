#include "platform/win32/HostObjects.h"

#include <array>

#include "platform/DisplayDevice.h"
#include "platform/win32/Win32Direct3DDevice.h"
#include "platform/win32/Win32DirectDraw.h"
#include "platform/win32/Win32Surface.h"

namespace tolvaren::platform::win32 {

namespace {

template <class Wrapper>
struct Cache {
    // A host has one of each; a few more cover a host that recreates them.
    static constexpr std::size_t kSize = 8;
    std::array<void*, kSize> com{};
    std::array<Wrapper*, kSize> wrapper{};
    std::size_t next = 0;
};

template <class Wrapper, class Com>
Wrapper* makeWrapper(Com* com);
template <>
Win32DirectDraw* makeWrapper(IDirectDraw7* com) { return new Win32DirectDraw(com); }
template <>
Win32Surface* makeWrapper(IDirectDrawSurface7* com) { return new Win32Surface(com, false); }
template <>
Win32Direct3DDevice* makeWrapper(IDirect3DDevice7* com) { return new Win32Direct3DDevice(com); }

}  // namespace

template <class Wrapper, class Com>
Wrapper* HostObjects::find(Com* com) {
    if (com == nullptr) return nullptr;
    static Cache<Wrapper> cache;
    for (std::size_t i = 0; i < Cache<Wrapper>::kSize; ++i)
        if (cache.com[i] == com) return cache.wrapper[i];
    // Wrappers of host objects are never freed: a slot is reused only by another object, and
    // the old wrapper stays valid for anyone still holding it.
    const std::size_t i = cache.next;
    cache.next = (cache.next + 1) % Cache<Wrapper>::kSize;
    cache.com[i] = com;
    cache.wrapper[i] = makeWrapper<Wrapper>(com);
    return cache.wrapper[i];
}

}  // namespace tolvaren::platform::win32

namespace tolvaren::platform {

DirectDraw* hostObject(DirectDraw*, void* com) {
    return win32::HostObjects::find<win32::Win32DirectDraw>(static_cast<IDirectDraw7*>(com));
}

Surface* hostObject(Surface*, void* com) {
    return win32::HostObjects::find<win32::Win32Surface>(static_cast<IDirectDrawSurface7*>(com));
}

Direct3DDevice* hostObject(Direct3DDevice*, void* com) {
    return win32::HostObjects::find<win32::Win32Direct3DDevice>(static_cast<IDirect3DDevice7*>(com));
}

}  // namespace tolvaren::platform
