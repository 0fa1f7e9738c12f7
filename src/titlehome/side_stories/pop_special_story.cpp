/*
 * Drives a popup whose two tab buttons open one shared info panel and whose third button opens the
 * title's prologue. A press arrives by button name, and the same name then tells the info panel
 * what to show. The tab look is reset on start, before each selection and when the info panel is
 * hidden, so at most one tab is drawn as selected.
 */
#include "titlehome/side_stories/pop_special_story.h"

#include "engine/canvas/image.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "lobby/title/pre_title_info.h"
#include "popups/base_popup_manager.h"
#include "session/store.h"

namespace quillmere::titlehome {

using namespace engine;

namespace {

constexpr Color kPlainLabel{137 / 255.F, 137 / 255.F, 137 / 255.F, 1};
constexpr Color kSelectedLabel{229 / 255.F, 120 / 255.F, 229 / 255.F, 1};
// These names are both the buttons' object names and the types handed to InfoSetting, so they must
// match the template.
constexpr const char* kIntro = "Button_intro";
constexpr const char* kWay = "Button_way";

}  // namespace

QM_COMPONENT(PopSpecialStory);
QM_POPUP(PopSpecialStory, "Popup_PopSpecialStory", "home/PopSpecialStory", Panel::Home);

void PopSpecialStory::Describe(Schema<PopSpecialStory>& s) {
    s.Base<UILayer>();
    QM_FIELD(Prologue_Btn);
    QM_FIELD(mTitleInfo);
    QM_FIELD(Text_Name);
    QM_FIELD(Image_line);
    QM_FIELD(sp_line);
    QM_METHOD(OnClick);
    QM_METHOD(BtnUIReset);
}

void PopSpecialStory::OnStart() {
    UILayer::OnStart();
    BtnUIReset();
    if (mTitleInfo) mTitleInfo->hidden.Add(*this, [this] { BtnUIReset(); });
}

void PopSpecialStory::OnClick(Ref<Object> button) {
    if (!button) return;
    const std::string& name = button->Name();
    if (name == kIntro || name == kWay) {
        OpenTitleInfo(name);
    } else if (name == "Button_prologue") {
        popups::BasePopupManager::Instance().OpenTitleProloguePopup(session::Store().seqTitle, true,
                                                                    false);
    }
}

void PopSpecialStory::OpenTitleInfo(const std::string& type) {
    BtnUIReset();
    // "Button_way" gives tab 1, so Text_Name[1] and Image_line[1] are marked. An unknown type
    // gives -1 and leaves both tabs plain.
    const int tab = type == kIntro ? 0 : type == kWay ? 1 : -1;
    if (tab >= 0 && tab < std::ssize(Text_Name) && Text_Name[tab]) {
        Text_Name[tab]->SetColor(kSelectedLabel);
    }
    if (tab >= 0 && tab < std::ssize(Image_line) && Image_line[tab] && sp_line.size() > 1) {
        Image_line[tab]->SetSprite(sp_line[1]);
    }
    if (!mTitleInfo) return;
    mTitleInfo->GetObject().SetActive(true);
    mTitleInfo->InfoSetting(type);
}

void PopSpecialStory::BtnUIReset() {
    for (const auto& label : Text_Name) {
        if (label) label->SetColor(kPlainLabel);
    }
    // With no sprites set, the lines keep the picture they have.
    for (const auto& line : Image_line) {
        if (line && !sp_line.empty()) line->SetSprite(sp_line[0]);
    }
}

}  // namespace quillmere::titlehome
