/*
 * Reads the live object tree to tell what is shown and where a tap would land. Lookups by name
 * walk down from the world's root and compare paths, while lookups by text go over the labels, and
 * both keep just what can be seen. A found object is then turned into a point by probing places in
 * its rectangle with the canvas's own hit test, so that whatever covers it counts. Nothing is
 * remembered between calls, so an answer holds only until the scene next changes.
 */
#include "tools/drive/screen_reader.h"

#include <algorithm>
#include <span>

#include <fmt/format.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/selectable.h"
#include "engine/gfx/screen.h"
#include "engine/text/localizer.h"
#include "engine/text/text.h"

namespace quillmere::drive {
namespace {

using namespace engine;

// An opacity at or below this counts as invisible, both for the groups' product and for a label's
// own alpha.
constexpr float kFaint = 0.05f;

Rect OnScreen(const Object& object) {
    return ScreenRect(object).Intersection(Rect::FromCorners(Vec2(0), Screen::Size()));
}

// Multiplies the alphas of the enabled groups from the object up to its root: 0.2 inside 0.2 gives
// 0.04, which is below `kFaint` although neither group is so by itself.
float Opacity(const Object& object) {
    const auto group = object.GetComponent<CanvasGroup>();
    const float own = group && group->IsEnabled() ? group->Alpha() : 1;
    return object.RawParent() ? own * Opacity(*object.RawParent()) : own;
}

/// Without tags and blanks, since a label may have broken its lines anywhere.
std::string Letters(std::string_view text) {
    std::string letters;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A tag is skipped up to its `>`, while a `<` that is never closed stays as a letter.
        // "<b>New</b> game" becomes "Newgame".
        if (text[i] == '<' && text.find('>', i) != text.npos) {
            i = text.find('>', i);
        } else if (!std::isspace(static_cast<unsigned char>(text[i]))) {
            letters += text[i];
        }
    }
    return letters;
}

bool IsReadable(const Text& label) {
    return label.IsEnabled() && label.Alpha() > kFaint && IsVisible(label.GetObject());
}

// Keeps empty levels, since they mark the gaps of a target: "a//b" gives "a", "" and "b".
std::vector<std::string_view> Levels(std::string_view path) {
    std::vector<std::string_view> levels;
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find('/', start);
        levels.push_back(path.substr(start, end - start));
        if (end == path.npos) return levels;
        start = end + 1;
    }
}

void CollectVisible(const Object& parent, std::string_view name, std::vector<Ref<Object>>& found) {
    for (const auto& child : parent.RawChildren()) {
        if (!child->IsActive()) continue;
        // The comparison of names comes first and spares building and matching the path of nearly
        // each object.
        if (name.ends_with(child->Name()) && PathMatches(child->Path(), name) &&
            IsVisible(*child)) {
            found.emplace_back(*child);
        }
        // Goes on below a child that is not visible itself, because a parent off the screen can
        // have children on it.
        CollectVisible(*child, name, found);
    }
}

// A disabled control in front blocks the tap. Otherwise the hit must lie within the target, or
// belong to the same control as it. A target without a control also accepts a hit on an object
// around it.
bool Reaches(Vec2 point, const Object& target) {
    const Ref<Graphic> hit = HitTest(point);
    if (!hit) return false;
    const auto control = hit->GetComponentInParent<Selectable>();
    if (control && !control->IsInteractable()) return false;
    const Object& object = hit->GetObject();
    if (object.IsWithin(target)) return true;
    const auto targetControl = target.GetComponentInParent<Selectable>();
    return targetControl ? control == targetControl : target.IsWithin(object);
}

// Tries the middle first, then places nearer the edges, for when something covers the middle. In
// an area of 200x100 from (0, 0) it begins with (100, 50) and (50, 50).
template <class Accept>
std::optional<Vec2> FirstPoint(const Rect& area, Accept accept) {
    for (const float y : {0.5f, 0.75f, 0.25f, 0.9f, 0.1f}) {
        for (const float x : {0.5f, 0.25f, 0.75f, 0.03f}) {
            const Vec2 point = area.Min() + area.Size() * Vec2(x, y);
            if (accept(point)) return point;
        }
    }
    return std::nullopt;
}

void Describe(const Object& object, int depth, std::string& lines) {
    if (!object.IsActive() || Opacity(object) <= kFaint) return;
    lines += std::string(2 * depth, ' ') + object.Name();
    if (const Rect rect = ScreenRect(object); !rect.IsEmpty()) {
        lines += fmt::format("  {:.0f},{:.0f} {:.0f}x{:.0f}", rect.x,
                             Screen::Size().y - rect.Max().y, rect.width, rect.height);
    }
    if (const auto label = object.GetComponent<Text>()) lines += "  \"" + label->GetText() + "\"";
    lines += '\n';
    for (const auto& child : object.RawChildren()) Describe(*child, depth + 1, lines);
}

}  // namespace

bool PathMatches(std::string_view path, std::string_view target) {
    // The runs of levels between the gaps, each matched as far right as it can be, which leaves
    // the most room for those before it. The last run ends the path.
    std::vector<std::vector<std::string_view>> runs(1);
    for (const std::string_view level : Levels(target)) {
        if (level.empty()) {
            if (!runs.back().empty()) runs.emplace_back();
        } else {
            runs.back().push_back(level);
        }
    }
    // An empty target, or one that ends in a slash, matches nothing.
    if (runs.back().empty()) return false;
    const std::vector<std::string_view> levels = Levels(path);
    std::ptrdiff_t end = std::ssize(levels);
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        const auto size = std::ssize(*run);
        std::ptrdiff_t start = end - size;
        const bool last = run == runs.rbegin();
        // For `Popup_Basic//btnYes` and the path `Root/Popup_Basic/Panel/btnYes`, the last run
        // fits at 3. The run before it must then end by 3: it fails at 2 and fits at 1.
        while (start >= 0 && !std::ranges::equal(*run, std::span(levels).subspan(start, size))) {
            if (last) return false;
            --start;
        }
        if (start < 0) return false;
        end = start;
    }
    return true;
}

bool IsVisible(const Object& object) {
    if (!object.IsActive() || Opacity(object) <= kFaint) return false;
    // An object without a rectangle, or in the world, cannot be placed on the screen.
    if (object.GetTransform().GetRect().IsEmpty() || !object.GetComponentInParent<Canvas>()) {
        return true;
    }
    return !OnScreen(object).IsEmpty();
}

std::vector<Ref<Object>> VisibleObjects(std::string_view name) {
    std::vector<Ref<Object>> found;
    CollectVisible(detail::WorldRoot(), name, found);
    return found;
}

std::vector<Ref<Object>> VisibleLabels(std::string_view text) {
    const std::string wanted = Letters(Localizer::Current().Translate(text));
    std::vector<Ref<Object>> found;
    std::ptrdiff_t exact = 0;
    for (const Ref<Text>& label : FindComponents<Text>()) {
        const std::string shown = Letters(label->GetText());
        if (shown.find(wanted) == shown.npos || !IsReadable(*label)) continue;
        // `exact` counts the equal labels at the front, so each new one goes behind them and both
        // groups stay in the order found.
        found.insert(shown == wanted ? found.begin() + exact++ : found.end(), label->GetObject());
    }
    return found;
}

std::optional<Vec2> TapPoint(const Object& object) {
    const Rect own = ScreenRect(object);
    // An object without a size is probed at its own place. One with a size is probed only in the
    // part on the screen, and has no point when that part is empty.
    const Rect area = own.IsEmpty() ? own : OnScreen(object);
    if (area.IsEmpty() && !own.IsEmpty()) return std::nullopt;
    return FirstPoint(area, [&](Vec2 point) { return Reaches(point, object); });
}

std::optional<Vec2> BackdropPoint() {
    const Vec2 screen = Screen::Size();
    return FirstPoint(Rect::FromCorners(Vec2(0), screen), [&](Vec2 point) {
        const Ref<Graphic> hit = HitTest(point);
        const Vec2 size = hit ? OnScreen(hit->GetObject()).Size() : Vec2(0);
        // Where nothing is hit the size is zero, which never passes.
        return size.x * size.y > screen.x * screen.y / 2;
    });
}

std::string DescribeScreen() {
    std::string lines;
    for (const auto& root : RootObjects()) Describe(*root, 0, lines);
    return lines;
}

}  // namespace quillmere::drive
