/*
 * Plays named clips through a single playhead, so starting one replaces the one before. Play puts
 * the clip on the playhead and joins the frame's animation list; Animate then moves the time until
 * the clip ends or is stopped. Disabling stops the clip, so a clip found on the playhead when
 * enabling was requested while the object was hidden.
 */
#include "engine/anim/animation.h"

#include <fmt/format.h>

#include "engine/anim/markup_reading.h"
#include "engine/scene/schema.h"

namespace quillmere::engine {

QM_COMPONENT(Animation);

void Animation::Describe(Schema<Animation>& s) {
    s.Field("clips", &Animation::mClips);
    s.Field("autoPlay", &Animation::mAutoPlay);
    s.Field("speed", &Animation::mSpeed);
    s.Field<bool, Animation>("unscaled", &Animation::mUnscaled);
    s.Method("Play", &Animation::PlayNamed);
    QM_METHOD(Stop);
}

bool Animation::Play(std::string_view name) {
    const auto clip = GetClip(name);
    if (!clip) {
        LogWarning(fmt::format("{} has no clip {}", GetObject().Path(), name));
        return false;
    }
    // The product of both speeds decides the starting end: -1 and 2 give -2 and start at the
    // clip's length, while -1 and -2 give 2 and start at 0.
    mPlayhead.Start(clip, GetObject(), mSpeed * Speed(name) < 0 ? clip->length : 0);
    StartAnimating(*this);
    return true;
}

bool Animation::Play() {
    return Play(mAutoPlay.empty() && !mClips.empty() ? mClips.front()->name : mAutoPlay);
}

Wait Animation::PlayToEnd(std::string_view name) {
    Play(name);
    // The name is copied because the wait outlasts the call. The wait also ends when the component
    // is gone, when another clip takes over, or at once if there is no such clip.
    return While(
        [self = Ref(this), name = std::string(name)] { return self && self->IsPlaying(name); });
}

void Animation::JumpToEnd(std::string_view name) {
    if (!Play(name)) return;
    // Seeking works on the playhead's current clip, so it has to follow Play and precede Stop.
    SetTime(Length(name));
    Stop();
}

bool Animation::IsPlaying(std::string_view name) const {
    return IsPlaying() && mPlayhead.GetClip()->name == name;
}

std::shared_ptr<Clip> Animation::GetClip(std::string_view name) const {
    const auto clip = std::ranges::find(mClips, name, &Clip::name);
    return clip == mClips.end() ? nullptr : *clip;
}

float Animation::Length(std::string_view name) const {
    const auto clip = GetClip(name);
    return clip ? clip->length : 0;
}

float Animation::Speed(std::string_view name) const {
    // Speeds are kept by name, apart from the clips, so one may be set before its clip exists.
    const auto speed = mClipSpeeds.find(name);
    return speed == mClipSpeeds.end() ? 1 : speed->second;
}

void Animation::OnEnable() {
    if (mPlayhead.GetClip()) {
        StartAnimating(*this);
    } else if (!mAutoPlay.empty()) {
        Play(mAutoPlay);
    }
}

bool Animation::Animate(float seconds) {
    const Clip* clip = mPlayhead.GetClip();
    if (!clip) return false;
    const float speed = mSpeed * Speed(clip->name);
    if (mPlayhead.Advance(seconds * speed) && !clip->loop) {
        // Backwards, a clip ends at 0, otherwise at its length. A looping clip does not get here
        // and runs until it is stopped.
        if (speed < 0 ? mPlayhead.Time() <= 0 : mPlayhead.Time() >= clip->length) Stop();
    }
    // Asked afresh, since the clip may have been stopped during this step.
    return mPlayhead.GetClip() != nullptr;
}

void Animation::ReadMarkup(const Markup& component) {
    // The name lookups below dereference each entry, so empty ones have to go first.
    std::erase(mClips, nullptr);
    for (const Markup& child : component.children) {
        if (child.tag != "Clip") child.place.Fail("an Animation holds only Clip elements");
        const std::string& name = RequiredAttribute(child, "name");
        // Lookup returns the first match, so a second clip of the same name could not be reached.
        if (HasClip(name)) child.place.Fail("there is already a clip " + name);
        mClips.push_back(Clip::Read(child, name, mClips));
    }
}

void Animation::CheckTemplate() {
    for (const auto& clip : mClips) Playhead::Check(*clip, GetObject());
    if (!mAutoPlay.empty() && !HasClip(mAutoPlay)) {
        throw std::runtime_error("there is no clip " + mAutoPlay);
    }
}

}  // namespace quillmere::engine
