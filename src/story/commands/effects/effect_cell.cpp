/*
 * Reads effect names out of a cell and swaps an animator's clips for ones named after its machine.
 * Names are split at slashes and filtered by code, while clips are paired by position with the
 * original machine's list.
 */
#include "story/commands/effects/effect_cell.h"

#include "engine/anim/animator.h"
#include "engine/anim/clip.h"
#include "engine/anim/machine.h"
#include "engine/base/strings.h"
#include "engine/scene/assets.h"

namespace quillmere::commands {

using namespace engine;

// With code "X001" and upperCase, "x001_a / y002" gives "X001_A". The code itself is not
// upper-cased, so it must already be in capitals then. Duplicates are kept.
std::vector<std::string> EffectNames(const std::string& cell, std::string_view code,
                                     bool upperCase) {
    std::vector<std::string> names;
    for (const std::string& item : Split(cell, '/')) {
        std::string name(Trim(item));
        if (upperCase) name = ToUpper(name);
        if (name.starts_with(code)) names.push_back(std::move(name));
    }
    return names;
}

EffectArguments GetEffectArguments(std::string_view) {
    return {};
}

void OverrideEffectClips(Animator& animator, const std::vector<std::string_view>& suffixes) {
    const auto& machine = animator.GetMachine();
    if (!machine || !machine->base) return;
    const auto originals = machine->base->Clips();
    const std::string owner = machine->name;
    // Stops at the shorter list, so surplus suffixes are ignored and later clips stay as they are.
    for (std::size_t i = 0; i < suffixes.size() && i < originals.size(); ++i) {
        const auto replacement = Assets::Find<Clip>(owner + std::string(suffixes[i]));
        if (replacement) animator.OverrideClip(originals[i]->name, replacement);
    }
    animator.Advance(0.01f);
}

}  // namespace quillmere::commands
