/*
 * Turns game events into spoken sentences for one sink. say sends at once; tell adds to the held
 * text, which update releases only after QUIET_SECONDS of play since the last unasked sentence, so
 * several tells inside that window go out as one joined string. before and clicked work as a pair:
 * the caller takes a snapshot before a button event, and clicked compares it with the selection
 * after the event to tell what happened.
 */
#include "Narrator.h"

#include "Puck.h"

#include "glframework/HostPage.h"

#include <GL/glut.h>

#include <cmath>
#include <utility>

namespace
{
std::string number(float value)
{
    return std::to_string(Narrator::shownNumber(value));
}

// -1 stands for no puck, so clicked can tell an empty target from a puck of brightness 0.
float brightnessOf(const Puck* puck)
{
    return puck != nullptr ? puck->getBrightness() : -1.0f;
}
} // namespace

Narrator::Narrator() : Narrator([](const std::string& sentence) { HostPage::say(sentence.c_str()); }) {}

// sinceTold starts full, so the first unasked sentence is sent without waiting.
Narrator::Narrator(Sink sink_) : sink(std::move(sink_)), sinceTold(QUIET_SECONDS) {}

int Narrator::shownNumber(float value)
{
    // The negated test also sends NaN to 0, since every comparison with NaN is false; 99.6 rounds
    // to 100 and 0.4 to 0.
    if (!(value > 0.0f)) // below zero, or not a number
        return 0;
    if (value >= 100.0f)
        return 100;
    return static_cast<int>(std::lround(value));
}

void Narrator::say(const std::string& sentence)
{
    sink(sentence);
}

void Narrator::tell(const std::string& sentence)
{
    held += held.empty() ? sentence : " " + sentence;
    // Zero time passes, so the sentence goes out now if the quiet time is over, and otherwise
    // waits, joined with what was held.
    update(0.0f);
}

void Narrator::update(float dt)
{
    sinceTold += dt;
    if (held.empty() || sinceTold < QUIET_SECONDS)
        return;
    sink(held);
    held.clear();
    // Sentences from say never reset sinceTold; only unasked ones count towards the quiet time.
    sinceTold = 0.0f;
}

void Narrator::forgetHeld()
{
    held.clear();
}

void Narrator::splashShown()
{
    say("Lumen. Press Enter to begin.");
}

void Narrator::instructionsShown()
{
    say("How to play. Make the left half white and the right half black: each puck pulls the level of "
        "its half towards its own brightness. Tab and Shift+Tab go from puck to puck, brightest first; "
        "the arrow keys move the pointer freely. Enter picks the puck pointed at; Enter on another puck "
        "moves light between them: a bright puck gives light, a dark one takes it. Enter on empty board "
        "sends the picked puck there. Backspace lets go. L says the levels, V shows the numbers, "
        "P pauses, M switches the sound. Press Enter to play.");
}

void Narrator::playBegins()
{
    forgetHeld();
    say("The game begins.");
}

void Narrator::pucksIn()
{
    tell("Ten pucks are in. Press Tab to go from puck to puck.");
}

void Narrator::outcome(bool won)
{
    // Held news, such as the pucks coming in, is dropped so that it is not heard after the
    // outcome.
    forgetHeld();
    tell(won ? "You won." : "You lost.");
}

void Narrator::playAgainReady()
{
    tell("Press Enter to play again.");
}

void Narrator::pointedAt(float brightness, bool left, bool asked)
{
    const std::string sentence = "Puck " + number(brightness) + (left ? ", left." : ", right.");
    if (asked)
        say(sentence);
    else
        tell(sentence);
}

Narrator::Before Narrator::before(const Selection& selection)
{
    return {selection.getMode(), brightnessOf(selection.getSourcePuck()), brightnessOf(selection.getTargetPuck())};
}

void Narrator::clicked(const Before& before, int button, int state, const Selection& after)
{
    if (button == GLUT_RIGHT_BUTTON)
    {
        // The press lets go; its release, which resets again, says nothing.
        if (state == GLUT_DOWN && before.mode != Picking)
            say("Let go.");
        return;
    }
    if (button != GLUT_LEFT_BUTTON || state != GLUT_DOWN)
        return;
    switch (before.mode)
    {
    case Picking:
        if (after.getMode() == Aiming)
            say("Picked puck " + number(before.source) + ".");
        return;
    case Aiming:
        // No target was under the pointer, so the selection sent the source towards the pointer
        // instead.
        if (before.target < 0.0f)
        {
            say("Puck " + number(before.source) + " sent off.");
            return;
        }
        // The mode did not change because startTransfer found the amount too small and reset
        // instead.
        if (after.getMode() != Transferring)
        {
            say("Too little light to move. Let go.");
            return;
        }
        {
            // Recomputed from the brightnesses before the click with the selection's own rule, so
            // it gives the final values: source 80 and target 40 move 60, and the sentence says 20
            // and 100.
            const float amount = Selection::transferAmount(before.source, before.target);
            say("Light moved. The picked puck is now " + number(before.source - amount) + ", the other " +
                number(before.target + amount) + ".");
        }
        return;
    case Transferring:
        say("Transfer stopped.");
        return;
    }
}

void Narrator::levels(float left, float right)
{
    say("Left half " + number(left) + ", right half " + number(right) + ".");
}

void Narrator::paused(bool on)
{
    say(on ? "Paused. Press P to go on." : "Resumed.");
}

void Narrator::muted(bool on)
{
    say(on ? "Sound off." : "Sound on.");
}

void Narrator::numbersShown(bool on)
{
    say(on ? "Numbers shown." : "Numbers hidden.");
}
