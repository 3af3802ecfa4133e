// The id of every window of the interface (the value its windowId() answers). Ids with the
// same high half and a non-zero low half name a page, mode or result of that window.
#pragma once

#include <cstdint>

namespace tolvaren::windowid {

// The low half of each id here is zero, which leaves it free for pages: 0xffff0001 would belong to
// this bar, and masking with 0xffff0000 gives the window back. A new window needs a high half that
// no other entry uses.
inline constexpr std::uint32_t kMainMenuBar = 0xffff0000u;
// Listed beside the main bar, but its number falls between kReviveDialog (0xffe3) and
// kRequestDialogA (0xffe1), so the gap down there is taken.
inline constexpr std::uint32_t kCompactMainBar = 0xffe20000u;
inline constexpr std::uint32_t kTopStatusBar = 0xfffe0000u;
inline constexpr std::uint32_t kHpMpOrbs = 0xfffd0000u;
inline constexpr std::uint32_t kNpcShopWindow = 0xfffc0000u;
inline constexpr std::uint32_t kTradeWindow = 0xfffb0000u;
inline constexpr std::uint32_t kTradeRequestDialog = 0xfffa0000u;
// The numbers mostly fall by one from entry to entry, but not without gaps: 0xfff9 is skipped here
// and 0xfff4 a few entries below.
inline constexpr std::uint32_t kGuideTopicPage = 0xfff80000u;
inline constexpr std::uint32_t kGuideTopicMenu = 0xfff70000u;
inline constexpr std::uint32_t kMasteryWindow = 0xfff60000u;
inline constexpr std::uint32_t kAreaMapWindow = 0xfff50000u;
inline constexpr std::uint32_t kOptionsWindow = 0xfff30000u;
inline constexpr std::uint32_t kInventoryWindow = 0xfff20000u;
inline constexpr std::uint32_t kProductionWindow = 0xfff10000u;
inline constexpr std::uint32_t kStorageWindow = 0xfff00000u;
inline constexpr std::uint32_t kCharacterWindow = 0xffef0000u;
inline constexpr std::uint32_t kGuidePagesWindow = 0xffee0000u;
inline constexpr std::uint32_t kNpcDialogWindow = 0xffed0000u;
inline constexpr std::uint32_t kAmountEntryDialog = 0xffec0000u;
inline constexpr std::uint32_t kExitConfirmDialog = 0xffeb0000u;
inline constexpr std::uint32_t kNoticeBox = 0xffea0000u;
inline constexpr std::uint32_t kCombinationWindow = 0xffe90000u;
inline constexpr std::uint32_t kChatNameListWindow = 0xffe80000u;
inline constexpr std::uint32_t kCraftResultDialog = 0xffe70000u;
inline constexpr std::uint32_t kGuildLeaderWindow = 0xffe60000u;
inline constexpr std::uint32_t kRequestQueueWindow = 0xffe50000u;
inline constexpr std::uint32_t kGuildMemberWindow = 0xffe40000u;
inline constexpr std::uint32_t kReviveDialog = 0xffe30000u;
inline constexpr std::uint32_t kRequestDialogA = 0xffe10000u;
inline constexpr std::uint32_t kRequestDialogB = 0xffe00000u;
// The frames cannot be reached by counting down from A: B is one step lower, but the next step,
// 0xffdd, is the equipment window, and C is at 0xffc6.
inline constexpr std::uint32_t kCompanionFrameA = 0xffdf0000u;
inline constexpr std::uint32_t kCompanionFrameB = 0xffde0000u;
inline constexpr std::uint32_t kCompanionEquipWindow = 0xffdd0000u;
inline constexpr std::uint32_t kInvitationPrompt = 0xffdc0000u;
inline constexpr std::uint32_t kConfirmPrompt = 0xffdb0000u;
inline constexpr std::uint32_t kMessageBoxWindow = 0xffda0000u;
inline constexpr std::uint32_t kNpcTravelWindow = 0xffd90000u;
inline constexpr std::uint32_t kQuestWindow = 0xffd80000u;
inline constexpr std::uint32_t kDestinationMapWindow = 0xffd70000u;
inline constexpr std::uint32_t kNamedNoticeDialog = 0xffd60000u;
inline constexpr std::uint32_t kTravelDialog = 0xffd50000u;
inline constexpr std::uint32_t kPersonalShopWindow = 0xffd40000u;
inline constexpr std::uint32_t kShopPurchaseWindow = 0xffd30000u;
inline constexpr std::uint32_t kListBoardWindow = 0xffd10000u;
inline constexpr std::uint32_t kHelpCommandWindow = 0xffd00000u;
inline constexpr std::uint32_t kGuideBookWindow = 0xffcf0000u;
inline constexpr std::uint32_t kSkillTreeWindow = 0xffce0000u;
inline constexpr std::uint32_t kSkillPointWindow = 0xffcd0000u;
inline constexpr std::uint32_t kRecipeBookWindow = 0xffcc0000u;
inline constexpr std::uint32_t kSecondPasswordWindow = 0xffcb0000u;
// This entry and the next stand in reverse numeric order, so a position in the list says nothing
// reliable about the value.
inline constexpr std::uint32_t kHostChoiceWindow = 0xffc80000u;
inline constexpr std::uint32_t kServiceOfferWindow = 0xffc90000u;
inline constexpr std::uint32_t kTwoChoiceDialog = 0xffc70000u;
inline constexpr std::uint32_t kCompanionFrameC = 0xffc60000u;
inline constexpr std::uint32_t kCompanionStatusWindow = 0xffc50000u;
inline constexpr std::uint32_t kCompanionTrainingWindow = 0xffc40000u;
// Neither 0xffc3 nor 0xffc2 appears in the list; the numbers jump from 0xffc4 to 0xffc1.
inline constexpr std::uint32_t kCountdownTimerWindow = 0xffc10000u;
inline constexpr std::uint32_t kTimedEventWindow = 0xffc00000u;
inline constexpr std::uint32_t kGroupListWindow = 0xffbf0000u;
inline constexpr std::uint32_t kGroupCreateDialog = 0xffbe0000u;
inline constexpr std::uint32_t kAttributeChoiceDialog = 0xffbd0000u;
// This id, kChooseOneOfSevenDialog and kQuizWindow form a separate run, 0xff7d to 0xff7f, far
// below the rest. A range test that starts at kRankingWindow, 0xffba0000, would miss all three.
inline constexpr std::uint32_t kItemOptionChoiceDialog = 0xff7d0000u;
inline constexpr std::uint32_t kPartyWindow = 0xffbc0000u;
inline constexpr std::uint32_t kChooseOneOfSevenDialog = 0xff7e0000u;
inline constexpr std::uint32_t kQuizWindow = 0xff7f0000u;
inline constexpr std::uint32_t kRankingWindow = 0xffba0000u;
// One above kRankingWindow although it comes after it, so the last entry is not the lowest id;
// that is kItemOptionChoiceDialog.
inline constexpr std::uint32_t kPartyRequestPrompt = 0xffbb0000u;

}  // namespace tolvaren::windowid
