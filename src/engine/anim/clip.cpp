/*
 * Builds a clip from markup. `Read` first takes over a reversed clip if one is named, then adds
 * the tracks and calls of the child elements, which stretch the length as they come. A given
 * length is applied last and checked against the calls. `Load` runs the same path for a file of
 * its own.
 */
#include "engine/anim/clip.h"

#include "engine/anim/markup_reading.h"

namespace quillmere::engine {
namespace {

KeyEase EaseOf(const Markup& element, KeyEase inherited) {
    const auto* ease = element.Find("ease");
    return ease ? ReadAt(element, [&] { return ParseKeyEase(ease->value); }) : inherited;
}

// There are two spellings: `field` with `keys` gives one track, and each further attribute is a
// track by itself, so x="0:0 1:5" keys the field x. The first spelling reaches fields whose names
// are taken, such as `path`.
void ReadTracks(const Markup& element, KeyEase clipEase, Clip& clip) {
    const auto add = [&](const std::string& field, const std::string& text) {
        Keys keys = ReadAt(element, [&] { return Keys(text, EaseOf(element, clipEase)); });
        clip.length = std::max(clip.length, keys.Length());
        clip.tracks.push_back({AttributeOr(element, "path"), field, std::move(keys)});
    };
    if (element.Find("field") || element.Find("keys")) {
        add(RequiredAttribute(element, "field"), RequiredAttribute(element, "keys"));
    }
    for (const auto& [name, value, place] : element.attributes) {
        if (name != "path" && name != "ease" && name != "field" && name != "keys") add(name, value);
    }
}

void ReadCall(const Markup& element, Clip& clip) {
    AllowAttributes(element, {"at", "path", "method"});
    const float time = AttributeOr(element, "at", 0.f);
    if (time < 0) element.place.Fail("a call cannot come before the start");
    clip.length = std::max(clip.length, time);
    // Upper bound puts a call after those of the same time, so they keep their order in the
    // markup.
    clip.calls.insert(std::ranges::upper_bound(clip.calls, time, {}, &Clip::Call::time),
                      {time, AttributeOr(element, "path"), RequiredAttribute(element, "method")});
}

void TakeReversed(const Clip& original, Clip& clip) {
    clip.length = original.length;
    clip.tracks = original.tracks;
    // Flipped, not set, so that reversing a reversed clip plays it forwards again. The calls are
    // not taken over.
    for (Clip::Track& track : clip.tracks) track.reversed = !track.reversed;
}

}  // namespace

std::shared_ptr<Clip> Clip::Load(AssetFile file) {
    return ReadMarkupFile(file, "Clip", [&](const Markup& root) { return Read(root, file.name); });
}

std::shared_ptr<Clip> Clip::Read(const Markup& element, std::string name,
                                 std::span<const std::shared_ptr<Clip>> siblings) {
    // A `State` has attributes of its own, which the machine reader checks.
    if (element.tag == "Clip") {
        AllowAttributes(element, {"name", "loop", "length", "ease", "reverse"});
    }
    auto clip = std::make_shared<Clip>(Clip{.name = std::move(name),
                                            .loop = AttributeOr(element, "loop", false),
                                            .source = element.place.file->source});
    if (const auto* reverse = element.Find("reverse")) {
        const auto sibling = std::ranges::find(siblings, reverse->value, &Clip::name);
        const bool isSibling = sibling != siblings.end();
        TakeReversed(*(isSibling ? *sibling : RequiredAsset<Clip>(element, reverse->value)), *clip);
    }
    for (const Markup& child : element.children) {
        if (child.tag == "Track") {
            ReadTracks(child, EaseOf(element, Ease::Linear), *clip);
        } else if (child.tag == "Call") {
            ReadCall(child, *clip);
        } else {
            child.place.Fail("a clip has no " + child.tag);
        }
    }
    // A given length wins over the one gathered above, even when it is shorter than the keys. The
    // last call still has to fit: with a call at 0.4, a length of 0.3 fails.
    clip->length = AttributeOr(element, "length", clip->length);
    if (clip->length < (clip->calls.empty() ? 0 : clip->calls.back().time)) {
        element.place.Fail("the clip is too short");
    }
    if (clip->loop && clip->length <= 0) element.place.Fail("a looping clip needs a length");
    return clip;
}

}  // namespace quillmere::engine
