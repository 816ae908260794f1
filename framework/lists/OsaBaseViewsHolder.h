#pragma once

#include "framework/lists/OsaBaseCell.h"
#include "framework/lists/OsaBaseModel.h"
#include "platform/core/Ref.h"
#include "platform/lists/ViewsHolder.h"
#include "platform/reflection/Type.h"

namespace TK::OsaExtensions {

// The views of one list row. Derived holders find their components in CollectViews, draw a model
// in UpdateViews (calling this base's, which links the row's OsaBaseCell), and say which model
// classes they can show, so that a recycled holder is only reused for a row it can present.
class OsaBaseViewsHolder : public Engine::ViewsHolder {
    ENGINE_TYPE(OsaBaseViewsHolder)

public:
    ~OsaBaseViewsHolder() override;

    // Makes the root through InstantiateDelegate (the list's pool), activates it when asked, sets the
    // index and collects the views when asked.
    void Init(const Engine::GameObject& rootPrefab, Engine::RectTransform& parent, int itemIndex,
              bool activateRootGameObject = true, bool callCollectViews = true) override;
    // Finds the OsaBaseCell on the root and links it to this holder.
    void CollectViews() override;
    virtual void UpdateViews(OsaBaseModel& model);
    virtual bool CanPresentModelType(const Engine::TypeInfo& modelType) const = 0;
    // newItemIndex: the row it will show next, or -1 when it goes to the recycle bin.
    virtual void OnBeforeRecycleOrDisable(int newItemIndex);

    OsaBaseCell* BaseCell() const { return baseCell.Get(); }
    // Gives the root's cell this holder and its current index.
    void SyncCell() { LinkCell(); }

protected:
    void LinkCell();

    Engine::Ref<OsaBaseCell> baseCell;
};

// The views of one grid cell.
class OsaBaseCellViewsHolder : public Engine::ViewsHolder {
    ENGINE_TYPE(OsaBaseCellViewsHolder)

public:
    void Init(const Engine::GameObject& rootPrefab, Engine::RectTransform& parent, int itemIndex,
              bool activateRootGameObject = true, bool callCollectViews = true) override;
    virtual void UpdateViews(OsaBaseModel& model) = 0;
    virtual void OnBeforeRecycledOrDisabled() = 0;
};

}  // namespace TK::OsaExtensions
