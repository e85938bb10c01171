/*
 * Keeps settings as name=value strings in a map, filled from and written back through a
 * SettingsFile. load tries to read and parse the file, and it falls back to an empty map, the
 * defaults, when the file is missing, unreadable or garbled. parse and format convert between the
 * text and the map. Flags are stored as "1" and "0", and setFlag saves the whole map on every
 * change.
 */
#include "glframework/Settings.h"

#include "glframework/Log.h"

#include <cctype>

namespace
{
bool isNameCharacter(char c)
{
    // isalnum is undefined for negative char values other than EOF, hence the cast to unsigned
    // char.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
}

// A line without its trailing carriage return (files edited elsewhere) and
// spaces.
std::string trimmed(const std::string& line)
{
    // Trims both ends, so " a=1\r" becomes "a=1".
    std::size_t end = line.size();
    while (end > 0 && (line[end - 1] == '\r' || line[end - 1] == ' ' || line[end - 1] == '\t'))
        --end;
    std::size_t begin = 0;
    while (begin < end && (line[begin] == ' ' || line[begin] == '\t'))
        ++begin;
    return line.substr(begin, end - begin);
}
} // namespace

Settings::Settings(const std::string& application) : file(application) {}

void Settings::load()
{
    // Cleared first, so every early return below leaves the defaults rather than values from an
    // earlier load.
    values.clear();
    std::string text;
    std::string reason;
    switch (file.read(text, reason, MAX_TEXT))
    {
    case SettingsFile::ReadResult::Missing:
        logLine("No settings at ", file.getLocation(), ": using the defaults");
        return;
    case SettingsFile::ReadResult::Failed:
        logError("Settings at ", file.getLocation(), " unreadable (", reason, "): using the defaults");
        return;
    case SettingsFile::ReadResult::Read:
        break;
    }
    int badLine = 0;
    if (!parse(text, values, badLine))
    {
        values.clear();
        logError("Settings at ", file.getLocation(), " garbled (line ", badLine, "): using the defaults");
        return;
    }
    logLine("Settings read from ", file.getLocation());
}

bool Settings::save()
{
    std::string reason;
    if (file.write(format(values), reason))
        return true;
    logError("Settings not saved to ", file.getLocation(), " (", reason, ")");
    return false;
}

bool Settings::getFlag(const std::string& name, bool fallback) const
{
    const auto found = values.find(name);
    if (found == values.end())
        return fallback;
    // Any other stored text, such as "yes", reads as the fallback.
    if (found->second == "1")
        return true;
    if (found->second == "0")
        return false;
    return fallback;
}

bool Settings::setFlag(const std::string& name, bool value)
{
    // The value stays in memory even when save fails; only the return value reports the failure.
    values[name] = value ? "1" : "0";
    return save();
}

bool Settings::parse(const std::string& text, std::map<std::string, std::string>& parsed, int& badLine)
{
    parsed.clear();
    badLine = 0;
    if (text.size() > MAX_TEXT || text.find('\0') != std::string::npos)
    {
        badLine = 1;
        return false;
    }
    int number = 0;
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = trimmed(text.substr(start, end - start));
        // A last line without '\n' ends at text.size(), so start passes the end and the loop
        // stops.
        start = end + 1;
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t equals = line.find('=');
        // A line with no '=' gets an empty name and is rejected, so "volume 3" fails at its line
        // number.
        const std::string name = equals == std::string::npos ? std::string() : trimmed(line.substr(0, equals));
        bool good = !name.empty();
        for (char c : name)
            good = good && isNameCharacter(c);
        if (!good)
        {
            parsed.clear();
            badLine = number;
            return false;
        }
        // Only the first '=' splits the line, so "a=b=c" stores "b=c" under a; a repeated name
        // keeps its last value.
        parsed[name] = trimmed(line.substr(equals + 1));
    }
    return true;
}

std::string Settings::format(const std::map<std::string, std::string>& values)
{
    // The map iterates in name order, so the file is written sorted; parse skips the header
    // because it starts with '#'.
    std::string text = "# Written by the program whenever a setting changes.\n";
    for (const auto& [name, value] : values)
        text += name + "=" + value + "\n";
    return text;
}
