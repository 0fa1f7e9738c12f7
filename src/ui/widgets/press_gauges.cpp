#include "ui/widgets/press_gauges.h"

namespace quillmere::ui {

using namespace engine;

void SetUpPressGauges(const Ref<Image>& left, const Ref<Image>& right) {
    for (const Ref<Image>& gauge : {left, right}) {
        if (!gauge) continue;
        const bool isLeft = gauge == left;
        gauge->SetImageType(ImageType::Filled);
        gauge->SetFillMethod(FillMethod::Radial180);
        gauge->SetFillOrigin(isLeft ? FillOrigin::Right : FillOrigin::Left);
        gauge->SetFillClockwise(isLeft);
    }
    FillPressGauges(left, right, 0);
}

void FillPressGauges(const Ref<Image>& left, const Ref<Image>& right, float amount) {
    for (const Ref<Image>& gauge : {left, right}) {
        if (gauge) gauge->SetFillAmount(amount);
    }
}

}  // namespace quillmere::ui
