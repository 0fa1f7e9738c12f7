#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quillmere::classic {
class CharacterBase;
class CharacterGraphic;
}  // namespace quillmere::classic

namespace quillmere::titlehome {

/// What a home offers an invited figure: its characters' figures, a copy to stand beside one, and
/// the speech bubbles that greet and forget it.
class SummonHost {
public:
    virtual ~SummonHost() = default;

    /// Runs the slides and their delays, and ends them when it goes.
    virtual engine::Component& SummonOwner() = 0;
    virtual int SummonerId() const = 0;
    virtual engine::Ref<engine::Object> FigureObject(int id) const = 0;
    virtual std::vector<engine::Ref<engine::Object>> FigureObjects() const = 0;
    /// A hidden copy of the invited character's figure under `summoner`, dressed as the player
    /// has it.
    virtual engine::Ref<classic::CharacterBase> CopyFigure(engine::Object& summoner,
                                                           int invited) = 0;
    /// Dresses the copy again, as the player has the character now.
    virtual void DressFigure(classic::CharacterBase& copy, int invited) = 0;
    virtual void Greet(int invited, engine::Object& copy) = 0;
    /// The summoner speaks alone again once the invited figure has left.
    virtual void SpeakAlone() = 0;
    virtual void ForgetInvitedSpeech() = 0;
    virtual void Appeared() {}
    /// Where the pair's midpoint stands, from the summoner's own place: a stage whose menu covers
    /// one side centres the pair in the room left beside it.
    virtual float PairCentre() const { return 0; }
    /// Draws `figure`, a summoner, smaller while it stands with its guest, so that the pair fits
    /// beside a stage's buttons; its bubbles keep their size.
    virtual void StandAsPair(engine::Object& figure, bool pair, float seconds) {}
    /// True where a figure's parts stand at heights of their own, which a reset keeps.
    virtual bool KeepsChildHeight() const { return false; }
};

/// How a home moves an invited figure.
struct SummonTiming {
    float slide = 0.3f;
    /// Both homes see an invited figure off alike.
    float exit = 0.3f;
    float appearDelay = 0.3f;
    float fade = 0.1f;
    /// Below 0: nothing is played once the figure has appeared.
    float appearedDelay = -1;
};

/// The character that stands beside the current one, invited: it slides in next to its summoner,
/// changes for another, and leaves. At most one stands in a home.
class InvitedFigure {
public:
    static constexpr float kChangeSeconds = 0.13f;
    static constexpr float kDefaultDistance = 120;

    explicit InvitedFigure(SummonTiming timing) : mTiming(timing) {}

    /// Places `invited` beside the current character. False when that pair already stands, or
    /// while another change plays, which would otherwise keep an invitation that never shows.
    bool Place(SummonHost& host, int invited, int depth, int distance);
    void Bring(SummonHost& host, int invited);
    void Animate(SummonHost& host, bool start);
    void Redress(SummonHost& host);
    /// The summoner back in its place, and the invited figure gone.
    void Reset(SummonHost& host);
    void Destroy(SummonHost& host);
    /// Every part of every figure back to where it stood.
    void ResetPositions(SummonHost& host) const;
    /// In the waiting room the pair stands aside; in the closet the summoner stands alone.
    void Closet(SummonHost& host, bool waitingRoom);

    engine::Ref<classic::CharacterBase> figure() const { return mSummonChar; }
    int invitedId() const { return mSummonCharId; }
    int summonerId() const { return mSummonerCharId; }
    float distance() const { return mDistance; }
    int depth() const { return mDepth; }
    bool changing() const { return mSummonDelete; }

    /// The parts of a summoner's figure that slide aside: all but the invited figure.
    std::vector<engine::Ref<engine::Object>> MainsOf(SummonHost& host) const;

private:
    engine::Task<> Change(SummonHost& host, int invited);
    void Appear(SummonHost& host);

    SummonTiming mTiming;
    engine::Ref<classic::CharacterBase> mSummonChar;
    int mSummonCharId = 0;
    int mSummonerCharId = 0;
    float mDistance = kDefaultDistance;
    int mDepth = 0;
    bool mSummonDelete = false;
};

/// Dresses a skeleton figure as the player has equipped the character, over its default dresses.
engine::Task<> DressAsEquipped(engine::Ref<classic::CharacterGraphic> figure, int id);

}  // namespace quillmere::titlehome
