#include "support/CoutCapture.h"
#include "support/TempFolder.h"

#include "glframework/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace
{
// Runs the test with XDG_CONFIG_HOME set to config, as the player's would be.
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(config.path.empty());
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadOld = old != nullptr;
        oldValue = hadOld ? old : "";
        setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
    }
    void TearDown() override
    {
        if (hadOld)
            setenv("XDG_CONFIG_HOME", oldValue.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    std::string file() const { return config.path + "/game/settings.conf"; }
    void writeFile(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }

    TempFolder config{"settings-test"};
    bool hadOld = false;
    std::string oldValue;
};
} // namespace

// The text form: comments and blank lines skipped, spaces and a Windows
// line end forgiven, unknown names kept, anything else garbled.
TEST(SettingsTextTest, ReadsWhatItWritesAndRefusesGarbage)
{
    std::map<std::string, std::string> values;
    int badLine = 0;
    ASSERT_TRUE(Settings::parse("# note\n\n muted = 1\r\nlater_setting=blue\n", values, badLine));
    EXPECT_EQ(values, (std::map<std::string, std::string>{{"muted", "1"}, {"later_setting", "blue"}}));

    std::map<std::string, std::string> again;
    ASSERT_TRUE(Settings::parse(Settings::format(values), again, badLine));
    EXPECT_EQ(again, values);

    EXPECT_FALSE(Settings::parse("muted=1\nno equals sign\n", values, badLine));
    EXPECT_EQ(badLine, 2);
    EXPECT_TRUE(values.empty());
    EXPECT_FALSE(Settings::parse("=1\n", values, badLine));
    EXPECT_FALSE(Settings::parse("mu ted=1\n", values, badLine));
    EXPECT_FALSE(Settings::parse(std::string("muted=1\0", 8), values, badLine));
    EXPECT_FALSE(Settings::parse(std::string(Settings::MAX_TEXT + 1, '#'), values, badLine));
}

// A first run finds nothing and writes the folder and file; the next run
// reads the flag back; a garbled or unreadable file gives the defaults with
// one line; a place that cannot be written keeps the values in memory.
TEST_F(SettingsTest, KeepsFlagsAcrossRunsAndSurvivesBadFiles)
{
    CoutCapture log;
    {
        Settings first("game");
        first.load();
        EXPECT_FALSE(first.getFlag("muted", false));
        EXPECT_TRUE(first.getFlag("muted", true));
        EXPECT_TRUE(first.setFlag("muted", true));
    }
    Settings second("game");
    second.load();
    EXPECT_TRUE(second.getFlag("muted", false));
    EXPECT_FALSE(second.getFlag("fullscreen", false)) << "a setting the file lacks keeps its default";

    writeFile("muted=1\n\x01\x02garbage");
    Settings garbled("game");
    garbled.load();
    EXPECT_FALSE(garbled.getFlag("muted", false));

    writeFile("muted=maybe\n");
    Settings odd("game");
    odd.load();
    EXPECT_FALSE(odd.getFlag("muted", false)) << "a flag that is neither 0 nor 1 keeps its default";

    std::ofstream(config.path + "/blocked") << "a file where a folder should be";
    setenv("XDG_CONFIG_HOME", (config.path + "/blocked").c_str(), 1);
    Settings blocked("game");
    blocked.load();
    EXPECT_FALSE(blocked.setFlag("muted", true));
    EXPECT_TRUE(blocked.getFlag("muted", false));

    const std::string at = config.path + "/game/settings.conf";
    const std::string blockedAt = config.path + "/blocked/game/settings.conf";
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"No settings at " + at + ": using the defaults",
                                        "Settings read from " + at,
                                        "ERROR: Settings at " + at + " garbled (line 2): using the defaults",
                                        "Settings read from " + at,
                                        "ERROR: Settings at " + blockedAt + " unreadable (Not a directory): using the defaults",
                                        "ERROR: Settings not saved to " + blockedAt + " (Not a directory)"}));
}
