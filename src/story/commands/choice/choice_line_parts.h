#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/fwd.h"

namespace quillmere::engine {
class Animator;
class Component;
class Image;
class Sprite;
}  // namespace quillmere::engine

namespace quillmere::commands {

class TextBoxChoice_GaugeType;

/// The burst that marks a taken answer: the title's template of that kind, such as "ItemChoice_A"
/// for `prefix` "ItemChoice", made hidden under `parent` and drawn with the built-in shaders. None
/// when the title has no such template.
engine::Ref<engine::Object> MakeChoiceParticle(std::string_view prefix,
                                               const engine::Ref<engine::Object>& parent);
/// Moves the burst onto a button and shows it.
void BurstOn(const engine::Ref<engine::Object>& particle, const engine::Component& button);
/// Of a row's answers: writes the one taken into the back log, as said to `speaker` (whose name
/// has that colour), and bursts on it, greys the others, and plays the end clips of those shown.
void SettleAnswers(const std::vector<engine::Ref<TextBoxChoice_GaugeType>>& buttons,
                   const std::string& speaker, std::optional<engine::Color> speakerColor,
                   const engine::Ref<engine::Object>& particle);
/// Hides a row's answers and readies them for another row.
void PutAwayAnswers(const std::vector<engine::Ref<TextBoxChoice_GaugeType>>& buttons);

/// The length of what layer 0 of a button's animator plays now.
float StateLength(const engine::Ref<engine::Animator>& animator);

/// The size that shows a sprite whole within a square of `limit`: smaller sprites keep their own.
engine::Vec2 FittedSize(engine::Vec2 size, float limit);
/// Gives the image the sprite at that size.
void ShowFitted(engine::Image& image, std::shared_ptr<engine::Sprite> sprite, float limit);

}  // namespace quillmere::commands
