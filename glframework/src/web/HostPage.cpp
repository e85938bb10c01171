#include "glframework/HostPage.h"

#include "glframework/MainLoop.h"

#include <emscripten.h>

// The page keeps its side in Module.lumenPage: setSwitch(name, on) shows a
// switch on the page's controls, say(text) speaks through its live region.
// A page without them is told nothing.

EM_JS(void, lumenPageSwitch, (const char* name, int on), {
    var page = Module['lumenPage'];
    if (page && page.setSwitch)
        page.setSwitch(UTF8ToString(name), on !== 0);
});

EM_JS(void, lumenPageSay, (const char* sentence), {
    var page = Module['lumenPage'];
    if (page && page.say)
        page.say(UTF8ToString(sentence));
});

void HostPage::setSwitch(const char* name, bool on)
{
    lumenPageSwitch(name, on ? 1 : 0);
}

void HostPage::say(const char* sentence)
{
    lumenPageSay(sentence);
}

// For the page's buttons, which act as the game's keys do ('p' pauses, 'm'
// switches the sound): key is the character's code, offered to the main
// loop's key handler only, and not logged as a key press.
extern "C" EMSCRIPTEN_KEEPALIVE void hostPageKey(int key)
{
    mainLoop().offerKey(key, false);
}
