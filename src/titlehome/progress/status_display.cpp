/*
 * Shows numbers within ranges as texts and raises events when they are set. StatusDisplay holds a
 * label and a list of ranges; SetValues passes a description, limits and a value to one of them.
 * The setters for the limits and the value redraw the texts before they invoke their events.
 */
#include "titlehome/progress/status_display.h"

#include "engine/base/format.h"
#include "engine/base/numbers.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "ui/text/factor_text.h"

namespace quillmere::titlehome {

using namespace engine;
using RangeValue = StatusDisplay::RangeValue;

void RangeValue::Describe(Schema<RangeValue>& s) {
    QM_FIELD(id);
    QM_FIELD(description);
    QM_FIELD(textMinValue);
    QM_FIELD(textMaxValue);
    QM_FIELD(textValue);
    QM_FIELD(format);
    QM_FIELD(minValue);
    QM_FIELD(maxValue);
    QM_FIELD(value);
    QM_FIELD(isPercentage);
    QM_FIELD(onValueChanged);
    QM_FIELD(onMinValueChanged);
    QM_FIELD(onMaxValueChanged);
    QM_FIELD(onValueChangedInFloat);
    QM_FIELD(onMinValueChangedInFloat);
    QM_FIELD(onMaxValueChangedInFloat);
}

void RangeValue::SetDescription(std::string_view text) {
    if (description) description->SetText(text);
}

// The minimum cannot pass the maximum: 80 against a maximum of 50 is stored as 50, while the
// events carry the 80 that was asked for.
void RangeValue::SetMinValue(int minimum) {
    minValue = std::min(minimum, maxValue);
    RefreshTexts();
    onMinValueChanged.Invoke(minimum);
    onMinValueChangedInFloat.Invoke(static_cast<float>(minimum));
}

void RangeValue::SetMaxValue(int maximum) {
    maxValue = std::max(maximum, minValue);
    RefreshTexts();
    onMaxValueChanged.Invoke(maximum);
    onMaxValueChangedInFloat.Invoke(static_cast<float>(maximum));
}

void RangeValue::SetValue(int newValue) {
    value = std::max(minValue, std::min(newValue, maxValue));
    RefreshTexts();
    onValueChanged.Invoke(newValue);
    onValueChangedInFloat.Invoke(static_cast<float>(newValue));
}

void RangeValue::SetIsPercentage(bool percentage) {
    if (std::exchange(isPercentage, percentage) != percentage) RefreshTexts();
}

// Reckoned in 64 bits, since the span can exceed an int: -2000000000 to 2000000000 is 4000000000.
int RangeValue::Percent() const {
    return ui::FactorPercent(std::int64_t{value} - minValue, std::int64_t{maxValue} - minValue);
}

// As a percentage the limits read 0 and 100 whatever the range; the stored numbers do not change.
void RangeValue::RefreshTexts() {
    const auto show = [this](const Ref<Text>& text, int number) {
        if (text) text->SetText(FormatNumber(number, format));
    };
    show(textMaxValue, isPercentage ? 100 : maxValue);
    show(textMinValue, isPercentage ? 0 : minValue);
    show(textValue, isPercentage ? Percent() : value);
}

QM_COMPONENT(StatusDisplay);

void StatusDisplay::Describe(Schema<StatusDisplay>& s) {
    QM_FIELD(title);
    QM_FIELD(values);
}

std::string StatusDisplay::label() const {
    return title ? title->GetText() : "";
}

void StatusDisplay::SetLabel(std::string_view text) {
    if (title) title->SetText(text);
}

// Searches by id, whereas SetValues takes a position in the list. The pointer leads into that
// list.
RangeValue* StatusDisplay::Values(int id) {
    const auto range = std::ranges::find(values, id, &RangeValue::Id);
    return range == values.end() ? nullptr : &*range;
}

// `position` must exist, or at() throws. Going from 0..10 to 20..50, the maximum becomes 50 and
// then the minimum 20; in the other order the minimum would stick at 10.
void StatusDisplay::SetValues(int position, std::string_view description, int value, int minimum,
                              int maximum, bool percentage) {
    RangeValue& range = values.at(position);
    range.SetDescription(description);
    range.SetIsPercentage(percentage);
    // The maximum first, so that a range above the old one is taken over whole.
    range.SetMaxValue(maximum);
    range.SetMinValue(minimum);
    // Last, so that the value is clamped to the new limits.
    range.SetValue(value);
}

}  // namespace quillmere::titlehome
