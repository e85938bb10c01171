#pragma once

#include "glframework/SettingsFile.h"

#include <map>
#include <string>

// The player's settings: named values kept across runs (where, see
// SettingsFile). Each is a short text; flags are "0" or "1". A name that was
// never set reads as the default its reader gives, so that a setting added
// later leaves older files good; names this program does not know are kept
// as they are, for the program that wrote them.
//
// Stored as text, one "name=value" line each; blank lines and lines that
// begin with '#' are left out. Names are letters, digits, '-' and '_'.
// Anything else makes the whole text garbled, and then every setting
// keeps its default.
class Settings
{
public:
    // The longest text accepted, in bytes; a longer one is garbled.
    static constexpr std::size_t MAX_TEXT = 16384;

    // Settings of application, all at their defaults until load. The name is
    // copied.
    explicit Settings(const std::string& application);

    // Reads the settings, printing one line: "Settings read from
    // <location>", or, keeping every default, "No settings at <location>:
    // using the defaults" when there are none yet, "ERROR: Settings at
    // <location> unreadable (<reason>): using the defaults" or "ERROR:
    // Settings at <location> garbled (line <n>): using the defaults".
    void load();
    // Writes every setting whole, or prints "ERROR: Settings not saved to
    // <location> (<reason>)" and returns false; the values in memory stay.
    bool save();

    // The flag name ("1" true, "0" false); fallback when unset or neither.
    bool getFlag(const std::string& name, bool fallback) const;
    // Sets the flag name and saves; false when saving failed.
    bool setFlag(const std::string& name, bool value);

    // The text's values into values (emptied first); false, with the first
    // bad line's number (from 1) in badLine, when the text is garbled.
    static bool parse(const std::string& text, std::map<std::string, std::string>& values, int& badLine);
    // values as text that parse reads back.
    static std::string format(const std::map<std::string, std::string>& values);

private:
    SettingsFile file;
    std::map<std::string, std::string> values;
};
