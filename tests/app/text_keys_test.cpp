// Packing checks the keys that templates use; this checks those that the code uses.
#include <regex>

#include "engine/io/files.h"
#include "support/engine/world_test.h"
#include "ui/text/text_container.h"
#include "ui/text/text_translator.h"

namespace quillmere::app {
namespace {

using TextKeys = test::WorldTest;

/// Each "{key}" within the string literals of a source file.
std::vector<std::string> KeysIn(const std::filesystem::path& file) {
    // The escape branch keeps an escaped quote from ending the literal, so a key after it on the
    // line is still found.
    static const std::regex kLiteral(R"re("(?:[^"\\]|\\.)*")re");
    static const std::regex kKey(R"(\{[A-Za-z]\w*\})");
    std::vector<std::string> keys;
    std::istringstream source(engine::ReadFile(file));
    for (std::string line; std::getline(source, line);) {
        line = line.substr(0, line.find("// "));
        if (line.find('"') == line.npos || line.find('{') == line.npos) continue;
        for (std::sregex_token_iterator at(line.begin(), line.end(), kLiteral), end; at != end;
             ++at) {
            keys.insert(keys.end(), std::sregex_token_iterator(at->first, at->second, kKey), end);
        }
    }
    return keys;
}

TEST_F(TextKeys, EveryKeyInTheCodeHasAText) {
    UsePackedAssets();
    engine::Object::Create("Texts")->AddComponent<ui::TextContainer>()->LoadBuiltIn("system");
    int checked = 0;
    for (const char* folder : {"src", "standin/sdk"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            for (const std::string& key : KeysIn(entry)) {
                // A key that comes back unchanged counts as having no text, and the failure names
                // the file that uses it.
                EXPECT_NE(ui::TextTranslator::Translate(key), key) << entry.path();
                ++checked;
            }
        }
    }
    // Without this the test would pass when the scan matched nothing.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace quillmere::app
