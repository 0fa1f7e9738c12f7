/*
 * Reads a journey into lines of words and plays them on a `Driver`. Reading happens once, in the
 * constructor, and puts included lines where their include stands. Playing picks each line's words
 * for the device's language, finds the first form in the command table that fits, and hands the
 * words in its slots to that command. Commands report trouble by throwing, and `Play` adds the
 * line's place to the message. A shot's name comes from one function both when it is taken and
 * when the names are listed, so the two agree.
 */
#include "tools/drive/script.h"

#include <fmt/format.h>
#include <iomanip>
#include <sstream>

#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas.h"
#include "engine/gfx/screen.h"
#include "engine/host/host.h"
#include "engine/io/files.h"
#include "engine/scene/assets.h"
#include "engine/scene/scenes.h"
#include "standin/server/local_server.h"
#include "tools/drive/monkey.h"
#include "tools/drive/screen_reader.h"
#include "ui/text/text_container.h"

namespace quillmere::drive {
namespace {

using namespace engine;
using Word = Script::Word;

/// The words of a line that follow its command.
struct Arguments {
    std::vector<Word> words;

    // `at` and `value` throw for a word that is absent or does not parse, and `Play` reports that
    // as a failure of the line.
    const std::string& Text(std::size_t i) const { return words.at(i).text; }
    float Number(std::size_t i) const { return TryParseFloat(Text(i)).value(); }
    int Whole(std::size_t i) const { return TryParseInt(Text(i)).value(); }
    // The quotes are kept because they decide how the target is looked for: a quoted word as a
    // text, a bare one as an object.
    Target AsTarget(std::size_t i) const { return {Text(i), words.at(i).quoted}; }
    /// Scripts count from the top left, as a picture does.
    Vec2 Point(std::size_t i) const { return {Number(i), Screen::Size().y - Number(i + 1)}; }
};

// `otherwise` is what the failure says, so it is worded as the state found and not as the one
// wanted.
void Expect(bool holds, const std::string& otherwise) {
    if (!holds) throw Failure(otherwise);
}

void ExpectCount(int actual, int expected) {
    Expect(actual == expected, fmt::format("it is {}", actual));
}

// Gives a question to ask again and again, not an answer. It holds its own copy of the target,
// since it may outlive the caller's.
std::function<bool()> Shows(Target target) {
    return [target] { return !Find(target).empty(); };
}

// The answer is no while the scene has no root, so this can be waited on before the scene has
// loaded.
std::function<bool()> IsIn(std::string scene) {
    return [scene] {
        const Ref<Object> root = Scenes::Current().RootOf(scene);
        return root && root->IsActive();
    };
}

/// For a question that is not always asked.
void TapIfAsked(Driver& driver, const Target& target, const std::function<bool()>& done) {
    // Ends on whichever comes first. The scene is then asked about again, so that nothing is
    // tapped if it came without the question.
    driver.WaitUntil([&] { return done() || Shows(target)(); }, "it or the scene");
    if (!done()) driver.Tap(target);
    driver.WaitUntil(done, "the scene");
}

/// For what only some runs show, such as a popup that the Korean service opens by itself.
void TapIfShown(Driver& driver, const Target& target, float seconds) {
    const auto shows = Shows(target);
    // Looks about every 0.1 seconds, and it is no failure if the target never shows. With 0
    // seconds the loop is passed over, but the check after it still looks once.
    for (float waited = 0; waited < seconds && !shows(); waited += 0.1f) driver.RunFor(0.1f);
    if (shows()) driver.Tap(target);
}

void ShowTemplate(const std::string& name) {
    // The container is shared, so one that exists is used again. The texts are loaded before the
    // template is made.
    if (!ui::TextContainer::instance()) Object::Create("Texts")->AddComponent<ui::TextContainer>();
    ui::TextContainer::instance()->LoadBuiltIn("system");
    const Ref<Object> holder = Object::Create("Preview");
    holder->AddComponent<Canvas>();
    Instantiate(name, holder)->SetActive(true);
}

// With the journey "intro", no language set and a size of 1280x720, "$journey-$lang-$size" becomes
// "intro-en-1280x720".
std::string ShotName(const std::string& pattern, const DriverOptions& options, glm::ivec2 size) {
    const std::string language = options.language.empty() ? "en" : options.language;
    return Replace(Replace(Replace(pattern, "$journey", options.journey), "$lang", language),
                   "$size", fmt::format("{}x{}", size.x, size.y));
}

std::string ShotName(const Driver& driver, const std::string& pattern) {
    return ShotName(pattern, driver.GetOptions(), {Screen::Width(), Screen::Height()});
}

using D = Driver&;
using A = const Arguments&;

/// In a form, "#" stands for a number and "*" for any word. The first form that fits is used.
const struct Command {
    // A form fits only a line of as many words, which tells `wait text *` from `wait text * #`.
    // The arguments count the slots alone: for `wait text Hello 5`, `Text(0)` is "Hello" and
    // `Number(1)` is 5.
    std::string_view form;
    void (*run)(D, A);
} kCommands[] = {
    {"wait #", [](D d, A a) { d.RunFor(a.Number(0)); }},
    {"wait scene *", [](D d, A a) { d.WaitUntil(IsIn(a.Text(0)), "the scene"); }},
    {"wait text *", [](D d, A a) { d.WaitUntil(Shows({a.Text(0), true}), "the text"); }},
    {"wait text * #",
     [](D d, A a) { d.WaitUntil(Shows({a.Text(0), true}), "the text", a.Number(1)); }},
    {"wait object *", [](D d, A a) { d.WaitUntil(Shows({a.Text(0)}), "the object"); }},
    {"wait gone *", [](D d, A a) { d.WaitUntil(std::not_fn(Shows(a.AsTarget(0))), "it to go"); }},
    {"tap # #", [](D d, A a) { d.TapAt(a.Point(0)); }},
    {"tap *", [](D d, A a) { d.Tap(a.AsTarget(0)); }},
    {"tap * if asked before scene *",
     [](D d, A a) { TapIfAsked(d, a.AsTarget(0), IsIn(a.Text(1))); }},
    {"tap * if shown within #", [](D d, A a) { TapIfShown(d, a.AsTarget(0), a.Number(1)); }},
    {"drag # # # #", [](D d, A a) { d.Drag(a.Point(0), a.Point(2)); }},
    {"drag # # # # #", [](D d, A a) { d.Drag(a.Point(0), a.Point(2), a.Number(4)); }},
    {"type *", [](D d, A a) { d.Type(a.Text(0)); }},
    {"back", [](D d, A) { d.Back(); }},
    {"read until *", [](D d, A a) { d.ReadUntil(Shows(a.AsTarget(0)), "it to show"); }},
    {"read until scene *", [](D d, A a) { d.ReadUntil(IsIn(a.Text(0)), "the scene"); }},
    {"expect text *", [](D, A a) { Expect(Shows({a.Text(0), true})(), "it is not shown"); }},
    {"expect no text *", [](D, A a) { Expect(!Shows({a.Text(0), true})(), "it is shown"); }},
    {"expect object *", [](D, A a) { Expect(Shows({a.Text(0)})(), "it is not shown"); }},
    {"expect no object *", [](D, A a) { Expect(!Shows({a.Text(0)})(), "it is shown"); }},
    {"expect gems #", [](D d, A a) { ExpectCount(d.Server().Gems(), a.Whole(0)); }},
    {"expect requests * #",
     [](D d, A a) { ExpectCount(d.Server().RequestCount(a.Text(0)), a.Whole(1)); }},
    {"expect quit", [](D d, A) { d.WaitUntil([&] { return d.HasQuit(); }, "the game to quit"); }},
    {"allow error *", [](D d, A a) { d.AllowError(a.Text(0)); }},
    {"gems #", [](D d, A a) { d.Server().SetGems(a.Whole(0)); }},
    {"dress tickets #", [](D d, A a) { d.Server().SetDressTickets(a.Whole(0)); }},
    {"days #", [](D d, A a) { d.SkipDays(a.Whole(0)); }},
    {"chapter # #", [](D d, A a) { d.Server().SetChapter(a.Whole(0), a.Whole(1), false); }},
    {"chapter # # again", [](D d, A a) { d.Server().SetChapter(a.Whole(0), a.Whole(1), true); }},
    {"fault * *", [](D d, A a) { d.AddFault(a.Text(0), a.Text(1)); }},
    {"fault * * #", [](D d, A a) { d.AddFault(a.Text(0), a.Text(1), a.Whole(2)); }},
    {"monkey #", [](D d, A a) { fmt::print("{}\n", Monkey(d).Play(a.Whole(0)).Summary()); }},
    {"later # hours",
     [](D d, A a) { d.MoveClock(std::chrono::seconds(std::lround(a.Number(0) * 3600))); }},
    {"restart", [](D d, A) { d.Restart(); }},
    {"show *", [](D, A a) { ShowTemplate(a.Text(0)); }},
    {"shot *", [](D d, A a) { d.Shot(ShotName(d, a.Text(0))); }},
    {"tree", [](D, A) { fmt::print("{}", DescribeScreen()); }},
};

// Returns the words that stand in the form's slots, or nothing when the counts or a fixed word
// differ.
std::optional<Arguments> Match(std::string_view form, const std::vector<Word>& words) {
    const auto slots = Split(form, ' ');
    if (slots.size() != words.size()) return std::nullopt;
    Arguments arguments;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // A word that is no number does not fill a "#" slot, so `tap Start now` does not pass for
        // `tap # #`.
        if (slots[i] == "*" || (slots[i] == "#" && TryParseFloat(words[i].text))) {
            arguments.words.push_back(words[i]);
        } else if (slots[i] != words[i].text) {
            return std::nullopt;
        }
    }
    return arguments;
}

std::vector<Word> SplitWords(const std::string& line) {
    std::vector<Word> words;
    std::istringstream stream(line);
    // Blanks are skipped before the end is tested, so those at the end of a line add no empty
    // word. A `#` opens a comment only where a word would begin.
    while (stream >> std::ws && !stream.eof() && stream.peek() != '#') {
        // The quote is noted before the word is read, because `std::quoted` strips it. It reads
        // bare words too, up to the next blank.
        Word& word = words.emplace_back(Word{.quoted = stream.peek() == '"'});
        stream >> std::quoted(word.text);
    }
    return words;
}

/// `"English"|"Korean"` stands for the one in the device's language.
std::vector<Word> InLanguage(const std::vector<Word>& words, const std::string& language) {
    std::vector<Word> chosen;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // A bare `|` joins the word before it with the one after it. From `tap "Yes" | "Ja"`, "ko"
        // keeps "Ja" and any other language "Yes". A quoted bar is an ordinary word, and a bar
        // with nothing after it makes `at` throw.
        if (words[i].text != "|" || words[i].quoted || chosen.empty()) {
            chosen.push_back(words[i]);
        } else if (const Word& korean = words.at(++i); language == "ko") {
            chosen.back() = korean;
        }
    }
    return chosen;
}

void Run(Driver& driver, const std::vector<Word>& words) {
    for (const Command& command : kCommands) {
        if (const auto arguments = Match(command.form, words))
            return command.run(driver, *arguments);
    }
    // Also reached when a known command has the wrong number of words, or a word where a number
    // belongs.
    throw Failure("there is no such command");
}

}  // namespace

std::filesystem::path ShotFolder() {
    // Two folders up from the program's: from build/a/b this gives build/shots.
    return Host::ProgramFolder().parent_path().parent_path() / "shots";
}

Script::Script(const std::filesystem::path& file) {
    Read(file, 0);
}

void Script::Read(const std::filesystem::path& file, int depth) {
    // The first file has depth 0, so sixteen nested includes are accepted. A circle of includes
    // ends here instead of recursing without end.
    if (depth > 16) throw Failure(file.string() + " includes itself");
    int number = 0;
    for (const auto& text : Split(ReadFile(file), '\n')) {
        // The number goes up for blank and comment lines too, so that it agrees with an editor's.
        // The place keeps the text as written, before the bars are spaced out.
        const std::string place = fmt::format("{}:{}: {}", file.string(), ++number, text);
        // Without the blanks, `"Yes"|"Ja"` would be read as the word `Yes` and then the single
        // bare word `|"Ja"`.
        std::vector<Word> words = SplitWords(Replace(text, "\"|\"", "\" | \""));
        if (words.empty()) continue;
        if (words[0].text == "include" && words.size() == 2) {
            // The name is relative to the including file, not to the working folder.
            Read(file.parent_path() / words[1].text, depth + 1);
        } else if (words[0].text == "flags") {
            // Flags of included files are gathered in the same list, in reading order.
            for (const Word& word : std::span(words).subspan(1)) mFlags.push_back(word.text);
        } else {
            mLines.push_back({place, std::move(words)});
        }
    }
}

std::vector<std::string> Script::ShotNames(const DriverOptions& options) const {
    // The size asked for in the options wins, and the present screen's is used only without one.
    const glm::ivec2 size = options.size.value_or(glm::ivec2{Screen::Width(), Screen::Height()});
    std::vector<std::string> names;
    for (const Line& line : mLines) {
        if (line.words.size() == 2 && line.words[0].text == "shot") {
            names.push_back(ShotName(line.words[1].text, options, size));
        }
    }
    return names;
}

void Script::Play(Driver& driver) const {
    for (const Line& line : mLines) {
        try {
            // The language is chosen here and not while reading, so one script can be played in
            // either.
            Run(driver, InLanguage(line.words, driver.GetOptions().language));
        } catch (const std::exception& error) {
            // Catches every standard exception, not just `Failure`, so a word that does not parse
            // is reported with its line as well.
            throw Failure(fmt::format("{}\n  {}", line.place, error.what()));
        }
    }
    driver.Step();
}

}  // namespace quillmere::drive
