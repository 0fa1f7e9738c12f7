#pragma once

#include "engine/scene/component.h"

namespace quillmere::engine {
class Text;
}

namespace quillmere::qa {

/// The developer tools' opener of the favourite-character game, which nothing in the game opens:
/// it sets up the game placed below it and says when the game was skipped.
class CurationExample final : public engine::Component {
public:
    static void Describe(engine::Schema<CurationExample>& s);

private:
    void OnStart() override;

    engine::Ref<engine::Text> mLog;
};

}  // namespace quillmere::qa
