/*
 * Keeps one reading position per title in the preferences and reconciles it with the server's.
 * Saving and loading share the key from PositionKey, and a reset sets mIsReset so that a later
 * save cannot bring the old position back.
 */
#include <algorithm>

#include "core/prefs/prefs.h"
#include "engine/base/format.h"
#include "engine/base/regex.h"
#include "session/cache_data_manager.h"
#include "story/classic/scene_story.h"
#include "story/classic/story_data.h"

namespace quillmere::classic {

using core::Prefs;

namespace {

std::string PositionKey() {
    return engine::Format("{0}_{1}", Prefs::CURRENT_STORY_INFO,
                          session::CacheDataManager::Instance().seqTitle);
}

void StorePosition(std::string_view stored) {
    Prefs::SetString(PositionKey(), stored);
    Prefs::Save();
}

std::optional<int> ChapterOf(std::string_view scriptName) {
    // The first of two numbers joined by underscores is the chapter: "Story_3_12" gives 3.
    static const engine::Regex kChapterAndScript("_([0-9]+)_[0-9]+");
    const auto match = kChapterAndScript.Match(scriptName);
    return match ? engine::TryParseInt(match->Group(1)) : std::nullopt;
}

}  // namespace

void Scene_Story::SaveCurrentStoryInfo() {
    if (StoryData::IsSideStory() || *mIsReset || !*mSceneStory || !mSceneStory->mHasScript) return;
    StoryInfo position = *mStoryInfo;
    position.LineIdx = std::max(0, position.LineIdx - position.LineIdxOffset);
    position.LineIdxOffset = 0;
    StorePosition(position.ToJson());
}

StoryInfo Scene_Story::LoadCurrentStoryInfo() {
    if (StoryData::IsSideStory()) return {};
    return StoryInfo::FromStored(Prefs::GetString(PositionKey()));
}

void Scene_Story::ResetCurrentStoryInfo() {
    if (StoryData::IsSideStory()) return;
    mIsReset = true;
    StorePosition("");
}

StoryInfo Scene_Story::overrideStoryInfo(const StoryInfo& src, StoryInfo dest) {
    const auto chapter = ChapterOf(src.StoryXmlName);
    // The first test matters because two names without a chapter would otherwise compare equal.
    if (chapter && chapter == ChapterOf(dest.StoryXmlName)) {
        dest.StoryXmlName = src.StoryXmlName;
        dest.LineIdx = src.LineIdx;
        dest.LineIdxOffset = src.LineIdxOffset;
    }
    return dest;
}

}  // namespace quillmere::classic
