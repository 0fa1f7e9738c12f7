#pragma once

#include <functional>
#include <optional>
#include <string>

#include "tools/drive/driver.h"

namespace quillmere::test {

/// A sample title, as a player finds it. The first answer of one choice in its first chapter is
/// paid.
struct SampleTitle {
    static constexpr int kPaidAnswerGems = 12;

    std::string engine;
    std::string name;
    std::string storyScene;
};

inline const SampleTitle kSampleTitles[] = {{"Classic", "The Lantern House", "Scene_Story"},
                                            {"Action", "Starfall Courier", "Scene_Game"}};

inline void PrintTo(const SampleTitle& title, std::ostream* out) {
    *out << title.engine;
}

/// Reads a title's first chapter from wherever the game is: closes every message, agrees to every
/// retry, takes `answer` where it is offered and else the first answer of every choice, reads a
/// locked reply at once, leaves the story's shop without buying, and starts the game again when
/// it has quit.
class PatientPlayer {
public:
    PatientPlayer(drive::Driver& driver, SampleTitle title,
                  std::optional<drive::Target> answer = std::nullopt);

    /// One look at the screen, at most one tap, and a moment's wait.
    void Move();
    /// Throws `drive::Failure`, with what the screen shows, when that takes an hour of game time.
    void PlayUntil(const std::function<bool()>& done);

    /// The title's home offers the second chapter.
    static bool HasFinished();

private:
    std::optional<engine::Vec2> NextTap() const;

    drive::Driver& mDriver;
    SampleTitle mTitle;
    std::optional<drive::Target> mAnswer;
};

}  // namespace quillmere::test
