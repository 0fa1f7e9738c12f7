// The reactive home's control of invitations: whether the current character may invite, what an
// answer of the list does, and the invitation kept across visits while its rule holds.

#include "records/content/character_data.h"
#include "session/store.h"
#include "titlehome/dressroom.h"
#include "titlehome/invite/summon_rule.h"
#include "titlehome/scene.h"

namespace quillmere::titlehome {

using session::Store;

namespace {

constexpr int kSendBack = -1;

}  // namespace

void Dressroom::SummonCheck() {
    if (!mScene || !mScene->currentCharacter()) return mMenuSwitch.SetCanSummon(false);
    const int summoner = mScene->GetSummonerID();
    mMenuSwitch.SetCanSummon(!Store().GetSummonDataList(summoner).empty());
    const int saved = SavedSummon(summoner);
    if (saved == kSendBack) return;
    const auto rule = Store().GetSummonData(summoner, saved);
    // An invitation whose rule has gone is forgotten like one whose rule no longer holds.
    if (!rule || !SummonHolds(*rule)) {
        SummonSaveReset();
        mScene->SummonReset();
        return;
    }
    CharSummon(rule->summon, true);
}

void Dressroom::CharSummon(int invited, bool holds) {
    if (!mScene) return;
    if (invited == kSendBack) return SummonEnd();
    if (!holds) return OpenSummonFail(invited);
    const int summoner = mScene->GetSummonerID();
    const auto rule = Store().GetSummonData(summoner, invited);
    if (!rule) return;
    if (!mScene->CharSummonCheck(invited, rule->depth, rule->character_distance)) return;
    SummonSaveReset();
    SaveSummon(summoner, invited);
}

void Dressroom::SummonSaveReset() {
    if (!mScene) return;
    for (const auto& [id, figure] : mScene->characters()) ForgetSummon(id);
}

void Dressroom::SummonEnd() {
    SummonSaveReset();
    if (mScene) mScene->SummonAnimation(false);
}

void Dressroom::CharSummonDress() {
    if (mScene) mScene->CharSummonDressChange();
}

void Dressroom::FailPopup(int moveIndex, int id) {
    if (moveIndex != 0) return OpenSpecialStory(0);
    CurrentCharacter(id);
    OpenCloset();
}

}  // namespace quillmere::titlehome
