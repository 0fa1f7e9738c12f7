/*
 * Drives a story command through its start and end calls with rows made by hand, and checks when
 * its coroutines run, when it counts as busy, and that a mini-game result belongs to one title.
 * The command counts each coroutine call and then hands on to the base class, so the behaviour
 * checked is the base's.
 */
#include "story/classic/story_event.h"

#include "session/cache_data_manager.h"
#include "story/classic/story_data.h"
#include "support/engine/world_test.h"

namespace quillmere::classic {
namespace {

class CountingCommand final : public StoryEvent {
public:
    void Initialize() override {}
    engine::Task<> StartEventCoroutine(ScriptRow row) override {
        ++starts;
        if (row->String_1 == "faulty") throw std::runtime_error("a faulty row");
        co_await StoryEvent::StartEventCoroutine(row);
    }
    engine::Task<> EndEventCoroutine(ScriptRow nextRow) override {
        ++ends;
        co_await StoryEvent::EndEventCoroutine(nextRow);
    }

    int starts = 0;
    int ends = 0;
};

class StoryCommands : public test::WorldTest {
protected:
    static ScriptRow Row(std::string code, std::string overlay = "-2") {
        const auto row = std::make_shared<tables::ScriptTable>();
        row->ActionType = code;
        row->String_7 = overlay;
        return row;
    }

    engine::Ref<CountingCommand> mCommand =
        engine::Object::Create("Command")->AddComponent<CountingCommand>();
};

TEST_F(StoryCommands, CombinedOneStaysThroughTheOverlayRowsOfItsCode) {
    mCommand->mState = StoryEvent::State::COMBINE_OBJ;
    mCommand->StartEvent(Row("A010"));
    EXPECT_TRUE(mCommand->mIsPlaying);
    Step();
    // The same code with overlay cell "0" runs neither coroutine, so starts stays 1 and ends stays
    // 0 until a row with another code comes.
    mCommand->EndEvent(Row("A010", "0"));
    mCommand->StartEvent(Row("A010", "0"));
    EXPECT_FALSE(mCommand->mIsPlaying);
    EXPECT_EQ(mCommand->starts, 1);
    EXPECT_EQ(mCommand->ends, 0);

    mCommand->EndEvent(Row("A001", "0"));
    Step();
    EXPECT_EQ(mCommand->ends, 1);
    EXPECT_EQ(mCommand->mCurrentStoryObjectType, Enums::eStoryObjectType::NONE);
}

TEST_F(StoryCommands, HiddenOrFailedOneIsNotBusy) {
    mCommand->SetActive(false);
    mCommand->EndEvent(Row("NONE"));
    EXPECT_FALSE(mCommand->mIsPlaying);

    const ScriptRow faulty = Row("A001");
    faulty->String_1 = "faulty";
    // The exception does not reach this call. The busy flag must be down again afterwards, or a
    // wait on it would not end.
    mCommand->StartEvent(faulty);
    EXPECT_TRUE(TookError("a faulty row"));
    EXPECT_FALSE(mCommand->mIsPlaying);
}

TEST_F(StoryCommands, MiniGameResultIsKeptForEachTitle) {
    session::CacheDataManager::Instance().seqTitle = 1;
    StoryData::SetInteractionGameFactor(2);
    // A -1 does not replace the 2 kept for title 1; title 2, given no result here, reads 999.
    StoryData::SetInteractionGameFactor(-1);
    EXPECT_EQ(StoryData::InteractionGameFactor(), 2);
    session::CacheDataManager::Instance().seqTitle = 2;
    EXPECT_EQ(StoryData::InteractionGameFactor(), 999);
}

}  // namespace
}  // namespace quillmere::classic
