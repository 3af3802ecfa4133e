/*
 * Turns category clicks, tree clicks and a typed product name into one selected recipe and hands
 * it to the details panel. drawFrame is the path for it all: in one pass it handles the mouse and
 * draws buttons, tree, details and search field. The tree is replaced when a category is built and
 * dropped on close, so tree_ can be null. The search button and Enter both end in searchRecipe,
 * which leaves the book on the category that matched. Recipes are shared records rewritten for the
 * player's class, so drawFrame applies the weapon rewrite before the tree and details are drawn.
 */
#include "crafting/RecipeBookWindow.h"

#include <cstring>

#include "crafting/CraftingRecipe.h"
#include "crafting/RecipeBookCategories.h"
#include "crafting/RecipeTables.h"
#include "items/ItemRules.h"
#include "platform/Clock.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFieldFamily.h"
#include "toolkit/AsciiCase.h"
#include "toolkit/HostCommandScope.h"

namespace tolvaren {

namespace {

constexpr std::int32_t kFont = 12;
constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlinkMs = 500;
constexpr std::uint32_t kEnter = 13;
constexpr platform::Rect kSearchIdle{0, 0, 38, 20};
constexpr platform::Rect kSearchHeld{38, 0, 76, 20};
// The part of a long search text shown before the caret.
constexpr std::int32_t kShownBeforeCaret = 60;

const char* productName(const CraftingRecipe& r) {
    // Products are numbered one above the index itemName takes: product 1980 is looked up as 1979.
    // Zero or less gives an empty name.
    return r.product() > 0 ? itemName(r.product() - 1) : "";
}

// Start of the character that holds byte limit of text: a position never inside a two-byte
// character.
std::int32_t characterStartAtOrAfter(const char* text, std::int32_t limit) {
    // Walks from the start because a byte alone does not tell whether it begins a character. With
    // a two-byte character at bytes 2 and 3 and limit 3, i goes 0, 1, 2, 4, so the result can lie
    // one past limit.
    std::int32_t i = 0;
    while (i < limit && text[i] != '\0') {
        // A high byte right before the terminator counts as one byte, so i cannot step over the
        // end.
        const bool lead = static_cast<unsigned char>(text[i]) >= 0x80 && text[i + 1] != '\0';
        i += lead ? 2 : 1;
    }
    return i;
}

}  // namespace

RecipeBookWindow* RecipeBookWindow::active_ = nullptr;

RecipeBookWindow::RecipeBookWindow(DisplaySurface* background, std::int32_t hiddenX,
                                   std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                   float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime), details_(this) {
    setOwnedInputFlags(1u << kInputFlag);
    // The character hook is static and gets no window pointer; it finds the book through active_,
    // which is the one constructed last.
    active_ = this;
}

RecipeBookWindow::~RecipeBookWindow() {
    searchField_.destroy();
    // Cleared only if still ours, so destroying an older book leaves a newer one registered.
    if (active_ == this) active_ = nullptr;
}

bool RecipeBookWindow::createRecipeSearchBox(platform::WindowHandle parent, platform::Font* font,
                                             std::int32_t charWidth, std::int32_t charHeight,
                                             std::int32_t limit) {
    // Must not be zero: drawSearchBox divides by it to turn pixels into bytes.
    charStep_ = charWidth;
    fontHeight_ = charHeight;
    TextFieldRules searchFieldRules;
    searchFieldRules.swallow(9).swallow(27);
    searchFieldRules.charHook = &RecipeBookWindow::onSearchCharacter;
    return searchField_.create(TextFieldKind::SingleLine, TextFieldFamily::Id::RecipeSearch,
                               searchFieldRules, parent, font, charWidth, charHeight, limit,
                               charWidth * HiddenTextField::kStandardColumns,
                               HiddenTextField::kStandardHeight);
}

// Enter searches and empties the field, then reaches the control as any other key.
bool RecipeBookWindow::onSearchCharacter(platform::WindowHandle, std::uint32_t character) {
    if (character == kEnter && active_ != nullptr) {
        // searchRecipe reads the field itself, so it has to run before the field is emptied.
        active_->searchRecipe();
        active_->emptySearchBox();
    }
    return false;
}

void RecipeBookWindow::emptySearchBox() {
    searchField_.setText("");
    searchField_.setSelection(0, 0);
}

void RecipeBookWindow::setShown(std::int32_t state, std::int32_t immediate) {
    // The player's toggles wait for a slide; the host's commands reach the slide and turn it.
    const bool hostCommand = HostCommandScope::active();
    // A toggle refused here is dropped, not queued.
    if (sliding() != 0 && !hostCommand) return;
    // Opened afresh: also when the host opens the book again while it slides closed.
    if (state == kOpen && (sliding() == 0 || opening() == 0)) {
        // A repeated open during an opening slide skips this block and keeps the current
        // selection. Otherwise the book starts on category 0 with a fresh tree, since onClosed
        // dropped the old one.
        details_.setMaterialList(nullptr);
        category_ = 0;
        buildRecipeTree(0);
    }
    WindowBase::setShown(state, immediate);
}

void RecipeBookWindow::onClosed() {
    WindowBase::onClosed();
    // Released here because drawFrame returns early for a hidden window, so drawSearchBox no
    // longer gives the keyboard back.
    inputState().setInputFlag(kInputFlag, 0);
    emptySearchBox();
    details_.clear();
    tree_.reset();
}

void RecipeBookWindow::buildRecipeTree(int c) {
    if (c < 0 || c >= kCategories) return;
    category_ = static_cast<std::uint16_t>(c);
    tree_.reset();
    // Runs before buildTree so that the tree is made from records already rewritten for the class.
    if (c == 0) RecipeBookCategories::applyClassRecipes(RecipeTables::selectedClass());
    auto tree = std::make_unique<TreeListControl>();
    RecipeBookCategories::buildTree(c, *tree);
    tree->maxRowBytes = 35;
    tree->grid.visibleRows = 13;
    tree->grid.rowHeight = 14;
    tree->grid.columns = 1;
    tree->grid.thumbStyle = 2;
    tree->grid.owner = this;
    tree->rebuildRows();
    // Stored only once fully set up; until then tree_ is null, which drawTree accepts.
    tree_ = std::move(tree);
}

void RecipeBookWindow::selectRecipe(CraftingRecipe& recipe, const char* name, int c) {
    details_.setSelectedName(name);
    details_.setMaterialList(&recipe);
    // Only the last category, 6, passes the product, which lets the combination line be chosen;
    // the others pass 0.
    details_.listRecipeMakers(recipe.recipeId(), c == kCategories - 1 ? recipe.product() : 0);
    // Follows listRecipeMakers because it adds the further maker lines before the note.
    details_.composeRecipeNote(recipe.product());
}

void RecipeBookWindow::clearSelection() {
    details_.setMaterialList(nullptr);
    details_.listRecipeMakers(-1, 0);
    details_.composeRecipeNote(0);
}

void RecipeBookWindow::searchRecipe() {
    // buildRecipeTree overwrites category_ on each pass below, so the category to return to is
    // saved first.
    const int shown = category_;
    clearSelection();
    char text[kSearchBytes];
    searchField_.readText(text);
    for (int c = 0; c < kCategories; ++c) {
        // Built before the names are compared: for category 0 this also applies the class recipes,
        // and on a match the right tree is already showing.
        buildRecipeTree(c);
        CraftingRecipe* found = nullptr;
        RecipeBookCategories::forEachRecipe(c, [&](CraftingRecipe& r) {
            // Returning does not stop the walk, it only skips the remaining recipes, so the first
            // match is kept.
            if (found != nullptr) return;
            const char* name = productName(r);
            // Category 2 ignores ASCII case; the others need the exact bytes.
            if (c == 2 ? equalsIgnoringAsciiCase(text, name) : std::strcmp(text, name) == 0) found = &r;
        });
        if (found != nullptr) {
            selectRecipe(*found, text, c);
            return;
        }
    }
    buildRecipeTree(shown);
}

void RecipeBookWindow::drawButtons(Renderer* renderer, std::int32_t front) {
    const std::int32_t wx = x();
    const std::int32_t wy = y();
    const InputState& in = inputState();
    for (int i = 0; i < kCategories; ++i) {
        Button& b = categoryButtons_[static_cast<std::size_t>(i)];
        b.setRect(wx + 22, wy + 70 + 35 * i, 73, 30);
        b.enabled = front;
        const std::int32_t state = trackButton(b, in.mouseX, in.mouseY, in.leftDown);
        // A press on the button must not also drag the window.
        if (state == Button::kPressed || state == Button::kClicked) setDragging(0);
        if (state == Button::kClicked) {
            playClickSound();
            category_ = static_cast<std::uint16_t>(i);
            clearSelection();
            buildRecipeTree(i);
        }
    }

    searchButton_.setRect(wx + 440, wy + 322, 38, 20);
    searchButton_.enabled = front;
    const std::int32_t search = trackButton(searchButton_, in.mouseX, in.mouseY, in.leftDown);
    // Without a renderer the buttons are still tracked and clicks still act; only the sprites are
    // left out.
    DisplaySurface* cells = renderer != nullptr ? renderer->imageSlot(kSearchButtonSlot) : nullptr;
    if (search == Button::kIdle) {
        if (renderer != nullptr) renderer->addSprite(searchButton_.x, searchButton_.y, cells, &kSearchIdle);
    } else if (search == Button::kPressed || search == Button::kClicked) {
        setDragging(0);
        if (search == Button::kClicked) {
            playClickSound();
            searchRecipe();
            emptySearchBox();
        }
        if (renderer != nullptr) renderer->addSprite(searchButton_.x, searchButton_.y, cells, &kSearchHeld);
    }

    closeButton_.setRect(wx + 415, wy + 368, 63, 20);
    closeButton_.enabled = front;
    if (drawStandardButton(2, renderer, this, closeButton_) == Button::kClicked) setShown(kClosed, 0);

    if (renderer == nullptr) return;
    // Source cells are 31 pixels apart, the buttons 35: category 2 takes rows 62 to 93 of the
    // image and is drawn at wy + 140. Coming after the button loop, it already follows a click
    // made in this frame.
    const platform::Rect highlight{0, 31 * category_, 86, 31 * category_ + 31};
    renderer->addSprite(wx + 14, wy + 70 + 35 * category_, renderer->imageSlot(kHighlightSlot), &highlight);
}

void RecipeBookWindow::drawTree(Renderer* renderer, std::int32_t front) {
    if (tree_ == nullptr) return;
    TreeListControl& tree = *tree_;
    tree.grid.setItemCount(tree.flattenVisible(0));
    tree.grid.x = x() + 110;
    tree.grid.y = y() + 78;
    tree.grid.setBarPosition(x() + 314, y() + 74, x() + 314, y() + 276);
    tree.grid.arrowsOn = front;
    // The low 16 bits hold the clicked row counted from 1; 0 means no click.
    const std::int32_t clicked = tree.drawTree(renderer) & 0xFFFF;
    if (clicked == 0) return;
    const TreeListNode* node = tree.visibleNode(clicked - 1);
    if (node != nullptr) {
        char text[TreeListNode::kTextBytes];
        copyTextBounded(text, sizeof text, node->text);
        const int c = category_;
        CraftingRecipe* chosen = nullptr;
        RecipeBookCategories::forEachRecipe(c, [&](CraftingRecipe& r) {
            // There is no guard as in searchRecipe, so among equal names the last one is chosen. A
            // row whose text is no product name leaves the selection as it was.
            if (std::strcmp(text, productName(r)) == 0) chosen = &r;
        });
        if (chosen != nullptr) selectRecipe(*chosen, text, c);
    }
    // Counted again so that a branch opened or closed by this click is reflected at once.
    tree.grid.setItemCount(tree.flattenVisible(0));
}

void RecipeBookWindow::drawSearchBox(Renderer* renderer, std::int32_t front) {
    const std::int32_t textX = x() + 353;
    const std::int32_t textY = y() + 326;
    char text[kSearchBytes];
    searchField_.readText(text);
    std::int32_t start = 0;
    std::int32_t end = 0;
    searchField_.selection(start, end);
    const auto length = static_cast<std::int32_t>(std::strlen(text));
    // Keeps the caret within the text before it is used as a length.
    const std::int32_t c = start < 0 ? 0 : (start > length ? length : start);
    char shown[kSearchBytes];
    std::int32_t caretX = textX;
    if (c > kShownSearchBytes) {
        // The fixed-cell field: 60 pixels before the caret are ten bytes.
        const std::int32_t from = characterStartAtOrAfter(text, c - kShownBeforeCaret / charStep_);
        const std::int32_t n = c > from ? c - from : 0;
        std::memcpy(shown, text + from, static_cast<std::size_t>(n));
        shown[n] = '\0';
        caretX = textX + charStep_ * n;
    } else {
        // Up to byte 12 the text is shown from its start and the caret moves instead; the extra
        // byte is for the terminator.
        copyTextBounded(shown, kShownSearchBytes + 1, text);
        caretX = textX + charStep_ * c;
    }
    if (renderer != nullptr) renderer->addText(textX, textY, shown, kFont, kWhite, 0);

    if (front != 0) {
        searchFocus_ = true;
        searchField_.claimKeyboard(true, kInputFlag);
        TextFieldLook look;
        look.compositionShift = TextFieldLook::kCompositionOnCaret;
        searchField_.drawCompositionAt(renderer, caretX, textY, look);
        const std::uint32_t now = platform::tickCount();
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 100 gives
        // 356.
        if (now - blinkTick_ > kBlinkMs) {
            blinkOn_ = !blinkOn_;
            blinkTick_ = now;
        }
        searchField_.drawCaretAt(renderer, caretX, textY, kWhite, kFont, blinkOn_);
    } else {
        // The composition is cancelled once, on the frame the window loses the front, while the
        // keyboard claim is withdrawn on each frame behind.
        if (searchFocus_) {
            searchField_.cancelComposition();
            searchFocus_ = false;
        }
        searchField_.claimKeyboard(false, kInputFlag);
    }
}

std::int32_t RecipeBookWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0 || visible() == 0) return 0;
    const std::int32_t front = frontRequest() != 0 ? 1 : 0;
    drawButtons(renderer, front);
    // Has to precede drawTree, which matches the clicked text against the product names of these
    // same records.
    RecipeTables::instance().applyClassWeaponRecipes();
    drawTree(renderer, front);
    details_.draw(renderer, x(), y(), front);
    drawSearchBox(renderer, front);
    return 1;
}

}  // namespace tolvaren
