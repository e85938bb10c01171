#include "glframework/Settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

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
