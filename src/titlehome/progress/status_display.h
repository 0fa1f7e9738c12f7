#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/bound_event.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Text;
}

namespace quillmere::titlehome {

/// A label with any number of values, each held within its range.
class StatusDisplay final : public engine::Component {
public:
    /// Every widget is optional. The events report what was asked for, not what was kept, and a
    /// template binds its gauge to them.
    class RangeValue {
    public:
        static void Describe(engine::Schema<RangeValue>& s);

        int Id() const { return id; }
        int MinValue() const { return minValue; }
        int MaxValue() const { return maxValue; }
        int Value() const { return value; }
        bool IsPercentage() const { return isPercentage; }

        void SetDescription(std::string_view text);
        void SetMinValue(int minimum);
        void SetMaxValue(int maximum);
        void SetValue(int newValue);
        void SetIsPercentage(bool percentage);

        engine::BoundEvent<int> onValueChanged;
        engine::BoundEvent<int> onMinValueChanged;
        engine::BoundEvent<int> onMaxValueChanged;
        engine::BoundEvent<float> onValueChangedInFloat;
        engine::BoundEvent<float> onMinValueChangedInFloat;
        engine::BoundEvent<float> onMaxValueChangedInFloat;

    private:
        int Percent() const;
        void RefreshTexts();

        int id = 0;
        engine::Ref<engine::Text> description;
        engine::Ref<engine::Text> textMinValue;
        engine::Ref<engine::Text> textMaxValue;
        engine::Ref<engine::Text> textValue;
        std::string format = "0";
        int minValue = 0;
        int maxValue = 0;
        int value = 0;
        bool isPercentage = false;
    };

    static void Describe(engine::Schema<StatusDisplay>& s);

    std::string label() const;
    void SetLabel(std::string_view text);

    /// The range value with that id, or null.
    RangeValue* Values(int id);
    /// Sets the range value at that position of the template's list.
    void SetValues(int position, std::string_view description, int value, int minimum, int maximum,
                   bool percentage);

private:
    engine::Ref<engine::Text> title;
    std::vector<RangeValue> values;
};

}  // namespace quillmere::titlehome
