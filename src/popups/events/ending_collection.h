/*
 * Declares the list of endings and its rows. The popup owns the rows and moves them between a
 * shown list and a pool, while a row keeps its own lock state and the hint that the popup shows
 * for it.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "records/user/progress_data.h"

namespace quillmere::engine {
class ContentSizeFitter;
class Text;
class Toggle;
}  // namespace quillmere::engine

namespace quillmere::popups {

/// One ending: its name, and under it, when opened, its summary. An ending not reached is locked.
class EndingCollectionItem final : public engine::Component {
public:
    static void Describe(engine::Schema<EndingCollectionItem>& s);

    // Replaces what the row showed before, but leaves the detail as it is; the popup closes that
    // when it hides.
    void SetData(const records::UserEndListData::EndingData& data);
    /// Closes the detail.
    void Close();
    void OnDetail(bool open);

    bool isLocked() const;
    // The reference is to the row's own text, which the next SetData overwrites.
    const std::string& adviceDescription() const { return _adviceDescription; }

private:
    void OnCreate() override;

    engine::Ease _easeType = engine::Ease::OutQuad;
    float _duration = 0.5f;
    // The content's scales when closed and open: the width stays at 1 and the height goes from 0
    // to 1.
    engine::Vec2 _scaleClose{1, 0};
    engine::Vec2 _scaleOpen{1, 1};
    engine::Ref<engine::Toggle> _tgDetail;
    engine::Ref<engine::Object> _pnContent;
    engine::Ref<engine::Object> _pnDescription;
    engine::Ref<engine::Text> _lbTitle;
    engine::Ref<engine::Text> _lbDesciption;

    engine::Ref<engine::Toggle> _tgLock;
    engine::Ref<engine::ContentSizeFitter> _contentFitter;
    std::string _adviceDescription;
};

/// The endings of a title, reached or not. Its rows are kept between showings.
class PopupEndingCollection final : public engine::Component {
public:
    static void Describe(engine::Schema<PopupEndingCollection>& s);

    void ShowNotArchievedMessage(engine::Ref<EndingCollectionItem> item);
    // Both counts hold while the popup is shown and are zero once it is hidden.
    int archievedCount() const { return _archievedCount; }
    int totalCount() const { return _totalCount; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::Ref<engine::Object> _pnItemRoot;
    engine::Ref<engine::Object> _orgItem;
    std::vector<engine::Ref<EndingCollectionItem>> _itemList;
    // Hidden rows waiting for reuse; a row is either here or in _itemList, not in both.
    std::deque<engine::Ref<EndingCollectionItem>> _itemPool;
    int _archievedCount = 0;
    int _totalCount = 0;
};

}  // namespace quillmere::popups
