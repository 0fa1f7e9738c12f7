/*
 * On start, looks for a `PreCuration` below its object and hands it a guarded callback that
 * reports a skip; without one it does nothing.
 */
#include "qa/curation_example.h"

#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "lobby/curation/pre_curation.h"

namespace quillmere::qa {

using namespace engine;

QM_COMPONENT(CurationExample);

void CurationExample::Describe(Schema<CurationExample>& s) {
    QM_FIELD(mLog);
}

void CurationExample::OnStart() {
    const auto game = GetObject().GetComponentInChildren<lobby::PreCuration>();
    if (!game) return;
    game->CurationSetting(Guard([this] { mLog->SetText("Curation skipped"); }));
}

}  // namespace quillmere::qa
