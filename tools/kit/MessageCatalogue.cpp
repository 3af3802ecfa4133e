/*
 * Supplies the game's message texts as one lookup table keyed by number, so that other code can
 * refer to a text by its id. The rows are written out as constants, and the first call of texts()
 * copies their id and text pairs into a MessageTexts object; later calls hand back that same
 * object. Data moves one way, from the constant rows to the shared table, and the table is
 * read-only to callers. Texts go in exactly as written: placeholders such as %s and %d are still
 * unfilled, and putting values into them is left to whoever uses the text.
 */
#include "tools/kit/MessageCatalogue.h"

namespace tolvaren::kit {

namespace {

// One row of the constant table, kept a plain aggregate so that {id, text} in braces can fill it
// at compile time. Some rows depend on each other's wording and have to be edited together. The
// slash commands stand twice, for instance "/addname" as 103 and 811 and "/gexpel" as 368 and 807,
// and help lines such as 778 and 769 spell them out again. Other rows are fragments for a
// placeholder elsewhere: 162 "succeeded" goes into 161 to read "Craft succeeded: " and an item
// name, and 395 turns 375 into "Raise the war banner?".
struct Entry {
    // The number by which a text is found, so it must occur once and keep its meaning when the
    // wording changes. The numbers have gaps: 123 is followed by 125, and 1339 by 1400. Some
    // blocks run in parallel and must keep their order: 546 to 553 and 554 to 561 name the same
    // eight classes, so 548 plus 8 gives 556, both for the Mystic; 180 to 187 and 660 to 667 share
    // the order Storm to Flame, 480 apart. kFontFaceTextId has to be a compile-time constant, and
    // its place between 999 and 1001 fits the order only if it equals 1000.
    unsigned id;
    const char* text;
};

// In id order.
constexpr Entry kEntries[] = {
    {101, "(older lines removed)"},
    {102, "wants to trade."},
    {103, "/addname"},
    {104, "/delname"},
    {105, "How much to offer?"},
    {106, "Your bag cannot hold\nthe other side's items.\nPress OK to end the trade."},
    {107, "Leave the game now?"},
    {108, "Travel"},
    {109, "Trading"},
    {110, "Skills"},
    {111, "Items"},
    {112, "Fighting"},
    {113, "First steps"},
    {114, "Area map"},
    {115, "Guide topics"},
    {116, "Options"},
    {117, "Quests"},
    {118, "Guild"},
    {119, "Mastery"},
    {120, "Inventory"},
    {121, "Character"},
    {122, "Vitality"},
    {123, "Stamina"},
    {125, "Standing"},
    {126, "Spirit"},
    {127, "Experience"},
    {128, "Action mode"},
    {129, "Help"},
    {130, "Skill tree"},
    {131, "Guide book"},
    {132, "Bar action"},
    {133, "Auto loot"},
    {134, "Show names"},
    {135, "Show the main chat"},
    {136, "Show the second chat"},
    {137, "Chat options"},
    {138, "Name list"},
    {139, "Pause chat"},
    {140, "Southmarch"},
    {141, "Reed Fen"},
    {142, "Saltmoor"},
    {143, "Amber Coast"},
    {144, "Tidewater"},
    {145, "Border town"},
    {146, "Outpost"},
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
    {165, "Borderlands"},
    {166, "Zoom in"},
    {167, "Zoom out"},
    {168, "Close"},
    {169, "Wares seller"},
    {170, "[Go to the trial]"},
    {171, "Teacher"},
    {172, "Ask me about the\nroads and the trades."},
    {173, "Grocer"},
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
    {192, "Welcome to the realm.\n"
          "Walk by clicking the ground.\n"
          "Hold the mouse button to\n"
          "keep walking that way.\n"
          "Click a person to talk.\n"
          "People with a task for you\n"
          "carry a bright   sign\n"
          "over their heads.\n"
          "Talk to them to take\n"
          "a quest. The quest list\n"
          "is on the menu bar.\n"
          "Your skills sit on the bar\n"
          "at the bottom. The button\n"
          "with this     opens the\n"
          "skill tree.\n"
          "Spend your skill points\n"
          "there as you level up.\n"
          "Keep an eye on the orbs at\n"
          "the top: red is your life,\n"
          "blue your magic.\n"
          "Potions bring both back.\n"
          "Drag them onto the bar.\n"
          "When in doubt, open this\n"
          "guide again with the\n"
          "menu    button."},
    {193, "Click a foe to attack it.\n"
          "Your skills hit harder.\n"
          "\n"
          "Rest when your life runs\n"
          "low, or drink a potion."},
    {194, "Open your bag from the bar\n"
          "below. Right-click an item\n"
          "to use it or wear it.\n"
          "\n"
          "Hold the mouse over an item\n"
          "to read what it does."},
    {195, "Each level gives you skill\n"
          "points. Spend them in the\n"
          "skill tree.\n"
          "\n"
          "A skill needs the one\n"
          "before it first."},
    {196, "Ask a player to trade by\n"
          "clicking them. Both sides\n"
          "put in items and press OK.\n"
          "\n"
          "A stall lets you sell\n"
          "while you rest."},
    {197, "Ferry keepers and\n"
          "gatekeepers take you far.\n"
          "A ticket is often needed.\n"
          "\n"
          "The area map shows where\n"
          "you are and where to go."},
    {198, "Good metal makes\ngood tools.\n\nBring me ore."},
    {199, "The roads and the sea\nare open from here.\nAsk me the way."},
    {200, "Fine cloth and thread,\ncut to your size.\nLook at my wares."},
    {201, "The forge is hot.\nBring metal and coin\nand I will work it."},
    {202, "Your goods are safe\nin my warehouse."},
    {203, "Tools and blades\nfrom our own anvils."},
    {204, "Bread, salt and oil\nfor the long road."},
    {205, "About the roads\nAbout the trial\nAbout the trades\nAbout the guards\nAbout the river"},
    {206, "The roads are safe by day.\n\nKeep to them at night."},
    {207, "1. The gate\n"
          "The trial begins at the old\n"
          "gate east of the square.\n"
          "Show the gatekeeper your\n"
          "badge and he lets you in.\n"
          "Only one may pass at once,\n"
          "so wait for your turn.\n"
          "2. The hall of echoes\n"
          "Walk softly in the hall.\n"
          "Every loud step wakes the\n"
          "stone guards on the walls.\n"
          "Keep to the carpet and\n"
          "they will not stir.\n"
          "The far door is unlocked.\n"
          "3. The bridge\n"
          "The bridge has no rails.\n"
          "Cross it slowly, one plank\n"
          "at a time. Cracked planks\n"
          "give way under your feet,\n"
          "so step over them.\n"
          "A rope waits on the far side.\n"
          "4. The riddle\n"
          "An old keeper asks a riddle.\n"
          "Read the carvings on the\n"
          "pillars beside him first:\n"
          "the answer is written there.\n"
          "A wrong answer sends you\n"
          "back to the bridge.\n"
          "5. The garden\n"
          "Herbs grow in the garden.\n"
          "Pick three silver leaves\n"
          "and no more. A fourth leaf\n"
          "makes the garden close\n"
          "its gates behind you.\n"
          "Keep the leaves in your bag.\n"
          "6. The well\n"
          "Drop one silver leaf into\n"
          "the well and listen.\n"
          "The water tells you which\n"
          "of the three doors is safe.\n"
          "The other two lead to\n"
          "long and empty halls.\n"
          "7. The guardian\n"
          "A guardian bars the way.\n"
          "It cannot be beaten by force.\n"
          "Offer it the second leaf\n"
          "and it will step aside.\n"
          "Fight it and you must start\n"
          "the trial again tomorrow.\n"
          "8. The stair\n"
          "The stair climbs for a long\n"
          "time. Rest on the landings\n"
          "when your stamina runs low.\n"
          "Wolves hunt on the upper\n"
          "steps at night, so go by day\n"
          "if you can.\n"
          "9. The last door\n"
          "At the top stands a door\n"
          "with no handle. Lay the\n"
          "third leaf on the step\n"
          "and the door opens.\n"
          "Beyond it the keeper of the\n"
          "trial waits for you.\n"
          "10. The reward\n"
          "The keeper asks what you\n"
          "have learned. Answer well\n"
          "and he gives you the crest\n"
          "of the trial. Wear it with\n"
          "pride: few have earned it.\n"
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
    {221, "You cannot do that here."},
    {222, "Guild registrar"},
    {223, "Found a guild of your own.\n\nBring the items and the fee."},
    {224, "Type the name of the guild.\nAt most twelve letters."},
    {225, "Name:"},
    {226, "Pedlar"},
    {227, "A little of everything,\ncarried from far away."},
    {228, "Guild steward"},
    {229, "The guild's affairs\npass through me.\nAsk what you need."},
    {230, "Jeweller"},
    {231, "Stones cut true\nshine the brightest.\nWhat do you seek?"},
    {232, "Alchemist"},
    {233, "Powders, tinctures\nand stranger things.\nMind the fumes."},
    {234, "Vault warden"},
    {235, "The old vault\nkeeps more than coin."},
    {236, "Armourer"},
    {237, "A good shield\nis worth two swords.\nLet me fit you."},
    {238, "Trainer"},
    {239, "Train your skills\nand your companions."},
    {240, "Guild steward"},
    {241, "I keep the guild's affairs.\n\nAsk about applications."},
    {242, "Token changer"},
    {243, "Bring me tokens\nand choose your goods."},
    {244, "Siege"},
    {245, "Spice trader"},
    {246, "The tournament"},
    {247, "Oakvale"},
    {248, "Millbrook"},
    {249, "Stonebridge"},
    {250, "Greenhollow"},
    {251, "Ashford"},
    {252, "Larkfield"},
    {253, "Thornwood"},
    {254, "Mistlake"},
    {255, "Gull Rock"},
    {256, "Sandhaven"},
    {257, "Outfitter"},
    {258, "Swordplay"},
    {259, "Guarding"},
    {260, "Archery"},
    {261, "Tracking"},
    {262, "Healing"},
    {263, "Warding"},
    {264, "Fury"},
    {265, "Shadowstep"},
    {266, "%d min left"},
    {267, "You have fallen. Revive here?"},
    {269, "You have fallen. Return to town?"},
    {270, "The area is closed for now."},
    {271, "That name was sent already."},
    {273, "The guild %s is founded."},
    {274, "You do not meet the founding terms."},
    {276, "Show effects"},
    {277, "Party mode"},
    {278, "%s asks you a question."},           // name
    {280, "%s wants you to know."},             // name
    {281, "%s asks you to join."},              // name
    {282, "Accept?"},
    {284, "Leave the guild %s?"},               // guild name
    {285, "Press Write to edit"},
    {287, "%s sends a greeting."},              // name
    {288, "/gdisband"},
    {289, "/gleave"},
    {290, "/ginvite"},
    {291, "/gapply"},
    {292, "/grank"},
    {293, "/gemblem"},
    {294, "That guild name is taken."},
    {295, "The guild is full."},
    {296, "The invitation was sent."},
    {297, "The invitation was turned down."},
    {298, "That player is in a guild."},
    {299, "You left the guild."},
    {300, "You belong to no guild."},
    {301, "The guild was disbanded."},
    {302, "The member was expelled."},
    {303, "The rank was changed."},
    {304, "A deputy was named."},
    {305, "The deputy stepped down."},
    {306, "Only the leader can do that."},
    {307, "The guild emblem was changed."},
    {308, "That name is too long."},
    {309, "A guild name has no spaces."},
    {310, "That name holds letters that cannot be used."},
    {311, "You cannot do that in a guild."},
    {312, "The application was sent."},
    {313, "That player is not online."},
    {314, "The guild could not be founded."},
    {315, "The emblem file could not be read."},
    {316, "You cannot use this guild command."},
    {317, "The guild notice was saved."},
    {318, "The alliance was formed."},
    {319, "Status bar"},
    {320, "Compact bar"},
    {321, "You may carry %d of these at most."},
    {322, "Level"},
    {323, "Defence"},
    {324, "Faction"},
    {325, "Region"},
    {326, "Place"},
    {327, "Coordinates"},
    {328, "HP"},
    {329, "MP"},
    {330, "Current action"},
    {331, "Wear"},
    {332, "/w %s "},                              // a listed or host name
    {333, "You have grown strong.\n"
          "Now choose your path.\n"
          "\n"
          "Visit the trainer in the\n"
          "square: he teaches the\n"
          "skills of your class.\n"
          "Spend your skill points\n"
          "on the skills you use most.\n"
          "Rest between fights and\n"
          "keep potions on your bar.\n"
          "Join a party for the hard\n"
          "quests: friends share the\n"
          "load and the rewards.\n"
          "Read this guide again\n"
          "at each new level."},
    {334, "Carry healing potions:\n"
          "never fight without them."},
    {335, "Getting started"},
    {336, "Staying alive"},
    {337, "Sword upgrades by grade."},
    {338, "Armour upgrades by grade."},
    {339, "Weapon upgrade %s: %s"},                // success word, item name
    {340, "Armour upgrade %s: %s"},                // success word, item name
    {341, "Dye this piece?\nIts colour cannot be undone."},
    {342, "%s is %s"},                             // item name, 344 or 345
    {343, "A dye of deep blue."},
    {344, "ready"},
    {345, "ruined"},
    {346, "Experience +%d"},
    {347, "Skill points +%d"},
    {348, "Standing +%d"},
    {349, " (dye)"},
    {350, "Shield upgrade %s: %s"},                // success word, item name
    {351, "Bow upgrades by grade."},
    {352, "Staff upgrades by grade."},
    {353, "Weapon upgrades by grade."},
    {354, "%s came out."},                         // item name
    {355, "Required level"},
    {356, "Level %d"},
    {357, "Your level is too low for this item."},
    {358, "Wear %s first."},                      // item name
    {359, "Party mode with a weapon"},
    {360, "Your weapon is too strong for these gloves."},
    {361, "Vault keeper"},
    {362, "Canyon"},
    {363, "Canyon floor"},
    {364, "Coin and goods\nare safe behind\nthese iron doors."},
    {365, "Nothing can be done here."},
    {366, "/gdeputy"},
    {367, "/gundeputy"},
    {368, "/gexpel"},
    {369, "Answer within five minutes."},
    {370, "The alliance was ended."},
    {371, "The alliance is full."},
    {372, "No leader of that guild is on."},
    {373, "The request was withdrawn."},
    {375, "Raise %s?"},  // text 395 or 396
    {376, "Confirm to go on."},
    {377, "Guild applications"},
    {378, "Alliance applications"},
    {379, "A guild hall\n"
          "for 100,000."},
    {380, "A larger roster\n"
          "for 100,000."},
    {381, "A guild vault\n"
          "for 200,000."},
    {382, "The guild hall\n"
          "Choose what to buy."},
    {383, "The guild roster\n"
          "Choose what to buy."},
    {384, "The guild vault\n"
          "Choose what to buy."},
    {385, "Outpost yard"},
    {386, "You got %s x %d."},                    // item name, number
    {387, "Your guild has an alliance."},
    {389, "Score %d : %d"},
    {390, "Final score %d : %d"},
    {391, "Send the guild application?"},
    {392, "Send the alliance application?"},
    {393, "Confirm to apply."},
    {394, "Applications are closed."},
    {395, "the war banner"},
    {396, "the peace banner"},
    {397, "Choose the guild option.\nLeft turns it on,\nright turns it off."},
    {398, "The option is set: %s"},  // text 395 or 396
    {399, "Your guild option: %s"},  // text 395 or 396
    {400, "The siege has begun."},
    {401, "The siege is over."},
    {402, "Your guild holds the fortress."},
    {403, "Your guild lost the fortress."},
    {404, "The siege is put off."},
    {405, "Guild Notice"},
    {406, "Switch on"},
    {407, "Switch off"},
    {410, "You have no rights for this."},
    {411, "Guild features are off."},
    {414, "/gnoticeon"},
    {415, "/gnoticeoff"},
    {416, "The server is busy. Try again."},
    {417, "The trade was cancelled."},
    {418, "It costs 30 money."},
    {419, "Your bag is full."},
    {420, "That item cannot be traded."},
    {421, "The other bag is full."},
    {422, "You are too far away."},
    {423, "That player is busy."},
    {424, "The shop has closed."},
    {425, "That item is sold out."},
    {426, "The storage is full."},
    {427, "The party is full."},
    {428, "You are in a party already."},
    {429, "The party leader left."},
    {430, "You joined the party."},
    {431, "You left the party."},
    {432, "That player has no party."},
    {433, "The party was disbanded."},
    {434, "%s: the gates are open."},
    {435, "%s: the gates are shut."},
    {436, "%s: attack %d, defence %d"},
    {437, "The event has not begun."},
    {438, "The event is over."},
    {439, "You took part already."},
    {440, "The reward is in your bag."},
    {441, "That reward was taken."},
    {442, "That purchase is not available."},
    {443, "Your purchase is complete."},
    {444, "Your guild has %s."},  // text 395 or 396
    {445, "No option is set."},
    {446, "Mentor"},
    {447, "Every path has\nits own choices."},
    {448, "Trader"},
    {449, "I buy and I sell.\nName your price."},
    {450, "Depot keeper"},
    {451, "Leave what you\ncannot carry here."},
    {452, "Token broker"},
    {453, "Tokens buy\nwhat coin cannot."},
    {454, "Westlands"},
    {455, "Westreach"},
    {456, "Frontier"},
    {457, "Red Canyon"},
    {458, "Dustway"},
    {459, "Windhollow"},
    {460, "Copper Hills"},
    {461, "Sunfall"},
    {462, "Dry Wells"},
    {463, "Vulture Rock"},
    {464, "Far Mesa"},
    {465, "The harvest fair"},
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
    {480, "Companions need\nfood, rest and care.\nI give all three."},
    {481, "Hermit"},
    {482, "Few come this far.\nSit a while and rest."},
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
    {493, "A duel request"},
    {494, "Fight a duel?"},
    {495, "A party request"},
    {496, "Join the party?"},
    {497, "%s asks which way."},                // name
    {498, "Choose one."},
    {499, "A trade request"},
    {500, "Trade items?"},
    {501, "A guild request"},
    {502, "Join the guild?"},
    {503, "%s invites you."},                   // name
    {504, "Accept the invitation?"},
    {505, "Collector"},
    {506, "Bring me the seven\nthings I ask for\nand I will help you."},
    {507, "Your class cannot be renamed here."},
    {508, "Your class cannot do this."},
    {509, "That name cannot be used."},
    {510, "Provisioner"},
    {511, "Supplies for the road,\nfresh every morning."},
    {512, "Sage"},
    {513, "Knowledge is\nthe lightest load\nto carry."},
    {514, "Scribe"},
    {515, "Letters, records\nand old maps.\nI keep them all."},
    {516, "The weather turns fair."},
    {517, "Rain begins to fall."},
    {518, "Snow begins to fall."},
    {519, "The workshop is open."},
    {520, "The workshop is closed."},
    {522, "For 100,000 money\nI will do the work.\nShall I begin?"},
    {523, "Pay"},
    {524, "No"},
    {525, "The fee was paid."},
    {526, "You do not have enough money."},
    {527, "Spend the tokens?"},
    {528, "Spend the money?"},
    {529, "You hold %d tokens."},
    {530, "Fortress"},
    {531, "Fortress court"},
    {532, "Level %d is needed"},
    {533, "The upgrade waits for your level."},
    {534, "These items are needed."},
    {538, "No recipe matches."},
    {539, "Gather the materials first."},
    {540, "was made."},
    {542, "Sell this item?"},
    {543, "Durability %d / %d"},                  // current / 100, maximum / 100
    {544, "%s has begun."},
    {545, "The other side is busy."},
    {546, "The Warden's weapon,\n"
          "first step: the blade\n"
          "grows keener."},
    {547, "The Ranger's weapon,\n"
          "first step: the blade\n"
          "grows keener."},
    {548, "The Mystic's weapon,\n"
          "first step: the blade\n"
          "grows keener."},
    {549, "The Sentinel's weapon,\n"
          "first step: the blade\n"
          "grows keener."},
    {550, "The Duelist's weapon,\n"
          "first step: the blade\n"
          "grows keener."},
    {551, "The Oracle's weapon,\n"
          "first step: the blade\n"
          "grows keener."},
    {552, "The Hunter's weapon,\n"
          "first step: the blade\n"
          "grows keener."},
    {553, "The Keeper's weapon,\n"
          "first step: the blade\n"
          "grows keener."},
    {554, "The Warden's weapon,\n"
          "second step: the\n"
          "last and finest form."},
    {555, "The Ranger's weapon,\n"
          "second step: the\n"
          "last and finest form."},
    {556, "The Mystic's weapon,\n"
          "second step: the\n"
          "last and finest form."},
    {557, "The Sentinel's weapon,\n"
          "second step: the\n"
          "last and finest form."},
    {558, "The Duelist's weapon,\n"
          "second step: the\n"
          "last and finest form."},
    {559, "The Oracle's weapon,\n"
          "second step: the\n"
          "last and finest form."},
    {560, "The Hunter's weapon,\n"
          "second step: the\n"
          "last and finest form."},
    {561, "The Keeper's weapon,\n"
          "second step: the\n"
          "last and finest form."},
    {562, "Repair cost %d"},
    {563, "Repair everything worn?"},
    {565, "Tier of %s"},                           // item name
    {568, "Class item %s makes %s."},             // two item names
    {569, "Class weapon %s makes %s."},           // two item names
    {570, "Where to?"},
    {571, "Grade B weapon %s: %s"},                // success word, item name
    {572, "Grade C weapon %s: %s"},                // success word, item name
    {573, "The event is closed."},
    {575, "Warden Ranger Mystic Sentinel Duelist Oracle Hunter Keeper"},  // eight words
    {576, "Quartermaster"},
    {577, "Where to now?\nI can show you the roads\nor make you something."},
    {578, "Woodcutter"},
    {579, "Gatekeeper"},
    {580, "Crossing to the south\nby the coast road.\nThe guide leaves now.\nAsk at %s for news.\nA ticket is needed.\nThe road is long.\nLevel 65 or more.\nA fee of 1,000."},
    {581, "Stone reader"},
    {582, "Fletcher"},
    {583, "Harbour keeper"},
    {585, "Straight shafts\nand sharp heads.\nTake your pick."},
    {586, "Your cargo waits\nin the harbour store."},
    {587, "Eastwatch"},
    {588, "Jade Bay"},
    {589, "Pine Ridge"},
    {590, "Silk Road"},
    {591, "Cloud Steps"},
    {592, "Lotus Pond"},
    {593, "Dawn Gate"},
    {594, "Enclave"},
    {595, "The old stones speak\nof four treasures.\nThe first of them,\nthe          ,\nlies under the hill.\nFew have seen it.\nThe keepers say\nit was made before\nthe roads were laid.\nThe other three\nare scattered far.\nThey are named\nin the old song\nthat the river\nfolk still sing.\nListen well:\nthe names are\nwritten here:\n \nSeek them all."},  // the page draws item names on lines 4 and 19
    {596, "A bow must bend\nbut never break."},
    {597, "Bowyer"},
    {598, "Helm upgrades by grade."},
    {599, "Set item %s: %s"},                      // success word, item name
    {600, "Upgrade"},
    {601, "Keeper"},
    {602, "I can make your\nweapon stronger."},
    {603, "Use the item now?"},
    {604, "The gate will open soon."},
    {605, "The gate opens in %d minutes."},
    {606, "Attack %+d"},
    {607, "Defence %+d"},
    {608, "Put this mask on?"},
    {609, "Take this mask off?"},
    {610, "The event starts in %d minutes."},
    {611, "The event ends in %d minutes."},
    {612, "Mask time left: %d minutes"},
    {613, "Your bag is too full."},
    {614, "Make room and try again."},
    {615, "Exchange clerk"},
    {616, "Tokens are counted\nat my table."},
    {617, "Old soldier"},
    {618, "I have seen\nmany battles.\nListen and learn."},
    {619, "Guild treasurer"},
    {620, "Quests from me\nare not cheap."},
    {621, "Appraiser"},
    {622, "Show me the piece\nand I will tell you\nwhat it is worth."},
    {623, "Wanderer"},
    {624, "The roads are long\nand I have walked\nthem all."},
    {625, "Item keeper"},
    {626, "Bring the item\nand I will see\nwhat can be done."},
    {627, "A mask is in use"},
    {628, "Remove the mask first."},
    {629, "You have come far.\nA new way opens\nif you wish it."},
    {630, "The second step is open."},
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
    {669, "Notice\nYour request was received."},
    {670, "That quest cannot be taken now."},
    {671, "That quest is already done."},
    {672, "You have not chosen this mastery."},
    {673, "Quest: %s"},
    {674, "Quest: %s (%d left)"},
    {675, "Watcher"},
    {676, "Camp"},
    {678, "Exact piece upgrades."},
    {679, "Highland pass"},
    {680, "The river crossing\nis open again.\nThe boats are ready.\nSpeak at %s first.\nA ticket is needed."},
    {681, "The caravan leaves\nfrom the camp gate.\nIt goes to the pass.\nThe road to %s.\nA ticket is needed.\nThe way is safe.\nNo level is asked.\nThe fee is 100,000."},
    {682, "Hill gate\nOld well\nMarket\nEast tower\nShore\nSouth farm"},
    {683, "North pier\nSouth pier\nFerry house\nLighthouse\nReef"},
    {684, "Square\nTemple\nArena\nLibrary\nBarracks\nHarbour\nWatchtower"},
    {685, "Crater\nHot spring\nMine\nForge\nCave mouth"},
    {686, "Fort\nBridge\nMill\nOrchard\nGraves"},
    {687, "A notice for you"},
    {688, "Choose your destination"},
    {689, "Choose a point"},
    {690, "The market opens."},
    {691, "The market closes."},
    {692, "Done\nThe request is complete."},
    {693, "Waiting\nThe request is in progress."},
    {694, "Take this item?"},
    {698, "This item cannot be used now."},
    {699, "Step item %s: %s"},                     // success word, item name
    {700, " upgrade"},
    {701, "You have no room for the reward."},
    {704, "The reward could not be given."},
    {705, "Recipe: "},
    {706, "%d h %d min left"},
    {707, "Topic done: %s"},
    {708, "Topic open: %s"},
    {709, "Topic closed: %s"},
    {710, "Hunting"},
    {711, "Crafting"},
    {712, "Trading"},
    {713, "Travel"},
    {714, "Guilds"},
    {715, "Companions"},
    {716, "Quests"},
    {717, "Events"},
    {718, "You need %d more kills."},
    {719, "You need %d more items."},
    {720, "You need %d more steps."},
    {721, "'s stall"},
    {722, "Cannot be sold"},
    {723, "Type both totals below to confirm.\nThe seller is paid at once."},
    {724, "Stall fee: %d money"},
    {725, "You sold an item for %d."},
    {726, "You bought an item for %d."},
    {727, "Stall tax: %d money"},
    {728, "The stall is open"},
    {729, "Setting up the stall"},
    {730, "The stall is closed"},
    {731, "The stall holds %d items at most."},
    {732, "%s was sold."},
    {733, "Buy %s?"},
    {734, "Amount: %d"},
    {735, "Money : %s * %d"},
    {736, "Choose one"},
    {737, "Yes"},
    {738, "No"},
    // Wrapped at 180 px.
    {739, "Stall registry"},
    {740, "Register your stall here. Registered stalls are listed for every buyer in the market, so that they find your goods."},
    // Wrapped at 170 px in list mode.
    {741, "The stall list is full."},
    {742, "That stall is closed."},
    {743, "Your stall is open now."},
    {744, "Close the stall?"},
    {745, "Ice gate\nFrozen lake\nHunter camp\nCliff path"},
    {746, "* Put the worn piece and the materials into the grid.\n"
          "* The upgrade uses up the materials, whether it succeeds or not."},
    {747, "* Combine %s to make %s. The recipe needs the listed ingredients."},  // two item names
    {748, "* Refine %s into %s. The recipe needs the listed ingredients."},      // two item names
    {749, "Chat commands"},
    {750, "Talking"},
    {751, "Whisper"},
    {752, "Type /w name, or $ for the party."},
    {753, "Shout"},
    {754, "Type /shout and your words."},
    {755, "Trade call"},
    {756, "Type /trade and what you offer."},
    {757, "Reply"},
    {758, "Type /r to answer a whisper."},
    {759, "Emote"},
    {760, "Type /me and what you do."},
    {761, "Groups"},
    {762, "Invite"},
    {763, "Type /ginvite and a name."},
    {764, "Apply"},
    {765, "Type /gapply and a guild name."},
    {766, "Leave"},
    {767, "Type /gleave to leave the guild."},
    {768, "Expel"},
    {769, "Type /gexpel and a name."},
    {770, "Rank"},
    {771, "Type /grank, a name and a rank."},
    {772, "Deputy"},
    {773, "Type /gdeputy and a name."},
    {774, "Step down"},
    {775, "Type /gundeputy and a name."},
    {776, "Lists"},
    {777, "Add a name"},
    {778, "Type /addname and a name."},
    {779, "Remove a name"},
    {780, "Type /delname and a name."},
    {781, "Effects on"},
    {782, "Type /effecton to show effects."},
    {783, "Effects off"},
    {784, "Type /effectoff to hide them."},
    {785, "Other"},
    {786, "Emblem"},
    {787, "Type /gemblem to load an emblem."},
    {788, "Notice on"},
    {789, "Type /gnoticeon to show notices."},
    {790, "Notice off"},
    {791, "Type /gnoticeoff to hide them."},
    {792, "Disband"},
    {793, "Type /gdisband to end the guild."},
    {794, "Who is on"},
    {795, "Type /who to list the players."},
    {796, "Leave the game"},
    {797, "Use the exit of the options."},
    {798, "/w"},
    {799, "$"},
    {800, "/shout"},
    {801, "/trade"},
    {802, "/r"},
    {803, "/me"},
    {804, "/ginvite"},
    {805, "/gapply"},
    {806, "/gleave"},
    {807, "/gexpel"},
    {808, "/grank"},
    {809, "/gdeputy"},
    {810, "/gundeputy"},
    {811, "/addname"},
    {812, "/delname"},
    {813, "/effecton"},
    {814, "/effectoff"},
    {815, "/gemblem"},
    {816, "/gnoticeon"},
    {817, "/gnoticeoff"},
    {818, "/gdisband"},
    {819, "/who"},
    {820, "Page %d"},
    {823, "Previous page"},
    {824, "Next page"},
    {825, "You cannot learn that skill.\nLearn the skill before it first."},
    {826, "Strikes x%.1f for %d seconds"},     // factor, seconds
    {827, "Needs level %d, %d points, %s money"}, // level, points, money
    {828, "Needs level %d, %s LV%d, %d points, %s money"}, // level, name, its level, points, money
    {829, "Reach +%d, %d"},                    // two numbers
    {830, "Guard +%d for %d seconds"},         // two numbers
    {831, "Might"},
    {832, "Swiftness"},
    {833, "Endurance"},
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
    {847, "Sharper aim %d/%d"},  // level, level
    {848, "Thicker skin %d/%d"},  // level, level
    {849, "Quicker pace %d/%d"},  // level, level
    {850, "Keener mind %d/%d"},  // level, level
    {851, "Focus"},
    {852, "Toughness"},
    {853, "Haste"},
    {854, "Insight"},
    {855, "Your level is too low to learn it."},
    {856, "Not enough skill points."},
    {857, "Learn the earlier level first."},
    {858, "%s is now level %d."},
    {859, "%s needs level %d."},
    {860, "%s is now level %d."},
    {861, "%s needs level %d."},
    {862, "Your skills were reset."},
    {863, "Your skill points came back."},
    {864, "Level %d\nPoints %d\nMoney %d"},    // level, points, money
    {865, "Level %d\n%s LV%d\nPoints %d Money %s"}, // level, name, its level, points, money
    {866, "Level %d\nPoints %d\nMoney %s"},    // level, points, money
    {867, "Level %d\n%s LV%d\nPoints %d Money %s"}, // level, name, its level, points, money
    {868, "Use this common level?"},
    {871, "Done\nThe exchange is complete."},
    {872, "Waiting\nThe exchange is pending."},
    {873, "Bronze prize"},
    {874, "Silver prize"},
    {875, "Gold prize"},
    {876, "You learned level %d."},
    {877, "Your attribute is level %d."},
    {878, "Your common skill is level %d."},
    {879, "Your class skill is level %d."},
    {880, "Learn this skill now? The skill points it needs are spent at once and cannot be "
          "returned later."},
    {881, "Place the items in the grid and press Make. The result depends on the materials."},
    {882, "Call %d strong for %d seconds"},    // two numbers
    {883, "Bind %d strong for %d seconds"},    // two numbers
    {884, "Companion skill level %d."},
    {885, "Companion guard level %d."},
    {886, "Companion needs level %d."},
    {887, "Rename"},
    {888, "Companion switch: on"},
    {889, "Companion switch: off"},
    {890, "Companion guard"},
    {891, "Companion equipment"},
    {892, "Learn this skill?\nIts points are spent."},
    {893, "Use this skill level?"},
    {894, "Skill set to level %d."},
    {895, "Skill lowered to level %d."},
    {896, "That skill needs level %d."},
    {897, "Add money"},
    {898, "Your own stall is not available."},
    {899, "1) Choose a recipe from the list on the left.\n"
          "2) Put the listed materials into the grid and press Make."},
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
    {933, "You entered zone %d."},
    {934, "Zone %d is safe now."},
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
    {945, "Part of the storm set."},
    {946, "Part of the frost set."},
    {947, "Potions"},
    {948, "Scrolls"},
    {949, "Stones"},
    {950, "Dyes"},
    {951, "Others"},
    {952, "The bag is not locked.\nUse a bag lock to lock it."},
    {953, "The bag is locked."},
    {954, "Welcome, %s. The herald has news: a new season begins today, with fairs in every town."},  // character name
    {955, "Farewell, %s. The realm will keep your deeds until you come back."},  // character name
    {956, "You are rank %d today."},
    {957, "You lost %d standing."},
    {958, "You were fined %d money."},
    {959, "Jail time: %d minutes."},
    {960, "Needed: %s"},
    {961, "Still missing: %s"},
    {962, "Warning %d of 3"},
    {963, "Penalty level %d"},
    {964, "You gained %d honour."},
    {965, "Honour rank %d reached."},
    {966, "Pine Camp"},
    {967, "Stone Steps"},
    {968, "Pass Gate"},
    {969, "Your streak is %d wins."},
    {970, "The duel has begun."},
    {971, "The duel is over."},
    {972, "Ferryman"},
    {973, "The ferry leaves when the tide turns. Buy your passage at my stall before it does."},
    {974, "Your standing is too low."},
    {975, "Small chest"},
    {976, "Large chest"},
    {977, "Treasure chest"},
    {978, "The server restarts soon."},
    {979, "The connection is unstable."},
    {980, "The game will close now."},
    {981, "Buy this item?"},
    {982, "Received %s x %d"},                 // item name, count
    {983, "Lost %s x %d"},                     // item name, count
    {984, "Flame gauge training\n"
          "Wind gauge training\n"
          "Water gauge training\n"
          "Shadow gauge training\n"
          "Light gauge training\n"
          "Stone gauge training\n"
          "Storm gauge training\n"
          "Frost gauge training"},
    {985, "Come back at a higher level."},
    {986, "%s gauge training"},                  // title
    {987, "That gauge has no level yet."},
    {988, "Choose a kind first."},
    {989, "That gauge is full."},
    {990, "Level %d\n%s %s"},                    // level, money name, cost
    {991, "Level %d\n%s %s + %s"},               // level, money name, cost, item name
    {992, "%s\nBuy level %d?"},                  // header, level
    {993, "The event is full."},
    {994, "Every level is owned."},
    {995, "Choose a form first."},
    {996, "Wait %d seconds first."},
    {997, "Try again in %d minutes."},
    {998, "You cannot use that now."},
    {999, "Level %d or more only."},
    // The layout's face: 12 pixels, 6 a half-width glyph, 12 a full-width one.
    {kFontFaceTextId, "WenQuanYi Zen Hei Mono"},
    {1001, "You have no ticket."},
    {1004, "Island"},
    {1005, "Island shore"},
    {1010, "Companion status"},
    {1011, "Companion training"},
    {1016, "Bite level %d: +%d\n"
           "Needs %d point"},
    {1017, "Guard level %d: +%d\n"
           "Needs %d point"},
    {1018, "Dash level %d: +%d\n"
           "Needs %d point"},
    {1019, "Howl level %d: +%d\n"
           "Needs %d point"},
    {1020, "Heal level %d: +%d\n"
           "Needs %d point"},
    {1021, "Ward level %d: +%d\n"
           "Needs %d point"},
    {1022, "Fetch level %d: +%d\n"
           "Needs %d point"},
    {1023, "Roar level %d: +%d\n"
           "Needs %d point"},
    {1024, "Throw this item away?"},
    {1025, "The companion is too tired."},
    {1026, "The companion needs %d food."},
    {1027, "The companion is resting."},
    {1028, "The companion came back."},
    {1029, "The companion ran away."},
    {1030, "The companion is fed."},
    {1031, "The mask came off."},
    {1032, "%d h left"},
    {1033, "Third companion: off"},
    {1034, "Learn this level?\nIt costs points."},
    {1035, "Lower this level?\nThe points come back."},
    {1036, "Learn the levels before this one first."},
    {1037, "Not enough training points."},
    {1038, "Bite level %d: +%d\n"
           "After level %d\n"
           "Needs %d points"},
    {1039, "Guard level %d: +%d\n"
           "After level %d\n"
           "Needs %d points"},
    {1040, "Dash level %d: +%d\n"
           "After level %d\n"
           "Needs %d points"},
    {1041, "Howl level %d: +%d\n"
           "After level %d\n"
           "Needs %d points"},
    {1042, "Heal level %d: +%d\n"
           "After level %d\n"
           "Needs %d points"},
    {1043, "Ward level %d: +%d\n"
           "After level %d\n"
           "Needs %d points"},
    {1044, "Fetch level %d: +%d\n"
           "After level %d\n"
           "Needs %d points"},
    {1045, "Roar level %d: +%d\n"
           "After level %d\n"
           "Needs %d points"},
    {1046, "Companion bite"},
    {1047, "Companion guard"},
    {1048, "Companion dash"},
    {1049, "Companion howl"},
    {1050, "Companion heal"},
    {1051, "Companion ward"},
    {1052, "Companion fetch"},
    {1053, "Companion roar"},
    {1054, "%s reached level %d."},
    {1055, "%s needs level %d."},
    {1057, "Learn this cross level?"},
    {1058, "Use this cross level?"},
    {1059, "Item missing: %s x %d"},
    {1060, "The reward is not ready yet."},
    {1061, "\nNeeds level %d, %d point"},      // level, points
    {1062, "\nNeeds level %d, %s LV%d, %d points"}, // level, name, its level, points
    {1063, "No skill points are left."},
    {1064, "You have too many points."},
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
    {1076, "Frostfold"},
    {1077, "Icewater"},
    {1078, "White Pass"},
    {1079, "Snowdrift"},
    {1080, "Wolf Den"},
    {1081, "Bleak Hill"},
    {1082, "Cold Spring"},
    {1083, "Hoarfrost"},
    {1084, "Glacier Foot"},
    {1085, "Pale Wood"},
    {1086, "Rimeford"},
    {1087, "Elk Meadow"},
    {1088, "Stormcrag"},
    {1089, "Frozen Falls"},
    {1090, "Bear Hollow"},
    {1091, "Ice Caves"},
    {1092, "North heights"},
    {1093, "Sleet Moor"},
    {1094, "Crystal Lake"},
    {1095, "Iron Peak"},
    {1096, "Winterhold"},
    {1097, "Last Camp"},
    {1098, "A crest of the first trial."},
    {1099, "A crest of the third trial."},
    {1100, "A crest of the fourth trial."},
    {1101, "A crest of the second trial."},
    {1102, "A crest of the sixth trial."},
    {1103, "A crest of the fifth trial."},
    {1104, "A crest of the eighth trial."},
    {1105, "A crest of the seventh trial."},
    {1106, "Round %d begins."},
    {1107, "The round is over."},
    {1108, "Your side won."},
    {1109, "Your side lost."},
    {1110, "The northern route crosses the high passes and needs a ticket and a fee of fifty thousand."},
    {1111, "Oasis\nRuins\nDune camp\nSalt flat"},
    {1112, "The game is a draw."},
    {1113, "%s at the pit (%d, %d)"},              // maker, x, y
    {1116, "Channel: all"},
    {1117, "Channel: party"},
    {1118, "Channel: guild"},
    {1119, "Channel: trade"},
    {1120, "Channel: whisper"},
    {1121, "Not while the special effect lasts."},
    {1122, "The effect lasts %d hours."},
    {1123, "The effect lasts three hours."},
    {1124, "The effect lasts some hours."},
    {1125, "The effect lasts five hours."},
    {1126, "Time left: %s%s%s"},
    {1127, "Time used: %s%s%s"},
    {1128, "%d h "},
    {1129, "%d min "},
    {1130, "%d s"},
    {1131, "Herbalist"},
    {1132, "The far road leaves from here. The journey costs money and four tokens. Shall we go?"},
    {1134, "Companions"},
    {1135, "%s in the garden (%d, %d)"},           // maker, x, y
    {1136, "You used %s."},
    {1137, "High Meadow"},
    {1138, "Eagle Crag"},
    {1139, "Summit"},
    {1140, "Lone shrine"},
    {1141, "Cannot be repaired"},
    {1142, "Bonus level %d is on."},
    {1143, "The bonus is over."},
    {1144, "Bonus rate %d is on."},
    {1145, "Use this charm now?"},
    {1146, "The quiz has begun."},
    {1147, "Free combination"},
    {1148, "Right answer!"},
    {1149, "Wrong answer."},
    {1150, "You scored %d points."},
    {1151, "Closing combination"},
    {1152, "The quiz is over."},
    {1153, "No more quizzes today."},
    {1154, "The quiz was cancelled."},
    {1155, "Quiz time is up."},
    {1156, "The ferry crosses\nto the mainland.\nBoard now?"},
    {1157, "Windswept ledge"},
    {1158, "Time"},
    {1159, "News from %s"},
    {1160, "The caravan has left."},
    {1161, "The caravan has come."},
    {1162, "The caravan was robbed."},
    {1163, "The caravan was lost."},
    {1164, "Event time"},
    {1165, "%d tries are left."},
    {1166, "This is the last try."},
    {1167, "Pick one of the four directions before the time runs out. Each event gives three tries."},
    {1168, "You chose a direction."},
    {1169, "Well chosen!"},
    {1170, "No choice was made."},
    {1171, "The event has ended."},
    {1172, "Wait for the next event."},
    {1173, "Timed event"},
    {1174, "Waiting"},
    {1175, "Choose"},
    {1176, "Right"},
    {1177, "Wrong"},
    {1178, "That was wrong."},
    {1179, "All tries are used."},
    {1180, "The prize is yours."},
    {1184, "Your party gained %d points."},
    {1185, "Leave your goods in my care and they will be here when you come back for them."},
    {1186, "Fine goods and fine work, both for a fair price. Look at what I have today."},
    {1187, "Points well spent make a strong companion. Choose what your companion should learn."},
    {1188, "Keeper"},
    {1189, "Carver"},
    {1190, "Tamer"},
    {1191, "Deep north"},
    {1192, "Deep Hollow"},
    {1193, "Root Caverns"},
    {1194, "Dark Lake"},
    {1195, "Echo Halls"},
    {1196, "Ember Pit"},
    {1197, "Sunken Road"},
    {1198, "Ridge\nBasin\nTerrace\nSpring"},
    {1199, "The deep road from %s runs under the mountains and back up to the far valley beyond them. Travellers go in groups and need a ticket. A strong party of level 56 or more pays 100,000."},
    {1200, "%s at the workshop (%d, %d)"},         // maker, x, y
    {1201, "Until %d-%02d-%02d %02d:00"},
    {1203, "The gate is open again."},
    {1204, "The gate is shut."},
    {1205, "Members wanted"},                      // default group title
    {1206, "%d players are waiting."},
    {1207, "Home page"},
    {1208, "Web shop"},
    {1209, "Forum"},
    {1210, "Support"},
    {1211, "The ferry sails\nto the north bay.\nBoard now?"},
    {1212, "The ferry sails\nto the outer isles.\nBoard now?"},
    {1213, "Old Fort"},
    {1214, "Temple"},
    {1215, "Harbour"},
    {1216, "Lighthouse"},
    {1217, "Market"},
    {1218, "You reached %s."},
    {1219, "Swift boots"},
    {1220, "Iron skin"},
    {1221, "Mask base: %s"},                       // item name
    {1222, "Eagle eye"},
    {1223, "Lucky charm"},
    {1224, "Gauge up: %s"},
    {1225, "You have no second mastery."},
    {1226, "Chosen kind: %s"},                // kind name
    {1227, "The first kind cannot be changed."},
    {1230, "Your mastery rose."},
    {1232, "Mastery is at its peak."},
    {1243, "Guilds"},
    {1244, "Battle cry"},
    {1245, "Calm mind"},
    {1246, "Second wind"},
    {1247, "No mastery to raise."},
    {1248, "The first seal broke."},
    {1249, "The second seal broke."},
    {1250, "The last seal broke."},
    {1251, "Choose how loot is shared."},
    {1252, "Your party"},
    {1253, "Form a party first."},
    {1254, "The loot rule changed."},
    {1255, "Loot goes in turn."},
    {1256, "Loot goes to the finder."},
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
    {1277, "Hear the news\nof the realm!"},
    {1278, "The festival\nbegins at dawn.\nAll are welcome."},
    {1279, "Herald"},
    {1280, "The item cannot be used."},
    {1281, "The item is locked."},
    {1282, "The item is worn out."},
    {1283, "The item cannot be sold."},
    {1284, "The item cannot be dropped."},
    {1285, "The item cannot be stored."},
    {1286, "The item was not found."},
    {1287, "The item is too heavy."},
    {1288, "The item is bound to you."},
    {1289, "You have that item already."},
    {1290, "The item has run out."},
    {1291, "The item needs a charge."},
    {1292, "The item was repaired."},
    {1293, "The item was upgraded."},
    {1294, "The upgrade failed."},
    {1296, "The option was added."},
    {1297, "The option failed."},
    {1298, "The option broke."},
    {1299, "The option was lost."},
    {1300, "The option is at its top."},
    {1301, "The option cannot change."},
    {1302, "Pick an option first."},
    {1303, "Choose an option first."},
    {1304, "The option was kept."},
    {1305, "Left"},
    {1306, "The quiz was won."},
    {1307, "The quiz was lost."},
    {1309, "Premium points were spent."},
    {1310, "Not enough premium points."},
    {1311, "The premium shop is closed."},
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
    {1331, "Ice Shelf"},
    {1332, "White Waste"},
    {1333, "Aurora Field"},
    {1334, "Frozen Sea"},
    {1335, "World's End"},
    {1336, "Companion master"},
    {1337, "Priest"},
    {1338, "Vault keeper"},
    {1339, "Frontier alchemist"},
    {1400, "Upper deck\nLower deck"},
    {1401, "Ships sail from %s\nto the far north.\nThe ice is thin.\nOnly strong crews go.\nA ticket is needed.\nThe crossing is cold.\nLevel 70 or more.\nThe fee is 300,000."},
    {1402, "From the north back to %s the way is long and needs a ticket; strong travellers pay 300,000 for an escort."},
    {1403, "Events"},
};

}  // namespace

// Gives every caller the same finished table by const reference, so nobody can change a text for
// the others and nobody has to free anything. It reads no member of the class, only the constant
// rows above, and therefore needs no setup call before it. The reference may be kept for as long
// as the program runs normally, but not used by destructors of static objects that run after the
// table itself is destroyed. Ids in the gaps, such as 124, are not put in, so a lookup must allow
// for finding nothing.
const MessageTexts& MessageCatalogue::texts() {
    // A function-local static is initialised the first time control reaches it, so the cost of
    // filling the table falls on the first call and not on program start, and code that runs
    // during static initialisation elsewhere can already call this. Since C++11 the language lets
    // one thread do the work while others arriving at the same time wait, so no lock is needed
    // here. If filling it throws, for example for lack of memory, the static counts as not
    // initialised and the next call starts afresh. The lambda is called on the spot, which lets
    // the table be const although it is filled in a loop.
    static const MessageTexts table = [] {
        // The table is built up in a local, which can still be changed, and becomes the const
        // static only once it is complete. A caller therefore cannot see it half filled, and if an
        // insertion throws, the partial table is destroyed with this scope.
        MessageTexts t;
        // Walks the array from first row to last and takes its length from the array itself, so a
        // new row needs no count to be raised. The row's id becomes the key and its text the
        // value, with nothing parsed or formatted on the way: id 161 goes in as "Craft %s: %s",
        // and id 147 as "Area %d" without an area number. The ids rise from row to row, so no key
        // is offered twice and the result does not depend on what emplace does with a repeated
        // one. Keep that so when adding rows, because nothing here checks for a duplicate or
        // reports it.
        for (const Entry& e : kEntries) t.emplace(e.id, e.text);
        // Returned by value because t ends with the lambda; a reference to it would dangle. The
        // returned value initialises the static, which then owns the content.
        return t;
    }();
    // After the first call this is all that happens: the initialiser is skipped and the existing
    // table is handed out, so calling texts() for each single lookup does not rebuild anything.
    // Entries looked up through the reference belong to the table and not to the caller.
    return table;
}

}  // namespace tolvaren::kit
