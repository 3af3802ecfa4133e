#include "tools/kit/MessageCatalogue.h"

namespace tolvaren::kit {

namespace {

struct Entry {
    unsigned id;
    const char* text;
};

// Add new texts here, in id order. The words are placeholders; the placeholders are not.
constexpr Entry kEntries[] = {
    {101, "(older lines removed)"},
    {107, "Leave the game now?"},
    {108, "Topic six"},
    {109, "Topic five"},
    {110, "Topic four"},
    {111, "Topic three"},
    {112, "Topic two"},
    {113, "Topic one"},
    {168, "Close"},
    {190, "Sell price: %s"},                      // formatThousands(sellPrice)
    {192, "Topic one, line 1 of the first guide topic.\n"
          "Topic one, line 2 of the first guide topic.\n"
          "Topic one, line 3 of the first guide topic.\n"
          "Topic one, line 4 of the first guide topic.\n"
          "Topic one, line 5 of the first guide topic.\n"
          "Topic one, line 6 of the first guide topic.\n"
          "Topic one, line 7 of the first guide topic.\n"
          "Topic one, line 8 of the first guide topic.\n"
          "Topic one, line 9 of the first guide topic.\n"
          "Topic one, line 10 of the first guide topic.\n"
          "Topic one, line 11 of the first guide topic.\n"
          "Topic one, line 12 of the first guide topic.\n"
          "Topic one, line 13 of the first guide topic.\n"
          "Topic one, line 14 of the first guide topic.\n"
          "Topic one, line 15 of the first guide topic.\n"
          "Topic one, line 16 of the first guide topic.\n"
          "Topic one, line 17 of the first guide topic.\n"
          "Topic one, line 18 of the first guide topic.\n"
          "Topic one, line 19 of the first guide topic.\n"
          "Topic one, line 20 of the first guide topic.\n"
          "Topic one, line 21 of the first guide topic.\n"
          "Topic one, line 22 of the first guide topic.\n"
          "Topic one, line 23 of the first guide topic.\n"
          "Topic one, line 24 of the first guide topic.\n"
          "Topic one, line 25 of the first guide topic."},
    {193, "Topic 2 text.\n\nSecond paragraph of topic 2."},
    {194, "Topic 3 text.\n\nSecond paragraph of topic 3."},
    {195, "Topic 4 text.\n\nSecond paragraph of topic 4."},
    {196, "Topic 5 text.\n\nSecond paragraph of topic 5."},
    {197, "Topic 6 text.\n\nSecond paragraph of topic 6."},
    {211, "The name list is full."},
    {212, "That name is already listed."},
    {213, "That name is not listed."},
    {214, "Name added to the list."},
    {215, "Name removed from the list."},
    {216, "Your own name cannot be listed."},
    {219, "Value: %d"},                           // shopValue
    {357, "Your level is too low for this item."},
    {358, "Wear %s first."},                      // item name
    {360, "Your weapon is too strong for these gloves."},
    {386, "You got %s x %d."},                    // item name, number
    {543, "Durability %d / %d"},                  // current / 100, maximum / 100
    {568, "Class item %s makes %s."},             // two item names
    {569, "Class weapon %s makes %s."},           // two item names
    {608, "Put this mask on?"},
    {609, "Take this mask off?"},
    {627, "A mask is in use"},
    {628, "Take the mask off first."},
    {672, "You have not chosen this mastery."},
    {698, "This item cannot be used now."},
    {722, "Cannot be sold"},
    {736, "Choose one"},
    {737, "Yes"},
    {738, "No"},
    // Wrapped at 180 px.
    {740, "This is a placeholder page text that is long enough to be broken into several lines "
          "by the text wrapper."},
    // Wrapped at 170 px in list mode.
    {746, "* Placeholder list text: the first entry of a list that is wrapped with an indent.\n"
          "* The second entry, also long enough to be broken at least once."},
    {747, "* Combine %s to make %s. The recipe needs the listed ingredients."},  // two item names
    {748, "* Refine %s into %s. The recipe needs the listed ingredients."},      // two item names
    {820, "Page %d"},
    {823, "Previous page"},
    {824, "Next page"},
    {880, "Learn this skill now? The skill points it needs are spent at once and cannot be "
          "returned later."},
    {881, "Placeholder description text wrapped at one hundred and seventy pixels."},
    {898, "Your own stall is not available."},
    {899, "1) Placeholder step one of a list that is wrapped with an indent.\n"
          "2) Placeholder step two."},
    {900, "Recipe book"},
    {929, "No password is set."},
    {930, "A password is already set."},
    {932, "Leaving the area in %d seconds"},   // seconds left
    {943, "The event ends in %d seconds"},     // seconds left
    {952, "The bag is not locked.\nUse a bag lock to lock it."},
    {953, "The bag is locked."},
    {954, "Welcome, %s. This is a placeholder greeting text."},  // character name
    {955, "Farewell, %s. This is a placeholder parting text."},  // character name
    {974, "Your standing is too low."},
    {982, "Received %s x %d"},                 // item name, count
    {983, "Lost %s x %d"},                     // item name, count
    // A generic family: fontconfig resolves it to an installed font that has the glyphs.
    {kFontFaceTextId, "sans-serif"},
    {1024, "Throw this item away?"},
    {1065, "You have not learned this level."},
    {1121, "Not while the special effect lasts."},
    {1225, "You have no second mastery."},
    {1253, "Form a party first."},
};

}  // namespace

const MessageTexts& MessageCatalogue::texts() {
    static const MessageTexts table = [] {
        MessageTexts t;
        for (const Entry& e : kEntries) t.emplace(e.id, e.text);
        return t;
    }();
    return table;
}

}  // namespace tolvaren::kit
