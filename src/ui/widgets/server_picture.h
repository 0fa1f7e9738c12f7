#pragma once

#include <string>

#include "engine/scene/fwd.h"

namespace quillmere::engine {
class RawImage;
}

namespace quillmere::ui {

enum class PictureSize { AsPlaced, Native };

/// Shows a picture of the content server once it has arrived. Until then, and when there is none,
/// the image draws nothing.
void ShowServerPicture(engine::Ref<engine::RawImage> image, const std::string& url,
                       PictureSize size);

}  // namespace quillmere::ui
