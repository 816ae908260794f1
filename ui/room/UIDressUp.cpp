/*
 * Puts a contact's saved outfit, expression, background and line on a figure, and previews other
 * choices before they are saved. UIDressUp::Setup reads the saved items from ContactsDressUp and
 * sends each picture through Show. UIDressUpDynamic reuses those loaders for items picked in the
 * selectors and keeps the picks in its cur fields, which Save later writes back.
 * ContactRelatedPrefabFactory finds the figure template of a contact and spawns it from its pool.
 * Construct has to come before Setup and before OnEnable, since both work with the pointers it
 * stores.
 */
#include "ui/room/UIDressUp.h"

#include "framework/images/UIAddressableImageV3.h"
#include "framework/logging/TKLog.h"
#include "logic/dressup/ContactsDressUp.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetReference.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/text/Text.h"
#include "ui/shop/ListSelector.h"

namespace Brevant::UI::Room {

namespace {

// A missing picture returns before the image is touched, so it keeps what it showed before. With
// no current database the check is skipped and the load is tried directly.
void Show(const Engine::Ref<TK::Addressable::UIAddressableImageV3>& image, const std::string& picture) {
    auto* target = image.Get();
    if (!target) return;
    // A picture the catalogue lacks: named once here, the figure goes on without it.
    if (const Engine::AssetDatabase* db = Engine::AssetDatabase::TryCurrent(); db && !db->Contains(picture)) {
        TK::TKLog::LogError("[UIDressUp]没有找到图片" + picture);
        return;
    }
    target->LoadAsync(Engine::AssetReference(picture));
}

}  // namespace

void UILine::Setup(const Config::LineConfig* line) {
    if (!line) return;
    if (Engine::Text* text = txtContent.Get()) text->SetText(line->strLine);
}

void UIDressUp::DescribeType(Engine::TypeBuilder<UIDressUp>& t) {
    t.Field("showLine", &UIDressUp::showLine)
        .Field("showExpression", &UIDressUp::showExpression)
        .Field("imgCloth", &UIDressUp::imgCloth)
        .Field("imgExpression", &UIDressUp::imgExpression)
        .Field("imgBg", &UIDressUp::imgBg)
        .Field("uiLine", &UIDressUp::uiLine);
}

void UIDressUp::Setup(const Config::ContactConfig* contact) {
    // Stored before the guard, so after a call with null ContactConfig() is null too and the
    // dynamic figure's Save does nothing, instead of writing to the previous contact.
    contactConfig_ = contact;
    if (!contact || !dressUp_) {
        TK::TKLog::LogError("[UIDressUp]no contact or dress-up to show");
        return;
    }
    LoadCloth(dressUp_->LoadCloth(contact->Id));
    if (showExpression) LoadExpression(dressUp_->LoadExpression(contact->Id));
    LoadBg(dressUp_->LoadBackground(contact->Id));
    if (showLine) {
        if (UILine* line = uiLine.Get()) line->Setup(dressUp_->LoadLine(contact->Id));
    }
}

void UIDressUp::LoadCloth(const Config::ClothConfig* cloth) {
    if (cloth) Show(imgCloth, cloth->PortraitRef);
}
void UIDressUp::LoadExpression(const Config::ExpressionConfig* expression) {
    if (expression) Show(imgExpression, expression->ExpressionRef);
}
void UIDressUp::LoadBg(const Config::ContactBackgroundConfig* background) {
    if (background) Show(imgBg, background->BackgroundRef);
}

void UIDressUpDynamic::Construct(BusinessLogic::InteractiveRoom::DressUp::ContactsDressUp& dressUp,
                                 Shop::ListSelector<Config::ClothConfig>& clothSelector,
                                 Shop::ListSelector<Config::ContactBackgroundConfig>& backgroundSelector,
                                 Shop::ListSelector<Config::ExpressionConfig>& expressionSelector,
                                 Shop::ListSelector<Config::LineConfig>& lineSelector) {
    // This Construct hides the base one, so the base must be called by name; without it dressUp_
    // stays null and both Setup and Save stop at their guards.
    UIDressUp::Construct(dressUp);
    clothSelector_ = &clothSelector;
    backgroundSelector_ = &backgroundSelector;
    expressionSelector_ = &expressionSelector;
    lineSelector_ = &lineSelector;
}

void UIDressUpDynamic::Setup(const Config::ContactConfig* contact) {
    // A pooled figure comes back with the last opening's choices: they were never saved.
    curCloth = nullptr;
    curExpression = nullptr;
    curBackground = nullptr;
    curLine = nullptr;
    // Showing the saved items does not fill the cur fields, so a Save right after Setup writes
    // nothing.
    UIDressUp::Setup(contact);
}

// Writes just the kinds that were picked. After choosing cloth 1, then cloth 2, then a background,
// it saves cloth 2 and the background, and leaves the saved expression and line alone. The picks
// stay set afterwards, so a second Save writes the same ids again.
void UIDressUpDynamic::Save() {
    if (!dressUp_ || !contactConfig_) return;
    const std::int32_t id = contactConfig_->Id;
    if (curLine) dressUp_->SaveLine(id, curLine->Id);
    if (curBackground) dressUp_->SaveBackGround(id, curBackground->Id);
    if (curExpression) dressUp_->SaveExpression(id, curExpression->Id);
    if (curCloth) dressUp_->SaveCloth(id, curCloth->Id);
}

// The handlers share one pattern: remember the item for Save, then show it. A null item empties
// the slot, so Save skips that kind, while the picture stays as it is.
void UIDressUpDynamic::OnSelectCloth(const Config::ClothConfig* item) {
    curCloth = item;
    LoadCloth(item);
}
void UIDressUpDynamic::OnSelectBg(const Config::ContactBackgroundConfig* item) {
    curBackground = item;
    LoadBg(item);
}
// showExpression is tested in UIDressUp::Setup alone; an expression picked here is shown whatever
// its value. The same holds for showLine and OnSelectLine.
void UIDressUpDynamic::OnSelectExpression(const Config::ExpressionConfig* item) {
    curExpression = item;
    LoadExpression(item);
}
void UIDressUpDynamic::OnSelectLine(const Config::LineConfig* item) {
    curLine = item;
    if (UILine* line = uiLine.Get()) line->Setup(item);
}

// A selector that is still null here is skipped and gets its listener at the next enable at the
// earliest.
void UIDressUpDynamic::OnEnable() {
    if (clothSelector_) clothSelector_->AddSelectListener(this, &UIDressUpDynamic::OnSelectCloth);
    if (backgroundSelector_) backgroundSelector_->AddSelectListener(this, &UIDressUpDynamic::OnSelectBg);
    if (expressionSelector_) expressionSelector_->AddSelectListener(this, &UIDressUpDynamic::OnSelectExpression);
    if (lineSelector_) lineSelector_->AddSelectListener(this, &UIDressUpDynamic::OnSelectLine);
}

// Must mirror OnEnable with the same object and method pairs; a listener left behind would keep
// changing the picks of a disabled figure.
void UIDressUpDynamic::OnDisable() {
    if (clothSelector_) clothSelector_->RemoveSelectListener(this, &UIDressUpDynamic::OnSelectCloth);
    if (backgroundSelector_) backgroundSelector_->RemoveSelectListener(this, &UIDressUpDynamic::OnSelectBg);
    if (expressionSelector_) expressionSelector_->RemoveSelectListener(this, &UIDressUpDynamic::OnSelectExpression);
    if (lineSelector_) lineSelector_->RemoveSelectListener(this, &UIDressUpDynamic::OnSelectLine);
}

Engine::GameObject* ContactRelatedPrefabFactory::GetPrefab(const Config::ContactConfig* contact) const {
    for (const ContactDressUpPrefab& entry : contactDressUpPrefabs) {
        // Matches by address, not by Id, so the caller must pass the same config object the entry
        // resolves to. The null test keeps a null contact from matching an entry whose Contact
        // resolves to nothing; it ends in the error below with an empty name.
        if (contact && entry.Contact.Get() == contact) return entry.Prefab.Get();
    }
    TK::TKLog::LogError("[UIDressUpSpawnPool]未配置" + (contact ? contact->Name : std::string()) + "的Prefab");
    return nullptr;
}

Engine::GameObject* ContactRelatedPrefabFactory::Spawn(const Config::ContactConfig* contact, Engine::GameObject* parent) {
    Engine::GameObject* prefab = GetPrefab(contact);
    Engine::SpawnPool* pool = spawnPool.Get();
    // GetPrefab has already logged a contact without an entry, so nothing is added here.
    if (!prefab) return nullptr;
    if (!pool) {
        TK::TKLog::LogError("[UIDressUpSpawnPool]no spawn pool");
        return nullptr;
    }
    return pool->Spawn(*prefab, parent);
}

void ContactRelatedPrefabFactory::Despawn(Engine::GameObject& figure) {
    if (Engine::SpawnPool* pool = spawnPool.Get()) pool->Despawn(figure);
}

// The factory keeps no list of the figures it spawned; the pool decides what goes back.
void ContactRelatedPrefabFactory::DespawnAll() {
    if (Engine::SpawnPool* pool = spawnPool.Get()) pool->DespawnAll();
}

}  // namespace Brevant::UI::Room

ENGINE_REGISTER_TYPE(Brevant::UI::Room::UILine);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIDressUp);
ENGINE_INJECTABLE(Brevant::UI::Room::UIDressUp);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIDressUpDynamic);
ENGINE_INJECTABLE(Brevant::UI::Room::UIDressUpDynamic);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::ContactRelatedPrefabFactory);
