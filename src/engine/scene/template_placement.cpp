/*
 * Applies an object's placement and state attributes from their text. ApplyPlacement walks
 * kPlacements, not the element's attributes, and calls the function in each row whose name the
 * element has. That function parses the text and uses the setters of the transform or its object,
 * and an error gets the attribute's name and place on the way out.
 */
#include "engine/scene/template_placement.h"

#include <fmt/format.h>

#include "engine/scene/field.h"

namespace quillmere::engine {
namespace {

constexpr float kStretch = -1;

constexpr struct AnchorPreset {
    std::string_view name;
    float x, y;
} kAnchorPresets[] = {
    {"center", .5f, .5f},
    {"top", .5f, 1},
    {"bottom", .5f, 0},
    {"left", 0, .5f},
    {"right", 1, .5f},
    {"top-left", 0, 1},
    {"top-right", 1, 1},
    {"bottom-left", 0, 0},
    {"bottom-right", 1, 0},
    {"stretch", kStretch, kStretch},
    {"top-stretch", kStretch, 1},
    {"middle-stretch", kStretch, .5f},
    {"bottom-stretch", kStretch, 0},
    {"left-stretch", 0, kStretch},
    {"center-stretch", .5f, kStretch},
    {"right-stretch", 1, kStretch},
};

template <class T>
T Parsed(std::string_view text) {
    T value{};
    ParseValue(text, value);
    return value;
}

void ApplyAnchor(Transform& transform, std::string_view name) {
    const auto preset = std::ranges::find(kAnchorPresets, name, &AnchorPreset::name);
    if (preset == std::end(kAnchorPresets)) {
        throw std::runtime_error(fmt::format("\"{}\" is not an anchor", name));
    }
    Vec2 min(preset->x, preset->y);
    Vec2 max = min;
    Vec2 size = transform.SizeDelta();
    Vec2 position = transform.AnchoredPosition();
    for (const int axis : {0, 1}) {
        const bool stretched = min[axis] == kStretch;
        // For top-stretch the x axis becomes 0 to 1 while y stays at 1, so the pivot set later is
        // (0.5, 1).
        if (stretched) min[axis] = 0, max[axis] = 1;
        // An included size or margin means something else on a stretched axis.
        if (stretched != (transform.AnchorMin()[axis] != transform.AnchorMax()[axis])) {
            // A box of 200 by 40 changed from center to top-stretch keeps its height of 40 but
            // loses its width and its x.
            size[axis] = position[axis] = 0;
        }
    }
    transform.SetAnchors(min, max);
    transform.SetPivot((min + max) / 2.f);
    // Written back after the anchors and the pivot, so that the values chosen above stand whatever
    // those setters do to them.
    transform.SetSizeDelta(size);
    transform.SetAnchoredPosition(position);
}

// The order is left, top, right, bottom: 10, 20, 30, 40 gives a lower offset of (10, 40) and an
// upper one of (-30, -20). An axis that does not stretch keeps its offsets.
void ApplyInset(Transform& transform, std::string_view text) {
    const Vec4 inset = Parsed<Vec4>(text);
    const auto stretched = glm::notEqual(transform.AnchorMin(), transform.AnchorMax());
    if (!glm::any(stretched)) throw std::runtime_error("it needs a stretching anchor");
    transform.SetOffsets(glm::mix(transform.OffsetMin(), Vec2(inset.x, inset.w), stretched),
                         glm::mix(transform.OffsetMax(), -Vec2(inset.z, inset.y), stretched));
}

template <class T, void (Transform::*kSet)(T)>
void Set(Transform& transform, std::string_view text) {
    (transform.*kSet)(Parsed<T>(text));
}

template <Vec2 (Transform::*kGet)() const, void (Transform::*kSet)(Vec2), int kAxis>
void SetAxis(Transform& transform, std::string_view text) {
    // Reads the whole vector first, so that setting a width leaves the height alone.
    Vec2 value = (transform.*kGet)();
    value[kAxis] = Parsed<float>(text);
    (transform.*kSet)(value);
}

void ApplyActive(Transform& transform, std::string_view text) {
    transform.GetObject().SetActive(Parsed<bool>(text));
}

void ApplyLayer(Transform& transform, std::string_view text) {
    transform.GetObject().SetLayer(Parsed<int>(text));
}

// The row order matters. anchor stands ahead of anchorMin, anchorMax and pivot, which it would
// overwrite, and ahead of inset, which needs anchors that stretch. size precedes width and height,
// and pos precedes x and y, so the single axis wins.
constexpr struct Placement {
    std::string_view name;
    void (*apply)(Transform&, std::string_view);
} kPlacements[] = {
    {"active", ApplyActive},
    {"layer", ApplyLayer},
    {"anchor", ApplyAnchor},
    {"anchorMin", Set<Vec2, &Transform::SetAnchorMin>},
    {"anchorMax", Set<Vec2, &Transform::SetAnchorMax>},
    {"pivot", Set<Vec2, &Transform::SetPivot>},
    {"inset", ApplyInset},
    {"size", Set<Vec2, &Transform::SetSizeDelta>},
    {"width", SetAxis<&Transform::SizeDelta, &Transform::SetSizeDelta, 0>},
    {"height", SetAxis<&Transform::SizeDelta, &Transform::SetSizeDelta, 1>},
    {"pos", Set<Vec2, &Transform::SetAnchoredPosition>},
    {"x", SetAxis<&Transform::AnchoredPosition, &Transform::SetAnchoredPosition, 0>},
    {"y", SetAxis<&Transform::AnchoredPosition, &Transform::SetAnchoredPosition, 1>},
    {"scale", Set<Vec2, &Transform::SetLocalScale>},
    {"angles", Set<Vec3, &Transform::SetAngles>},
    {"rotation", Set<float, &Transform::SetRotation>},
    {"depth", Set<float, &Transform::SetDepth>},
};

}  // namespace

// The reader uses this to tell placement from template arguments, so a new row takes its name away
// from parameters.
bool IsPlacementAttribute(std::string_view name) {
    return std::ranges::count(kPlacements, name, &Placement::name) > 0;
}

void ApplyPlacement(const TemplateReader::Element& element, Object& object) {
    for (const auto& [name, apply] : kPlacements) {
        const auto* attribute = element.Find(name);
        if (!attribute) continue;
        try {
            apply(object.GetTransform(), attribute->value);
        } catch (const std::runtime_error& error) {
            attribute->place.Fail(fmt::format("{}: {}", name, error.what()));
        }
    }
}

}  // namespace quillmere::engine
