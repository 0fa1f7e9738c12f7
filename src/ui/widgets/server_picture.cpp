#include "ui/widgets/server_picture.h"

#include "engine/canvas/image.h"
#include "session/cache_data_manager.h"
#include "session/delivery/file_down_manager.h"

namespace quillmere::ui {

void ShowServerPicture(engine::Ref<engine::RawImage> image, const std::string& url,
                       PictureSize size) {
    image->SetEnabled(false);
    session::FileDownManager::Instance().GetImageLoad(
        url, session::CacheDataManager::Instance().GetImageCrcData(url),
        [image, size](std::shared_ptr<engine::Texture> texture) {
            if (!image || !texture) return;
            image->SetTexture(std::move(texture));
            image->SetEnabled(true);
            if (size == PictureSize::Native) image->SetNativeSize();
        });
}

}  // namespace quillmere::ui
