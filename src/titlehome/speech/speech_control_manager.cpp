/*
 * Draws lines from the store, times them and shows them in the bubbles of one or two figures.
 * SpeechSetting picks the bubbles and takes a first line; from then on Advance counts down view
 * time and pause, and asks NextSpeech for the linked answer or a new draw. The bubble plays its
 * clips, holds its box on the stage and hands accepted taps back through the callback it got with
 * the line. A repeated line re-enters the manager within the same call, so DrawDepth bounds the
 * nesting.
 */
#include "titlehome/speech/speech_control_manager.h"

#include <algorithm>
#include <cmath>

#include "core/debug.h"
#include "engine/anim/animation.h"
#include "engine/canvas/canvas.h"
#include "engine/gfx/screen.h"
#include "engine/scene/schema.h"
#include "engine/scene/task.h"
#include "engine/text/text.h"
#include "records/content/character_data.h"
#include "session/store.h"
#include "story/classic/stage/character_base.h"
#include "titlehome/factor_values.h"

namespace quillmere::titlehome {

using namespace engine;
using session::Store;

namespace {

/// Counts how deep a turn has gone, so that draws which keep giving the line just taken end.
class DrawDepth {
public:
    // The reference binds to the counter itself, so nested scopes share one depth. NextSpeech and
    // SpeechStart both count: a turn from NextSpeech draws at depths 2, 3 and 4 while each draw
    // repeats the manager's last line, and ends at 5.
    explicit DrawDepth(int& depth) : mDepth(++depth) {}
    ~DrawDepth() { --mDepth; }
    DrawDepth(const DrawDepth&) = delete;
    DrawDepth& operator=(const DrawDepth&) = delete;
    bool tooDeep() const { return mDepth > SpeechControlManager::kMaxRedraws; }

private:
    int& mDepth;
};

/// The bubble of the figure itself, not of a figure invited to stand within it.
Ref<PreCharSpeech> OwnBubble(const Object& figure) {
    const auto own = figure.GetComponent<classic::CharacterBase>();
    for (const auto& bubble : figure.GetComponentsInChildren<PreCharSpeech>(Inactive::Include)) {
        if (bubble->GetComponentInParent<classic::CharacterBase>() == own) return bubble;
    }
    return nullptr;
}

int FactorTotal(const records::CharacterSpeechData& line) {
    int total = 0;
    for (const auto& member : line.trigger_factor_group) total += TotalFactorValue(member->id);
    return total;
}

}  // namespace

QM_COMPONENT(PreCharSpeech);

void PreCharSpeech::Describe(Schema<PreCharSpeech>& s) {
    QM_FIELD(TextBox);
    QM_FIELD(Text_mes);
    QM_FIELD(mBoxAni);
    QM_METHOD(OnClick);
}

void PreCharSpeech::OnCreate() {
    if (!TextBox) return;
    // KeepOnStage measures from this resting place, so its shifts don't add up from frame to
    // frame.
    mBoxX = TextBox->GetTransform().LocalPosition().x;
    mBoxY = TextBox->GetTransform().LocalPosition().y;
}

void PreCharSpeech::OnEnable() {
    mClickDelay = false;
    mEnd = false;
    mClosing = false;
    mClickDelaytime = 0;
}

void PreCharSpeech::OnDisable() {
    if (TextBox) TextBox->SetActive(false);
}

bool PreCharSpeech::showing() const {
    return TextBox && TextBox->IsActiveSelf();
}

std::string PreCharSpeech::text() const {
    return Text_mes ? Text_mes->GetText() : "";
}

void PreCharSpeech::GetMent(const SpeechLine& line, std::function<void()> callback) {
    mCallBack = std::move(callback);
    if (line->tid == mTid) {
        if (mCallBack) mCallBack();
        return;
    }
    mTid = line->tid;
    mClickDelaytime = static_cast<float>(line->skip_delaytime_ms);
    if (Text_mes) Text_mes->SetText(line->LineFor(FactorTotal(*line)));
    // Without this, a closing begun for the line before would hide the new one.
    mEnd = false;
    mClosing = false;
    if (TextBox) TextBox->SetActive(true);
    if (mBoxAni) mBoxAni->Play("SpeechBoxAni_Start");
}

void PreCharSpeech::SpeechEnd() {
    // A box held at exactly kHeldScale ignores the request and stays open.
    if (showing() && TextBox->GetTransform().LocalScale().x != kHeldScale) mEnd = true;
}

void PreCharSpeech::StandBesideCloset(bool beside) {
    mBesideCloset = beside;
    if (!TextBox) return;
    // The tail keeps its distance from the box's middle, on the side of the figure.
    if (const Ref<Object> tail = TextBox->Find("Tail")) {
        Transform& place = tail->GetTransform();
        // The absolute value lets the call be repeated: a tail at -40 goes to 40 beside the closet
        // and back to -40 away from it.
        const float x = std::abs(place.AnchoredPosition().x);
        place.SetAnchoredPosition(Vec2(beside ? x : -x, place.AnchoredPosition().y));
    }
}

void PreCharSpeech::OnUpdate() {
    // Closing takes several updates: a request waits for the opening clip to end, the closing clip
    // plays, and the box hides once that is over. Without an animation it hides one update after
    // the request is taken up.
    if (mClosing && !(mBoxAni && mBoxAni->IsPlaying("SpeechBoxAni_End"))) {
        mClosing = false;
        if (TextBox) TextBox->SetActive(false);
    }
    if (!mEnd || (mBoxAni && mBoxAni->IsPlaying("SpeechBoxAni_Start"))) return;
    mEnd = false;
    mClosing = true;
    if (mBoxAni) mBoxAni->Play("SpeechBoxAni_End");
}

void PreCharSpeech::OnLateUpdate() {
    KeepOnStage();
}

void PreCharSpeech::KeepOnStage() {
    if (!showing()) return;
    const auto canvas = GetObject().GetComponentInParent<Canvas>();
    if (!canvas) return;
    // The bubble's own place, in the canvas's units: a figure pushed aside by a guest carries it
    // towards an edge.
    const Transform& place = GetTransform();
    const Affine toCanvas = canvas->GetTransform().WorldToLocal() * place.LocalToWorld();
    const Rect natural = toCanvas.Bounds(place.GetRect());
    const Rect stage = canvas->GetTransform().GetRect();
    if (natural.IsEmpty() || stage.IsEmpty()) return;
    // A bubble is pulled in no further than its middle is on the stage, so that one whose figure
    // slides away with its page goes along smoothly.
    const float middle = natural.Center().x;
    float shift = 0;
    const float left = mBesideCloset ? kClosetClearance : kMenuClearance;
    if (const float over = stage.x + left - natural.x; over > 0) {
        // With the menu shown, the stage's left edge at -640 and a bubble from -560 to -360, over
        // is 56 and the middle at -460 allows 180, so the shift is 56. Slid on to a middle of -620
        // the bubble moves only 20, and past the edge not at all.
        shift = std::min(over, std::max(0.0f, middle - stage.x));
    } else if (const float out = natural.Max().x - (stage.Max().x - kEdgeClearance); out > 0) {
        shift = -std::min(out, std::max(0.0f, stage.Max().x - middle));
    }
    // Nor does it rise behind the title's name, which heads the safe area: a tall figure lowers it.
    Transform& box = TextBox->GetTransform();
    // Canvas units per unit of the bubble's own space: shift and drop are in canvas units, while
    // the box is placed in the bubble's.
    const float units = natural.width / place.GetRect().width;
    const float height = box.GetRect().height;
    const float top = toCanvas.Point(Vec2(0, mBoxY + (1 - box.Pivot().y) * height)).y;
    const Vec2 screen = Screen::Size();
    // The safe area is in screen pixels, so its top becomes a share of the stage's height: 1900 of
    // 2000 pixels on a stage from -360, 720 high, gives 324. Less the clearance of 168 that leaves
    // 156, and a box top at 200 drops by 44.
    const float safeTop = screen.y > 0
                              ? stage.y + stage.height * Screen::SafeArea().Max().y / screen.y
                              : stage.Max().y;
    const float drop = std::max(0.0f, top - (safeTop - kHeadingClearance));
    const Vec2 at(mBoxX + shift / units, mBoxY - drop / units);
    if (box.LocalPosition() != at) box.SetLocalPosition(at);
}

void PreCharSpeech::OnClick() {
    if (mClickDelay) return;
    mClickDelay = true;
    // The wait is copied here because the callback below can show the next line, which replaces
    // mClickDelaytime. Taps during the wait are dropped.
    StartTask([this, seconds = mClickDelaytime / 1000]() -> Task<> {
        co_await Seconds(seconds);
        ClickDelay();
    });
    if (mCallBack) mCallBack();
}

QM_COMPONENT(SpeechControlManager);

void SpeechControlManager::Describe(Schema<SpeechControlManager>&) {}

void SpeechControlManager::SpeechSetting(Ref<Object> figure, int id, int, Enums::SpeechType type) {
    mSpeechType = type;
    mCharacterId = id;
    mTid = 0;
    MainCharSpeech = figure ? OwnBubble(*figure) : nullptr;
    if (figure && type == Enums::SpeechType::Couple) {
        // An invited figure drawn behind its summoner comes first among the children.
        for (int i = 0; i < std::min(figure->ChildCount(), 2); ++i) {
            const auto bubble =
                figure->Child(i)->GetComponentInChildren<PreCharSpeech>(Inactive::Include);
            if (bubble && bubble != MainCharSpeech) SummonCharSpeech = bubble;
        }
    }
    SpeechStart(true);
}

void SpeechControlManager::SpeechStart(bool delay) {
    const DrawDepth depth(mDraws);
    if (depth.tooDeep()) return;
    const auto& store = Store();
    switch (mSpeechType) {
        case Enums::SpeechType::Couple: {
            const bool invitedSpeaks = World::Current().GetRandom().Range(0, 2) == 1;
            if (invitedSpeaks) {
                GetMent(store.GetSpeechCoupleData(mSummonId, mCharacterId), SummonCharSpeech,
                        delay);
            } else {
                GetMent(store.GetSpeechCoupleData(mCharacterId, mSummonId), MainCharSpeech, delay);
            }
            return;
        }
        case Enums::SpeechType::Single:
            GetMent(store.GetSpeechData(mCharacterId, Enums::SpeechType::Single), MainCharSpeech,
                    delay);
            return;
        default: return;
    }
}

void SpeechControlManager::GetMent(const SpeechLine& line, Ref<PreCharSpeech> bubble, bool delay) {
    // Nothing has changed yet at this point, so the line taken before stays current and a later
    // turn can try again.
    if (!line || !bubble) {
        Debug::Log("멘트 널 : " + (line ? std::to_string(line->tid) : std::string()) + " / " +
                   (bubble ? bubble->GetObject().Name() : std::string()));
        return;
    }
    if (line->tid == mTid) {
        SpeechStart(delay);
        return;
    }
    // Compared before the speaker is replaced: the bubble is told to close only when another
    // character takes over.
    if (line->seq_character != mPlayCharId && PlayCharSpeech) PlayCharSpeech->SpeechEnd();
    mSpeech = false;
    mSpeechData = line;
    mLinkFailed = false;
    mPlayCharId = line->seq_character;
    mTid = line->tid;
    mViewTime = static_cast<float>(line->view_time_ms);
    PlayCharSpeech = bubble;
    mNextDelayTime = static_cast<float>(line->next_delaytime_ms);
    if (delay) return;
    mSpeech = true;
    // The bubble may call back within this call, so the fields above are set first for the nested
    // turn to start from this line.
    bubble->GetMent(line, Guard([this] { ClickSpeech(); }));
}

void SpeechControlManager::NextSpeech() {
    const DrawDepth depth(mDraws);
    if (depth.tooDeep()) return;
    if (!mSpeechData || (mSpeechData->link_speech != 0 && !mLinkFailed)) {
        LinkSpeech();
    } else {
        SpeechStart(false);
    }
}

void SpeechControlManager::LinkSpeech() {
    if (!mSpeechData) return;
    const auto next = Store().GetSpeechLinkData(mSpeechData->link_speech);
    Ref<PreCharSpeech> bubble;
    if (next && next->seq_character == mCharacterId) {
        bubble = MainCharSpeech;
    } else if (next && next->seq_character == mSummonId && SummonCharSpeech) {
        bubble = SummonCharSpeech;
    }
    if (!bubble) {
        // Without its answer the exchange is over: the next pause begins a new one.
        mLinkFailed = true;
        return;
    }
    GetMent(next, bubble, false);
}

// The partner is stored first, so that a greeting equal to the last line falls back to a couple's
// draw with it, and the turns after the greeting are a couple's too.
void SpeechControlManager::SpeechSummon(int invited, Ref<PreCharSpeech> bubble) {
    SummonCharSpeech = bubble;
    mSummonId = invited;
    mSpeechType = Enums::SpeechType::Couple;
    GetMent(Store().GetSpeechData(invited, Enums::SpeechType::Summon), bubble, false);
}

// The series type stays as it was, so the turns after the remark go on as before.
void SpeechControlManager::SpeechCloset() {
    GetMent(Store().GetSpeechData(mCharacterId, Enums::SpeechType::Closet), MainCharSpeech, false);
}

void SpeechControlManager::SummonDelete() {
    // Otherwise Advance would end the speech of a bubble whose figure has left.
    if (PlayCharSpeech && PlayCharSpeech == SummonCharSpeech) PlayCharSpeech = nullptr;
    SummonCharSpeech = nullptr;
    mSummonId = 0;
    mSpeechType = Enums::SpeechType::Single;
}

void SpeechControlManager::OnUpdate() {
    Advance(GetTime().delta * 1000);
}

void SpeechControlManager::Advance(float ms) {
    // The pause starts only when the view time is over: with 4000 ms to view and a pause of 1500,
    // the bubble is told to close after 4 s and the next turn comes after 5.5 s.
    if (mSpeech) {
        mViewTime -= ms;
        if (mViewTime <= 0) {
            mSpeech = false;
            if (PlayCharSpeech) PlayCharSpeech->SpeechEnd();
        }
        return;
    }
    mNextDelayTime -= ms;
    if (mNextDelayTime <= 0) {
        // Set before the turn, since a line taken in it overwrites this with its own pause; a turn
        // that finds none waits 3000 ms for the next.
        mNextDelayTime = kPauseMs;
        NextSpeech();
    }
}

}  // namespace quillmere::titlehome
