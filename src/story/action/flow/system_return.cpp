#include "engine/scene/schema.h"
#include "story/action/action.h"

namespace quillmere::action {

/// Shows nothing: its lines only play their music, sounds, effects and vibration.
class System_Return final : public Action {
public:
    static void Describe(engine::Schema<System_Return>& s) { s.Base<Action>(); }

private:
    void Activate() override {}
    void Deactivate() override {}
};

QM_COMPONENT(System_Return);

}  // namespace quillmere::action
