#pragma once

#include <optional>
#include <string_view>

#include "engine/base/ref.h"

namespace quillmere::core {
class BCLayer;
class BCScene;
}  // namespace quillmere::core

namespace quillmere::net {

/// What a request was asked for: the scene on top, the popup or panel open on it, and for an
/// operation about the open title, that visit of the title. Its answer is read only while all of
/// them are still there, so that no screen needs a guard of its own against a late answer.
class Owner {
public:
    /// Whatever is open now; `ofTitle` adds the title visit. A request that spends or grants is
    /// applied on the server however the screens change, so the client reads its answer whatever
    /// screen it was asked from: `ofScreen` false leaves the scene and the popup out.
    static Owner Now(bool ofTitle, bool ofScreen);

    /// What has gone since the request was asked for, or empty while its owner lives.
    std::string_view Gone() const;

private:
    std::optional<int> mVisit;
    bool mHadScene = false;
    engine::Ref<core::BCScene> mScene;
    bool mHadLayer = false;
    engine::Ref<core::BCLayer> mLayer;
    int mOpening = 0;
};

}  // namespace quillmere::net
