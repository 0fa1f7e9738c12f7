#pragma once

#include "engine/scene/component.h"

namespace quillmere::qa {

/// The developer tools' opener of the lobby's list entries that no screen hosts: a menu of the
/// lobby's categories with its second entry chosen, and a chapter row in each of its states.
class ListEntriesExample final : public engine::Component {
public:
    static void Describe(engine::Schema<ListEntriesExample>& s);

private:
    void OnStart() override;
};

}  // namespace quillmere::qa
