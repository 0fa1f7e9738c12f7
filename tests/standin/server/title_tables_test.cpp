/*
 * Checks the titles in the content directory without a server: factors named by scripts and homes
 * must exist, and a short's own tables must agree with its title.json. Folders finds the titles,
 * and Inherited fills in what a short leaves to its parent. The first test gathers factor numbers
 * from the script text with regular expressions and compares them with the declared ones; the
 * second reads the tables as XML and compares them row by row. kTitles is a relative path, so the
 * tests must run from the directory that holds content.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>
#include <regex>
#include <set>

#include "standin/server/json.h"
#include "standin/server/text.h"

namespace quillmere::standin {
namespace {

namespace fs = std::filesystem;

const fs::path kTitles = "content/titles";

Json ReadTitle(const std::string& folder) {
    return Json::parse(ReadWholeFile(kTitles / folder / "title.json").value());
}

/// A key of the title's own json, or else of its parent's.
Json Inherited(const Json& title, const std::string& key) {
    // Goes up one step only: a key that the parent lacks gives an empty array, even if the parent
    // has a parent of its own.
    if (title.contains(key) || !title.contains("parent")) return title.value(key, Json::array());
    return ReadTitle(title.at("parent")).value(key, Json::array());
}

std::set<int> Indices(const Json& list, const char* key) {
    std::set<int> indices;
    for (const Json& entry : list) indices.insert(entry.at(key).get<int>());
    return indices;
}

/// The factors that the scripts of a story bundle change or test: `1+10[!]3-5` in a choice,
/// `[val3]` or `val1>5` in a condition.
std::map<int, std::string> FactorsNamedIn(const fs::path& bundle) {
    // The separator after a change is looked at but not consumed, since it also opens the next
    // change. In [,]1+10[!]3-5[,] this finds factor 1 and then factor 3; a consumed [!] would hide
    // the second.
    static const std::regex kChange(R"((?:\[,\]|\[!\])(\d+)[+-]\d+(?=\[!\]|\[,\]))");
    static const std::regex kCondition(R"(val(\d+))");
    std::map<int, std::string> named;
    for (const auto& entry : fs::directory_iterator(bundle)) {
        if (entry.path().extension() != ".xml") continue;
        const std::string text = ReadWholeFile(entry.path()).value();
        for (const std::regex* pattern : {&kChange, &kCondition}) {
            for (std::sregex_iterator match(text.begin(), text.end(), *pattern), end; match != end;
                 ++match) {
                // emplace keeps the first script found for a factor, which is enough for the
                // failure message. Directory order is unspecified, so which script that is may
                // vary.
                named.emplace(std::stoi((*match)[1]), entry.path().filename().string());
            }
        }
    }
    return named;
}

pugi::xml_document ReadTable(const fs::path& file) {
    pugi::xml_document document;
    // A file that does not load fails the test without stopping it: the document has no rows then,
    // and the comparisons go on.
    EXPECT_TRUE(document.load_file(file.c_str())) << file;
    return document;
}

std::set<int> RowIndices(const fs::path& file) {
    std::set<int> indices;
    const pugi::xml_document document = ReadTable(file);
    for (const pugi::xml_node& row : document.document_element().children()) {
        indices.insert(row.attribute("idx").as_int());
    }
    return indices;
}

std::vector<std::string> Folders() {
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(kTitles)) {
        if (fs::exists(entry.path() / "title.json")) folders.push_back(entry.path().filename());
    }
    // Directory order is unspecified; sorting keeps the order of the checks stable.
    std::ranges::sort(folders);
    return folders;
}

/// Where the home names a factor: a costume's effects, a line that waits for a value, an
/// invitation's condition.
std::vector<int> FactorsNamedAtHome(const Json& title) {
    std::vector<int> named;
    // Costumes may come from the parent, while speech and invitations are read from the title
    // alone.
    for (const Json& dress : Inherited(title, "dresses")) {
        for (const Json& effect : dress.value("effects", Json::array())) {
            named.push_back(effect.at("factor"));
        }
    }
    for (const Json& speech : title.value("speech", Json::array())) {
        if (speech.contains("factor")) named.push_back(speech.at("factor"));
    }
    for (const Json& rule :
         title.value("invitations", Json::object()).value("rules", Json::array())) {
        for (const Json& factor : rule.value("factors", Json::array())) named.push_back(factor);
    }
    return named;
}

TEST(ShippedTitles, TheirScriptsAndHomesNameOnlyTheirOwnFactors) {
    for (const std::string& folder : Folders()) {
        const Json title = ReadTitle(folder);
        const std::set<int> factors = Indices(Inherited(title, "factors"), "index");
        for (const char* language : {"en", "ko"}) {
            const fs::path story =
                kTitles / folder / fmt::format("xml_{}_story_{}.bundle", folder, language);
            // Iterating a missing bundle throws, so each title needs its story in both languages.
            for (const auto& [factor, script] : FactorsNamedIn(story)) {
                EXPECT_TRUE(factors.contains(factor))
                    << folder << "/" << script << " names factor " << factor;
            }
        }
        for (const int factor : FactorsNamedAtHome(title)) {
            EXPECT_TRUE(factors.contains(factor)) << folder << "'s home names factor " << factor;
        }
    }
}

TEST(ShippedTitles, AShortsOwnTablesHoldItsCastAndFactorsInBothLanguages) {
    int shortsWithTables = 0;
    for (const std::string& folder : Folders()) {
        const Json title = ReadTitle(folder);
        const fs::path english = kTitles / folder / fmt::format("xml_{}_tables_en.bundle", folder);
        // The English tables alone decide whether a short is checked; missing Korean ones then
        // fail.
        if (!title.contains("parent") || !fs::exists(english)) continue;
        ++shortsWithTables;
        const Json factors = Inherited(title, "factors");
        const std::set<int> cast = Indices(Inherited(title, "cast"), "id");
        for (const char* language : {"en", "ko"}) {
            const fs::path tables =
                kTitles / folder / fmt::format("xml_{}_tables_{}.bundle", folder, language);
            EXPECT_EQ(RowIndices(tables / "UlvoStoryCharacter.xml"), cast) << tables;
            EXPECT_EQ(RowIndices(tables / "UlvoStoryCharacterProfile.xml"), cast) << tables;

            const pugi::xml_document rows = ReadTable(tables / "UlvoStoryFactor.xml");
            std::size_t count = 0;
            for (const pugi::xml_node& row : rows.document_element().children()) {
                ++count;
                const auto factor = std::ranges::find_if(factors, [&](const Json& entry) {
                    return entry.at("index") == row.attribute("idx").as_int();
                });
                // Has to end the test here, as the iterator is dereferenced next.
                ASSERT_NE(factor, factors.end()) << tables << " row " << row.attribute("idx");
                const Json& name = factor->at("name");
                const std::string expected = name.is_string()
                                                 ? name.get<std::string>()
                                                 : name.at(language).get<std::string>();
                EXPECT_EQ(row.attribute("name").value(), expected) << tables;
                EXPECT_EQ(row.attribute("maxValue").as_int(), factor->at("max")) << tables;
                EXPECT_EQ(row.attribute("vcIconFileName").value(), factor->value("icon", ""))
                    << tables;
            }
            // The loop finds rows without a factor; the count finds a factor without a row.
            EXPECT_EQ(count, factors.size()) << tables;
        }
    }
    // Keeps the test from passing because the filter skipped everything. Another short with tables
    // of its own changes this number.
    EXPECT_EQ(shortsWithTables, 6);
}

}  // namespace
}  // namespace quillmere::standin
