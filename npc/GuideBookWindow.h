// The guide book: titled help texts from the guide file, one page or one entry at a time.
#pragma once

#include <cstdint>
#include <memory>

#include "hud/GuideBookBase.h"
#include "npc/GuideEntry.h"
#include "npc/GuideIndex.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/TreeListControl.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class GameDataFile;
class Renderer;
class WindowManager;

class GuideBookWindow final : public GuideBookBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kGuideBookWindow;
    static constexpr char kFileName[] = "em.bin";
    static constexpr char kMissingFileText[] = "Can't Read 'em.bin'";

    // Reads the guide file's index (a missing file shows its box and leaves the guide empty).
    GuideBookWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                    std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~GuideBookWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // Loads a page (1..100, or the nearest lower page from 2 up with entries) or, with page 0,
    // entry number entry into the tree; 0 when there is nothing to load. Does not open the
    // window.
    std::int32_t loadGuide(std::int32_t entry, std::int32_t page) override;
    // The same from a file already open (the guide file's reader shares it with tests and the
    // fuzzer).
    std::int32_t loadGuideFrom(const GameDataFile& file, std::int32_t entry, std::int32_t page);
    // Reads the index from file in place of the one read at construction.
    void readIndex(const GameDataFile& file);

    // Whether the bound player's extended record flags a page notice (kind 0) or an entry
    // notice (any other kind).
    std::int32_t hasGuideNotice(std::int32_t kind) const override;
    // Kind 0: a page 1..100 with entries; otherwise an entry number the guide can reach.
    std::int32_t isGuideTargetValid(std::int32_t kind, std::int32_t n) const;

    std::uint16_t currentPage() const { return currentPage_; }
    const GuideIndex& index() const { return index_; }
    // Null before the first successful load.
    const TreeListControl* tree() const { return tree_.get(); }
    const Button& closeButton() const { return closeButton_; }
    const Button& previousButton() const { return previousButton_; }
    const Button& nextButton() const { return nextButton_; }

private:
    // The first entry number and the count to read, from a page or one entry; false when
    // there is nothing to load. Page mode sets the current page.
    bool chooseEntries(std::int32_t entry, std::int32_t page, int& first, int& count);
    // Builds the new tree from the chosen entries.
    void fillTree(const GameDataFile& file, int first, int count);
    void addEntryToTree(TreeListControl& tree) const;
    void applyTreeSettings(TreeListControl& tree);
    // Walks pages from start by step (wrapping at 1 and 100) and loads the first with entries.
    void turnPage(int start, int step);

    WindowManager* windowManager_ = nullptr;
    Button closeButton_;
    Button previousButton_;
    Button nextButton_;
    std::unique_ptr<TreeListControl> tree_;
    GuideEntry entry_;
    std::uint16_t currentPage_ = 0;
    GuideIndex index_;
};

}  // namespace tolvaren
