/*
 * Plays effects made of several pieces cloned from one hidden original. Starting a row clones a
 * template for items that have no live effect, keeps it in a map under the item's text and spawns
 * its pieces in a task of its own; a shared counter tells the row when these tasks are done.
 * Ending a row takes out of the map what the next row does not name and lets those pieces die in
 * the background. The tasks take their arguments by value, so they do not depend on the map entry
 * or list element they came from.
 */
#include "story/commands/effects/on_screen_effect_line.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/scene/schema.h"
#include "engine/scene/world.h"
#include "session/delivery/asset_manager.h"

namespace quillmere::commands {

using namespace engine;
using classic::ScriptRow;

namespace {

constexpr std::string_view kCode = "X002";

}  // namespace

QM_COMPONENT(OnScreenEffectParent);

void OnScreenEffectParent::Describe(Schema<OnScreenEffectParent>& s) {
    QM_FIELD(origin);
    QM_FIELD(root);
}

void OnScreenEffectParent::Init() {
    if (!root) root = &GetObject();
    animator = GetComponent<Animator>();
    // Without an origin set, the first animator under root's first child serves, switched off or
    // not. If there is none either, Spawn makes nothing.
    if (!origin && root->ChildCount() > 0) {
        if (const auto first =
                root->Child(0)->GetComponentInChildren<Animator>(Inactive::Include)) {
            origin = &first->GetObject();
        }
    }
    if (origin) origin->SetActive(false);
}

Task<> OnScreenEffectParent::Spawn(EffectArguments args) {
    if (!origin) co_return;
    Random& random = World::Current().GetRandom();
    // The gap also follows the last piece: 3 pieces with a gap of 0.5 take 1.5 seconds. An amount
    // of 0 or less makes none.
    for (int i = 0; i < args.amount; ++i) {
        if (animator) animator->SetTrigger("Spawn");
        const Ref<Object> piece = origin->Clone(root);
        const auto pieceAnimator = piece->GetComponent<Animator>();
        if (pieceAnimator) OverrideEffectClips(*pieceAnimator, {"Birth", "Death"});
        piece->SetAsLastSibling();
        const Vec2 at{random.Range(args.min.x, args.max.x), random.Range(args.min.y, args.max.y)};
        // The origin's own offset from its anchor is kept: a template may set its pieces off.
        piece->GetTransform().SetAnchors(at, at);
        const OnScreenEffect& made = children.emplace_back(OnScreenEffect{piece, pieceAnimator});
        piece->SetActive(true);
        made.Birth();
        co_await Seconds(args.gap);
    }
}

Task<> OnScreenEffectParent::Clear() {
    auto count = std::make_shared<int>(static_cast<int>(children.size()));
    // The list is emptied first, so another Clear does not send the same pieces to their death
    // twice.
    for (const OnScreenEffect& child : std::exchange(children, {})) {
        StartTask(OnScreenEffect::Death(child, [count] { --*count; }));
    }
    co_await Until([count] { return *count <= 0; });
}

void OnScreenEffectParent::OnScreenEffect::Birth() const {
    if (animator) animator->SetTrigger("Birth");
}

// Takes the effect by value because the list it came from is gone before the death is over. The
// callback runs with or without an animator; otherwise the count in Clear would not reach 0.
Task<> OnScreenEffectParent::OnScreenEffect::Death(OnScreenEffect effect,
                                                   std::function<void()> callback) {
    if (const auto machine = effect.animator) {
        machine->SetTrigger("Death");
        // The trigger gets a frame to take hold; asked at once, IsPlaying could still answer for
        // the state before it.
        co_await NextFrame();
        co_await While([machine] { return machine && machine->IsPlaying(); });
    }
    if (effect.piece) effect.piece->Destroy();
    callback();
}

QM_COMPONENT(OnScreenEffectLine);

void OnScreenEffectLine::Describe(Schema<OnScreenEffectLine>& s) {
    s.Base<StoryEvent>();
}

Task<> OnScreenEffectLine::StartEventCoroutine(ScriptRow row) {
    const std::vector<std::string> names = EffectNames(row->ETC, kCode, false);
    // As with the full-screen line: a second item frees the row before the pieces are out.
    bool waitsForPieces = names.size() < 2;
    auto pending = std::make_shared<int>(0);
    for (const std::string& name : names) {
        // The key holds the arguments too, so the same effect with other arguments counts as a new
        // one.
        if (_effects.contains(name)) continue;
        const EffectArguments args = GetEffectArguments(name);
        _color = args.color;
        const Ref<Object> original = session::AssetManager::Instance().getTemplate(name);
        if (!original) {
            // Later items are not made, and the row does not wait for the pieces already on their
            // way.
            waitsForPieces = false;
            break;
        }
        const Ref<Object> made = original->Clone(GetObject());
        if (const auto animator = made->GetComponent<Animator>()) {
            OverrideEffectClips(*animator, {"Birth", "Death", "Spawn"});
        }
        made->SetAsLastSibling();
        const auto parent = made->GetOrAddComponent<OnScreenEffectParent>();
        // Entered before its pieces are out, so a second start of the same row finds it and does
        // not clone it again.
        _effects[name] = parent;
        ++*pending;
        StartTask(play(parent, args, [pending] { --*pending; }));
    }
    if (waitsForPieces) co_await Until([pending] { return *pending <= 0; });
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> OnScreenEffectLine::play(Ref<OnScreenEffectParent> parent, EffectArguments args,
                                std::function<void()> callback) {
    if (parent) co_await parent->Spawn(args);
    if (callback) callback();
}

Task<> OnScreenEffectLine::EndEventCoroutine(ScriptRow nextRow) {
    const std::vector<std::string> kept = EffectNames(nextRow->ETC, kCode, false);
    std::erase_if(_effects, [&](const auto& entry) {
        if (std::ranges::count(kept, entry.first) > 0) return false;
        StartTask(terminate(entry.second, {}));
        return true;
    });
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

Task<> OnScreenEffectLine::terminate(Ref<OnScreenEffectParent> parent,
                                     std::function<void()> callback) {
    if (callback) callback();
    if (!parent) co_return;
    co_await parent->Clear();
    // Clear waits for the deaths, and the object may have gone in that time.
    if (parent) parent->GetObject().Destroy();
}

Task<> OnScreenEffectLine::terminateAll(std::function<void()> callback) {
    auto count = std::make_shared<int>(static_cast<int>(_effects.size()));
    for (const auto& [name, parent] : _effects) {
        StartTask(terminate(parent, [count] { --*count; }));
    }
    co_await Until([count] { return *count <= 0; });
    if (callback) callback();
}

std::vector<std::string> OnScreenEffectLine::LiveEffects() const {
    std::vector<std::string> names;
    for (const auto& [name, parent] : _effects) names.push_back(name);
    return names;
}

}  // namespace quillmere::commands
