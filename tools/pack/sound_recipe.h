#pragma once

#include <string>
#include <string_view>

namespace quillmere::pack {

/// Synthesises a .sound recipe (docs/sound.md) and returns it as an Ogg Vorbis file. The same
/// recipe always gives the same bytes. Throws std::runtime_error naming the line at fault.
std::string RenderSound(std::string_view recipe);

}  // namespace quillmere::pack
