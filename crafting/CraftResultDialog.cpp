/*
 * Shows the outcome of a craft as coloured lines above an OK button. setCraftResult only stores
 * the item id and success flag; drawFrame rebuilds the text from them, and from the public
 * pendingProduct and plainResultText fields, on every frame it shows. Those two fields pick the
 * sentence form, so they must be set before the dialog is drawn. The OK click closes the dialog
 * and sets both back to 0, so one craft's form does not carry over to the next.
 */
#include "crafting/CraftResultDialog.h"

#include "items/ItemRules.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren {

namespace {

constexpr unsigned kGeneralText = 161;
constexpr unsigned kSuccessWord = 162;
constexpr unsigned kFailureWord = 163;
constexpr unsigned kPlainText = 540;
constexpr unsigned kNameOnlyText = 354;
constexpr unsigned kNameFirstText = 342;
constexpr unsigned kNameFirstSuccess = 344;
constexpr unsigned kNameFirstFailure = 345;
constexpr platform::ColorRef kGreen = 0x00FF00;
// A ColorRef keeps red in its lowest byte, so 0x0000FF is red and not blue.
constexpr platform::ColorRef kRed = 0x0000FF;
constexpr std::int32_t kFont = 12;
constexpr int kMaxLines = 16;
constexpr platform::Rect kOkNormal{0, 0, 49, 18};
constexpr platform::Rect kOkHeld{49, 0, 98, 18};

struct Span {
    std::int32_t first;
    std::int32_t last;
};

// Spans left out of a row are zero-filled, and that zero is what stops the search in
// formatTextFor. A row using all 13 spans, as text 339 does, ends with the array instead.
struct FormatRow {
    unsigned text;
    Span products[13];  // ends at the first empty span
};

// Products whose result reads with the success word first and the name second.
const FormatRow kWordFirstRows[] = {
    {339, {{11, 11}, {35, 35}, {74, 74}, {80, 80}, {86, 86}, {92, 92}, {98, 98}, {104, 104},
           {110, 110}, {116, 116}, {122, 122}, {367, 367}, {635, 643}}},
    {340, {{534, 573}, {584, 633}}},
    {350, {{23, 23}, {644, 661}}},
    {471, {{843, 852}, {854, 863}, {865, 874}, {876, 885}, {887, 896}, {898, 907}, {909, 918},
           {920, 929}, {931, 940}}},
    {472, {{757, 766}, {779, 788}, {800, 809}}},
    {571, {{1357, 1366}, {1387, 1396}, {1417, 1426}, {1447, 1456}, {1477, 1486}, {1507, 1516},
           {1537, 1546}, {1567, 1576}}},
    {572, {{1367, 1376}, {1397, 1406}, {1427, 1436}, {1457, 1466}, {1487, 1496}, {1517, 1526},
           {1547, 1556}, {1577, 1586}}},
    {599, {{1706, 1715}, {1717, 1726}, {1728, 1737}, {1739, 1748}, {1750, 1759}, {1761, 1781},
           {1783, 1792}, {1794, 1803}}},
    {699, {{1848, 1937}}},
};

constexpr std::int32_t kNameOnlyProducts[] = {22, 34};
constexpr std::int32_t kNameFirstProducts[] = {679, 683, 687, 2778, 2779, 2780};

template <std::size_t N>
bool contains(const std::int32_t (&list)[N], std::int32_t v) {
    for (std::int32_t x : list)
        if (x == v) return true;
    return false;
}

}  // namespace

CraftResultDialog::CraftResultDialog(DisplaySurface* background, std::int32_t hiddenX,
                                     std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                     float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

CraftResultDialog::~CraftResultDialog() = default;

std::int32_t CraftResultDialog::setCraftResult(std::int32_t itemId, std::int32_t success) {
    resultItemId_ = itemId;
    resultSuccess_ = success;
    return success;
}

// The short lists are tried before the spans, and a product found nowhere gets the general text.
// For example 22 gives 354, 640 lies in 635..643 and gives 339, 645 lies in 644..661 and gives
// 350, and 634 falls between spans and gives 161.
unsigned CraftResultDialog::formatTextFor(std::int32_t pendingProduct) {
    if (pendingProduct == 0) return kGeneralText;
    if (contains(kNameOnlyProducts, pendingProduct)) return kNameOnlyText;
    if (contains(kNameFirstProducts, pendingProduct)) return kNameFirstText;
    for (const FormatRow& row : kWordFirstRows) {
        for (const Span& s : row.products) {
            if (s.first == 0) break;
            if (pendingProduct >= s.first && pendingProduct <= s.last) return row.text;
        }
    }
    return kGeneralText;
}

void CraftResultDialog::composeCraftResultText() {
    // The checked accessor gives "" for an id outside the item table.
    const char* name = resultItemId_ > 0 ? itemName(resultItemId_ - 1) : "";
    const bool success = resultSuccess_ != 0;
    char word[kTextBytes];
    // The plain form uses the same wording for success and failure; only the line colour drawn
    // later tells them apart. It leaves formatText_ as it was.
    if (plainResultText != 0) {
        copyTextBounded(word, sizeof word, messageText(kPlainText));
        tolvaren::formatText(resultText_, "[%s] %s", {name, word});
        return;
    }
    const unsigned format = formatTextFor(pendingProduct);
    copyTextBounded(formatText_, sizeof formatText_, messageText(format));
    // The arguments must follow the order of the chosen text: name alone, name then word, or word
    // then name. A text with another order needs its own branch here and not just a table row.
    if (format == kNameOnlyText) {
        tolvaren::formatText(resultText_, formatText_, {name});
    } else if (format == kNameFirstText) {
        copyTextBounded(word, sizeof word, messageText(success ? kNameFirstSuccess : kNameFirstFailure));
        tolvaren::formatText(resultText_, formatText_, {name, word});
    } else {
        copyTextBounded(word, sizeof word, messageText(success ? kSuccessWord : kFailureWord));
        tolvaren::formatText(resultText_, formatText_, {word, name});
    }
}

// Returns 1 when the dialog was shown and 0 when not. A null renderer skips the text and the
// button image, but the click is still handled.
std::int32_t CraftResultDialog::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0 || visible() == 0) return 0;
    const std::int32_t wx = x();
    const std::int32_t wy = y();
    // The button is placed from the window's current position on each frame, so the hit area moves
    // along with the window.
    okButton_.setRect(wx + 90, wy + 55, 49, 18);
    okButton_.enabled = frontRequest() != 0 ? 1 : 0;

    composeCraftResultText();
    if (renderer != nullptr) {
        char lines[kMaxLines][kTextLineBytes];
        const int n = splitLines(resultText_, lines, kMaxLines);
        const platform::ColorRef colour = resultSuccess_ != 0 ? kGreen : kRed;
        for (int i = 0; i < n; ++i)
            renderer->addText(wx + 25, wy + 27 + 14 * i, lines[i], kFont, colour, 0);
    }

    const InputState& in = inputState();
    const std::int32_t state = trackButton(okButton_, in.mouseX, in.mouseY, in.leftDown);
    // The fields are cleared only after the text was composed, so the frame that takes the click
    // still shows the right sentence.
    if (state == Button::kClicked) {
        setShown(kClosed, 0);
        playClickSound();
        pendingProduct = 0;
        plainResultText = 0;
    }
    const bool held = state == Button::kPressed || state == Button::kClicked;
    if (renderer != nullptr) {
        renderer->addSprite(okButton_.x, okButton_.y, renderer->imageSlot(kButtonSlot),
                            held ? &kOkHeld : &kOkNormal);
    }
    // A press on OK must not also drag the window.
    if (held) setDragging(0);
    return 1;
}

}  // namespace tolvaren
