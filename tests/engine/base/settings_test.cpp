/*
 * Loads settings from TOML text, lays overrides on top and reads them back through typed getters.
 * Each test builds its own Settings, and failures are examined as message text obtained through
 * ErrorOf.
 */
#include "engine/base/settings.h"

#include <gmock/gmock.h>

namespace quillmere::engine {
namespace {

using testing::HasSubstr;
using testing::Not;

// Catches SettingsError alone, so another exception type escapes and fails the test. With no throw
// it returns a text that none of the expected substrings occur in.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const SettingsError& error) {
        return error.what();
    }
    return "no error";
}

TEST(Settings, OverridesReplaceTheFileWithoutQuoting) {
    Settings settings;
    settings.LoadText("[net]\nport = 80\nurl = 'a'\nslow = 0.5\nsecure = true\nsalt = '00ff'");
    settings.Override("net.port=8080");
    // The name ends at the first equals sign; the later one belongs to the value.
    settings.Override("net.url=http://host/?a=b");

    EXPECT_EQ(settings.GetInt("net.port"), 8080);
    EXPECT_EQ(settings.GetString("net.url"), "http://host/?a=b");
    EXPECT_EQ(settings.GetNumber("net.slow"), 0.5);
    EXPECT_TRUE(settings.GetBool("net.secure"));
    // The length is given because the first byte is zero, at which a plain literal would end.
    EXPECT_EQ(settings.GetBytes("net.salt", 2), std::string("\0\xff", 2));
    EXPECT_EQ(settings.GetInt("net.retries", 3), 3);
}

TEST(Settings, ErrorsNameTheSettingButNotItsValue) {
    Settings settings;
    settings.Override("cipher.key=secret");

    EXPECT_THAT(ErrorOf([&] { settings.GetString("cipher.iv"); }), HasSubstr("cipher.iv"));
    EXPECT_THAT(ErrorOf([&] { settings.GetAscii("cipher.key", 32); }),
                AllOf(HasSubstr("cipher.key"), Not(HasSubstr("secret"))));
    EXPECT_THAT(ErrorOf([&] { settings.GetHexDigits("cipher.key", 6); }), HasSubstr("cipher.key"));
    // A default stands in for a missing setting, not for one that is present but unreadable.
    EXPECT_THAT(ErrorOf([&] { settings.GetInt("cipher.key", 1); }), HasSubstr("cipher.key"));
    EXPECT_THAT(ErrorOf([&] { settings.Override("port=1"); }), HasSubstr("section.key=value"));
    EXPECT_THAT(ErrorOf([&] { settings.LoadText("a = 1\nb = ", "x.toml"); }),
                HasSubstr("x.toml:2"));
}

}  // namespace
}  // namespace quillmere::engine
