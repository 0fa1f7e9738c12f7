/*
 * Checks clips, state machines and particles as a running world plays them. The fixture builds a
 * root with a call recorder, the component under test and a Panel that holds a Bar; tests then
 * step time and read back the panel's position, the recorded marks or the machine's state. Steps
 * of chosen length land between keys or far beyond them, which shows exact values and whether
 * calls on the way are made. Faulty definitions must end in an error, never a crash.
 */
#include "engine/anim/animation.h"

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "support/engine/world_test.h"

namespace quillmere::engine {
namespace {

class CallRecorder final : public Component {
public:
    // Clips name their calls by text, and a name that is not registered here, such as
    // CallRecorder.Gone, is an error.
    static void Describe(Schema<CallRecorder>& s) {
        QM_METHOD(Note);
        QM_METHOD(Hide);
    }
    void Note(std::string mark) { notes += mark; }
    void Hide() { SetActive(false); }
    std::string notes;
};
QM_COMPONENT(CallRecorder);

class Animating : public test::WorldTest {
protected:
    void Make(const std::string& component) {
        mRoot =
            Build("<Object><CallRecorder/>" + component +
                  R"(<Object name="Panel"><Object name="Bar"><Image/></Object></Object></Object>)");
        mPlayer = mRoot->GetComponent<Animation>();
        mAnimator = mRoot->GetComponent<Animator>();
    }
    float X() const { return mRoot->Find("Panel")->GetTransform().AnchoredPosition().x; }
    std::string Notes() const { return mRoot->GetComponent<CallRecorder>()->notes; }
    std::string State() const { return mAnimator->GetState().name; }

    Ref<Object> mRoot;
    Ref<Animation> mPlayer;
    Ref<Animator> mAnimator;
};

TEST_F(Animating, AClipKeysEveryKindOfFieldInBothDirections) {
    AddAsset("Show.clip", R"x(<Clip>
        <Track path="Panel" x="0:0 1:100:InQuad" active="0:false 0.4:true"/>
        <Track path="Bar" Image.color="0:#FF0000 0 1:#0000FF 1:Linear" Image.type="0:Simple 0.5:Filled"/>
        <Call at="0.25" method="CallRecorder.Note(a)"/><Call at="1" method="CallRecorder.Note(b)"/>
      </Clip>)x");
    Make(
        R"(<Animation clips="Show" autoPlay="Show"><Clip name="Hide" reverse="Show"/></Animation>)");
    const auto bar = mRoot->GetComponentInChildren<Image>();
    mWorld->Step(0.25f);
    EXPECT_FALSE(bar->IsActive());
    mWorld->Step(0.25f);
    // InQuad at half time gives 0.5 * 0.5 = 0.25 of the way to 100. The colour is linear, and the
    // type switches when its key is reached.
    EXPECT_FLOAT_EQ(X(), 25);
    EXPECT_EQ(bar->GetColor(), (Color{0.5f, 0, 0.5f, 0.5f}));
    EXPECT_EQ(bar->GetImageType(), ImageType::Filled);
    mWorld->Step(1.7f);
    EXPECT_FALSE(mPlayer->IsPlaying());
    EXPECT_EQ(X(), 100);

    // Backwards, the call at 1 comes before the one at 0.25, so "ba" follows the "ab" of the first
    // run.
    mPlayer->SetSpeed("Show", -1);
    mPlayer->Play("Show");
    mWorld->Step(1.7f);
    EXPECT_EQ(Notes(), "abba");
    EXPECT_EQ(X(), 0);

    mPlayer->Play("Hide");
    mWorld->Step(0.25f);
    // A quarter into the reversed clip is 0.75 of Show, and 0.75 * 0.75 = 0.5625.
    EXPECT_FLOAT_EQ(X(), 56.25f);
}

TEST_F(Animating, ALoopMakesEachCallOnceAPassUntilOneHidesIt) {
    Make(R"x(<Animation autoPlay="Loop">
        <Clip name="Loop" loop="true" length="0.5"><Call method="CallRecorder.Note(a)"/></Clip>
        <Clip name="Quit"><Call at="0.1" method="CallRecorder.Hide"/>
                          <Call at="0.2" method="CallRecorder.Note(b)"/></Clip></Animation>)x");
    mWorld->Step(0.5f);
    mWorld->Step(1.7f);
    // Within 2.2 seconds passes begin at 0, 0.5, 1, 1.5 and 2, and the call sits at the start of
    // each.
    EXPECT_EQ(Notes(), "aaaaa");
    mPlayer->Play("Quit");
    mWorld->Step(1);
    // The call at 0.2 fell into the same step but after the hiding, so there is no b. Showing the
    // object starts autoPlay again, which adds one a.
    mRoot->SetActive(true);
    Step();
    EXPECT_EQ(Notes(), "aaaaaa");
}

TEST_F(Animating, AFaultyClipOrMachineFailsItsTemplate) {
    AddAsset("Plain.material", "<Material shader='Sprites/Default'/>");
    AddAsset("Cut.clip", "<Clip><Track x=\"0:0 1");
    const auto clip = [](std::string body) {
        return "<Animation><Clip name='A'>" + body + "</Clip></Animation>";
    };
    const std::pair<std::string, std::string> cases[] = {
        {"<Animation clips='Gone'/>", "no asset Gone.clip"},
        {"<Animation clips='Cut'/>", "Cut"},
        {"<Animation autoPlay='Gone'/>", "no clip Gone"},
        {clip("<Track path='Gone' x='1'/>"), "has no Gone"},
        {clip("<Track Image.color='red'/>"), "has no Image"},
        {"<Image material='Plain'/>" + clip("<Track material._Gone='1'/>"), "Plain has no _Gone"},
        {clip("<Track x='1:0 0:1'/>"), "out of order"},
        {clip("<Track x='0:nan'/>"), "not a number"},
        {clip("<Call method='CallRecorder.Gone'/>"), "no CallRecorder.Gone"},
        {"<Animation><Clip name='A' loop='true'/></Animation>", "needs a length"},
        {"<Animator><State name='A' next='Gone'/></Animator>", "no state Gone"},
        {"<Animator><State name='A' on='p' if='p'/></Animator>", "two kinds"},
    };
    int count = 0;
    for (const auto& [component, message] : cases) {
        const std::string name = "Faulty" + std::to_string(++count);
        AddAsset(name + ".xml", "<Object><CallRecorder/>" + component + "</Object>");
        EXPECT_FALSE(Assets::FindTemplate(name)) << component;
        EXPECT_TRUE(TookError(message)) << component;
    }
}

TEST_F(Animating, AGarbledClipIsAnErrorOrPlaysButNeverCrashes) {
    const std::string clip = R"x(<Clip loop="true" length="0.25" ease="OutBack">
        <Track path="Bar" pos="0:* 0.2:5,9" color="0:#fff 0.1:red" active="0:true 0.2:false"/>
        <Call at="0.1" method="CallRecorder.Note(a)"/></Clip>)x";
    Make("");
    for (std::size_t at = 0; at < clip.size(); ++at) {
        // Each character in turn is dropped or overwritten; "e99" can turn a number into a huge
        // one.
        for (const char* damage : {"", "-", "e99", ":", " "}) {
            MemorySource source;
            source.Add("garbled.clip", std::string(clip).replace(at, 1, damage));
            const auto loaded = source.Load<Clip>("garbled");
            ASSERT_TRUE(loaded || TookError("garbled"));
            if (!loaded) continue;
            Playhead playhead;
            playhead.Start(loaded, *mRoot, 0);
            // This crosses the end of the 0.25 second loop twice, so wrapping is exercised too.
            playhead.Advance(0.6);
            // Errors from a clip that did load are dropped, so that they cannot stand in for the
            // one that a later failed load owes.
            mErrors.clear();
        }
    }
}

// The machine starts in its first state. An asterisk as a key's value means the current one, so In
// slides from wherever the panel stands. The Lamp layer runs beside the main one and is steered by
// parameters instead of triggers.
constexpr char kPhone[] = R"x(<Animator>
    <State name="Hidden"><Track path="Panel" x="-100"/></State>
    <State name="In" on="Start" from="Hidden, Out" next="Shown"><Track path="Panel" x="0:* 1:0"/></State>
    <State name="Shown" length="0.5"><Call at="0.5" method="CallRecorder.Note(a)"/></State>
    <State name="Out" on="End" from="Shown"><Track path="Panel" x="0:* 1:100"/></State>
    <Layer name="Lamp">
      <State name="Off" if="level&lt;2"/><State name="On" if="level>1, !mute" loop="true" length="1"/>
    </Layer></Animator>)x";

TEST_F(Animating, AMachineFollowsTriggersAndCarriesTimeOver) {
    Make(kPhone);
    mAnimator->SetTrigger("Start");
    EXPECT_TRUE(mAnimator->IsPlaying());
    mWorld->Step(0.5f);
    EXPECT_FLOAT_EQ(X(), -50);
    // Half a second ends In and the remaining 1 second runs on in Shown, twice its length of 0.5.
    // Its call is still made once, since Shown does not loop.
    mWorld->Step(1.5f);
    EXPECT_EQ(State(), "Shown");
    EXPECT_FLOAT_EQ(mAnimator->GetState().normalizedTime, 2);
    EXPECT_EQ(Notes(), "a");

    mAnimator->SetInteger("level", 2);
    mWorld->Step(1.7f);
    // With level at 2 and mute unset, Lamp is in On, which loops and so keeps playing.
    EXPECT_TRUE(mAnimator->IsPlaying(mAnimator->LayerIndex("Lamp")));
}

TEST_F(Animating, AnEarlyTriggerWaitsButAStaleOneNeverReplays) {
    Make(kPhone);
    mAnimator->SetTrigger("Start");
    Step();
    // Out can only be entered from Shown, so End has to wait until In is over.
    mAnimator->SetTrigger("End");
    RunFor(3);
    EXPECT_EQ(State(), "Out");

    // Nothing leaves Out on End. If the trigger were kept, it would fire once Start had led back
    // to Shown, and the machine would end in Out.
    mAnimator->SetTrigger("End");
    Step();
    mAnimator->SetTrigger("Start");
    RunFor(3);
    EXPECT_EQ(State(), "Shown");
}

TEST_F(Animating, AHiddenMachineEndsAPollAndStartsOverWhenShown) {
    Make(kPhone);
    mAnimator->SetTrigger("Start");
    const TaskHandle poll = Spawn([&]() -> Task<> { co_await mAnimator->Finished(); });
    Step(2);
    EXPECT_TRUE(poll);
    mRoot->SetActive(false);
    // Set while hidden, this trigger must be lost; if kept, it would lead out of Hidden as soon as
    // the object is shown.
    mAnimator->SetTrigger("Start");
    Step();
    EXPECT_FALSE(poll);
    mRoot->SetActive(true);
    Step(2);
    EXPECT_EQ(State(), "Hidden");
    EXPECT_EQ(X(), -100);
}

TEST_F(Animating, AMachineCanReplaceTheClipsOfItsBase) {
    AddAsset("Base.machine", R"(<Machine><State name="Birth" length="1"/></Machine>)");
    AddAsset("Slow.clip", R"(<Clip length="3"/>)");
    AddAsset("Own.machine", R"(<Machine base="Base"><Use clip="Slow" for="Birth"/></Machine>)");
    Make(R"(<Animator machine="Own"/>)");
    EXPECT_EQ(mAnimator->GetState().length, 3);
    // The replacement belongs to Own alone, so the shared Base keeps its length of 1.
    EXPECT_EQ(Assets::Find<Machine>("Base")->Clips().at(0)->length, 1);
}

TEST_F(Animating, ParticlesOutliveTheirEmissionAndThenEnd) {
    Make(R"(<ParticleSystem burst="5" rate="10" duration="2" life="1.5" maxParticles="16"/>)");
    const auto system = mRoot->GetComponent<ParticleSystem>();
    mWorld->Step(0.55f);
    // 5 from the burst and 5 from 0.55 seconds at 10 a second.
    EXPECT_EQ(system->ParticleCount(), 10);
    mWorld->Step(0.8f);
    // By 1.35 seconds 5 + 13 = 18 would be out and none has reached its life of 1.5, so the cap of
    // 16 decides.
    EXPECT_EQ(system->ParticleCount(), 16);
    system->Stop();
    Step();
    // Stopping ends only the emission; live particles keep the system playing until their life is
    // over.
    EXPECT_TRUE(system->IsPlaying());
    mWorld->Step(1.5f);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->GetMesh().Empty());
}

}  // namespace
}  // namespace quillmere::engine
