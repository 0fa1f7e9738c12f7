#pragma once

#include <map>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace quillmere::titlehome {

/// Which characters stand in each classic title's home, and how large. It is read from the
/// built-in template of the same name.
class LegacyTitleScaler final : public engine::Component {
public:
    struct Character {
        static void Describe(engine::Schema<Character>& s);

        int index = 0;
        float size = 1;
    };
    struct Title {
        static void Describe(engine::Schema<Title>& s);

        int index = 0;
        std::vector<Character> items;
    };
    /// The scales by title and character.
    using Map = std::map<int, engine::OrderedMap<int, float>>;

    static void Describe(engine::Schema<LegacyTitleScaler>& s);

    /// Entries of one title are merged, and a repeated character keeps its first size.
    Map ToMap() const;

private:
    std::vector<Title> titles;
};

}  // namespace quillmere::titlehome
