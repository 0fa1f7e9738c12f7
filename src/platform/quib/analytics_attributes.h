#pragma once

#include <variant>

#include "engine/base/ordered_map.h"
#include "platform/quib/bridge/record.h"

namespace quillmere::quib {

/// An attribute without a value, or with JSON that is no object, is not sent.
using AttributeValue =
    std::variant<std::monostate, std::string, int, std::int64_t, float, double, bool, JsonValue>;
using AttributeMap = engine::OrderedMap<std::string, AttributeValue>;

/// The attributes that one tracker understands.
class IAnalyticsSpecific {
public:
    explicit IAnalyticsSpecific(std::string trackerName) : mTrackerName(std::move(trackerName)) {}
    virtual ~IAnalyticsSpecific() = default;

    const std::string& GetTrackerName() const { return mTrackerName; }
    virtual JsonValue ToJson() const { return {}; }
    std::string ToString() const { return ToJson().Print(); }

private:
    std::string mTrackerName;
};

class AirbridgeSpecific final : public IAnalyticsSpecific {
public:
    AirbridgeSpecific() : IAnalyticsSpecific("Airbridge") {}

    void SetSemanticAction(std::string value) { AddSemanticAttribute("action", std::move(value)); }
    void SetSemanticLabel(std::string value) { AddSemanticAttribute("label", std::move(value)); }
    void SetSemanticValue(double value) { AddSemanticAttribute("value", value); }
    /// Ignores an empty key.
    void AddSemanticAttribute(const std::string& key, AttributeValue value);
    JsonValue ToJson() const override;

    AttributeMap SemanticAttributes;
};

/// What goes with a named analytics event. Empty keys and tracker names are ignored.
struct AnalyticsAttributes {
    void AddModuleSpecificAttributes(const IAnalyticsSpecific& specific);
    void AddCustomAttribute(const std::string& key, AttributeValue value);
    JsonValue ToJson() const;
    std::string ToString() const { return ToJson().Print(); }

    engine::OrderedMap<std::string, JsonValue> ModuleSpecificAttributes;
    AttributeMap CustomAttributes;
};

}  // namespace quillmere::quib
