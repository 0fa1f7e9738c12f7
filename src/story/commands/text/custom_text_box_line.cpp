/*
 * Shows free-form text boxes and recycles both the boxes and their lines. CustomTextBoxLine and
 * CustomTextBox each keep a hidden template, a used list and a spare list: adding takes a spare
 * before it clones, and clearing hides items and moves them to the spares. For a row, the line
 * event fills a box with text and picture, fits it, then places and colours it. The fit has to
 * follow text and picture because it measures both.
 */
#include "story/commands/text/custom_text_box_line.h"

#include <cmath>

#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/base/numbers.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/layout_element.h"
#include "engine/canvas/layout_group.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "session/delivery/asset_manager.h"
#include "ui/text/text_ex.h"

namespace quillmere::commands {

using namespace engine;
using classic::ScriptRow;

namespace {

// Further lines of a row are dropped without a message.
constexpr std::size_t kMostLines = 5;

/// Halves go to the even neighbour.
float RoundHalfEven(float value) {
    // Follows the current floating-point rounding mode, which by default sends halves to even: 2.5
    // gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

}  // namespace

QM_COMPONENT(CustomTextBox);

void CustomTextBox::Describe(Schema<CustomTextBox>& s) {
    QM_FIELD(_rectTransform);
    QM_FIELD(_layoutGroup);
    QM_FIELD(_aspectRatioFitter);
    QM_FIELD(_origin);
    QM_FIELD(_spBackground);
    QM_FIELD(_textColor);
}

void CustomTextBox::OnCreate() {
    TakeParts();
    if (_origin) _origin->GetObject().SetActive(false);
}

// Fills in parts that are not set yet, so it can be called repeatedly. The ratio is stored only
// once, and FitAspectRatio calls this before it overwrites the ratio; otherwise a picture's shape
// would be kept as the box's own.
void CustomTextBox::TakeParts() {
    if (!_rectTransform) _rectTransform = &GetObject();
    if (!_layoutGroup) _layoutGroup = GetComponent<LayoutGroup>();
    if (!_aspectRatioFitter) _aspectRatioFitter = GetComponent<AspectRatioFitter>();
    if (_aspectRatioFitter && !mOwnRatio) mOwnRatio = _aspectRatioFitter->Ratio();
}

// Returns null if there is neither a spare line nor a template.
Ref<ui::TextEx> CustomTextBox::AddText(const std::string& text) {
    Ref<ui::TextEx> line;
    if (!_extraTexts.empty()) {
        line = _extraTexts.back();
        _extraTexts.pop_back();
    } else if (_origin) {
        line = _origin->GetObject().Clone(_rectTransform)->GetComponent<ui::TextEx>();
        line->GetTransform().SetLocalScale({1, 1});
        line->GetTransform().SetRotation(0);
        line->GetTransform().SetLocalPosition({0, 0});
        line->SetColor(_textColor);
    }
    if (!line) return nullptr;
    // A reused line still has its old place among the children; moving it to the end keeps the
    // lines in the order they were added.
    line->GetObject().SetAsLastSibling();
    line->SetText(text);
    line->GetObject().SetActive(true);
    _usedTexts.push_back(line);
    return line;
}

void CustomTextBox::ClearAllText() {
    // The used list is emptied before the loop, and references that have become null drop out of
    // both lists.
    for (const auto& line : std::exchange(_usedTexts, {})) {
        if (!line) continue;
        line->SetText("");
        line->GetObject().SetActive(false);
        _extraTexts.push_back(line);
    }
}

void CustomTextBox::SetBackground(const std::shared_ptr<Sprite>& sprite) {
    if (_spBackground) _spBackground->ShowPicture(sprite);
}

void CustomTextBox::FitAspectRatio(bool isOn) {
    TakeParts();
    if (!_aspectRatioFitter || !_layoutGroup) return;
    // With the fitter off, the rebuild gives the size that the content asks for, not one already
    // forced into a shape.
    _aspectRatioFitter->SetEnabled(false);
    Layout::RebuildNow(*_rectTransform);
    // Read before SetRatio below, so the choice of mode compares the content with the ratio the
    // fitter had on entry, not with that of the new picture.
    const float ratio = _aspectRatioFitter->Ratio();
    const Vec2 size = _rectTransform->GetTransform().Size();

    const std::shared_ptr<Sprite> sprite = _spBackground ? _spBackground->GetSprite() : nullptr;
    // The picture's size at one texture pixel a unit, as the art was drawn.
    const Vec2 picture = sprite ? sprite->Size() : Vec2{0, 0};
    // A box without a picture takes its own shape again, not that of the picture it showed last.
    const bool hasPicture = picture.x > 0 && picture.y > 0;
    _aspectRatioFitter->SetRatio(hasPicture ? picture.x / picture.y : mOwnRatio.value_or(ratio));
    Padding padding;
    if (isOn) {
        _aspectRatioFitter->SetMode(ratio > size.x / size.y ? AspectMode::HeightControlsWidth
                                                            : AspectMode::WidthControlsHeight);
        // The margins are half the picture's width and height, in this order, as stored boxes
        // expect: the left and the top from the width, the right and the bottom from the height.
        padding.left = std::floor(picture.x * 0.5f);
        padding.right = std::floor(picture.y * 0.5f);
        padding.top = std::ceil(picture.x * 0.5f);
        padding.bottom = std::ceil(picture.y * 0.5f);
    } else {
        _aspectRatioFitter->SetMode(AspectMode::None);
        if (sprite) {
            const SpriteBorder& border = sprite->Border();
            padding = {.left = RoundHalfEven(border.left),
                       .top = RoundHalfEven(border.top),
                       .right = RoundHalfEven(border.right),
                       .bottom = RoundHalfEven(border.bottom)};
        }
    }
    _layoutGroup->SetPadding(padding);
    _aspectRatioFitter->SetEnabled(true);
    // Applies ratio, mode and padding at once, so the size is final before the caller places the
    // box.
    Layout::RebuildNow(*_rectTransform);
}

// Being const, this cannot look for missing parts as the setter does, so _rectTransform must
// already be set.
Vec2 CustomTextBox::anchoredPosition() const {
    return _rectTransform->GetTransform().AnchoredPosition();
}

void CustomTextBox::setAnchoredPosition(Vec2 position) {
    TakeParts();
    _rectTransform->GetTransform().SetAnchoredPosition(position);
}

void CustomTextBox::setTextColor(Color color) {
    _textColor = color;
    for (const auto& line : _usedTexts) {
        if (line) line->SetColor(color);
    }
    // Spares are coloured too, because AddText gives _textColor to new clones only and would
    // otherwise bring back a line in an old colour.
    for (const auto& line : _extraTexts) {
        if (line) line->SetColor(color);
    }
}

QM_COMPONENT(CustomTextBoxLine);

void CustomTextBoxLine::Describe(Schema<CustomTextBoxLine>& s) {
    s.Base<StoryEvent>();
    QM_FIELD(_animator);
    QM_FIELD(_canvasGroup);
    QM_FIELD(_origin);
    QM_FIELD(_rectTransform);
}

void CustomTextBoxLine::Initialize() {
    if (!_rectTransform) _rectTransform = &GetObject();
    if (_origin) _origin->GetObject().SetActive(false);
    const auto canvas = GetComponentInParent<Canvas>();
    // Without a canvas this stays null, and PlaceOf then returns bare fractions.
    _rootRectTransform = canvas ? &canvas->Root().GetObject() : nullptr;
}

Task<> CustomTextBoxLine::Preload() {
    if (_origin) _origin->GetObject().SetActive(false);
    // Makes a box ahead of the first row. It is hidden but remains on the used list until
    // ClearAllTextBox moves it to the spares.
    if (const auto box = AddTextBox()) box->GetObject().SetActive(false);
    co_return;
}

Ref<CustomTextBox> CustomTextBoxLine::AddTextBox() {
    Ref<CustomTextBox> box;
    if (!_extraTextBoxes.empty()) {
        box = _extraTextBoxes.back();
        _extraTextBoxes.pop_back();
    } else if (_origin) {
        box = _origin->GetObject().Clone(_rectTransform)->GetComponent<CustomTextBox>();
        box->GetTransform().SetLocalScale({1, 1});
        box->GetTransform().SetRotation(0);
        box->GetTransform().SetLocalPosition({0, 0});
    }
    if (!box) return nullptr;
    box->GetObject().SetAsLastSibling();
    // Needed for clones as well, since the template they copy is inactive.
    box->GetObject().SetActive(true);
    _usedTextBoxes.push_back(box);
    return box;
}

void CustomTextBoxLine::ClearAllTextBox() {
    for (const auto& box : std::exchange(_usedTextBoxes, {})) {
        if (!box) continue;
        // The lines go back to the box's own spares first; a reused box would otherwise show its
        // old text above the new.
        box->ClearAllText();
        box->GetObject().SetActive(false);
        _extraTextBoxes.push_back(box);
    }
}

// Turns a cell such as "0.75,0.25", fractions of the root canvas, into an offset from its centre.
// On a root of 1920 by 1080 that gives 0.25 * 1920 = 480 and -0.25 * 1080 = -270. A missing second
// number leaves y at the centre, but a number that cannot be parsed counts as 0, the edge.
Vec2 CustomTextBoxLine::PlaceOf(const std::string& cell) const {
    Vec2 at{0.5f, 0.5f};
    const auto parts = Split(cell, ',');
    at.x = TryParseFloat(Trim(parts[0])).value_or(0);
    if (parts.size() > 1) at.y = TryParseFloat(Trim(parts[1])).value_or(0);
    const Vec2 offset = at - Vec2{0.5f, 0.5f};
    if (!_rootRectTransform) return offset;
    const Vec2 root = _rootRectTransform->GetTransform().Size();
    return {offset.x * root.x, offset.y * root.y};
}

Task<> CustomTextBoxLine::StartEventCoroutine(ScriptRow row) {
    // Only the value 1 keeps the boxes on screen and adds another beside them.
    if (row->Int_1 != 1) ClearAllTextBox();
    if (_canvasGroup) _canvasGroup->SetAlpha(1);
    if (const Ref<CustomTextBox> box = AddTextBox()) {
        const auto lines = Split(row->String_1, "[/]");
        for (std::size_t i = 0; i < lines.size() && i < kMostLines; ++i) box->AddText(lines[i]);
        box->SetBackground(session::AssetManager::Instance().getObject<Sprite>(row->String_2));
        box->FitAspectRatio(row->Int_2 == 1);
        box->setAnchoredPosition(PlaceOf(row->String_3));
        // Set on every row, with black for an unused cell, so a reused box does not keep its last
        // colour.
        box->setTextColor(IsUseData(row->String_4) ? UGUIUtil::HexToColor(row->String_4)
                                                   : Color::Black());
    }
    if (_animator) _animator->SetTrigger("Start");
    co_await StoryEvent::StartEventCoroutine(row);
}

Task<> CustomTextBoxLine::EndEventCoroutine(ScriptRow nextRow) {
    if (const Ref<Animator> animator = _animator) {
        animator->SetTrigger("End");
        // The lambda holds its own reference and tests it each time, so the wait also ends if the
        // animator goes away.
        co_await While([animator] { return animator && animator->IsPlaying(); });
    }
    // Cleared after the wait, or the boxes would vanish before the closing animation had played.
    ClearAllTextBox();
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
    co_await StoryEvent::EndEventCoroutine(nextRow);
}

}  // namespace quillmere::commands
