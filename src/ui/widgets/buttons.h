#pragma once

#include <vector>

#include "engine/canvas/button.h"
#include "engine/canvas/toggle.h"

namespace quillmere::ui {

/// A button whose colour tint covers every graphic and label under its target graphic.
class UGUIButton : public engine::Button {
protected:
    void DoStateTransition(engine::SelectionState state, bool instant) override;
    void OnDisable() override;

private:
    /// Found on first use.
    std::vector<engine::Ref<engine::Graphic>> mGraphics;
};

/// A mark, such as "new", that a control carries as a toggle of its own.
class Markable {
public:
    bool isMarked() const { return mMarkToggle && mMarkToggle->IsOn(); }
    void SetIsMarked(bool marked) {
        if (mMarkToggle) mMarkToggle->SetIsOn(marked);
    }

protected:
    engine::Ref<engine::Toggle> mMarkToggle;
};

class MarkableButton : public engine::Button, public Markable {
public:
    static void Describe(engine::Schema<MarkableButton>& s);
};

class MarkableToggle : public engine::Toggle, public Markable {
public:
    static void Describe(engine::Schema<MarkableToggle>& s);
};

/// Shows one list of objects while the toggle beside it is on, and another while it is off.
class UGUIToggleObjects final : public engine::Component {
public:
    static void Describe(engine::Schema<UGUIToggleObjects>& s);

    void DoToggle(bool state);
    /// Applies the toggle's present state.
    void DoToggle();

private:
    static void Set(const engine::Ref<engine::Object>& object, bool state);
    void OnStart() override;

    std::vector<engine::Ref<engine::Object>> active;
    std::vector<engine::Ref<engine::Object>> deactive;
    engine::Ref<engine::Toggle> toggle;
};

}  // namespace quillmere::ui
