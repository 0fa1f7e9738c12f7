/*
 * Writes small source trees and checks which includes the layer checker reports. The rules used
 * here are a made-up order with two allowances, while the folder test uses the game's own rules.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "support/engine/world_test.h"
#include "tools/layers/layers.h"

namespace quillmere::layers {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using IncludeOrder = test::WorldTest;

// The lowest layer comes first, and a folder may use itself and those before it. base/text is a
// layer of its own above base, so the more specific folder decides where a file belongs.
constexpr std::string_view kOrder[] = {"base", "base/text", "mid", "top"};
// The first allowance is used by base/clock.cpp. Nothing uses the second, so it must be reported,
// with its reason.
constexpr Allowance kAllowed[] = {
    {"base/clock.cpp", "mid/store.h", "reads the server clock"},
    {"mid", "top/kept.h", "no include needs it"},
};
constexpr Rules kRules{kOrder, kAllowed};

TEST_F(IncludeOrder, FindsIncludesThatRunUpAndAllowancesThatNoneNeeds) {
    const auto src = TempFolder() / "src";
    const std::pair<const char*, const char*> files[] = {
        {"top/screen.cpp", "#include \"mid/store.h\"\n#include \"base/text/words.h\"\n"},
        {"mid/store.cpp", "#include <vector>\n#include \"mid/store.h\"\n#include \"other/x.h\"\n"},
        {"base/clock.cpp", "#include \"mid/store.h\"\n"},
        {"base/text/words.h", "#pragma once\n#include \"base/clock.h\"\n"},
        {"base/log.h",
         "// #include \"top/screen.h\" is only text\n  #  include \"top/screen.h\"\n"},
        {"base/words.cpp", "#include \"base/text/words.h\"\n"},
    };
    for (const auto& [name, text] : files) {
        std::filesystem::create_directories((src / name).parent_path());
        engine::WriteFile(src / name, text);
    }

    EXPECT_THAT(
        Check(src, kRules),
        ElementsAre("src/base/log.h:2: base includes \"top/screen.h\" of top, which stands "
                    "above it",
                    "src/base/words.cpp:1: base includes \"base/text/words.h\" of base/text, "
                    "which stands above it",
                    HasSubstr("mid may include top/kept.h (no include needs it)")));
}

TEST_F(IncludeOrder, AFolderWithoutSourcesFails) {
    // A folder that is missing or empty gives one message. An empty result would look like a pass
    // although nothing had been checked.
    EXPECT_THAT(Check(TempFolder() / "none", GameRules()), ElementsAre(HasSubstr("none")));
    std::filesystem::create_directories(TempFolder() / "empty");
    EXPECT_THAT(Check(TempFolder() / "empty", GameRules()),
                ElementsAre(HasSubstr("there are no sources")));
}

}  // namespace
}  // namespace quillmere::layers
