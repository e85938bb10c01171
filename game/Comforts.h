#pragma once

#include "glframework/Settings.h"
#include "glframework/Sprite.h"

// What players reach for around the game itself: pausing play (the P key,
// and by itself when the window or the browser's page is hidden, staying
// paused when it is shown again), the sound off and on (M), full screen
// (F11) and the numbers over the board (V), with the last three kept across
// runs in the player's settings.
// While paused the board says so with a picture over it; a click, a tap or
// P goes on (MainLoop holds the rest of the input back).
//
// One program-wide object (comforts, Screens.h); main thread only.
class Comforts
{
public:
    // Whose settings they are: the folder or key they are kept under.
    static constexpr const char* APPLICATION = "lumen";
    // The settings' names, and the page's names for the switches.
    static constexpr const char* MUTED = "muted";
    static constexpr const char* PAUSED = "paused";
    static constexpr const char* FULL_SCREEN = "fullscreen";
    static constexpr const char* NUMBERS = "numbers";
    // The page's name for the switch that is on while play takes the keys
    // (Tab among them): in play and not paused.
    static constexpr const char* KEYBOARD = "keyboard";
    // Drawn over the window while paused.
    static constexpr const char* PAUSED_PICTURE = "./img/paused.png";

    // Does nothing that needs the window or prints anything.
    Comforts();

    // Reads the settings and applies them (sound off, full screen), and
    // takes the main loop's keys, overlay and changes. Called by the entry
    // once the window is open, the sound has started and the first screen
    // shows.
    void start();

    // P pauses play and resumes it, M switches the sound, F11 full screen,
    // V the numbers; true when the key was one of them. key is GLUT's code, special for
    // the GLUT_KEY_ codes.
    bool keyDown(int key, bool special);
    // Pauses play or resumes it; nothing outside play, where nothing moves.
    void togglePause();
    // The sound off or on again, and kept so.
    void toggleMute();
    // Full screen or back to the window, and kept so where it took.
    void toggleFullScreen();
    // The numbers shown or hidden, and kept so.
    void toggleNumbers();
    // Play began (true) or ended; the play screen says so.
    void playChanged(bool inPlay);

    // The paused picture over the window, while paused.
    void draw();
    // After the main loop rested or woke: a window hidden in play pauses
    // it, and the sounds are held while the loop rests.
    void loopChanged();

private:
    // Tells the page whether play takes the keys.
    void showKeyboardUse();

    Settings settings;
    Sprite pausedPicture; // made at its first drawing, when GL is there
    bool pictureMade;
    bool paused; // as last logged
    bool inPlay;
};
