/*
 * Drives a manager template through a bare subclass: first use makes the instance and sets up the
 * device, and a picture is fetched again only when its version changes. The helper turns a load
 * into a width, which tells the served pictures apart.
 */
#include "core/util/ui_manager_base.h"

#include "engine/canvas/input.h"
#include "engine/gfx/texture.h"
#include "support/services/delivery_test.h"

namespace quillmere::test {
namespace {

using namespace engine;

struct SampleManager : core::UIManagerBase<SampleManager> {};

class UiManagerTest : public DeliveryTest {
protected:
    int WidthOfCover(const std::string& version) {
        Future<std::shared_ptr<Texture>> image;
        SampleManager::LoadImage("img/cover.png", version, image.Setter());
        // A load that fails or never becomes ready gives 0, a width that no served picture has.
        return Await([&] { return image.IsReady(); }) && image.Get() ? image.Get()->Width() : 0;
    }
};

TEST_F(UiManagerTest, IsMadeOnFirstUseAndSetsTheDeviceUp) {
    // Switched on first, so that the false below can only come from making the instance.
    Input::Current().SetMultiTouchEnabled(true);
    EXPECT_EQ(SampleManager::Instance()->Name(), "SampleManager");
    EXPECT_FALSE(Input::Current().MultiTouchEnabled());
    EXPECT_EQ(*SampleManager::language, SystemLanguage::Korean);
}

TEST_F(UiManagerTest, FetchesAPictureAgainOnlyForAnotherVersion) {
    Serve("img/cover.png", EncodePng(Bitmap(3, 2)));
    EXPECT_EQ(WidthOfCover("1"), 3);
    Serve("img/cover.png", EncodePng(Bitmap(5, 2)));
    EXPECT_EQ(WidthOfCover("1"), 3);
    EXPECT_EQ(WidthOfCover("2"), 5);
}

}  // namespace
}  // namespace quillmere::test
