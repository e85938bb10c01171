#pragma once

#include "Selection.h"

#include <functional>
#include <string>

class Puck;

// What the game says of itself in words, for players who cannot see the
// board: which screen shows, what the pointer lands on, what a click did,
// the levels on request. Every sentence the game speaks is made here.
//
// Answers to what the player just did are said at once. What the game says
// by itself (the pucks coming in, the outcome, the end screen's readiness)
// comes at most once every QUIET_SECONDS of play: what comes sooner waits,
// joined with anything else waiting, so that nothing floods the listener.
// Nothing is said while nothing happens.
//
// One program-wide object (narrator, Screens.h); main thread only.
class Narrator
{
public:
    // Receives each sentence, or several joined by spaces, to be spoken.
    using Sink = std::function<void(const std::string&)>;
    // What the game holds back, before the states of the selection around a
    // click: enough to tell afterwards what the click did.
    struct Before
    {
        SelectionMode mode;
        float source; // brightness of the puck pointed at or picked, or -1
        float target; // brightness of the second puck pointed at, or -1
    };

    // Seconds of play, at least, between two things said unasked.
    static constexpr float QUIET_SECONDS = 2.0f;

    // Sends sentences to the host page (HostPage::say).
    Narrator();
    explicit Narrator(Sink sink);

    // The whole number a player is shown for a brightness or a level: the
    // nearest, within 0..100.
    static int shownNumber(float value);

    // Said at once, as an answer to the player.
    void say(const std::string& sentence);
    // Said by the game of itself: at once when the last such sentence is
    // QUIET_SECONDS old, otherwise held until it is.
    void tell(const std::string& sentence);
    // Time passes by dt seconds; sends what was held once it is due.
    void update(float dt);
    // Drops what was held (a screen it belonged to has gone).
    void forgetHeld();

    // The screens.
    void splashShown();
    void instructionsShown();
    void playBegins();
    void pucksIn();
    void outcome(bool won);
    void playAgainReady();

    // The keyboard's pointer landed on a puck of that brightness, in the
    // left half or the right: moved there by the keys (asked), or by the
    // puck it follows drifting.
    void pointedAt(float brightness, bool left, bool asked);
    // The selection before a mouse or keyboard button event.
    static Before before(const Selection& selection);
    // Says what a button event did, from the selection before and after it.
    // button and state are GLUT's.
    void clicked(const Before& before, int button, int state, const Selection& after);
    // The two halves' levels.
    void levels(float left, float right);
    // The comforts' switches.
    void paused(bool on);
    void muted(bool on);
    void numbersShown(bool on);

private:
    Sink sink;
    std::string held;  // sentences waiting to be told, joined
    float sinceTold;   // seconds since the game last spoke unasked
};
