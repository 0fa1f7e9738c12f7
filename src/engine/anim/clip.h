#pragma once

#include <memory>
#include <span>

#include "engine/anim/keys.h"
#include "engine/scene/markup.h"

namespace quillmere::engine {

struct AssetFile;

/// Keyed fields and timed calls, for the objects at and under whichever object plays it.
struct Clip {
    struct Track {
        std::string path;
        std::string field;
        Keys keys;
        /// Takes the keys from the clip's end to its start.
        bool reversed = false;
    };
    struct Call {
        float time = 0;
        std::string path;
        std::string method;
    };

    static constexpr std::string_view kExtensions[] = {".clip"};
    static std::shared_ptr<Clip> Load(AssetFile file);
    /// From a `Clip` or a `State` element. Its `reverse` may name one of `siblings`.
    static std::shared_ptr<Clip> Read(const Markup& element, std::string name,
                                      std::span<const std::shared_ptr<Clip>> siblings = {});

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Track> tracks;
    /// In order of time.
    std::vector<Call> calls;
    /// Where to look first for the sprites that it names.
    Ref<AssetSource> source;
};

}  // namespace quillmere::engine
