#include "support/GameLog.h"
#include "support/GameProcess.h"
#include "support/RealTime.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// The lines the game prints up to its main loop's first line, with what
// the platform answers in its own way set apart: the counter's frequency
// and where the settings would be. The Linux game's "VSync control
// disabled." is left out when the other game lists swap control.
std::vector<std::string> startUp(GameProcess& game)
{
    EXPECT_TRUE(game.waitForMainLoop(60)) << GameLog::dump(game.lines());
    std::vector<std::string> lines;
    for (const std::string& line : game.lines())
    {
        if (line.rfind("QueryPerformanceFrequency: ", 0) == 0)
        {
            lines.push_back("QueryPerformanceFrequency: <frequency>");
            break;
        }
        if (line.rfind("No settings at ", 0) == 0)
            lines.push_back("No settings at <file>: using the defaults");
        else
            lines.push_back(line);
    }
    return lines;
}

// What Wine itself adds to the output: freeglut for Windows takes the X
// DISPLAY that Wine passes on to Windows programs for the name of a display
// device, which it cannot open, and says so; a real Windows has no DISPLAY.
bool isWines(const std::string& line)
{
    return line.rfind("freeglut (", 0) == 0 || line == "This is quite likely caused by a bad '-display' parameter";
}

// SDL's notice that its disk driver, which the test chose, is in use.
bool isDiskDrivers(const std::string& line)
{
    return line.rfind("CRITICAL: ", 0) == 0;
}
} // namespace

// The Windows zip as a player gets it, unpacked into a folder of its own and
// run from there under Wine on the test's display: the same start-up as the
// Linux game, two clicks into play, a transfer of light by keys, sound
// heard through SDL's disk driver, frames held to what a display shows, and
// Escape ending it with status 0.
TEST(WineAppTest, TheWindowsZipPlaysLikeTheLinuxGame)
{
    const char* prefix = std::getenv("WINEPREFIX");
    ASSERT_NE(prefix, nullptr) << "WINEPREFIX names the Wine prefix the test may use";
    TempFolder folder("wine-app");
    ASSERT_FALSE(folder.path.empty());
    const std::string unpack = std::string(LUMEN_CMAKE_COMMAND) + " -E chdir " + folder.path + " " +
                               LUMEN_CMAKE_COMMAND + " -E tar xf " + LUMEN_WINDOWS_ZIP;
    ASSERT_EQ(std::system(unpack.c_str()), 0);
    std::filesystem::path game;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
        game = entry.path();
    ASSERT_TRUE(std::filesystem::exists(game / "lumen.exe")) << game;
    // A fresh start, not what an earlier run kept: the prefix is the
    // tests' own, not a player's.
    for (const auto& user : std::filesystem::directory_iterator(std::filesystem::path(prefix) / "drive_c/users"))
        std::filesystem::remove_all(user.path() / "AppData/Roaming/Lumen");

    const std::string heard = folder.path + "/heard.raw";
    std::vector<std::string> linuxStartUp;
    {
        // The same sound driver and file, whose lines the start-up shows.
        GameProcess linuxGame({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + heard});
        linuxStartUp = startUp(linuxGame);
        GameProcess::xdotool("key --window " + linuxGame.findWindow(10) + " Escape");
        EXPECT_EQ(linuxGame.waitExit(10), 0);
    }

    GameProcess windowsGame({"WINEDEBUG=-all", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + heard},
                            game.string(), "/usr/bin/wine", {"lumen.exe"});
    const auto dump = [&windowsGame] { return GameLog::dump(windowsGame.lines()); };
    std::vector<std::string> windowsStartUp = startUp(windowsGame);
    windowsStartUp.erase(std::remove_if(windowsStartUp.begin(), windowsStartUp.end(), isWines),
                         windowsStartUp.end());
    linuxStartUp.erase(std::remove(linuxStartUp.begin(), linuxStartUp.end(), "VSync control disabled."),
                       linuxStartUp.end());
    EXPECT_EQ(windowsStartUp, linuxStartUp);
    EXPECT_GE(windowsGame.indexOf("QueryPerformanceFrequency: 10000000"), 0) << dump();
    // The settings where Windows keeps a user's.
    EXPECT_GE(windowsGame.waitFor(
                  [](const std::string& line) {
                      return line.rfind("No settings at C:\\users\\", 0) == 0 &&
                             line.find("\\AppData\\Roaming\\Lumen\\settings.conf: using the defaults") !=
                                 std::string::npos;
                  },
                  0),
              0)
        << dump();

    const std::string window = windowsGame.findWindow(10);
    ASSERT_FALSE(window.empty()) << dump();
    // Flat out, the splash costs Wine more than 1.5 cores; held to 60 frames
    // a second about a third of one.
    pause(1.0);
    const double before = windowsGame.processorSeconds();
    pause(2.0);
    EXPECT_LT(windowsGame.processorSeconds() - before, 1.5);

    ASSERT_TRUE(windowsGame.clickIntoPlay(window)) << dump();
    EXPECT_EQ(windowsGame.indexOf("Playing bg") + 1, windowsGame.indexOf("Playing gong")) << dump();
    pause(2.0); // the opening, then the pucks
    GameProcess::xdotool("key --delay 60 --window " + window + " Tab Return Tab Return");
    EXPECT_TRUE(windowsGame.waitForLine("Playing transfer", 5)) << dump();
    GameProcess::xdotool("key --window " + window + " Escape");
    EXPECT_EQ(windowsGame.waitExit(10), 0) << dump();

    std::vector<std::string> lines = windowsGame.lines();
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& line) { return isWines(line) || isDiskDrivers(line); }),
                lines.end());
    EXPECT_EQ(GameLog::unordinary(lines), std::vector<std::string>()) << dump();
    // What was heard: the music and the gong are far from silence.
    std::ifstream audio(heard, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(audio)), std::istreambuf_iterator<char>());
    EXPECT_GT(std::count_if(bytes.begin(), bytes.end(), [](char byte) { return byte != 0; }), 10000);
}
