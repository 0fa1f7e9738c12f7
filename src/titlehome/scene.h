#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/composite_disposables.h"
#include "engine/base/reactive.h"
#include "titlehome/invite/invited_figure.h"
#include "titlehome/legacy_title_scaler.h"

namespace quillmere::classic {
class Background;
class Character;
class CharacterBase;
class CharacterGraphic;
}  // namespace quillmere::classic
namespace quillmere::core {
class ObjectPool;
}
namespace quillmere::engine {
class Camera;
}
namespace quillmere::records {
struct DressItemData;
struct DressRoomData;
}  // namespace quillmere::records

namespace quillmere::titlehome {

/// The home's stage: the closet background and a figure for each character, of which one shows.
/// Classic titles have sprite-part figures, and newer ones skeletons.
class SpeechControlManager;

class Scene final : public engine::Component, private SummonHost {
public:
    using Figure = engine::Ref<classic::CharacterBase>;
    using Dresses = std::vector<std::shared_ptr<records::DressItemData>>;

    static void Describe(engine::Schema<Scene>& s);

    void InitBackground();
    engine::Ref<classic::Background> background() const { return mBackground; }
    void ResetCamera();

    // ---- Figures

    const LegacyTitleScaler::Map& scalerMap() const { return mScalerMap; }
    engine::Task<Figure> CreateCharacter(int id, bool active);
    /// Dresses a figure as the player has equipped it. A skeleton wears `extra` over that.
    engine::Task<> ResetCharacter(int id, Dresses extra = {}, std::function<void()> callback = {});
    Figure GetCharacter(int id) const;
    const std::map<int, Figure>& characters() const { return mCharacters; }
    int characterCount() const { return static_cast<int>(mCharacters.size()); }
    /// 1 on an empty stage.
    int firstCharacterId() const;
    /// The button on the heroine, in titles that have a progress popup.
    void ShowProgressOnOff(bool on);
    /// The button, and with it the pair's place beside the closet (`SummonCloset`).
    void ShowProgressButton(bool on);
    /// Lets the figures' pictures go, and stops following the factors.
    void Dispose();

    // ---- The current character

    Figure currentCharacter() const { return mCurrentCharacter.Get(); }
    const engine::Property<Figure>& reactiveCurrentCharacter() const { return mCurrentCharacter; }
    int currentCharacterIdOrder() const { return mCurrentCharacterIdOrder; }
    void SetCurrentCharacter(int id);
    /// By its place among the ascending ids, which wraps at both ends.
    void SetCurrentCharacterWithIdOrder(int place);

    // ---- Speech (speech/scene_speech.cpp), for figures with skeletons
    /// A couple series when an invited figure stands beside the current one, else a single one.
    void CharSpeech();
    void SpeechSingle();
    void ClosetSpeech();

    // ---- Invitations (invite/scene_summon.cpp)
    /// Places the invited character beside the current one: false when that pair already stands.
    bool CharSummonCheck(int invited, int depth, int distance);
    /// Dresses the invited figure again, as the player has the character now.
    void CharSummonDressChange();
    void SummonAnimation(bool start);
    /// The summoner back in its place, and the invited figure gone.
    void SummonReset();
    void SummonDestroy();
    void CharPostionReset();
    /// With an invited figure: on, the summoner stands in its place with its guest beside it;
    /// off, it stands alone, moved aside.
    void SummonCloset(bool on);
    void SummonSpeech();
    int GetSummonerID() const { return mCharacterId; }
    const InvitedFigure& invitation() const { return mSummon; }

    // ---- Try-on previews of a closet entry (scene_try_on.cpp)

    void PutDressesWithItem(const records::DressRoomData& entry);
    void PutDressesWithItemReset(bool classic, const records::DressRoomData& entry, bool dressSet);
    /// For a sprite-part figure.
    void RemoveDressOfCurrentCharacter();
    /// For a skeleton figure.
    void RemoveDressesOfCurrentCharacter(const std::vector<int>& slotIndices);

    engine::Task<> showFactorChanged(std::int64_t factorId, int change);

private:
    void OnCreate() override;

    static engine::Ref<engine::Object> ProcressivityButton(const engine::Object& figure);
    /// None when the character has no figure, or one of the other kind.
    engine::Ref<classic::Character> SpriteFigure(int id) const;
    engine::Ref<classic::CharacterGraphic> SkeletonFigure(int id) const;
    float ScaleOf(int id) const;
    void WatchFactors(int id);
    void PreviewClassicCostume(const records::DressItemData& item);
    void ShowStoredCostume(int id);

    Component& SummonOwner() override { return *this; }
    int SummonerId() const override { return mCharacterId; }
    engine::Ref<engine::Object> FigureObject(int id) const override;
    std::vector<engine::Ref<engine::Object>> FigureObjects() const override;
    engine::Ref<classic::CharacterBase> CopyFigure(engine::Object& summoner, int invited) override;
    void DressFigure(classic::CharacterBase& copy, int invited) override;
    void Greet(int invited, engine::Object& copy) override;
    void SpeakAlone() override;
    void ForgetInvitedSpeech() override;
    float PairCentre() const override;
    void StandAsPair(engine::Object& figure, bool pair, float seconds) override;
    /// The heroine's progress button, as last asked, and hidden while a guest stands beside her:
    /// between two faces it would belong to neither. The menu's own entry stays.
    void RefreshProgressButton();

    engine::Ref<engine::Camera> mCamera;
    engine::Ref<classic::Background> mBackground;
    engine::Ref<classic::CharacterGraphic> mOrgCharacter;
    engine::Ref<classic::Character> mOrgCharacterLegacy;
    engine::Ref<core::ObjectPool> mFactorPool;
    engine::Ref<SpeechControlManager> mSpeechControl;

    LegacyTitleScaler::Map mScalerMap;
    std::map<int, Figure> mCharacters;
    /// In the order of creation, until the first step sorts them.
    std::vector<int> mCharacterIds;
    engine::Property<Figure> mCurrentCharacter;
    int mCurrentCharacterIdOrder = -1;
    int mCharacterId = 0;
    std::map<int, engine::CompositeDisposables> mUniqueFactorDisposables;
    InvitedFigure mSummon{SummonTiming{}};
    bool mProgressShown = true;
};

}  // namespace quillmere::titlehome
