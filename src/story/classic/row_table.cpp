/*
 * Turns the codes in a script row into kinds of command, and a kind into the stage layer it lives
 * on. The lookups keep no state; a code with several commands simply has several pairs in the
 * constant table. The player passes a row's action type to CommandsOf, its String_7 cell to
 * OverlayOf and the entries of its ETC cell to EffectOf, then asks LayerOf where to make each
 * object. A code or cell that matches nothing gives an empty result, not an error.
 */
#include "story/classic/row_table.h"

#include <utility>

#include "engine/base/strings.h"

namespace quillmere::classic::RowTable {
namespace {

using Code = Enums::eStoryObjectType;
using Kind = Enums::eStoryPrefabType;

// clang-format off
constexpr std::pair<Code, Kind> kCommands[] = {
    {Code::A001, Kind::LeftLine},  {Code::A001, Kind::BackgroundPanel},
    {Code::A002, Kind::RightLine}, {Code::A002, Kind::BackgroundPanel},
    {Code::A003, Kind::LeftLine},  {Code::A003, Kind::BackgroundPanel},
    {Code::A004, Kind::RightLine}, {Code::A004, Kind::BackgroundPanel},
    {Code::A005, Kind::ImageChoiceLine},
    {Code::A006, Kind::BigImageChoiceLine},
    {Code::A007, Kind::CostumeSaleLine},
    {Code::A008, Kind::TypingLine},
    {Code::A009, Kind::InputTextLine},
    {Code::A010, Kind::CenterCharacterLine},
    {Code::A011, Kind::BigImageChoiceLine},
    {Code::A012, Kind::IllustLine},
    {Code::A013, Kind::DecisiveChoicePanel},
    {Code::A014, Kind::BackgroundPanel},
    {Code::A015, Kind::BlurNarrationLine},
    {Code::A016, Kind::MinicutLine},
    {Code::A017, Kind::FirstPersonConversationLine},
    {Code::A018, Kind::TextFxLine},
    {Code::A019, Kind::CustomTextBoxLine},
    {Code::A020, Kind::ToastLine},
    {Code::A021, Kind::PrefabAnimationControllerLine},
    {Code::C001, Kind::MessengerLine},
    {Code::C002, Kind::MessengerLine},
    {Code::C004, Kind::CallScreenLine},
    {Code::C005, Kind::CallScreenLine},
    {Code::C006, Kind::AlarmLine},
    {Code::C007, Kind::CallScreenLine},
    {Code::C008, Kind::CallScreenLine},
    {Code::C009, Kind::PhoneCallLine},
    {Code::D001, Kind::CoverLine},
    {Code::E001, Kind::EyeEffectLine},
    {Code::F001, Kind::CharacterCustomizeLine},
    {Code::F002, Kind::CharacterCustomizeLine},
    {Code::F003, Kind::InputNameLine},
    {Code::G001, Kind::LoadXmlLine},
    {Code::G002, Kind::EndLine},
    {Code::G003, Kind::OmnibusLine},
    {Code::G004, Kind::RouteLine},
    {Code::M001, Kind::InteractionTimingLine},
    {Code::M002, Kind::InteractionExploreLine},
    {Code::M003, Kind::InteractionTapLine},
};
// clang-format on

}  // namespace

std::vector<Kind> CommandsOf(Code code) {
    std::vector<Kind> kinds;
    // The scan does not stop at the first hit, because a code may own several pairs: A001 gives
    // LeftLine and then BackgroundPanel, in table order.
    for (const auto& [rowCode, kind] : kCommands) {
        if (rowCode == code) kinds.push_back(kind);
    }
    return kinds;
}

std::optional<Kind> OverlayOf(std::string_view cell) {
    // Only the text before the first slash chooses the box, so "1/abc" gives TalkBoxLine. Without
    // a slash the whole cell is compared, and "10" matches neither mode.
    const std::string_view mode = cell.substr(0, cell.find('/'));
    if (mode == "0") return Kind::NarrationLine;
    if (mode == "1") return Kind::TalkBoxLine;
    return std::nullopt;
}

std::optional<Kind> EffectOf(std::string_view entry) {
    // Arguments after the first comma are cut off, so a code that appears among them cannot choose
    // the effect.
    const std::string_view name = entry.substr(0, entry.find(','));
    // The X codes match anywhere in the name and the first test wins, so a name holding both X001
    // and X002 gives the fullscreen effect.
    if (engine::Contains(name, "X001")) return Kind::FullscreenEffectLine;
    if (engine::Contains(name, "X002")) return Kind::OnScreenEffectLine;
    if (engine::Contains(name, "X003")) return Kind::ParticleEffectLine;
    const auto code = engine::ParseEnum<Code>(name);
    if (code == Code::ETC_007) return Kind::TwirlLine;
    if (code == Code::ETC_008) return Kind::ShakeLine;
    return std::nullopt;
}

Layer LayerOf(Kind kind) {
    switch (kind) {
        case Kind::BackgroundPanel:
        case Kind::ShakeLine: return Layer::Background;
        case Kind::NarrationLine:
        case Kind::TalkBoxLine:
        case Kind::CustomTextBoxLine:
        case Kind::ToastLine: return Layer::AddObject;
        case Kind::TypingLine:
        case Kind::DecisiveChoicePanel:
        case Kind::TextFxLine:
        case Kind::EndLine:
        case Kind::OmnibusLine:
        case Kind::RouteLine:
        case Kind::InteractionTimingLine:
        case Kind::InteractionExploreLine:
        case Kind::InteractionTapLine: return Layer::FullScreen;
        case Kind::FullscreenEffectLine:
        case Kind::OnScreenEffectLine:
        case Kind::ParticleEffectLine:
        case Kind::TwirlLine: return Layer::Particle;
        case Kind::IllustLine: return Layer::Illust;
        // Kinds without a case of their own, such as PhoneCallLine, land on the line layer, and so
        // does a newly added kind until it is listed above.
        default: return Layer::Line;
    }
}

}  // namespace quillmere::classic::RowTable
