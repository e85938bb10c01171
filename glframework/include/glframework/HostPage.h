#pragma once

// The web page around the game, where there is one (the browser): told how
// the game's own switches stand, so that the page's controls can show them,
// and given what the game says, for screen readers to speak. On the desktop
// there is no page and these do nothing.
class HostPage
{
public:
    HostPage() = delete;

    // Tells the page that the switch name ("paused", "muted") is now on or
    // off. name is copied.
    static void setSwitch(const char* name, bool on);
    // Has the page say sentence (plain text, UTF-8) to assistive technology,
    // politely: after whatever is being said. sentence is copied.
    static void say(const char* sentence);
};
