/*
 * Collects event attributes and writes them as the JSON that goes with an event. Filtering happens
 * twice: empty keys are refused when an attribute is added, and values that cannot be sent are
 * dropped when the JSON is written.
 */
#include "platform/quib/analytics_attributes.h"

#include "engine/base/strings.h"

namespace quillmere::quib {
namespace {

void PutAttribute(JsonValue&, std::string_view, std::monostate) {}

void PutAttribute(JsonValue& object, std::string_view key, const JsonValue& value) {
    if (value.IsObject()) object.Set(key, value);
}

// Takes the remaining types; for std::monostate and JsonValue the compiler prefers the plain
// overloads above.
template <class T>
void PutAttribute(JsonValue& object, std::string_view key, const T& value) {
    Put(object, key, value);
}

// The result stays null if no attribute was written, which AirbridgeSpecific::ToJson checks for.
JsonValue WriteAttributes(const AttributeMap& attributes) {
    JsonValue object;
    for (const auto& [key, attribute] : attributes) {
        std::visit([&](const auto& value) { PutAttribute(object, key, value); }, attribute);
    }
    return object;
}

}  // namespace

void AirbridgeSpecific::AddSemanticAttribute(const std::string& key, AttributeValue value) {
    if (!key.empty()) SemanticAttributes[key] = std::move(value);
}

JsonValue AirbridgeSpecific::ToJson() const {
    JsonValue json;
    // An object even when it holds nothing.
    const JsonValue attributes = WriteAttributes(SemanticAttributes);
    json.Set("semanticAttributes", attributes.IsNull() ? JsonValue::EmptyObject() : attributes);
    return json;
}

void AnalyticsAttributes::AddModuleSpecificAttributes(const IAnalyticsSpecific& specific) {
    // Lower case makes "Airbridge" and "airbridge" one entry, where the later call wins.
    const std::string key = engine::ToLower(specific.GetTrackerName());
    // Stores the JSON as it is now; later changes to the specific object do not reach the event.
    if (!key.empty()) ModuleSpecificAttributes[key] = specific.ToJson();
}

void AnalyticsAttributes::AddCustomAttribute(const std::string& key, AttributeValue value) {
    if (!key.empty()) CustomAttributes[key] = std::move(value);
}

JsonValue AnalyticsAttributes::ToJson() const {
    JsonValue modules;
    // The JsonValue overload drops a tracker whose JSON is no object.
    for (const auto& [key, value] : ModuleSpecificAttributes) PutAttribute(modules, key, value);
    JsonValue json;
    json.Set("moduleSpecificAttributes", modules);
    json.Set("customAttributes", WriteAttributes(CustomAttributes));
    return json;
}

}  // namespace quillmere::quib
