/*
 * Decides whether a title belongs to the classic controller by searching a list of ids held in a
 * built-in template.
 */
#include "titlehome/home_controllers.h"

#include <algorithm>

#include "engine/scene/assets.h"
#include "engine/scene/schema.h"

namespace quillmere::titlehome {

QM_COMPONENT(HomeControllers);

void HomeControllers::Describe(engine::Schema<HomeControllers>& s) {
    QM_FIELD(classicTitles);
}

bool HomeControllers::IsClassic(int titleId) const {
    return std::ranges::find(classicTitles, titleId) != classicTitles.end();
}

bool HomeControllers::ClassicDrives(int titleId) {
    // Looked up on each call. A template without the component counts like a missing one, so the
    // title falls to the reactive home.
    const auto table = engine::Assets::Current().BuiltIn().LoadTemplate("HomeControllers");
    const auto controllers = table ? table->GetComponent<HomeControllers>() : nullptr;
    return controllers && controllers->IsClassic(titleId);
}

}  // namespace quillmere::titlehome
