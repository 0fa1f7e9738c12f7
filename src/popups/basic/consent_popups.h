#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Button;
class Text;
}  // namespace quillmere::engine

namespace quillmere::ui {
class SpriteOnOffChange;
}

namespace quillmere::popups {

/// The notice that the player's data moves with the service. Only in the US can it be refused.
class PopMigration final : public engine::Component {
public:
    static void Describe(engine::Schema<PopMigration>& s);

private:
    void OnEnable() override;
    void OnClick();

    engine::Ref<engine::Object> mBtnNo;
    engine::Ref<engine::Text> Text_mes;
    engine::Ref<engine::Text> Text_btn;
};

/// What became of the answer to that notice.
class PopMigrationResult final : public engine::Component {
public:
    static void Describe(engine::Schema<PopMigrationResult>& s);

    void PopSetting(std::string_view mes);

private:
    engine::Ref<engine::Text> Text_mes;
};

/// The developer's terms and privacy policy: the start button works once both are ticked.
class PopUlvoTerms final : public engine::Component {
public:
    static void Describe(engine::Schema<PopUlvoTerms>& s);

private:
    void OnStart() override { ShowChecks(); }
    void OnClick(int index);
    /// 0 and 1 are the two documents, 2 is both.
    void OnClick_Check(int index);
    void ShowChecks();
    bool AgreesToAll() const { return mChekcBool1 && mChekcBool2; }

    engine::Ref<ui::SpriteOnOffChange> Check_1;
    engine::Ref<ui::SpriteOnOffChange> Check_2;
    engine::Ref<ui::SpriteOnOffChange> CheckAll;
    engine::Ref<ui::SpriteOnOffChange> BtnStartImage;
    engine::Ref<engine::Button> BtnStart;
    bool mChekcBool1 = false;
    bool mChekcBool2 = false;
};

}  // namespace quillmere::popups
