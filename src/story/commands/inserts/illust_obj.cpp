/*
 * Links an illustration's animator with its owner: callers step the animation with the "Play"
 * trigger, and its clips report back through EndUIOn and IsEnd.
 */
#include "story/commands/inserts/illust_obj.h"

#include "core/util/ugui_util.h"
#include "engine/anim/animator.h"
#include "engine/canvas/image.h"
#include "engine/scene/schema.h"
#include "session/delivery/asset_manager.h"

namespace quillmere::commands {

using namespace engine;

QM_COMPONENT(IllustObj);

void IllustObj::Describe(Schema<IllustObj>& s) {
    QM_FIELD(mAnim);
    QM_FIELD(mFader);
    QM_METHOD(IsEnd);
    QM_METHOD(EndUIOn);
}

void IllustObj::Initialize(std::optional<std::string> path, IllustOwner* owner) {
    // A trigger left over from an earlier showing would cut the opening short.
    if (mAnim) mAnim->ResetTrigger("Play");
    mOwner = owner;
    mIllustPath = std::move(path);
    mIsEnd = false;
}

void IllustObj::PlayNext(Ref<Object> obj) {
    if (!mAnim) return;
    // Stored before the trigger, since IsEnd acts on the object of the latest step.
    obIllust = std::move(obj);
    mAnim->SetTrigger("Play");
}

void IllustObj::IsEnd() {
    if (!obIllust) return;
    // When this is the illustration's own object, OnDisable follows and unloads mIllustPath, if
    // set.
    obIllust->SetActive(false);
    mIsEnd = true;
}

void IllustObj::EndUIOn() {
    if (mOwner) mOwner->UI_On();
}

void IllustObj::OnEnable() {
    UGUIUtil::RefreshShader(GetObject(), true);
}

void IllustObj::OnDisable() {
    if (mIllustPath) session::AssetManager::Instance().unloadPool({*mIllustPath});
}

}  // namespace quillmere::commands
