// What the renderer asks of its owner while it flushes.
#pragma once

namespace tolvaren {

class RendererEvents {
public:
    // A host-drawn entry: kind 0 the guild emblem, 1 the host's picture; other kinds draw nothing.
    virtual void drawHostEntry(int kind, int x, int y) = 0;
    // After a lost device: every surface restored and every image loaded again.
    virtual void imagesReloaded() = 0;

protected:
    ~RendererEvents() = default;
};

}  // namespace tolvaren
