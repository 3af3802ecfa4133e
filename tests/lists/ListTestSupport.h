// Shared fixture of the list widget tests: the window fixture, the skins the lists draw, an owner
// window, and readers of what one frame queued.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/DrawEntry.h"
#include "toolkit/Renderer.h"
#include "windows/WindowTestSupport.h"

namespace tolvaren::test {

// The slots the lists draw from, at sizes that hold every cell they cut.
struct ListSkin {
    int slot;
    int width;
    int height;
};
constexpr ListSkin kListSkins[] = {
    {95, 11, 13},    {71, 11, 13}, {58, 11, 13},  // thumbs
    {70, 24, 12},                                 // plus and minus boxes
    {149, 60, 30},                                // item marks
    {179, 197, 156},                              // the drop-down's scroll column
};

class ListFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        for (const ListSkin& s : kListSkins) {
            makeFilledSurface(display.device, *renderer.imageSlot(s.slot), s.width, s.height,
                              static_cast<std::uint16_t>(0x1000 + s.slot));
        }
        ownerSkin_ = makeSkin(300, 300, 0x07E0);
        owner = std::make_unique<TestWindow>(0xfff00000u, ownerSkin_, 0, 0, 0, 0, 0.0f);
    }

    // Starts a frame: the mouse and buttons of this frame, and a fresh mark in the draw list.
    void step(std::int32_t mx, std::int32_t my, std::int32_t left = 0, std::int32_t right = 0) {
        frame(mx, my, left, right);
        mark_ = renderer.entryCount();
    }

    // Entries queued since the last step.
    std::vector<const DrawEntry*> queued() const {
        std::vector<const DrawEntry*> out;
        for (int i = mark_; i < renderer.entryCount(); ++i) out.push_back(renderer.entry(i));
        return out;
    }
    std::vector<const DrawEntry*> sprites() const {
        std::vector<const DrawEntry*> out;
        for (const DrawEntry* e : queued())
            if (e->surface != nullptr) out.push_back(e);
        return out;
    }
    std::vector<const DrawEntry*> sprites(int slot) {
        std::vector<const DrawEntry*> out;
        for (const DrawEntry* e : sprites())
            if (e->surface == renderer.imageSlot(slot)) out.push_back(e);
        return out;
    }
    std::vector<const DrawEntry*> texts() const {
        std::vector<const DrawEntry*> out;
        for (const DrawEntry* e : queued())
            if (e->text[0] != '\0') out.push_back(e);
        return out;
    }
    std::vector<const DrawEntry*> boxes() const {
        std::vector<const DrawEntry*> out;
        for (const DrawEntry* e : queued())
            if (e->surface == nullptr && e->text[0] == '\0' && e->hostDrawn == 0 &&
                e->chatPanel == 0)
                out.push_back(e);
        return out;
    }
    // The colour a text entry shows (the main colour of an outlined one).
    static pf::ColorRef shownColour(const DrawEntry* e) {
        return e->outlined != 0 ? e->mainColour : e->colour;
    }
    std::vector<std::string> textStrings() const {
        std::vector<std::string> out;
        for (const DrawEntry* e : texts()) out.emplace_back(e->text);
        return out;
    }

    std::unique_ptr<TestWindow> owner;

private:
    DisplaySurface* ownerSkin_ = nullptr;
    int mark_ = 0;
};

}  // namespace tolvaren::test
