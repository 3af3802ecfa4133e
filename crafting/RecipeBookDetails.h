// The right-hand panel of the recipe book: the selected product's name, its material lines
// with the drop sources of the material under the mouse, where the recipe is made and a note
// on the product.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "crafting/DropSourceRecord.h"
#include "toolkit/Button.h"
#include "toolkit/ScrollGrid.h"

namespace tolvaren {

class CraftingRecipe;
class GameDataFile;
class Renderer;
class WindowBase;

class RecipeBookDetails {
public:
    static constexpr int kMaterialRows = 16;
    static constexpr int kMaterialLineBytes = 49;
    static constexpr int kShortLineBytes = 21;
    static constexpr int kMakerLineBytes = 60;
    static constexpr int kNoteBytes = 512;
    static constexpr int kNameBytes = 128;
    static constexpr int kHeaderBytes = 19;
    static constexpr int kNoteWidth = 344;
    static constexpr int kMakerSections = 27;
    static constexpr unsigned kCombinationMakerText = 907;
    static constexpr unsigned kFurtherMakerText = 908;

    using MaterialLine = std::array<char, kMaterialLineBytes>;
    using MakerLine = std::array<char, kMakerLineBytes>;

    explicit RecipeBookDetails(WindowBase* owner);

    // The selected product's name (cut to 127 bytes on a character boundary).
    void setSelectedName(const char* name);
    const char* selectedName() const { return selectedName_; }

    // The recipe's lines (the money pair left out when free), scrolled to the first; null
    // leaves none.
    void setMaterialList(const CraftingRecipe* recipe);
    // Where recipeId is made: one line per maker section that holds it, or the combination
    // line when productId is a combination product.
    void listRecipeMakers(std::int32_t recipeId, std::int32_t productId);
    // The further maker lines, then the product's note wrapped to the note box.
    void composeRecipeNote(std::int32_t productId);
    // Reads "mds.bin" and keeps the records of the material named before the line's first
    // "("; 0 (nothing kept) when the file cannot be opened.
    std::int32_t loadMatchingDropSources(const char* materialLine);
    std::int32_t loadMatchingDropSourcesFrom(const GameDataFile& file, const char* materialLine);
    // The kept records as a tooltip whose top left line starts at (x, y), kept on screen.
    void drawDropSourceTooltip(Renderer* renderer, std::int32_t x, std::int32_t y);
    // The panel at window position (wx, wy): material list, header and tooltip, first maker
    // line, note box. front enables the buttons and the bars' arrows.
    void draw(Renderer* renderer, std::int32_t wx, std::int32_t wy, std::int32_t front);

    // Everything emptied: lines, makers, note, kept records.
    void clear();
    void freeDropSources();

    std::uint16_t materialCount() const { return static_cast<std::uint16_t>(fullLines_.size()); }
    const char* fullLine(int i) const;
    const char* shortLine(int i) const;
    std::uint16_t makerCount() const { return static_cast<std::uint16_t>(makers_.size()); }
    const char* makerLine(int i) const;
    const char* note() const { return note_; }
    std::int32_t dropSourceState() const { return dropSourceState_; }
    std::int32_t keptRecordCount() const { return static_cast<std::int32_t>(kept_.size()); }
    const DropSourceRecord& keptRecord(int i) const { return kept_[static_cast<std::size_t>(i)]; }
    std::int32_t lastHoveredRow() const { return lastHoveredRow_; }
    const ScrollGrid& materialGrid() const { return materialGrid_; }
    const ScrollGrid& noteGrid() const { return noteGrid_; }
    const Button& materialButton(int i) const { return rowButtons_[static_cast<std::size_t>(i)]; }
    const Button& headerButton() const { return headerButton_; }

private:
    void drawMaterials(Renderer* renderer, std::int32_t wx, std::int32_t wy, std::int32_t front);

    WindowBase* owner_;
    std::array<Button, kMaterialRows> rowButtons_{};
    Button headerButton_;
    ScrollGrid materialGrid_;
    ScrollGrid noteGrid_;
    std::vector<MaterialLine> fullLines_;
    std::vector<MaterialLine> shortLines_;
    std::vector<MakerLine> makers_;
    std::int32_t dropSourceState_ = 0;
    std::vector<DropSourceRecord> kept_;
    char note_[kNoteBytes] = {};
    char selectedName_[kNameBytes] = {};
    std::int32_t lastHoveredRow_ = -1;
};

}  // namespace tolvaren
