// The random player: from a seed, one step after another, each chosen from what the screen
// shows now (the windows the probe reports and their real places, the field that has the
// keyboard, the buttons held): clicks, right clicks, drags, hovers and the wheel over the
// windows, keys and hotkeys, typed, composed and pasted text, the host's commands (NPC
// services and their closes, trades, item refreshes, notices, leaving the game, the dialogs a
// host opens) and its answers. The same seed gives the same steps on the same screen.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "host/WindowProbe.h"
#include "randomplay/PlayRandom.h"
#include "randomplay/PlaySession.h"
#include "randomplay/WindowPlaces.h"

namespace tolvaren::test {

class RandomPlayer {
public:
    explicit RandomPlayer(std::uint64_t seed) : random_(seed) {}

    PlayStep next(PlaySession& play);
    // The ending, one step at a time (false once it is over): every button and key let go,
    // every window closed as a player and a host close them, then the chat line typed and
    // sent with Enter and each of the main bar's window buttons clicked open and shut again,
    // each with the expect lines that must hold.
    bool nextEnding(PlaySession& play, PlayStep* step);

private:
    struct Point {
        int x;
        int y;
    };
    // A step of a flow a player follows (the smith's sell page, a deposit, a trade, a stall's
    // purchase, a drag out of the bag), aimed when it is taken at where its window is then.
    struct Planned {
        enum Kind { kLines, kClick, kPress, kMove, kRelease, kAnswer, kInventory };
        Kind kind = kLines;
        std::uint32_t window = 0;
        std::vector<PlacePoint> places;
        std::vector<std::string> lines;
    };
    void startFlow(const std::vector<WindowProbeWindow>& windows);
    // The planned step on the screen as it is; false when its window is not there (the flow
    // is then given up).
    bool realize(const Planned& p, const std::vector<WindowProbeWindow>& windows, PlayStep* step);
    // OK, Cancel or Enter on the amount dialog or the question box, with an amount typed first.
    bool answerDialog(const std::vector<WindowProbeWindow>& windows, PlayStep* step);
    Point place(const std::vector<WindowProbeWindow>& windows);
    Point anywhere();
    PlayStep click(const Point& p, bool right);
    PlayStep press(const Point& p);
    PlayStep dragOn(PlaySession& play, const std::vector<WindowProbeWindow>& windows);
    PlayStep hover(const Point& p);
    PlayStep key();
    PlayStep hotkey();
    PlayStep typed(bool focus, bool calm);
    PlayStep hostCommand();
    PlayStep refresh(PlaySession& play);
    PlayStep answer();
    PlayStep idle();
    // The hotkey that closes an open window, empty when it has none.
    static std::vector<std::string> closingKey(std::uint32_t id);

    PlayRandom random_;
    std::deque<Planned> plan_;
    Point mouse_{400, 300};
    int ending_ = 0;
    std::size_t barButton_ = 0;
    int closeRounds_ = 0;
    std::uint64_t pieces_ = 0;
};

}  // namespace tolvaren::test
