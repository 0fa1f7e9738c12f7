#pragma once

#include <map>

#include "titlehome/invite/invited_figure.h"

namespace quillmere::classic {
class CharacterBase;
class CharacterGraphic;
}  // namespace quillmere::classic

namespace quillmere::titlehome {

class DressRoomManager;
class DressRoomPopupManager;
class SpeechControlManager;

/// The classic home's invitations: the invited character beside the current one in the waiting
/// room, the list that invites it, and the invitation kept across visits while its rule holds.
class SummonManager final : public engine::Component, private SummonHost {
public:
    using Figure = engine::Ref<classic::CharacterBase>;

    static void Describe(engine::Schema<SummonManager>& s);

    /// With the character that `id` had invited, while its rule holds.
    void SummonCheck(int id);
    /// The invitation button.
    void OnClick();
    void CharSummon(int invited, bool holds);
    void SummonSaveReset();
    void SummonEnd();
    void SummonFail_Closet(int id);

    bool CharSummonCheck(int invited, int depth, int distance);
    void CharSummonDressChange();
    void SummonAnimation(bool start);
    void SummonReset();
    void SummonDestroy();
    void CharPostionReset();
    /// Whether the home is in its waiting room, where the pair stands; the closet shows the
    /// summoner alone.
    void SummonCloset(bool waitingRoom);
    void SummonParticle();

    int GetSummonId() const { return mSummon.invitedId(); }
    Figure GetSummonCharacter() const { return mSummon.figure(); }
    const InvitedFigure& invitation() const { return mSummon; }

private:
    void OnCreate() override;
    const std::map<int, Figure>& Characters() const;

    Component& SummonOwner() override { return *this; }
    int SummonerId() const override { return mCharacterId; }
    engine::Ref<engine::Object> FigureObject(int id) const override;
    std::vector<engine::Ref<engine::Object>> FigureObjects() const override;
    Figure CopyFigure(engine::Object& summoner, int invited) override;
    void DressFigure(classic::CharacterBase& copy, int invited) override;
    void Greet(int invited, engine::Object& copy) override;
    void SpeakAlone() override;
    void ForgetInvitedSpeech() override;
    void Appeared() override { SummonParticle(); }
    bool KeepsChildHeight() const override { return true; }

    engine::Ref<classic::CharacterGraphic> mOrgCharacter;
    engine::Ref<engine::Object> mSummon_heart;
    engine::Ref<DressRoomManager> mDressRoomManager;
    engine::Ref<DressRoomPopupManager> mPopupManager;
    engine::Ref<SpeechControlManager> mSpeechManager;

    int mCharacterId = 0;
    InvitedFigure mSummon{{.slide = 0.5f, .appearDelay = 0.5f, .fade = 0.5f, .appearedDelay = 1}};
};

}  // namespace quillmere::titlehome
