#include "support/GameLog.h"
#include "support/GameProcess.h"
#include "support/RealTime.h"
#include "support/TempFolder.h"
#include "support/WindowPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace
{
// The real game with its settings in a folder of the test's and its sound
// written by SDL's disk driver (16-bit stereo at 44100 Hz, in real time) to
// a file the test reads, so that what a player would hear can be measured.
class ComfortsAppTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(folder.path.empty()); }

    std::vector<std::string> environment(const std::string& config) const
    {
        return {"XDG_CONFIG_HOME=" + config, "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + heard()};
    }
    std::string heard() const { return folder.path + "/heard.raw"; }
    std::string config() const { return folder.path + "/config"; }
    std::string settingsFile() const { return config() + "/lumen/settings.conf"; }

    static std::uint64_t sizeOf(const std::string& file)
    {
        struct stat info{};
        return stat(file.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    }

    // The loudness (RMS, 0..32767) of what the game plays over the next
    // seconds, leaving out the buffers already on their way.
    double loudnessOver(double seconds) const
    {
        pause(0.2);
        const std::uint64_t from = sizeOf(heard());
        pause(seconds);
        const std::uint64_t to = sizeOf(heard());
        std::ifstream in(heard(), std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from & ~std::uint64_t(3)));
        std::vector<std::int16_t> samples((to - from) / 2);
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        double sum = 0.0;
        for (std::int16_t sample : samples)
            sum += static_cast<double>(sample) * sample;
        return samples.empty() ? -1.0 : std::sqrt(sum / static_cast<double>(samples.size()));
    }

    // Starts the game and clicks into play; the window's id.
    std::string intoPlay(GameProcess& game)
    {
        const std::string window = game.findWindow(30);
        EXPECT_FALSE(window.empty()) << GameLog::dump(game.lines());
        EXPECT_TRUE(game.waitForMainLoop(20)) << GameLog::dump(game.lines());
        EXPECT_TRUE(game.clickIntoPlay(window)) << GameLog::dump(game.lines());
        return window;
    }

    void quit(GameProcess& game, const std::string& window)
    {
        GameProcess::xdotool("key --window " + window + " Escape");
        EXPECT_EQ(game.waitExit(10), 0) << GameLog::dump(game.lines());
    }

    static double difference(const std::string& window, double apart)
    {
        const WindowPicture first = WindowPicture::grab(window);
        pause(apart);
        return first.meanDifference(WindowPicture::grab(window));
    }

    TempFolder folder{"comforts-app"};
};
} // namespace

// P stops the board and the sound and starts them again; a window unmapped
// (minimised) in play costs next to no processor time, is silent, and is
// still paused when mapped again. F11 takes the whole screen, with dark
// bars, and gives the window back.
TEST_F(ComfortsAppTest, PauseStopsTheBoardAndAHiddenWindowRests)
{
    GameProcess game(environment(config()));
    const std::string window = intoPlay(game);
    pause(2.0); // the pucks come in
    ASSERT_GT(difference(window, 0.5), 0.2) << "the board moves in play";
    EXPECT_GT(loudnessOver(1.0), 500.0) << "the music plays";

    GameProcess::xdotool("key --window " + window + " p");
    ASSERT_TRUE(game.waitForLine("Game paused", 5)) << GameLog::dump(game.lines());
    pause(0.3);
    EXPECT_EQ(difference(window, 1.0), 0.0) << "the paused board stood still";
    EXPECT_LT(loudnessOver(1.0), 20.0) << "the paused game was heard";
    GameProcess::xdotool("key --window " + window + " p");
    ASSERT_TRUE(game.waitForLine("Game resumed", 5)) << GameLog::dump(game.lines());
    EXPECT_GT(difference(window, 0.5), 0.2) << "the board moves again";
    EXPECT_GT(loudnessOver(1.0), 500.0) << "the music plays again";

    GameProcess::xdotool("windowunmap --sync " + window);
    ASSERT_TRUE(game.waitForCount("Game paused", 2, 5)) << GameLog::dump(game.lines());
    pause(0.5);
    const double before = game.processorSeconds();
    EXPECT_LT(loudnessOver(3.0), 20.0) << "the hidden game was heard";
    const double used = game.processorSeconds() - before;
    // About 3.2 s have passed; the aim is under 1 % of a core.
    EXPECT_LT(used, 0.1) << "a hidden game used " << used << " s of processor time";

    GameProcess::xdotool("windowmap --sync " + window);
    pause(1.0);
    EXPECT_EQ(difference(window, 1.0), 0.0) << "shown again, the game went on by itself";

    // F11: the whole 1280 x 1024 screen, the board 1280 x 960 between dark
    // bars; F11 again gives the window back.
    GameProcess::xdotool("key --window " + window + " F11");
    int width = 0;
    int height = 0;
    EXPECT_TRUE(waitUntil([&] { return GameProcess::windowSize(window, width, height) && height == 1024; }, 5, 0.1))
        << width << " x " << height;
    pause(0.5);
    WindowPicture bar = WindowPicture::grab(window);
    bar.height = 20;
    bar.rgb.resize(static_cast<std::size_t>(bar.width) * 20 * 3);
    EXPECT_TRUE(bar.plain(17, 17, 17, 3)) << "no dark bar above the board";
    GameProcess::xdotool("key --window " + window + " F11");
    EXPECT_TRUE(waitUntil([&] { return GameProcess::windowSize(window, width, height) && height == 600; }, 5, 0.1))
        << width << " x " << height;
    quit(game, window);
}

// M silences the game and the next run remembers it; a garbled settings file
// and a settings folder that cannot be made each start with the defaults
// and play, saying why in one line.
TEST_F(ComfortsAppTest, MuteIsKeptAndBadSettingsStillPlay)
{
    {
        GameProcess game(environment(config()));
        const std::string window = intoPlay(game);
        GameProcess::xdotool("key --window " + window + " m");
        ASSERT_TRUE(game.waitForLine("Sound off", 5)) << GameLog::dump(game.lines());
        EXPECT_LT(loudnessOver(1.0), 20.0) << "the muted game was heard";
        quit(game, window);
    }
    {
        GameProcess game(environment(config()));
        ASSERT_TRUE(game.waitForLine("Settings read from " + settingsFile(), 20)) << GameLog::dump(game.lines());
        EXPECT_TRUE(game.waitForLine("Sound off", 5)) << GameLog::dump(game.lines());
        const std::string window = intoPlay(game);
        EXPECT_LT(loudnessOver(1.0), 20.0) << "muted last time, the game was heard";
        GameProcess::xdotool("key --window " + window + " m");
        ASSERT_TRUE(game.waitForLine("Sound on", 5)) << GameLog::dump(game.lines());
        EXPECT_GT(loudnessOver(1.0), 500.0) << "the sound did not come back";
        quit(game, window);
    }

    std::ofstream(settingsFile(), std::ios::binary) << "\x89PNG\r\n\x1a\n garbage where settings were";
    {
        GameProcess game(environment(config()));
        const std::string window = intoPlay(game);
        EXPECT_GE(game.indexOf("ERROR: Settings at " + settingsFile() + " garbled (line 1): using the defaults"), 0)
            << GameLog::dump(game.lines());
        EXPECT_EQ(game.indexOf("Sound off"), -1);
        quit(game, window);
    }

    // A file where the settings' folder would be: not even root can make it.
    const std::string blocked = folder.path + "/blocked";
    std::ofstream(blocked) << "a file, not a folder";
    {
        GameProcess game(environment(blocked));
        const std::string window = intoPlay(game);
        GameProcess::xdotool("key --window " + window + " m");
        ASSERT_TRUE(game.waitForLine("Sound off", 5)) << GameLog::dump(game.lines());
        EXPECT_TRUE(game.waitForLine("ERROR: Settings not saved to " + blocked + "/lumen/settings.conf (Not a directory)", 5))
            << GameLog::dump(game.lines());
        pause(1.0);
        EXPECT_GT(difference(window, 0.5), 0.2) << "the game stopped playing";
        quit(game, window);
    }
}
