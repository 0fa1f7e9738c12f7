#pragma once

#include <string>

#include "core/audio/caudio_player.h"
#include "engine/scene/component.h"

namespace quillmere::tables {

/// Plays one of the title's story sounds whenever its object is shown.
class StorySoundInspector final : public engine::Component {
public:
    static void Describe(engine::Schema<StorySoundInspector>& s);

private:
    void OnEnable() override;

    core::CAudioPlayer::Category mCategory = core::CAudioPlayer::Category::Bgm;
    std::string mTag;
    std::string mKey;
    /// Stays silent the first time, for an object that its template starts active.
    bool onceIgnore = false;
};

}  // namespace quillmere::tables
