// The interface objects standing for the host's COM objects, one per COM pointer. They hold no
// reference and no state of their own, so one kept after its COM object went is harmless.
#pragma once

namespace tolvaren::platform::win32 {

class HostObjects {
public:
    template <class Wrapper, class Com>
    static Wrapper* find(Com* com);
};

}  // namespace tolvaren::platform::win32
