// The host record pointers the module keeps, and the binding operations that set them.
#pragma once

#include <cstdint>

namespace tolvaren {

// Every pointer is null until its binding operation sets it. A selection byte outside the
// block's records selects nothing: the picked record is left unbound (null) rather than
// pointing outside the block, so readers treat it as a record the host has not bound.
class HostBindings {
public:
    static constexpr int kPartyMembers = 8;

    std::uint8_t* gameState = nullptr;
    std::uint8_t* player = nullptr;
    std::uint8_t* playerExt = nullptr;
    std::uint8_t* trade = nullptr;
    std::uint8_t* storage1 = nullptr;
    std::uint8_t* storage2 = nullptr;
    std::uint8_t* companionBlockA = nullptr;
    std::uint8_t* companionBlockB = nullptr;
    std::uint8_t* companionBlockC = nullptr;
    std::uint8_t* companionA = nullptr;
    std::uint8_t* companionB = nullptr;
    std::uint8_t* companionC = nullptr;
    std::uint8_t* companionAStatus = nullptr;
    std::uint8_t* companionCStatus = nullptr;
    std::uint8_t* party = nullptr;
    std::uint8_t* partyMembers[kPartyMembers] = {};
    std::uint8_t* specialEffect = nullptr;
    std::uint8_t* guild = nullptr;
    std::uint8_t* guildLists = nullptr;
    std::int32_t* locationNumber = nullptr;
    std::int32_t* particleSwitch = nullptr;
    std::int32_t* orbStyleFlag = nullptr;
    // Held here for the windows that read them (shop purchase, list board, personal shop; group
    // list, ranking and quiz).
    std::uint8_t* shopGoods = nullptr;
    std::uint8_t* listBoard = nullptr;
    std::uint32_t* shopTimeWord = nullptr;
    std::uint8_t* listBlock = nullptr;

    void bindGameState(std::uint8_t* block);
    // Companion block: the record selected by its byte 0.
    void bindCompanionA(std::uint8_t* block) { bindCompanion(block, companionBlockA, companionA); }
    void bindCompanionB(std::uint8_t* block) { bindCompanion(block, companionBlockB, companionB); }
    void bindCompanionC(std::uint8_t* block) { bindCompanion(block, companionBlockC, companionC); }
    void bindGroupRecords(std::uint8_t* block);
    void setShopItem(std::uint8_t* goods, std::uint8_t* board, std::uint32_t* timeWord);

    // A host integer read in place (the pointer may be unaligned); 0 when unbound.
    static std::int32_t readInteger(const std::int32_t* value);

    // The money the player may spend: the character's money less the money in the trade,
    // never below 0 and never above the money held (a negative trade word frees nothing).
    // 0 while no character is bound.
    std::uint32_t availableMoney() const;

    // Everything unbound.
    void clear() { *this = HostBindings{}; }

private:
    static void bindCompanion(std::uint8_t* block, std::uint8_t*& keptBlock,
                              std::uint8_t*& record);
};

HostBindings& hostBindings();

}  // namespace tolvaren
