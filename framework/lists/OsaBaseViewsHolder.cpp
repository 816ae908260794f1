/*
 * Keeps a row's holder and the OsaBaseCell on its root pointing at each other: collecting views
 * finds the cell, linking writes the holder and its current index into it, and destruction clears
 * the cell's pointer.
 */
#include "framework/lists/OsaBaseViewsHolder.h"

#include "framework/lists/OsaBaseCell.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace TK::OsaExtensions {

OsaBaseViewsHolder::~OsaBaseViewsHolder() {
    // The cell may outlive its holder (its root goes back to a pool); it must not point at us.
    if (OsaBaseCell* cell = baseCell.Get(); cell && cell->ViewsHolder == this) cell->ViewsHolder = nullptr;
}

void OsaBaseViewsHolder::Init(const Engine::GameObject& rootPrefab, Engine::RectTransform& parent, int itemIndex,
                              bool activateRootGameObject, bool callCollectViews) {
    Engine::ViewsHolder::Init(rootPrefab, parent, itemIndex, activateRootGameObject, callCollectViews);
}

void OsaBaseViewsHolder::CollectViews() {
    Engine::ViewsHolder::CollectViews();
    Engine::RectTransform* rt = Root();
    // A missing root or a root without the component gives null, and LinkCell then does nothing.
    baseCell = rt ? rt->GetGameObject().GetComponent<OsaBaseCell>() : nullptr;
    LinkCell();
}

// Links again at each draw because a reused holder comes back with another ItemIndex; an override
// that skips this call can leave the cell on the old one.
void OsaBaseViewsHolder::UpdateViews(OsaBaseModel& /*model*/) { LinkCell(); }

void OsaBaseViewsHolder::OnBeforeRecycleOrDisable(int /*newItemIndex*/) {}

void OsaBaseViewsHolder::LinkCell() {
    if (OsaBaseCell* cell = baseCell.Get()) {
        cell->ViewsHolder = this;
        cell->SetItemIndex(ItemIndex);
    }
}

void OsaBaseCellViewsHolder::Init(const Engine::GameObject& rootPrefab, Engine::RectTransform& parent, int itemIndex,
                                  bool activateRootGameObject, bool callCollectViews) {
    Engine::ViewsHolder::Init(rootPrefab, parent, itemIndex, activateRootGameObject, callCollectViews);
}

}  // namespace TK::OsaExtensions
