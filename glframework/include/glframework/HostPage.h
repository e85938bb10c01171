#pragma once

// The web page around the game, where there is one (the browser): told how
// the game's own switches stand, so that the page's controls can show them.
// On the desktop there is no page and these do nothing.
class HostPage
{
public:
    HostPage() = delete;

    // Tells the page that the switch name ("paused", "muted") is now on or
    // off. name is copied.
    static void setSwitch(const char* name, bool on);
};
