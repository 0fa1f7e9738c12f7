#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/enums.h"

/// Which commands a script row asks for, and where on the stage each one lives.
namespace quillmere::classic::RowTable {

enum class Layer { Background, Line, AddObject, FullScreen, Particle, Illust };

/// In the order in which they start. None for a code without a command.
std::vector<Enums::eStoryPrefabType> CommandsOf(Enums::eStoryObjectType code);
/// The box that a `String_7` cell lays over its row.
std::optional<Enums::eStoryPrefabType> OverlayOf(std::string_view cell);
/// The command of one entry of an `ETC` cell.
std::optional<Enums::eStoryPrefabType> EffectOf(std::string_view entry);

Layer LayerOf(Enums::eStoryPrefabType kind);

}  // namespace quillmere::classic::RowTable
