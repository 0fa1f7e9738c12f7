#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Animation;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace quillmere::engine
namespace quillmere::records {
struct CurationData;
}
namespace quillmere::classic {
class CharacterGraphic;
}

namespace quillmere::lobby {

/// The favourite-character game: the characters of "curation_{lang}.json" meet two at a time in
/// a knock-out bracket of 16 or 8, and the last one left offers its title's prologue. The screen
/// is one template, "lobby/curation/Curation"; whoever places it calls `CurationSetting`. It
/// destroys itself when it is hidden or skipped.
class PreCuration final : public engine::Component {
public:
    using CurationSkip = std::function<void()>;

    static void Describe(engine::Schema<PreCuration>& s);

    /// Reads the data file and sets the bracket up. Without a file the start button stays dead.
    void CurationSetting(CurationSkip skip = {});
    /// Every button of the screen calls this; it goes by the button's name.
    void OnClick(engine::Ref<engine::Object> pressed);

    // What the game has reached, for whoever watches it.
    int roundNum() const { return mRoundNum; }
    int matchNum() const { return mMatchNum; }
    int seqTitle() const { return mSeqTitle; }
    bool ended() const { return mEnd; }
    const std::vector<int>& matchList() const { return mMatchList; }
    const std::vector<int>& nextMatchList() const { return mNextMatchList; }
    int leftCharNum() const { return mLeftCharNum; }
    int rightCharNum() const { return mRightCharNum; }
    /// Whether a pick would count now: a match is shown and no pick of it has been taken.
    bool takesPick() const { return mMatchShown && !mEnd; }

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    int CharacterCount() const;
    void NextRoundAni();
    /// The first round is built from every character when `winners` is none.
    void RoundSetting(const std::vector<int>* winners);
    engine::Task<> CharacterMatch(int run);
    engine::Task<> MatchResult(int charNum, int side, int run);
    void CurationResult(int charNum);
    void ReStart();
    void SkipCuration();
    void ShowHashTags(const engine::Ref<engine::Object>& row, int charNum);
    void LoadFigure(int side, int charNum);
    engine::Vec2 getBonePosition(int side, const std::string& boneName);
    void PlayFigure(int side, const std::string& animation);
    float RoundSliderStart() const;

    engine::Ref<engine::Text> Text_Ment_Left;
    engine::Ref<engine::Text> Text_Ment_Right;
    engine::Ref<engine::Object> mHashTagLeft;
    engine::Ref<engine::Object> mHashTagRight;
    engine::Ref<engine::Object> mProgress;
    std::vector<engine::Ref<engine::Object>> mRoundTag;
    engine::Ref<engine::Object> mLeft;
    engine::Ref<engine::Object> mRight;
    std::vector<engine::Ref<engine::Text>> Text_Round;
    std::vector<engine::Ref<engine::Text>> Text_Result;
    engine::Ref<engine::Image> Image_Round;
    std::vector<std::shared_ptr<engine::Sprite>> sp_Round;
    engine::Ref<engine::Animation> mAnimation;
    engine::Ref<engine::Animation> mStartBoxAni;
    std::vector<engine::Ref<classic::CharacterGraphic>> mSpine;

    std::vector<engine::Ref<engine::Slider>> mRoundSlider;
    std::shared_ptr<records::CurationData> mCurationData;
    std::vector<int> mMatchList;
    std::vector<int> mNextMatchList;
    int mRoundNum = 0;
    int mMatchNum = 0;
    float mProgressNum = 0;
    int mLeftCharNum = -1;
    int mRightCharNum = -1;
    int mSeqTitle = 0;
    bool mInit = false;
    bool mEnd = false;
    /// A match is on the screen and waits for its pick. A pick clears it until the next match is
    /// shown, so that a further tap cannot count as another match.
    bool mMatchShown = false;
    /// Counts restarts, so that the sequences of a bracket left behind stop where they are.
    int mRun = 0;
    CurationSkip mCurationSkip;
};

}  // namespace quillmere::lobby
