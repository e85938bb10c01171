/*
 * Carries out the player's comforts for the one Comforts object. start loads the settings, applies
 * them, and hooks keyDown, draw and loopChanged into the main loop; from then on key presses go to
 * the toggles and every loop change comes back through loopChanged. Mute, full screen and numbers
 * write their flag into settings as they change. Pausing itself belongs to the main loop:
 * loopChanged copies the loop's state into paused, the page's switches, the narrator and the
 * sounds.
 */
#include "Comforts.h"

#include "PictureState.h"
#include "Screens.h"

#include "glframework/FullScreen.h"
#include "glframework/HostPage.h"
#include "glframework/Log.h"
#include "glframework/MainLoop.h"
#include "glframework/State.h"

#include <GL/glut.h>

Comforts::Comforts() : settings(APPLICATION), pictureMade(false), paused(false), inPlay(false) {}

void Comforts::start()
{
    // The settings' place follows the environment as it is now.
    settings = Settings(APPLICATION);
    settings.load();
    // The sounds are reached through getSounds, which first waits for the sound set-up that
    // LiveMode began at its construction.
    liveMode.getSounds().setMuted(settings.getFlag(MUTED, false));
    HostPage::setSwitch(MUTED, liveMode.getSounds().isMuted());
    // FullScreen::set reports whether full screen took, so the line is logged only when it did; a
    // stored flag that cannot be applied here is left stored as it was.
    if (settings.getFlag(FULL_SCREEN, false) && FullScreen::set(true))
        logLine("Full screen");
    liveMode.setNumbersShown(settings.getFlag(NUMBERS, false));

    MainLoop& loop = mainLoop();
    loop.setKeyHandler([this](int key, bool special) { return keyDown(key, special); });
    loop.setOverlay([this] { draw(); });
    loop.setChangeListener([this] { loopChanged(); });
    // The window may have been hidden before anyone listened.
    loopChanged();
}

bool Comforts::keyDown(int key, bool special)
{
    if (special)
    {
        if (key != GLUT_KEY_F11)
            return false;
        toggleFullScreen();
        return true;
    }
    switch (key)
    {
    case 'p':
    case 'P':
        togglePause();
        return true;
    case 'm':
    case 'M':
        toggleMute();
        return true;
    case 'v':
    case 'V':
        toggleNumbers();
        return true;
    default:
        return false;
    }
}

void Comforts::togglePause()
{
    MainLoop& loop = mainLoop();
    // Resuming works from any screen, but pausing only while liveMode is current; elsewhere P does
    // nothing, yet keyDown still reports it as handled.
    if (loop.isPaused())
        loop.setPaused(false);
    else if (currentState == &liveMode)
        loop.setPaused(true);
}

void Comforts::toggleMute()
{
    SoundManager& sounds = liveMode.getSounds();
    sounds.setMuted(!sounds.isMuted());
    // The page's switch and the stored flag are both read back from sounds, so they match what
    // setMuted actually left.
    HostPage::setSwitch(MUTED, sounds.isMuted());
    settings.setFlag(MUTED, sounds.isMuted());
    narrator.muted(sounds.isMuted());
}

void Comforts::toggleFullScreen()
{
    const bool wanted = !FullScreen::isOn();
    // set may leave the mode unchanged; then nothing is logged or stored.
    const bool on = FullScreen::set(wanted);
    if (on != wanted)
        return; // not possible here (the browser's page has its own)
    logLine(on ? "Full screen" : "Windowed");
    settings.setFlag(FULL_SCREEN, on);
}

void Comforts::toggleNumbers()
{
    const bool shown = !liveMode.areNumbersShown();
    liveMode.setNumbersShown(shown);
    settings.setFlag(NUMBERS, shown);
    narrator.numbersShown(shown);
    // A paused board shows the change too.
    glutPostRedisplay();
}

void Comforts::playChanged(bool inPlay_)
{
    inPlay = inPlay_;
    showKeyboardUse();
}

void Comforts::showKeyboardUse()
{
    // Both inPlay and paused can turn this off, so each of playChanged and loopChanged calls here
    // when its half changes.
    HostPage::setSwitch(KEYBOARD, inPlay && !paused);
}

void Comforts::draw()
{
    if (!mainLoop().isPaused())
        return;
    // pictureMade makes this set-up run once; every later pause draws the same sprite.
    if (!pictureMade)
    {
        pictureMade = true;
        pausedPicture = Sprite();
        pausedPicture.setScale(PictureState::PICTURE_SCALE);
        pausedPicture.setTexture(PAUSED_PICTURE);
    }
    pausedPicture.draw();
}

void Comforts::loopChanged()
{
    MainLoop& loop = mainLoop();
    // Nobody should miss a moment of their game: hidden in play, it waits
    // for them.
    if (!loop.isWindowShown() && currentState == &liveMode && !loop.isPaused())
    {
        loop.setPaused(true); // which calls back here
        return;
    }
    // paused holds the loop's state as last seen, so the log, the page, the narrator and the
    // keyboard switch change only on a real change; repeated notices with nothing new skip all of
    // them.
    if (loop.isPaused() != paused)
    {
        paused = loop.isPaused();
        logLine(paused ? "Game paused" : "Game resumed");
        HostPage::setSwitch(PAUSED, paused);
        narrator.paused(paused);
        showKeyboardUse();
    }
    // Sounds and held keys follow isResting rather than isPaused, so they are held for any rest of
    // the loop; the arrows are let go because their releases will not arrive while it rests.
    liveMode.getSounds().setPaused(loop.isResting());
    if (loop.isResting())
        liveMode.releaseKeys();
}
