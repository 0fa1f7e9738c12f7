// The reactive stage's share of an invitation: the copy of the invited figure beside the current
// one, dressed and greeting.

#include "engine/anim/animation.h"
#include "engine/anim/tween.h"
#include "engine/base/format.h"
#include "session/store.h"
#include "story/classic/stage/character.h"
#include "story/classic/stage/character_graphic.h"
#include "story/tables/characters/character_table_manager.h"
#include "titlehome/scene.h"
#include "titlehome/speech/speech_control_manager.h"

namespace quillmere::titlehome {

using namespace engine;
using classic::CharacterBase;

namespace {

/// How much lower than on a figure alone the invited figure's bubble stands.
constexpr float kBubbleDrop = 120;
/// The menu's column covers the stage's left edge and the title's buttons its right: a pair is
/// drawn this much smaller than a figure alone, so that both faces fit in the room between them
/// on every screen.
constexpr float kPairScale = 0.8f;
/// Where the pair's midpoint stands from the summoner's own place: the middle of that room.
constexpr float kPairCentre = 0;
/// A skeleton figure stands far below the stage's edge: drawn smaller, it also stands this much
/// higher, so that the pair's faces stay near where a figure alone's are.
constexpr float kSkeletonPairRise = 160;
/// How far the summoner stands aside while its guest is hidden.
constexpr float kClosetAside = 120;
constexpr const char* kBubblePath = "SkeletonGraphic/Speech";

}  // namespace

bool Scene::CharSummonCheck(int invited, int depth, int distance) {
    return mSummon.Place(*this, invited, depth, distance);
}

void Scene::CharSummonDressChange() {
    mSummon.Redress(*this);
}

void Scene::SummonAnimation(bool start) {
    mSummon.Animate(*this, start);
}

void Scene::SummonReset() {
    mSummon.Reset(*this);
}

void Scene::SummonDestroy() {
    mSummon.Destroy(*this);
}

void Scene::CharPostionReset() {
    mSummon.ResetPositions(*this);
}

void Scene::SummonCloset(bool on) {
    const auto invited = mSummon.figure();
    if (!invited) return;
    if (const Ref<Object> summoner = FigureObject(mSummon.summonerId())) {
        // Drawn as a pair only while the guest shows.
        StandAsPair(*summoner, on, 0);
        Transform& place = summoner->GetTransform();
        place.SetLocalPosition(Vec2(on ? 0 : kClosetAside, place.LocalPosition().y));
    }
    invited->GetObject().SetActive(on);
}

void Scene::SummonSpeech() {
    if (const auto figure = mSummon.figure()) Greet(mSummon.invitedId(), figure->GetObject());
}

Ref<Object> Scene::FigureObject(int id) const {
    const Figure figure = GetCharacter(id);
    return figure ? &figure->GetObject() : nullptr;
}

std::vector<Ref<Object>> Scene::FigureObjects() const {
    std::vector<Ref<Object>> objects;
    for (const auto& [id, figure] : mCharacters) {
        if (figure) objects.emplace_back(&figure->GetObject());
    }
    return objects;
}

Ref<CharacterBase> Scene::CopyFigure(Object& summoner, int invited) {
    mOrgCharacter->SetActive(false);
    mOrgCharacterLegacy->SetActive(false);
    const bool classic = session::Store().currentTitleIsClassic();
    const Object& original =
        classic ? mOrgCharacterLegacy->GetObject() : mOrgCharacter->GetObject();
    const Ref<Object> copy = original.Clone(&summoner);
    copy->SetName(Format("Summon_{0}", invited));
    copy->SetActive(false);
    // The entrance places it; the stage's own clip would pull it back to the summoner.
    if (const auto clip = copy->GetComponent<Animation>()) clip->SetEnabled(false);
    if (const Ref<Object> button = ProcressivityButton(*copy)) button->SetActive(false);
    // Standing on the right, the invited figure speaks towards its summoner, and below the
    // title's name.
    if (const Ref<Object> bubble = copy->Find("SkeletonGraphic/Speech")) {
        const Vec2 place = bubble->GetTransform().LocalPosition();
        bubble->GetTransform().SetLocalPosition(Vec2(-place.x, place.y - kBubbleDrop));
    }
    // Within its summoner, whose scale it shares.
    const Figure summonerFigure = GetCharacter(mCharacterId);
    const float scale = classic ? ScaleOf(invited) / ScaleOf(mCharacterId) : 1;
    copy->GetTransform().SetLocalScale(Vec2(summonerFigure ? scale : 1));
    copy->GetTransform().SetLocalPosition(Vec2(0));
    const auto figure = copy->GetComponent<CharacterBase>();
    if (!figure) return nullptr;
    figure->SetId(invited);
    DressFigure(*figure, invited);
    return figure;
}

void Scene::DressFigure(CharacterBase& copy, int invited) {
    if (auto* parts = dynamic_cast<classic::Character*>(&copy)) {
        const auto costume =
            tables::CharacterTableManager::Instance().GetCurrentCostumeInfo(invited);
        parts->NewCharacter(invited, costume, Vec2(0), 1, false);
    } else if (auto* skeleton = dynamic_cast<classic::CharacterGraphic*>(&copy)) {
        StartTask(DressAsEquipped(skeleton, invited));
    }
}

float Scene::PairCentre() const {
    return kPairCentre;
}

void Scene::StandAsPair(Object& figure, bool pair, float seconds) {
    const auto entry = std::ranges::find_if(mCharacters, [&figure](const auto& character) {
        return character.second && &character.second->GetObject() == &figure;
    });
    if (entry == mCharacters.end()) return;
    const bool classic = session::Store().currentTitleIsClassic();
    const float alone =
        classic ? ScaleOf(entry->first) : mOrgCharacter->GetTransform().LocalScale().x;
    const float scale = pair ? alone * kPairScale : alone;
    const Transform& original =
        classic ? mOrgCharacterLegacy->GetTransform() : mOrgCharacter->GetTransform();
    const float y = original.AnchoredPosition().y + (pair && !classic ? kSkeletonPairRise : 0);
    KillTweens(figure);
    if (seconds > 0) {
        TweenScale(figure, scale, seconds);
        TweenAnchoredY(figure, y, seconds);
    } else {
        figure.GetTransform().SetLocalScale(Vec2(scale));
        figure.GetTransform().SetAnchoredPosition({figure.GetTransform().AnchoredPosition().x, y});
    }
    // The summoner's bubble and its guest's, drawn at the size of a figure alone's.
    const Ref<Object> template_ = mOrgCharacter->GetObject().Find(kBubblePath);
    if (!template_) return;
    const Vec2 bubbleScale = template_->GetTransform().LocalScale() / (pair ? kPairScale : 1.f);
    for (const auto& bubble : figure.GetComponentsInChildren<PreCharSpeech>(Inactive::Include)) {
        bubble->GetTransform().SetLocalScale(bubbleScale);
    }
}

void Scene::Greet(int invited, Object& copy) {
    RefreshProgressButton();
    // Sprite-part figures do not speak.
    if (session::Store().currentTitleIsClassic() || !mSpeechControl) return;
    mSpeechControl->SpeechSummon(invited,
                                 copy.GetComponentInChildren<PreCharSpeech>(Inactive::Include));
}

void Scene::SpeakAlone() {
    if (!session::Store().currentTitleIsClassic()) SpeechSingle();
}

void Scene::ForgetInvitedSpeech() {
    RefreshProgressButton();
    if (mSpeechControl) mSpeechControl->SummonDelete();
}

}  // namespace quillmere::titlehome
