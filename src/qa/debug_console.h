#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/component.h"

namespace quillmere::engine {
class Object;
}

namespace quillmere::qa {

/// The developer runs' own log view: the newest lines on top, as `LogMsg` rows.
class DebugConsole final : public engine::Component {
public:
    static void Describe(engine::Schema<DebugConsole>& s);

    static constexpr int kLines = 60;

    void Clear();

private:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    engine::Ref<engine::Object> mContent;
    engine::Ref<engine::Object> mRow;
    /// Heard while the console is shown, and made into rows at the next update: a log line may
    /// come from the middle of anything.
    std::deque<Line> mHeard;
    std::unique_ptr<engine::LogListener> mListener;
};

}  // namespace quillmere::qa
