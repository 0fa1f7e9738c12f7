#pragma once

#include <optional>
#include <string>

#include "core/scene/ui_layer.h"
#include "engine/canvas/layout.h"

namespace quillmere::engine {
class Image;
class LayoutGroup;
class ScrollView;
class Text;
}  // namespace quillmere::engine

namespace quillmere::classic {

/// Everything read so far in this scene. The commands of both engines fill it.
class PopupBackLog final : public core::UILayer {
public:
    /// The hero or a chosen answer, another speaker, narration, a picture.
    QM_NESTED_ENUM(LogType, TYPE_A = 0, TYPE_B = 1, TYPE_C = 2, TYPE_D = 3);

    struct LogInfo {
        std::string script;
        std::string name;
        std::string itemImg;
        bool isChoice = false;
        /// The plate behind the name, in the colour that the speaker's box gives it; none for a
        /// speaker without one.
        std::optional<engine::Color> nameColor;
    };

    static void Describe(engine::Schema<PopupBackLog>& s);

    /// Logs nothing for a blank text or a missing picture.
    void CreateLog(LogType logType, const LogInfo& logInfo);
    /// Goes to the newest entry once the list has been laid out.
    void ResetScroll();
    int LogCount() const { return mLogNum; }

private:
    void OnEnable() override;
    void OnDisable() override;
    bool AddEntry(LogType logType, const LogInfo& logInfo);
    void ScrollToNewest();

    engine::Ref<engine::Object> mContent;
    engine::Ref<engine::ScrollView> mScrollRect;
    engine::Ref<engine::Object> mTypeA;
    engine::Ref<engine::Object> mTypeB;
    engine::Ref<engine::Object> mTypeC;
    engine::Ref<engine::Object> mTypeD;
    engine::Ref<engine::Object> mEmptyText;
    int mLogNum = 0;
    std::string mPrevName;
};

/// A back-log entry of something that was said.
class BackLogSpeech : public engine::Component {
public:
    static void Describe(engine::Schema<BackLogSpeech>& s);
    /// Without a name the entry moves up to the one before, unless it is a chosen answer. A name
    /// with a colour sits on a plate of that colour; without one it looks as the template has it.
    void Set(const std::string& name, const std::string& script, bool isChoice,
             std::optional<engine::Color> nameColor = {});

private:
    struct OwnLook {
        engine::Color nameColor;
        engine::Padding padding;
    };

    engine::Ref<engine::LayoutGroup> mVerticalLayoutGroup;
    engine::Ref<engine::Object> mNameRow;
    engine::Ref<engine::Image> mNamePlate;
    engine::Ref<engine::Text> mName;
    engine::Ref<engine::Text> mScript;
    /// The template's own, taken before the first fill, which every fill starts from.
    std::optional<OwnLook> mOwnLook;
};

class BackLogType_A final : public BackLogSpeech {
public:
    static void Describe(engine::Schema<BackLogType_A>& s);
};

class BackLogType_B final : public BackLogSpeech {
public:
    static void Describe(engine::Schema<BackLogType_B>& s);
};

class BackLogType_C final : public engine::Component {
public:
    static void Describe(engine::Schema<BackLogType_C>& s);
    engine::Ref<engine::Text> mScript;
};

class BackLogType_D final : public engine::Component {
public:
    static void Describe(engine::Schema<BackLogType_D>& s);
    engine::Ref<engine::Image> mItem;
};

}  // namespace quillmere::classic
