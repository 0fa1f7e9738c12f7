#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/enums.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Animation;
class Text;
}  // namespace quillmere::engine
namespace quillmere::records {
struct CharacterSpeechData;
}

namespace quillmere::titlehome {

class DressRoomManager;

using SpeechLine = std::shared_ptr<records::CharacterSpeechData>;

/// The speech bubble that a figure carries: it shows a line, chosen by the character's factors,
/// and a tap on it asks for the next one.
class PreCharSpeech final : public engine::Component {
public:
    static constexpr float kHeldScale = 1.5f;
    /// The width of the home's menu column on the left, which a bubble keeps clear of.
    static constexpr float kMenuClearance = 136;
    /// How far from the left edge a bubble keeps while the closet is open and the menu away.
    static constexpr float kClosetClearance = 16;
    /// How far from the right edge a bubble keeps: clear of the title's buttons in their column.
    static constexpr float kEdgeClearance = 124;
    /// How far below the top of the safe area a bubble keeps, under the title's name.
    static constexpr float kHeadingClearance = 168;

    static void Describe(engine::Schema<PreCharSpeech>& s);

    /// Shows the line's text; a line that this bubble showed last moves on at once instead.
    void GetMent(const SpeechLine& line, std::function<void()> callback);
    /// The bubble closes once its opening has played.
    void SpeechEnd();
    /// Beside the open closet the menu's column is away, and the bubble stands to the left of its
    /// figure's head with its tail towards it; otherwise it stands above the shoulder.
    void StandBesideCloset(bool beside);
    void OnClick();
    void ClickDelay() { mClickDelay = false; }

    std::int64_t tid() const { return mTid; }
    bool showing() const;
    std::string text() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    /// Moves the open bubble to keep it on the stage, clear of the menu's column and the title's
    /// name.
    void KeepOnStage();

    engine::Ref<engine::Object> TextBox;
    engine::Ref<engine::Text> Text_mes;
    engine::Ref<engine::Animation> mBoxAni;

    std::function<void()> mCallBack;
    bool mClickDelay = false;
    bool mEnd = false;
    /// The closing clip plays; the bubble hides when it is over.
    bool mClosing = false;
    float mClickDelaytime = 0;
    std::int64_t mTid = 0;
    /// Where the box stands in the bubble when nothing pulls it aside.
    float mBoxX = 0;
    float mBoxY = 0;
    bool mBesideCloset = false;
};

/// Times and chooses what the characters on the home's stage say: lines of their own, lines to an
/// invited partner and the answers, greetings and remarks on a new costume.
class SpeechControlManager final : public engine::Component {
public:
    static constexpr float kPauseMs = 3000;
    /// Draws in one turn that may give the line just taken again before the turn ends silent.
    static constexpr int kMaxRedraws = 4;

    static void Describe(engine::Schema<SpeechControlManager>& s);

    /// Starts a series of lines for the figure, replacing the one before.
    void SpeechSetting(engine::Ref<engine::Object> figure, int id, int invited,
                       Enums::SpeechType type);
    void SpeechStart(bool delay);
    void GetMent(const SpeechLine& line, engine::Ref<PreCharSpeech> bubble, bool delay);
    void NextSpeech();
    void LinkSpeech();
    void ClickSpeech() { NextSpeech(); }
    void SpeechSummon(int invited, engine::Ref<PreCharSpeech> bubble);
    void SpeechCloset();
    void SummonDelete();

    // ---- The classic home, whose manager stands on the same object.

    /// A series for the classic home's figure of `id`: a couple when an invited figure stands
    /// beside its own skeleton, else a single.
    void SpeechInit(int id);
    void SpeechSingle();

    bool speaking() const { return mSpeech; }
    std::int64_t lastTid() const { return mTid; }
    engine::Ref<PreCharSpeech> playing() const { return PlayCharSpeech; }

private:
    void OnUpdate() override;
    void Advance(float ms);
    engine::Ref<engine::Object> ClassicFigure(int id) const;

    engine::Ref<PreCharSpeech> MainCharSpeech;
    engine::Ref<PreCharSpeech> SummonCharSpeech;
    engine::Ref<PreCharSpeech> PlayCharSpeech;
    Enums::SpeechType mSpeechType = Enums::SpeechType::Single;
    int mCharacterId = 0;
    int mSummonId = 0;
    int mPlayCharId = 0;
    std::int64_t mTid = 0;
    float mViewTime = 0;
    float mNextDelayTime = kPauseMs;
    bool mSpeech = false;
    SpeechLine mSpeechData;
    /// The follow-up of the line taken last could not be shown: the next turn is a new draw.
    bool mLinkFailed = false;
    /// How deep the current turn has gone into redraws.
    int mDraws = 0;
};

}  // namespace quillmere::titlehome
