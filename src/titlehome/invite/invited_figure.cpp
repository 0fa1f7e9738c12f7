/*
 * Moves an invited figure in beside its summoner and out again, and keeps the pair consistent
 * while tweens and delays still run. Place either brings a figure at once or lets Change see the
 * old one off first; both end in Bring, which makes the copy and hands it to Animate. The pair is
 * held as mSummonChar and two ids, and delayed calls compare the figure they captured with
 * mSummonChar before they act. Delays and the task keep the host by reference, so it must outlive
 * them.
 */
#include "titlehome/invite/invited_figure.h"

#include "engine/anim/tween.h"
#include "engine/scene/task.h"
#include "records/user/user_data.h"
#include "session/closet_state.h"
#include "session/store.h"
#include "story/action/characters/data_character.h"
#include "story/classic/stage/character_graphic.h"

namespace quillmere::titlehome {

using namespace engine;
using session::Store;

namespace {

// Replaces x alone, so a part slides sideways at its own height.
Vec2 At(float x, const Object& object) {
    return {x, object.GetTransform().LocalPosition().y};
}

/// Where a part of a figure stands once it is put back: the classic home's parts keep their
/// height, the stage's go back to the figure's own place.
Vec2 HomeOf(const SummonHost& host, const Object& part) {
    return host.KeepsChildHeight() ? At(0, part) : Vec2(0);
}

}  // namespace

// Reads the children of the remembered summoner, which may differ from the host's current one. The
// invited copy is a child of the same figure, so it is left out by identity. Empty when the host
// has no such figure.
std::vector<Ref<Object>> InvitedFigure::MainsOf(SummonHost& host) const {
    std::vector<Ref<Object>> mains;
    const Ref<Object> figure = host.FigureObject(mSummonerCharId);
    if (!figure) return mains;
    const Object* invited = mSummonChar ? &mSummonChar->GetObject() : nullptr;
    for (int i = 0; i < figure->ChildCount(); ++i) {
        const Ref<Object> child = figure->Child(i);
        if (child.Get() != invited) mains.push_back(child);
    }
    return mains;
}

bool InvitedFigure::Place(SummonHost& host, int invited, int depth, int distance) {
    const int current = host.SummonerId();
    if (mSummonChar && current == mSummonerCharId && invited == mSummonCharId) return false;
    // Change is still replacing the figure; a second request now would start another task on the
    // same state.
    if (mSummonDelete) return false;
    mDepth = depth;
    mDistance = static_cast<float>(distance);
    if (mSummonChar) {
        // Under another summoner the old pair is put back at once, without a slide, and the new
        // figure comes in the same call. Under the same summoner only the guest changes, so Change
        // plays its exit first.
        if (mSummonerCharId != current) {
            ResetPositions(host);
            Destroy(host);
        } else {
            // Set before the task starts and cleared at its end; in between, Place refuses.
            mSummonDelete = true;
            host.SummonOwner().StartTask(Change(host, invited));
            return true;
        }
    }
    Bring(host, invited);
    return true;
}

void InvitedFigure::Bring(SummonHost& host, int invited) {
    const int summoner = host.SummonerId();
    const Ref<Object> summonerFigure = host.FigureObject(summoner);
    if (!summonerFigure) return;
    const auto copy = host.CopyFigure(*summonerFigure, invited);
    if (!copy) return;
    // The ids and the copy are recorded before Animate, which finds the summoner by id and tells
    // the copy from the summoner's own parts by mSummonChar.
    mSummonerCharId = summoner;
    mSummonCharId = invited;
    mSummonChar = copy;
    // The first child is drawn first, behind the summoner's own figure.
    if (mDepth != 0) copy->GetObject().SetAsFirstSibling();
    Animate(host, true);
    // The greeting starts with the entrance; its bubble shows as the figure appears.
    host.Greet(mSummonCharId, copy->GetObject());
}

// With a centre of 0 and a distance of 120, the summoner's parts slide to -120 and the copy waits
// at 120; on the way out the parts return to 0 and the copy moves on to 240.
void InvitedFigure::Animate(SummonHost& host, bool start) {
    if (!mSummonChar) return;
    const std::vector<Ref<Object>> mains = MainsOf(host);
    const float d = mDistance;
    const float centre = host.PairCentre();
    Component& owner = host.SummonOwner();
    const Ref<Object> summoner = host.FigureObject(mSummonerCharId);
    if (summoner) host.StandAsPair(*summoner, start, start ? mTiming.slide : mTiming.exit);
    if (start) {
        // After Change the parts still stand aside from the guest before, so they are not slid
        // again.
        if (!mains.empty() && mains.front()->GetTransform().LocalPosition().x == 0) {
            for (const auto& main : mains) {
                TweenLocalPosition(main, At(centre - d, *main), mTiming.slide);
            }
        }
        Object& copy = mSummonChar->GetObject();
        copy.GetTransform().SetLocalPosition(Vec2(centre + d, 0));
        mSummonChar->SetAlpha(0);
        // A figure changed for another meanwhile leaves the newcomer to its own entrance.
        DelayedCall(owner, mTiming.appearDelay, [this, &host, coming = mSummonChar] {
            if (mSummonChar == coming) Appear(host);
        });
        if (mTiming.appearedDelay >= 0) {
            DelayedCall(owner, mTiming.appearedDelay, [this, &host, coming = mSummonChar] {
                if (mSummonChar == coming) host.Appeared();
            });
        }
        return;
    }
    for (const auto& main : mains) TweenLocalPosition(main, At(0, *main), mTiming.exit);
    TweenLocalPosition(mSummonChar->GetObject(), Vec2(centre + 2 * d, 0), mTiming.exit);
    mSummonChar->Fade(0, mTiming.exit);
    DelayedCall(owner, mTiming.exit, [this, &host, leaving = mSummonChar] {
        // Another invitation may have come in the meantime.
        if (mSummonChar != leaving) return;
        Destroy(host);
        host.SpeakAlone();
    });
}

void InvitedFigure::Appear(SummonHost& host) {
    if (!mSummonChar) return;
    // The host supplies the copy hidden, so it must be active before the fade can show it.
    mSummonChar->GetObject().SetActive(true);
    mSummonChar->Fade(1, mTiming.fade);
}

Task<> InvitedFigure::Change(SummonHost& host, int invited) {
    const float centre = host.PairCentre();
    // The exit plays only from exactly centre + mDistance, and Place has already stored the new
    // distance. With a centre of 0, a guest at 120 slides out when the new distance is 120, but is
    // removed at once when it is 150.
    if (mSummonChar &&
        mSummonChar->GetObject().GetTransform().LocalPosition().x == centre + mDistance) {
        TweenLocalPosition(mSummonChar->GetObject(), Vec2(centre + 2 * mDistance, 0),
                           kChangeSeconds);
        mSummonChar->Fade(0, kChangeSeconds);
        co_await Seconds(kChangeSeconds);
    }
    Destroy(host);
    co_await Seconds(0.01);
    Bring(host, invited);
    // Cleared last, so that Place accepts requests again even when Bring found nothing to copy.
    mSummonDelete = false;
}

void InvitedFigure::Redress(SummonHost& host) {
    if (mSummonChar) host.DressFigure(*mSummonChar, mSummonCharId);
}

void InvitedFigure::Reset(SummonHost& host) {
    for (const auto& main : MainsOf(host)) {
        // A tween still running would move the part away from the position set next.
        KillTweens(main);
        main->GetTransform().SetLocalPosition(HomeOf(host, *main));
    }
    if (const Ref<Object> summoner = host.FigureObject(mSummonerCharId)) {
        host.StandAsPair(*summoner, false, 0);
    }
    Destroy(host);
}

// Does nothing without a guest, so it may be called twice. The summoner's id is kept, which lets
// Reset still find the summoner's parts afterwards.
void InvitedFigure::Destroy(SummonHost& host) {
    if (!mSummonChar) return;
    KillTweens(mSummonChar->GetObject());
    mSummonChar->GetObject().Destroy();
    mSummonChar = nullptr;
    mSummonCharId = 0;
    host.ForgetInvitedSpeech();
}

// Wider than Reset: it walks the children of every figure the host lists, a guest's copy included,
// and destroys nothing.
void InvitedFigure::ResetPositions(SummonHost& host) const {
    for (const Ref<Object>& figure : host.FigureObjects()) {
        if (!figure) continue;
        host.StandAsPair(*figure, false, 0);
        for (int i = 0; i < figure->ChildCount(); ++i) {
            const Ref<Object> child = figure->Child(i);
            KillTweens(child);
            child->GetTransform().SetLocalPosition(HomeOf(host, *child));
        }
    }
}

void InvitedFigure::Closet(SummonHost& host, bool waitingRoom) {
    if (!mSummonChar) return;
    for (const auto& main : MainsOf(host)) {
        KillTweens(main);
        // With a centre of 0 and a distance of 120, the parts stand at -120 in the waiting room
        // and at 0 in the closet. The position is set at once, without a slide.
        main->GetTransform().SetLocalPosition(
            At(waitingRoom ? host.PairCentre() - mDistance : 0, *main));
    }
    if (const Ref<Object> summoner = host.FigureObject(mSummonerCharId)) {
        host.StandAsPair(*summoner, waitingRoom, 0);
    }
    // The guest is only hidden for the closet, so the same copy is there again on the way back.
    mSummonChar->GetObject().SetActive(waitingRoom);
}

Task<> DressAsEquipped(Ref<classic::CharacterGraphic> figure, int id) {
    if (!figure) co_return;
    figure->Init(action::Data_Character::Instance().GetCharacterData(id), true);
    std::vector<std::shared_ptr<records::DressItemData>> dresses;
    // Without a record the list stays empty, and SetDresses is still called with it.
    if (const auto character = Store().userData()->GetUserTitleCharacterData(id)) {
        for (const std::int64_t tid : character->slots()) {
            dresses.push_back(Store().Closet().GetDressItemData(tid));
        }
    }
    const Future<bool> repacked;
    figure->SetDresses(true, [repacked] { repacked.Set(true); }, dresses);
    // The callback sets this future, so the animation starts only after the dresses have been
    // reported ready.
    co_await repacked;
    // Checked again because the figure may have gone during the wait.
    if (figure) figure->SetAnimation(0, "action_1", true);
}

}  // namespace quillmere::titlehome
