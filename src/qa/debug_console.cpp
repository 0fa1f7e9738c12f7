/*
 * Collects log lines while enabled and turns them into rows once per update. The listener only
 * fills a queue, and `OnUpdate` empties it by cloning a template row, then trims the rows beyond
 * the limit.
 */
#include "qa/debug_console.h"

#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "qa/qa_admin.h"

namespace quillmere::qa {

using namespace engine;

QM_COMPONENT(DebugConsole);

void DebugConsole::Describe(Schema<DebugConsole>& s) {
    QM_FIELD(mContent);
    QM_FIELD(mRow);
    QM_METHOD(Clear);
}

void DebugConsole::OnEnable() {
    // The template stays hidden; only its clones are activated.
    if (mRow) mRow->SetActive(false);
    mListener = std::make_unique<LogListener>([this](LogLevel level, std::string_view text) {
        mHeard.push_back({level, std::string(text)});
        // The 61st waiting line pushes out the oldest.
        if (mHeard.size() > kLines) mHeard.pop_front();
    });
}

void DebugConsole::OnDisable() {
    mListener.reset();
}

void DebugConsole::OnUpdate() {
    if (mHeard.empty() || !mContent || !mRow) return;
    for (Line& line : mHeard) {
        const Ref<Object> row = mRow->Clone(mContent);
        row->GetComponent<LogMsg>()->SetLog(std::move(line.text), {}, line.level);
        // Lines run from oldest to newest, so the last one placed first ends on top.
        row->SetAsFirstSibling();
        row->SetActive(true);
    }
    mHeard.clear();
    // Destroyed at the end of the frame, so counted by place.
    for (int i = kLines; i < mContent->ChildCount(); ++i) mContent->Child(i)->Destroy();
}

// Lines still queued are kept and appear at the next update.
void DebugConsole::Clear() {
    if (!mContent) return;
    for (int i = 0; i < mContent->ChildCount(); ++i) mContent->Child(i)->Destroy();
}

}  // namespace quillmere::qa
