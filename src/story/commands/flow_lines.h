#pragma once

#include <string>

#include "story/classic/story_event.h"

/// The commands that move the reader between scripts and out of the chapter. They show nothing.
namespace quillmere::commands {

/// G001: jumps to another script, always or by a condition.
class LoadXmlLine final : public classic::StoryEvent {
public:
    /// The row's `Int_1`.
    QM_NESTED_ENUM(JumpType, NormalLoad = 0, UseCalculator = 1);

    static void Describe(engine::Schema<LoadXmlLine>& s);

    void Initialize() override {}
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
    /// Takes the jump row itself, and makes the jump.
    engine::Task<> EndEventCoroutine(classic::ScriptRow row) override;
    /// When the server refuses, the reader may send again or leave; a skip just ends.
    engine::Task<> LoadXML(classic::ScriptRow row);
};

/// G004: tells the server which route the reader is on, and goes on by itself.
class RouteLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<RouteLine>& s);

    void Initialize() override {}
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;
};

/// G002: ends the chapter on the server and leaves the story.
class EndLine final : public classic::StoryEvent {
public:
    static void Describe(engine::Schema<EndLine>& s);

    void Initialize() override {}
    engine::Task<> StartEventCoroutine(classic::ScriptRow row) override;

private:
    engine::Task<> End(classic::ScriptRow row);
    void StoryEnd(const tables::ScriptTable& row, Enums::ChapterEndType endType);
};

}  // namespace quillmere::commands
