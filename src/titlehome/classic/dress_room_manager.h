#pragma once

#include "engine/scene/component.h"

namespace quillmere::titlehome {

/// The title home's classic controller. While `Dressroom` drives the visit this one's object stays
/// hidden, so that none of its hooks run, and it is only asked for the way out.
class DressRoomManager final : public engine::Component {
public:
    static void Describe(engine::Schema<DressRoomManager>& s);

    /// Asks, and on yes returns to the scene below.
    void DressRoomExit();
};

}  // namespace quillmere::titlehome
