/*
 * Sorts the game's captured output lines into ordinary ones and the rest, and joins them for
 * failure messages. isOrdinary accepts a line from a fixed set, a known picture under ./img/, a
 * settings place, or the exact form of a clock, modifier, key or special key line; unordinary uses
 * it to list every other line with its index.
 */
#include "support/GameLog.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

namespace
{
bool startsWith(const std::string& text, const std::string& prefix)
{
    // A text shorter than prefix compares a shorter piece and so is never equal.
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool allDigits(const std::string& text)
{
    // Empty text is no number; the cast to unsigned char keeps isdigit defined for bytes above
    // 127.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// "<character>(<code>)": the code of an ordinary key and the character it
// is, which a line feed (code 10) leaves out so that its line stays whole.
bool isKeyEvent(const std::string& rest)
{
    // rfind, not find, since the character itself may be a parenthesis: in "((40)" the code begins
    // after the second one.
    const std::size_t open = rest.rfind('(');
    if (open == std::string::npos || rest.back() != ')')
        return false;
    const std::string code = rest.substr(open + 1, rest.size() - open - 2);
    // At most three digits before atoi, so it cannot overflow, and at most 255, as the character
    // is one byte.
    if (!allDigits(code) || code.size() > 3)
        return false;
    const int value = std::atoi(code.c_str());
    if (value > 255)
        return false;
    if (value == '\n')
        return open == 0;
    // Otherwise exactly one character must come before the code and equal it: "a(97)" passes,
    // "b(97)" and "ab(97)" do not.
    return open == 1 && static_cast<unsigned char>(rest[0]) == value;
}

// "<code>(<code>)": a special key, its number twice.
bool isSpecialEvent(const std::string& rest)
{
    const std::size_t open = rest.find('(');
    if (open == std::string::npos || rest.back() != ')')
        return false;
    const std::string first = rest.substr(0, open);
    // Both numbers must be the same text: "101(101)" passes, "101(102)" does not, and "(5)" fails
    // for its empty first number.
    return allDigits(first) && rest.substr(open + 1, rest.size() - open - 2) == first;
}
} // namespace

bool GameLog::isOrdinary(const std::string& line)
{
    static const std::set<std::string> fixed = {
        "Camera initialized", "Constructing Sound Manager...", "Loaded Sound bg", "Loaded loop transfer",
        "Loaded loop accept", "Loaded loop gong", "VSync control disabled.",
        "Backface culling disabled", "Z-buffer disabled", "Playing bg", "Playing gong", "Playing accept",
        "Playing transfer", "Stopping all sounds", "Game paused", "Game resumed", "Sounds paused",
        "Sounds resumed", "Sound off", "Sound on", "Full screen", "Windowed"};
    static const std::set<std::string> pictures = {
        "arrow.png", "aura.png", "bg.jpg", "digits.png", "instructions.jpg", "lose.jpg", "pointer.png", "puck.png",
        "selection.png", "paused.png", "sparkle.png", "splash.jpg", "whiteSparkle.png", "win.jpg", "yingleft.png",
        "yingright.png", "yingtop.png"};
    if (fixed.count(line) != 0)
        return true;
    // 21 is the length of "Loaded texture ./img/", so only the file name is looked up; a name with
    // a subfolder fails.
    if (startsWith(line, "Loaded texture ./img/"))
        return pictures.count(line.substr(21)) != 0;
    // The player's settings, in a file (on Linux or Windows) or in the
    // browser's local storage: read, or none yet.
    for (const char* place : {"/", "C:\\", "localStorage "})
        if (startsWith(line, std::string("Settings read from ") + place) ||
            startsWith(line, std::string("No settings at ") + place))
            return true;
    // 27 is the prefix's length; the frequency differs by platform, so any digits pass, but an
    // empty value does not.
    if (startsWith(line, "QueryPerformanceFrequency: "))
        return allDigits(line.substr(27));
    if (startsWith(line, "Modifiers: "))
        return line.size() == 12 && line[11] >= '0' && line[11] <= '7';
    if (startsWith(line, "Key Down: "))
        return isKeyEvent(line.substr(10));
    if (startsWith(line, "Key Up: "))
        return isKeyEvent(line.substr(8));
    if (startsWith(line, "Special Down: "))
        return isSpecialEvent(line.substr(14));
    if (startsWith(line, "Special Up: "))
        return isSpecialEvent(line.substr(12));
    return false;
}

std::vector<std::string> GameLog::unordinary(const std::vector<std::string>& output)
{
    std::vector<std::string> found;
    // Each kept line carries its index, as "3: text", so a failure points into the dump.
    for (std::size_t i = 0; i < output.size(); ++i)
        if (!isOrdinary(output[i]))
            found.push_back(std::to_string(i) + ": " + output[i]);
    return found;
}

int GameLog::count(const std::vector<std::string>& output, const std::string& line)
{
    return static_cast<int>(std::count(output.begin(), output.end(), line));
}

std::string GameLog::dump(const std::vector<std::string>& output)
{
    std::string all;
    for (const std::string& line : output)
        all += line + "\n";
    return all;
}
