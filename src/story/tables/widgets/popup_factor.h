#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace quillmere::engine {
class Text;
}  // namespace quillmere::engine

namespace quillmere::tables {

class StoryFactorUI;
struct StoryFactorTable;

/// One factor in the title-info popup's list.
class FactorBox final : public engine::Component {
public:
    static void Describe(engine::Schema<FactorBox>& s);

    void SetBox(std::shared_ptr<StoryFactorTable> factorTable);
    void Refresh();

private:
    /// None for a kind of factor that the list has no widget for.
    engine::Ref<StoryFactorUI> Widget() const;

    engine::Ref<engine::Text> mFactorName;
    engine::Ref<StoryFactorUI> mNormalType;
    engine::Ref<StoryFactorUI> mProgressType;
    std::shared_ptr<StoryFactorTable> mCurrentFactorTable;
};

/// The title-info popup's list of factors. Side stories have none.
class PopupFactor final : public engine::Component {
public:
    static void Describe(engine::Schema<PopupFactor>& s);

    void Initialize();
    void Refresh();

private:
    engine::Ref<engine::Object> mContent;
    std::vector<engine::Ref<FactorBox>> mFactorBoxes;
};

}  // namespace quillmere::tables
