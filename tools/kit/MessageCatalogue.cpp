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
    {102, "wants to trade with you."},
    {103, "/addname"},
    {104, "/delname"},
    {105, "How much to offer?"},
    {106, "Your bag cannot hold\nthe other side's items.\nPress OK to end the trade."},
    {107, "Leave the game now?"},
    {108, "Topic six"},
    {109, "Topic five"},
    {110, "Topic four"},
    {111, "Topic three"},
    {112, "Topic two"},
    {113, "Topic one"},
    {114, "Area map"},
    {115, "Guide topics"},
    {116, "Options"},
    {117, "Quests"},
    {118, "Guild"},
    {119, "Mastery"},
    {120, "Inventory"},
    {121, "Character"},
    {122, "Gauge A"},
    {123, "Gauge B"},
    {125, "Standing"},
    {126, "Gauge D"},
    {127, "Experience"},
    {128, "Action mode"},
    {129, "Help"},
    {130, "Skill tree"},
    {131, "Guide book"},
    {132, "Bar action"},
    {133, "Option one"},
    {134, "Option two"},
    {135, "Show the main chat"},
    {136, "Show the second chat"},
    {137, "Chat options"},
    {138, "Name list"},
    {139, "Pause chat"},
    {140, "South place one"},
    {141, "South place two"},
    {142, "South place three"},
    {143, "South place four"},
    {144, "South place five"},
    {145, "Second pair word A"},
    {146, "Pair word B"},
    {147, "Area %d"},
    {154, "Smith"},
    {155, "Make this now?\nThe materials are used up."},
    {156, "The request has gone to the workshop."},
    {157, "The materials are missing."},
    {158, "Crafter"},
    {159, "Upgrade the worn piece?\nIt is used up in the upgrade."},
    {160, "Mill keeper"},
    {161, "Craft %s: %s"},                         // success word, item name
    {162, "succeeded"},
    {163, "failed"},
    {165, "Kind one"},
    {166, "Zoom in"},
    {167, "Zoom out"},
    {168, "Close"},
    {169, "Wares seller"},
    {170, "[Go to the trial]"},
    {171, "Teacher"},
    {172, "Ask me about the\nroads and the trades."},
    {174, "Smith hall"},
    {175, "Warehouse keeper"},
    {176, "Forge master"},
    {177, "Tailor"},
    {178, "Ferry keeper"},
    {179, "Metal smith"},
    {180, "Storm %d"},                         // level
    {181, "Frost %d"},                         // level
    {182, "Stone %d"},                         // level
    {183, "Light %d"},                         // level
    {184, "Shadow %d"},                        // level
    {185, "Water %d"},                         // level
    {186, "Wind %d"},                          // level
    {187, "Flame %d"},                         // level
    {188, "How many?"},
    {189, "Names"},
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
    {198, "Good metal makes\ngood tools.\n\nBring me ore."},
    {199, "The roads and the sea\nare open from here.\nAsk me the way."},
    {202, "Your goods are safe\nin my warehouse."},
    {205, "About the roads\nAbout the trial\nAbout the trades\nAbout the guards\nAbout the river"},
    {206, "The roads are safe by day.\n\nKeep to them at night."},
    {207, "Trial line 1.\n"
              "Trial line 2.\n"
              "Trial line 3.\n"
              "Trial line 4.\n"
              "Trial line 5.\n"
              "Trial line 6.\n"
              "Trial line 7.\n"
              "Trial line 8.\n"
              "Trial line 9.\n"
              "Trial line 10.\n"
              "Trial line 11.\n"
              "Trial line 12.\n"
              "Trial line 13.\n"
              "Trial line 14.\n"
              "Trial line 15.\n"
              "Trial line 16.\n"
              "Trial line 17.\n"
              "Trial line 18.\n"
              "Trial line 19.\n"
              "Trial line 20.\n"
              "Trial line 21.\n"
              "Trial line 22.\n"
              "Trial line 23.\n"
              "Trial line 24.\n"
              "Trial line 25.\n"
              "Trial line 26.\n"
              "Trial line 27.\n"
              "Trial line 28.\n"
              "Trial line 29.\n"
              "Trial line 30.\n"
              "Trial line 31.\n"
              "Trial line 32.\n"
              "Trial line 33.\n"
              "Trial line 34.\n"
              "Trial line 35.\n"
              "Trial line 36.\n"
              "Trial line 37.\n"
              "Trial line 38.\n"
              "Trial line 39.\n"
              "Trial line 40.\n"
              "Trial line 41.\n"
              "Trial line 42.\n"
              "Trial line 43.\n"
              "Trial line 44.\n"
              "Trial line 45.\n"
              "Trial line 46.\n"
              "Trial line 47.\n"
              "Trial line 48.\n"
              "Trial line 49.\n"
              "Trial line 50.\n"
              "Trial line 51.\n"
              "Trial line 52.\n"
              "Trial line 53.\n"
              "Trial line 54.\n"
              "Trial line 55.\n"
              "Trial line 56.\n"
              "Trial line 57.\n"
              "Trial line 58.\n"
              "Trial line 59.\n"
              "Trial line 60.\n"
              "Trial line 61.\n"
              "Trial line 62.\n"
              "Trial line 63.\n"
              "Trial line 64.\n"
              "Trial line 65.\n"
              "Trial line 66.\n"
              "Trial line 67.\n"
              "Trial line 68.\n"
              "Trial line 69.\n"
              "The end of the trial."},
    {208, "The trades pay well."},
    {209, "The guards watch the gates."},
    {210, "The river runs east."},
    {211, "The name list is full."},
    {212, "That name is already listed."},
    {213, "That name is not listed."},
    {214, "Name added to the list."},
    {215, "Name removed from the list."},
    {216, "Your own name cannot be listed."},
    {217, "/effecton"},
    {218, "/effectoff"},
    {219, "Value: %d"},                           // shopValue
    {220, "Not while the gauge is full."},
    {221, "System notice 221"},
    {222, "Guild registrar"},
    {223, "Found a guild of your own.\n\nBring the items and the fee."},
    {224, "Type the name of the guild.\nAt most twelve letters."},
    {225, "Name:"},
    {228, "Guild steward"},
    {229, "The guild's affairs\npass through me.\nAsk what you need."},
    {230, "Jeweller"},
    {232, "Alchemist"},
    {234, "Vault warden"},
    {235, "The old vault\nkeeps more than coin."},
    {236, "Armourer"},
    {238, "Trainer"},
    {239, "Train your skills\nand your companions."},
    {240, "Guild steward"},
    {241, "The steward keeps the guild's affairs.\n\nAsk about applications."},
    {242, "Token changer"},
    {243, "Bring me tokens\nand choose your goods."},
    {244, "Siege"},
    {246, "Word 246"},
    {247, "Middle place one"},
    {248, "Middle place two"},
    {249, "Middle place three"},
    {250, "Middle place four"},
    {251, "Middle place five"},
    {252, "Middle place six"},
    {253, "Middle place seven"},
    {254, "Middle place eight"},
    {255, "South place seven"},
    {256, "South place eight"},
    {258, "Kind one"},
    {259, "Kind three"},
    {260, "Kind two"},
    {261, "Kind four"},
    {262, "Kind five"},
    {263, "Kind six"},
    {264, "Kind seven"},
    {265, "Kind eight"},
    {266, "%d min left"},
    {267, "You have fallen. Revive here?"},
    {269, "You have fallen. Return to town?"},
    {270, "System notice 270"},
    {271, "That name was sent already."},
    {274, "You do not meet the founding terms."},
    {276, "Option four"},
    {277, "Party mode"},
    {278, "%s asks you a question."},           // name
    {280, "%s wants you to know."},             // name
    {281, "%s asks you to join."},              // name
    {282, "Accept?"},
    {284, "Leave the guild %s?"},               // guild name
    {285, "Press Write to edit the notice"},
    {287, "%s sends a greeting."},              // name
    {288, "/gdisband"},
    {289, "/gleave"},
    {290, "/ginvite"},
    {291, "/gapply"},
    {292, "/grank"},
    {293, "/gemblem"},
    {300, "You belong to no guild."},
    {308, "That name is too long."},
    {310, "That name holds letters that cannot be used."},
    {315, "The emblem file could not be read."},
    {316, "You cannot use this guild command."},
    {319, "Status bar"},
    {320, "Compact bar"},
    {321, "System notice 321: %d"},
    {322, "Level"},
    {323, "Defence"},
    {324, "Side value"},
    {325, "Region"},
    {326, "Place"},
    {327, "Coordinates"},
    {328, "HP"},
    {329, "MP"},
    {330, "Current action"},
    {331, "Wear"},
    {332, "/w %s "},                              // a listed or host name
    {333, "Page one, line 1\nPage one, line 2\n\nPage one, line 3\nPage one, line 4\nPage one, line 5\nPage one, line 6\nPage one, line 7\nPage one, line 8\nPage one, line 9\nPage one, line 10\nPage one, line 11\nPage one, line 12\nPage one, line 13\nPage one, line 14"},
    {334, "Page two text.\nSecond line of page two."},
    {335, "Guide page one"},
    {336, "Guide page two"},
    {337, "Sword upgrades by grade."},
    {338, "Armour upgrades by grade."},
    {339, "Weapon upgrade %s: %s"},                // success word, item name
    {340, "Armour upgrade %s: %s"},                // success word, item name
    {341, "Dye this piece?\nIts colour cannot be undone."},
    {342, "%s is %s"},                             // item name, 344 or 345
    {343, "Dye of the fifth kind."},
    {344, "ready"},
    {345, "ruined"},
    {349, " (dye)"},
    {350, "Shield upgrade %s: %s"},                // success word, item name
    {351, "Bow upgrades by grade."},
    {352, "Staff upgrades by grade."},
    {353, "Weapon upgrades by grade."},
    {354, "%s came out."},                         // item name
    {357, "Your level is too low for this item."},
    {358, "Wear %s first."},                      // item name
    {359, "Party mode with a weapon"},
    {360, "Your weapon is too strong for these gloves."},
    {361, "Vault keeper"},
    {362, "Canyon"},
    {363, "Canyon floor"},
    {365, "Nothing can be done here."},
    {366, "/gdeputy"},
    {367, "/gundeputy"},
    {368, "/gexpel"},
    {369, "Answer within five minutes."},
    {375, "Take part in %s?"},                  // text 395 or 396
    {376, "Confirm to go on."},
    {377, "Guild applications"},
    {378, "Alliance applications"},
    {379, "First paid choice\nfor 100,000."},
    {380, "Second paid choice\nfor 100,000."},
    {381, "Third paid choice\nfor 200,000."},
    {382, "First purchase page\nPick one option."},
    {383, "Second purchase page\nPick one option."},
    {385, "Outpost yard"},
    {386, "You got %s x %d."},                    // item name, number
    {391, "Send the guild application?"},
    {392, "Send the alliance application?"},
    {393, "Confirm to apply."},
    {395, "the first option"},
    {396, "the second option"},
    {397, "Choose the guild option.\nLeft turns it on,\nright turns it off."},
    {398, "The option is set: %s"},  // text 395 or 396
    {399, "Your guild option: %s"},  // text 395 or 396
    {405, "Guild Notice"},
    {406, "Switch on"},
    {407, "Switch off"},
    {410, "You have no rights for this."},
    {414, "/gnoticeon"},
    {415, "/gnoticeoff"},
    {418, "You need 30 money to take items out."},
    {442, "That purchase is not available."},
    {444, "Your guild has %s."},  // text 395 or 396
    {445, "No option is set."},
    {446, "Mentor"},
    {447, "Every path has\nits own choices."},
    {448, "Trader"},
    {452, "Token broker"},
    {453, "Tokens buy\nwhat coin cannot."},
    {454, "Kind three"},
    {455, "West place one"},
    {456, "Second pair word B"},
    {457, "West place three"},
    {458, "West place four"},
    {459, "West place five"},
    {460, "West place six"},
    {461, "West place seven"},
    {462, "West place eight"},
    {463, "West place nine"},
    {464, "West place ten"},
    {465, "Word 465"},
    {466, "Hold"},
    {467, "Blade line upgrades."},
    {468, "Spear line upgrades."},
    {469, "Axe line upgrades."},
    {470, "Jewel upgrades by grade."},
    {471, "Head gear %s: %s"},                     // success word, item name
    {472, "Tier weapon %s: %s"},                   // success word, item name
    {474, "Name keeper"},
    {475, "A new name for a new start.\n\nIt costs nothing but thought."},
    {476, "Type the new name\nof your character."},
    {477, "Now:"},
    {478, "New:"},
    {479, "Companion keeper"},
    {483, "Leather worker"},
    {484, "Leather needs care.\nI can treat yours."},
    {485, "The request was turned down."},
    {486, "%s makes you an offer."},            // name
    {487, "Take it?"},
    {488, "%s has left."},                      // name
    {489, " The request ends."},
    {490, "Which one?"},
    {491, "%s invites you."},                   // name
    {492, "Go along?"},
    {493, "Request B kind two"},
    {494, "Second line B two"},
    {495, "Request B kind three"},
    {496, "Second line B three"},
    {497, "%s asks which way."},                // name
    {498, "Choose one."},
    {499, "Request B kind five"},
    {500, "Second line B five"},
    {501, "Request B kind six"},
    {502, "Second line B six"},
    {503, "%s invites you."},                   // name
    {504, "Accept the invitation?"},
    {505, "Collector"},
    {506, "Bring me the seven\nthings I ask for\nand I will help you."},
    {507, "Your class cannot be renamed here."},
    {508, "Your class cannot do this."},
    {509, "That name cannot be used."},
    {510, "Provisioner"},
    {511, "Supplies for the road,\nfresh every morning."},
    {522, "For 100,000 money\nI will do the work.\nShall I begin?"},
    {523, "Pay"},
    {524, "No"},
    {526, "You do not have enough money."},
    {527, "Confirm question A?"},
    {528, "Confirm question B?"},
    {530, "Fortress"},
    {531, "Fortress court"},
    {532, "Level %d is needed"},
    {533, "The upgrade waits for your level."},
    {538, "No recipe fits these items."},
    {539, "System notice 539"},
    {540, "was made."},
    {542, "Sell this item?"},
    {543, "Durability %d / %d"},                  // current / 100, maximum / 100
    {544, "System notice 544: %s"},
    {545, "The other side is busy."},
    {546, "Class weapon of class 101, first line."},
    {547, "Class weapon of class 102, first line."},
    {548, "Class weapon of class 103, first line."},
    {549, "Class weapon of class 104, first line."},
    {550, "Class weapon of class 105, first line."},
    {551, "Class weapon of class 106, first line."},
    {552, "Class weapon of class 107, first line."},
    {553, "Class weapon of class 108, first line."},
    {554, "Class weapon of class 101, second line."},
    {555, "Class weapon of class 102, second line."},
    {556, "Class weapon of class 103, second line."},
    {557, "Class weapon of class 104, second line."},
    {558, "Class weapon of class 105, second line."},
    {559, "Class weapon of class 106, second line."},
    {560, "Class weapon of class 107, second line."},
    {561, "Class weapon of class 108, second line."},
    {562, "Repair cost %d"},
    {563, "Repair everything worn?"},
    {565, "Tier of %s"},                           // item name
    {568, "Class item %s makes %s."},             // two item names
    {569, "Class weapon %s makes %s."},           // two item names
    {570, "Where to?"},
    {571, "Grade B weapon %s: %s"},                // success word, item name
    {572, "Grade C weapon %s: %s"},                // success word, item name
    {575, "Warden Ranger Mystic Sentinel Duelist Oracle Hunter Keeper"},  // eight words
    {576, "Quartermaster"},
    {577, "Where to now?\nI can show you the roads\nor make you something."},
    {578, "Woodcutter"},
    {579, "Gatekeeper"},
    {580, "Crossing to the south\nby the coast road.\nThe guide leaves now.\nAsk at %s for news.\nA ticket is needed.\nThe road is long.\nLevel 65 or more.\nA fee of 1,000."},
    {581, "Stone reader"},
    {582, "Fletcher"},
    {587, "East place one"},
    {588, "East place two"},
    {589, "East place three"},
    {590, "East place four"},
    {591, "East place five"},
    {592, "East place six"},
    {593, "East place seven"},
    {594, "Enclave"},
    {595, "The old stones speak\nof four treasures.\nThe first of them,\nthe          ,\nlies under the hill.\nFew have seen it.\nThe keepers say\nit was made before\nthe roads were laid.\nThe other three\nare scattered far.\nThey are named\nin the old song\nthat the river\nfolk still sing.\nListen well:\nthe names are\nwritten here:\n \nSeek them all."},  // the page draws item names on lines 4 and 19
    {597, "Bowyer"},
    {598, "Head piece upgrades by grade."},
    {599, "Set item %s: %s"},                      // success word, item name
    {600, "Upgrade"},
    {601, "Keeper"},
    {602, "I can make your\nweapon stronger."},
    {604, "System notice 604"},
    {605, "System notice 605: %d"},
    {606, "First value %+d"},
    {607, "Second value %+d"},
    {608, "Put this mask on?"},
    {609, "Take this mask off?"},
    {610, "System notice 610: %d"},
    {611, "System notice 611: %d"},
    {612, "System notice 612: %d"},
    {613, "System notice 613"},
    {614, "System notice 614"},
    {615, "Exchange clerk"},
    {616, "Tokens are counted\nat my table."},
    {619, "Guild treasurer"},
    {620, "Quests from me\nare not cheap."},
    {625, "Item keeper"},
    {627, "A mask is in use"},
    {628, "Take the mask off first."},
    {629, "You have come far.\nA new way opens\nif you wish it."},
    {630, "The second step is open to you."},
    {631, "Bring five tokens\nfor the third step."},
    {632, "The supply route\nis open to you now."},
    {633, "The first crossing\nis open to you now."},
    {634, "The second crossing\nis open to you now."},
    {635, "The third crossing\nis open to you now."},
    {636, "The fourth crossing\nis open to you now."},
    {637, "The fifth crossing\nis open to you now."},
    {638, "The last gate\nis open to you now."},
    {639, "Quest list"},
    {640, "Start:"},
    {641, "Description"},
    {642, "Rewards:"},
    {643, "any"},
    {644, "Level"},
    {645, "Quests in progress"},
    {646, "All quests"},
    {648, "No quest in progress."},
    {649, "No quest to take."},
    {650, "Rewards:"},
    {651, "Other matters"},
    {652, "Give up this quest?"},
    {653, "Give up"},
    {654, "A reward of your choice"},
    {658, "Make your choice"},
    {659, "(final)"},
    {660, "Storm"},
    {661, "Frost"},
    {662, "Stone"},
    {663, "Light"},
    {664, "Shadow"},
    {665, "Water"},
    {666, "Wind"},
    {667, "Flame"},
    {670, "System notice 670"},
    {671, "System notice 671"},
    {672, "You have not chosen this mastery."},
    {675, "Watcher"},
    {676, "Camp"},
    {678, "Exact piece upgrades."},
    {679, "Pair word A"},
    {680, "The river crossing\nis open again.\nThe boats are ready.\nSpeak at %s first.\nA ticket is needed."},
    {681, "The caravan leaves\nfrom the camp gate.\nIt goes to the pass.\nThe road to %s.\nA ticket is needed.\nThe way is safe.\nNo level is asked.\nThe fee is 100,000."},
    {682, "Hill gate\nOld well\nMarket\nEast tower\nWest shore\nSouth farm"},
    {683, "North pier\nSouth pier\nFerry house\nLighthouse\nReef"},
    {684, "Square\nTemple\nArena\nLibrary\nBarracks\nHarbour\nWatchtower"},
    {685, "Crater\nHot spring\nMine\nForge\nCave mouth"},
    {686, "Fort\nBridge\nMill\nOrchard\nGraves"},
    {687, "A notice for you"},
    {688, "Choose your destination"},
    {689, "Choose a point"},
    {690, "System notice 690"},
    {691, "System notice 691"},
    {698, "This item cannot be used now."},
    {699, "Step item %s: %s"},                     // success word, item name
    {700, " upgrade"},
    {701, "System notice 701"},
    {704, "System notice 704"},
    {705, "Recipe: "},
    {706, "%d h %d min left"},
    {707, "System notice 707: %s"},
    {708, "System notice 708: %s"},
    {709, "System notice 709: %s"},
    {710, "Topic name 710"},
    {711, "Topic name 711"},
    {712, "Topic name 712"},
    {713, "Topic name 713"},
    {714, "Topic name 714"},
    {715, "Topic name 715"},
    {716, "Topic name 716"},
    {717, "Topic name 717"},
    {718, "System notice 718: %d"},
    {719, "System notice 719: %d"},
    {720, "System notice 720: %d"},
    {721, "'s stall"},
    {722, "Cannot be sold"},
    {723, "Type both totals below to confirm.\nThe seller is paid at once."},
    {724, "System notice 724: %d"},
    {725, "System notice 725: %d"},
    {726, "System notice 726: %d"},
    {727, "System notice 727: %d"},
    {728, "The stall is open"},
    {729, "Setting up the stall"},
    {730, "The stall is closed"},
    {731, "System notice 731: %d"},
    {732, "System notice 732: %s"},
    {733, "Buy %s?"},
    {734, "Amount: %d"},
    {735, "Money : %s * %d"},
    {736, "Choose one"},
    {737, "Yes"},
    {738, "No"},
    // Wrapped at 180 px.
    {739, "Stall registry"},
    {740, "This is a placeholder page text that is long enough to be broken into several lines "
          "by the text wrapper."},
    // Wrapped at 170 px in list mode.
    {741, "System notice 741"},
    {742, "System notice 742"},
    {743, "System notice 743"},
    {744, "Close the stall?"},
    {745, "Ice gate\nFrozen lake\nHunter camp\nCliff path"},
    {746, "* Placeholder list text: the first entry of a list that is wrapped with an indent.\n"
          "* The second entry, also long enough to be broken at least once."},
    {747, "* Combine %s to make %s. The recipe needs the listed ingredients."},  // two item names
    {748, "* Refine %s into %s. The recipe needs the listed ingredients."},      // two item names
    {749, "Chat commands"},
    {750, "Talking"},
    {751, "Talking command 1"},
    {752, "Type /w name, or $ for the party."},
    {753, "Talking command 2"},
    {754, "Type /cmdB to use it."},
    {755, "Talking command 3"},
    {756, "Type /cmdC to use it."},
    {757, "Talking command 4"},
    {758, "Type /cmdD to use it."},
    {759, "Talking command 5"},
    {760, "Type /cmdE to use it."},
    {761, "Groups"},
    {762, "Groups command 1"},
    {763, "Type /cmdF to use it."},
    {764, "Groups command 2"},
    {765, "Type /cmdG to use it."},
    {766, "Groups command 3"},
    {767, "Type /cmdH to use it."},
    {768, "Groups command 4"},
    {769, "Type /cmdI to use it."},
    {770, "Groups command 5"},
    {771, "Type /cmdJ to use it."},
    {772, "Groups command 6"},
    {773, "Type /cmdK to use it."},
    {774, "Groups command 7"},
    {775, "Type /cmdL to use it."},
    {776, "Lists"},
    {777, "Lists command 1"},
    {778, "Type /cmdN to use it."},
    {779, "Lists command 2"},
    {780, "Type /cmdO to use it."},
    {781, "Lists command 3"},
    {782, "Type /cmdP to use it."},
    {783, "Lists command 4"},
    {784, "Type /cmdQ to use it."},
    {785, "Other"},
    {786, "Other command 1"},
    {787, "Type /cmdR to use it."},
    {788, "Other command 2"},
    {789, "Type /cmdS to use it."},
    {790, "Other command 3"},
    {791, "Type /cmdT to use it."},
    {792, "Other command 4"},
    {793, "Type /cmdA to use it."},
    {794, "Other command 5"},
    {795, "Type /cmdB to use it."},
    {796, "Other command 6"},
    {797, "Type /cmdC to use it."},
    {798, "/w"},
    {799, "$"},
    {800, "/cmdA"},
    {801, "/cmdB"},
    {802, "/cmdC"},
    {803, "/cmdD"},
    {804, "/cmdE"},
    {805, "/cmdF"},
    {806, "/cmdG"},
    {807, "/cmdH"},
    {808, "/cmdI"},
    {809, "/cmdJ"},
    {810, "/cmdK"},
    {811, "/cmdL"},
    {812, "/cmdM"},
    {813, "/cmdN"},
    {814, "/cmdO"},
    {815, "/cmdP"},
    {816, "/cmdQ"},
    {817, "/cmdR"},
    {818, "/cmdS"},
    {819, "/cmdT"},
    {820, "Page %d"},
    {823, "Previous page"},
    {824, "Next page"},
    {825, "System notice 825, line one\nSystem notice 825, line two"},
    {826, "Strikes x%.1f for %d seconds"},     // factor, seconds
    {827, "Needs level %d, %d points, %s money"}, // level, points, money
    {828, "Needs level %d, %s LV%d, %d points, %s money"}, // level, name, its level, points, money
    {829, "Reach +%d, %d"},                    // two numbers
    {830, "Guard +%d for %d seconds"},         // two numbers
    {831, "Attribute node one"},
    {832, "Attribute node two"},
    {833, "Attribute node three"},
    {834, "Guard +%d%% for %d seconds"},       // two numbers
    {835, "Swift +%d for %d seconds"},         // two numbers
    {836, "Ward +%d for %d seconds"},          // two numbers
    {837, "Ward +%d%% for %d seconds"},        // two numbers
    {838, "Heal %d, %d times, %d seconds"},    // number, table number, number
    {839, "Drain %d%%, %d times, %d seconds"}, // number, table number, number
    {840, "Call %d for %d seconds"},           // two numbers
    {841, "Call %d more for %d seconds"},      // two numbers
    {842, "Bind %d for %d seconds"},           // two numbers
    {843, "Bind %d more for %d seconds"},      // two numbers
    {844, "Burst %d, radius %d"},              // two numbers
    {845, "Needs level %d, %d points, %s money"}, // level, points, money
    {846, "Needs level %d, %s LV%d, %d points, %s money"}, // level, name, its level, points, money
    {847, "Common effect one %d/%d"},          // level, level
    {848, "Common effect two %d/%d"},          // level, level
    {849, "Common effect three %d/%d"},        // level, level
    {850, "Common effect four %d/%d"},         // level, level
    {851, "Common one"},
    {852, "Common two"},
    {853, "Common three"},
    {854, "Common four"},
    {855, "System notice 855"},
    {856, "Not enough skill points."},
    {857, "System notice 857"},
    {862, "System notice 862"},
    {863, "System notice 863"},
    {864, "Level %d\nPoints %d\nMoney %d"},    // level, points, money
    {865, "Level %d\n%s LV%d\nPoints %d Money %s"}, // level, name, its level, points, money
    {866, "Level %d\nPoints %d\nMoney %s"},    // level, points, money
    {867, "Level %d\n%s LV%d\nPoints %d Money %s"}, // level, name, its level, points, money
    {868, "Use this common skill level?"},
    {876, "System notice 876: %d"},
    {877, "System notice 877: %d"},
    {878, "System notice 878: %d"},
    {879, "System notice 879: %d"},
    {880, "Learn this skill now? The skill points it needs are spent at once and cannot be "
          "returned later."},
    {881, "Placeholder description text wrapped at one hundred and seventy pixels."},
    {882, "Call %d strong for %d seconds"},    // two numbers
    {883, "Bind %d strong for %d seconds"},    // two numbers
    {884, "System notice 884: %d"},
    {885, "System notice 885: %d"},
    {886, "System notice 886: %d"},
    {887, "Rename"},
    {888, "Companion switch: on"},
    {889, "Companion switch: off"},
    {890, "Companion guard"},
    {891, "Companion equipment"},
    {892, "Learn this skill?\nThe points are spent at once."},
    {893, "Use this skill level?"},
    {894, "System notice 894: %d"},
    {895, "System notice 895: %d"},
    {896, "System notice 896: %d"},
    {897, "Add money"},
    {898, "Your own stall is not available."},
    {899, "1) Placeholder step one of a list that is wrapped with an indent.\n"
          "2) Placeholder step two."},
    {900, "Recipe book"},
    {901, "%s at (%d, %d)"},                       // maker, x, y
    {902, "%s in town (%d, %d)"},                  // maker, x, y
    {903, "%s at the market (%d, %d)"},            // maker, x, y
    {904, "%s at the tannery (%d, %d)"},           // maker, x, y
    {905, "%s at the range (%d, %d)"},             // maker, x, y
    {906, "%s (%d, %d)"},                          // maker, x, y
    {907, "Combination window"},
    {908, "Also: %s"},                             // maker line
    {909, "Any amount of each material."},
    {910, "Worn over %s."},                        // item name
    {916, "Choose a password for the %s.\nFour to six digits.\nUse the keys."},  // kind name
    {917, "Enter the password again."},
    {918, "The passwords differ.\nEnter the same password\ntwice."},
    {919, "The %s is locked now."},                // kind name
    {920, "storage"},
    {921, "Four digits at least."},
    {922, "bag"},
    {923, "The lock was refused."},
    {924, "A password is set for the %s.\nEnter it to lock."},  // kind name
    {925, "The %s is locked with your password."},  // kind name
    {926, "Enter the password of the %s\nto unlock it."},  // kind name
    {927, "Wrong password\nThe password does not match."},
    {928, "The %s is unlocked. Lock the %s again with a %s."},  // kind, kind, item name
    {929, "No password is set."},
    {930, "A password is already set."},
    {931, "Enter the storage password\nto open the storage."},
    {932, "Leaving the area in %d seconds"},   // seconds left
    {933, "System notice 933: %d"},
    {934, "System notice 934: %d"},
    {935, "Needs level %d."},                      // level
    {936, "Weapons"},
    {937, "Blades"},
    {938, "Axes"},
    {939, "Staves"},
    {940, "Class weapons"},
    {941, "Cloth"},
    {942, "A crest of the exchange"},
    {943, "The event ends in %d seconds"},     // seconds left
    {944, "A part of a step set."},
    {945, "A series 26 item."},
    {946, "A series 25 item."},
    {947, "Potions"},
    {948, "Scrolls"},
    {949, "Stones"},
    {950, "Dyes"},
    {951, "Others"},
    {952, "The bag is not locked.\nUse a bag lock to lock it."},
    {953, "The bag is locked."},
    {954, "Welcome, %s. This is a placeholder greeting text."},  // character name
    {955, "Farewell, %s. This is a placeholder parting text."},  // character name
    {956, "System notice 956: %d"},
    {957, "System notice 957: %d"},
    {958, "System notice 958: %d"},
    {959, "System notice 959: %d"},
    {960, "System notice 960: %s"},
    {961, "System notice 961: %s"},
    {962, "System notice 962: %d"},
    {963, "System notice 963: %d"},
    {964, "System notice 964: %d"},
    {965, "System notice 965: %d"},
    {966, "First pick"},
    {967, "Second pick"},
    {968, "Third pick"},
    {969, "System notice 969: %d"},
    {970, "System notice 970"},
    {971, "System notice 971"},
    {972, "Ferryman"},
    {973, "The ferry leaves when the tide turns. Buy your passage at my stall before it does."},
    {974, "Your standing is too low."},
    {981, "Buy this item?"},
    {982, "Received %s x %d"},                 // item name, count
    {983, "Lost %s x %d"},                     // item name, count
    {984, "Gauge one\nGauge two\nGauge three\nGauge four\nGauge five\nGauge six\nGauge seven\nGauge eight"},
    {985, "Come back at a higher level."},
    {986, "%s gauge training"},                  // title
    {987, "That gauge has no level yet."},
    {988, "Choose a kind first."},
    {989, "That gauge is full."},
    {990, "Level %d\n%s %s"},                    // level, money name, cost
    {991, "Level %d\n%s %s + %s"},               // level, money name, cost, item name
    {992, "%s\nBuy level %d?"},                  // header, level
    {993, "System notice 993"},
    {994, "Every level is owned."},
    {995, "Choose a form first."},
    // The face the layout is measured in: 6 pixels a half-width character, 12 a full-width one.
    {kFontFaceTextId, "WenQuanYi Zen Hei Mono"},
    {996, "System notice 996: %d"},
    {997, "System notice 997: %d"},
    {998, "System notice 998"},
    {999, "System notice 999: %d"},
    {1001, "System notice 1001"},
    {1004, "Island"},
    {1005, "Island shore"},
    {1010, "Companion status"},
    {1011, "Companion training"},
    {1016, "Row 1 level %d: +%d\nNeeds %d point"},
    {1017, "Row 2 level %d: +%d\nNeeds %d point"},
    {1018, "Row 3 level %d: +%d\nNeeds %d point"},
    {1019, "Row 4 level %d: +%d\nNeeds %d point"},
    {1020, "Row 5 level %d: +%d\nNeeds %d point"},
    {1021, "Row 6 level %d: +%d\nNeeds %d point"},
    {1022, "Row 7 level %d: +%d\nNeeds %d point"},
    {1023, "Row 8 level %d: +%d\nNeeds %d point"},
    {1024, "Throw this item away?"},
    {1025, "System notice 1025"},
    {1026, "System notice 1026: %d"},
    {1027, "System notice 1027"},
    {1028, "System notice 1028"},
    {1029, "System notice 1029"},
    {1030, "System notice 1030"},
    {1031, "System notice 1031"},
    {1032, "%d h left"},
    {1033, "Companion C switch: off"},
    {1034, "Learn this training level?\nIt costs training points."},
    {1035, "Lower this training level?\nThe points come back."},
    {1036, "Learn the levels before this one first."},
    {1037, "Not enough training points."},
    {1038, "Row 1 level %d: +%d\nAfter level %d\nNeeds %d points"},
    {1039, "Row 2 level %d: +%d\nAfter level %d\nNeeds %d points"},
    {1040, "Row 3 level %d: +%d\nAfter level %d\nNeeds %d points"},
    {1041, "Row 4 level %d: +%d\nAfter level %d\nNeeds %d points"},
    {1042, "Row 5 level %d: +%d\nAfter level %d\nNeeds %d points"},
    {1043, "Row 6 level %d: +%d\nAfter level %d\nNeeds %d points"},
    {1044, "Row 7 level %d: +%d\nAfter level %d\nNeeds %d points"},
    {1045, "Row 8 level %d: +%d\nAfter level %d\nNeeds %d points"},
    {1057, "Learn this cross-class level?"},
    {1058, "Use this cross-class level?"},
    {1059, "Item missing: %s x %d"},
    {1060, "System notice 1060"},
    {1061, "\nNeeds level %d, %d point"},      // level, points
    {1062, "\nNeeds level %d, %s LV%d, %d points"}, // level, name, its level, points
    {1063, "System notice 1063"},
    {1064, "System notice 1064"},
    {1065, "You have not learned this level."},
    {1066, "Companions grow strong with the right training, and I can teach yours what they lack."},
    {1067, "Your goods are safe with me. Leave them here and come back for them when you need them."},
    {1068, "A worn tool works half as well as a sound one. Let me mend yours before you set out."},
    {1069, "The mine gives ore to those who dig for it. What I sell here I dug out myself."},
    {1070, "The far road begins here. Shall I show you the roads, make you something or let you go?"},
    {1071, "Trainer"},
    {1072, "Storekeeper"},
    {1073, "Mender"},
    {1074, "Miner"},
    {1075, "North"},
    {1076, "North place 2"},
    {1077, "North place 3"},
    {1078, "North place 4"},
    {1079, "North place 5"},
    {1080, "North place 6"},
    {1081, "North place 7"},
    {1082, "North place 8"},
    {1083, "North place 9"},
    {1084, "North place 10"},
    {1085, "North place 11"},
    {1086, "North place 12"},
    {1087, "North place 13"},
    {1088, "North place 14"},
    {1089, "North place 15"},
    {1090, "North place 16"},
    {1091, "North place 17"},
    {1092, "North heights"},
    {1093, "North place 19"},
    {1094, "North place 20"},
    {1095, "North place 21"},
    {1096, "North place 22"},
    {1097, "North place 23"},
    {1106, "System notice 1106: %d"},
    {1107, "System notice 1107"},
    {1108, "System notice 1108"},
    {1109, "System notice 1109"},
    {1110, "The northern route crosses the high passes and needs a ticket and a fee of fifty thousand."},
    {1111, "Oasis\nRuins\nDune camp\nSalt flat"},
    {1112, "System notice 1112"},
    {1113, "%s at the pit (%d, %d)"},              // maker, x, y
    {1116, "Channel: all"},
    {1117, "Channel: party"},
    {1118, "Channel: guild"},
    {1119, "Channel: trade"},
    {1120, "Channel: whisper"},
    {1121, "Not while the special effect lasts."},
    {1122, "System notice 1122: %d"},
    {1123, "System notice 1123"},
    {1124, "System notice 1124"},
    {1125, "System notice 1125"},
    {1126, "Time left: %s%s%s"},
    {1127, "Time used: %s%s%s"},
    {1128, "%d h "},
    {1129, "%d min "},
    {1130, "%d s"},
    {1131, "Herbalist"},
    {1132, "The far road leaves from here. The journey costs money and four tokens. Shall we go?"},
    {1134, "Topic nine"},
    {1135, "%s in the garden (%d, %d)"},           // maker, x, y
    {1136, "System notice 1136: %s"},
    {1137, "Heights one"},
    {1138, "Heights two"},
    {1139, "Heights three"},
    {1140, "Lone shrine"},
    {1142, "System notice 1142: %d"},
    {1143, "System notice 1143"},
    {1144, "System notice 1144: %d"},
    {1145, "Use this charm now?"},
    {1146, "System notice 1146"},
    {1147, "Free combination"},
    {1148, "System notice 1148"},
    {1149, "System notice 1149"},
    {1150, "System notice 1150: %d"},
    {1151, "Closing combination"},
    {1152, "System notice 1152"},
    {1153, "System notice 1153"},
    {1154, "System notice 1154"},
    {1155, "System notice 1155"},
    {1156, "The ferry crosses\nto the mainland.\nBoard now?"},
    {1157, "Special place"},
    {1158, "Time"},
    {1159, "System notice 1159: %s"},
    {1160, "System notice 1160"},
    {1161, "System notice 1161"},
    {1162, "System notice 1162"},
    {1163, "System notice 1163"},
    {1164, "Event time"},
    {1165, "System notice 1165: %d"},
    {1166, "System notice 1166"},
    {1167, "Pick one of the four directions before the time runs out. Each event gives three tries."},
    {1168, "System notice 1168"},
    {1169, "System notice 1169"},
    {1170, "System notice 1170"},
    {1171, "System notice 1171"},
    {1172, "System notice 1172"},
    {1173, "Timed event"},
    {1174, "Waiting"},
    {1175, "Choose"},
    {1176, "Right"},
    {1177, "Wrong"},
    {1178, "System notice 1178"},
    {1179, "System notice 1179"},
    {1180, "System notice 1180"},
    {1184, "System notice 1184: %d"},
    {1185, "Leave your goods in my care and they will be here when you come back for them."},
    {1186, "Fine goods and fine work, both for a fair price. Look at what I have today."},
    {1187, "Points well spent make a strong companion. Choose what your companion should learn."},
    {1188, "Keeper"},
    {1189, "Carver"},
    {1190, "Tamer"},
    {1191, "Deep north"},
    {1192, "Deep place 1"},
    {1193, "Deep place 2"},
    {1194, "Deep place 3"},
    {1195, "Deep place 4"},
    {1196, "Deep place 5"},
    {1197, "Deep place 6"},
    {1198, "Ridge\nBasin\nTerrace\nSpring"},
    {1199, "The deep road from %s runs under the mountains and back up to the far valley beyond them. Travellers go in groups and need a ticket. A strong party of level 56 or more pays 100,000."},
    {1200, "%s at the workshop (%d, %d)"},         // maker, x, y
    {1201, "Until %d-%02d-%02d %02d:00"},
    {1203, "System notice 1203"},
    {1204, "System notice 1204"},
    {1205, "Members wanted"},                      // default group title
    {1206, "System notice 1206: %d"},
    {1207, "Home page"},
    {1208, "Web shop"},
    {1209, "Mirror page three"},
    {1210, "Mirror page four"},
    {1211, "The ferry sails\nto the north bay.\nBoard now?"},
    {1212, "The ferry sails\nto the outer isles.\nBoard now?"},
    {1213, "Place four"},
    {1214, "Place five"},
    {1215, "Place one"},
    {1216, "Place two"},
    {1217, "Place three"},
    {1218, "System notice 1218: %s"},
    {1219, "Quick effect A"},
    {1220, "Quick effect B"},
    {1221, "Mask base: %s"},                       // item name
    {1222, "Quick effect C"},
    {1223, "Quick effect D"},
    {1224, "System notice 1224: %s"},
    {1225, "You have no second mastery."},
    {1226, "Chosen kind: %s"},                // kind name
    {1227, "The first kind cannot be changed."},
    {1230, "System notice 1230"},
    {1232, "System notice 1232"},
    {1243, "Topic ten"},
    {1244, "Quick effect E"},
    {1245, "Quick effect F"},
    {1246, "Quick effect G"},
    {1247, "System notice 1247"},
    {1248, "System notice 1248"},
    {1249, "System notice 1249"},
    {1250, "System notice 1250"},
    {1251, "Choose how the party shares its loot."},
    {1252, "Your party"},
    {1253, "Form a party first."},
    {1254, "System notice 1254"},
    {1255, "System notice 1255"},
    {1256, "System notice 1256"},
    {1257, "Road warden"},
    {1258, "A mark of the trial"},
    {1259, "A random treasure"},
    {1260, "A treasure drawn by lot"},
    {1261, "%s is at %s %s (%d, %d)"},
    {1262, "%s is at %s%s"},
    {1263, "The trial is done."},
    {1264, "A gift by your level"},
    {1265, "An exchanged crest"},
    {1266, "%s cannot be found"},
    {1267, "A gift for your level"},
    {1269, "Middle band"},
    {1270, "Canyon rim"},
    {1271, "Bonus level +%d"},
    {1272, "Bonus rate +%d%%"},
    {1273, "%s at the shrine (%d, %d)"},           // maker, x, y
    {1279, "Herald"},
    {1280, "System notice 1280"},
    {1281, "System notice 1281"},
    {1282, "System notice 1282"},
    {1283, "System notice 1283"},
    {1284, "System notice 1284"},
    {1285, "System notice 1285"},
    {1286, "System notice 1286"},
    {1287, "System notice 1287"},
    {1288, "System notice 1288"},
    {1289, "System notice 1289"},
    {1290, "System notice 1290"},
    {1291, "System notice 1291"},
    {1292, "System notice 1292"},
    {1293, "System notice 1293"},
    {1294, "System notice 1294"},
    {1296, "System notice 1296"},
    {1297, "System notice 1297"},
    {1298, "System notice 1298"},
    {1299, "System notice 1299"},
    {1300, "System notice 1300"},
    {1301, "System notice 1301"},
    {1302, "System notice 1302"},
    {1303, "Choose an option first."},
    {1304, "System notice 1304"},
    {1305, "Left"},
    {1306, "System notice 1306"},
    {1307, "System notice 1307"},
    {1309, "System notice 1309"},
    {1310, "System notice 1310"},
    {1311, "System notice 1311"},
    {1312, "Reward of rank 1"},
    {1313, "Reward of rank 2"},
    {1314, "Reward of rank 3"},
    {1315, "Reward of rank 4"},
    {1316, "Reward of rank 5"},
    {1317, "Reward of rank 6"},
    {1318, "Reward of rank 7"},
    {1319, "Reward of rank 8"},
    {1320, "Reward of rank 9"},
    {1321, "Prize of tier 1"},
    {1322, "Prize of tier 2"},
    {1323, "Prize of tier 3"},
    {1324, "Prize of tier 4"},
    {1325, "Prize of tier 5"},
    {1326, "Prize of tier 6"},
    {1327, "Prize of tier 7"},
    {1328, "Prize of tier 8"},
    {1329, "Prize of tier 9"},
    {1330, "Far north"},
    {1331, "Far place 1"},
    {1332, "Far place 2"},
    {1333, "Far place 3"},
    {1334, "Far place 4"},
    {1335, "Far place 5"},
    {1336, "Companion master"},
    {1337, "Priest"},
    {1338, "Vault keeper"},
    {1339, "Frontier alchemist"},
    {1400, "Upper deck\nLower deck"},
    {1401, "Ships sail from %s\nto the far north.\nThe ice is thin.\nOnly strong crews go.\nA ticket is needed.\nThe crossing is cold.\nLevel 70 or more.\nThe fee is 300,000."},
    {1402, "From the north back to %s the way is long and needs a ticket; strong travellers pay 300,000 for an escort."},
    {1403, "Topic fourteen"},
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
