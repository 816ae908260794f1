/*
 * Setters that resolve their reference once and do nothing when it yields null, so a widget can
 * pass an authored field that was left unset. Both ShowPicture overloads switch the image's object
 * on before looking for the picture, so a key that isn't found still leaves that object active.
 */
#include "ui/dressup/DressUpViews.h"

#include "framework/images/UIAddressableImageV3.h"
#include "framework/logging/TKLog.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetReference.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "ui/widgets/WidgetSprites.h"

namespace Brevant::UI::DressUp {

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(active);
}

void SetImageActive(const Engine::Ref<Engine::Image>& image, bool active) {
    if (Engine::Image* i = image.Get()) i->GetGameObject().SetActive(active);
}

void SetImageActive(const Engine::Ref<TK::Addressable::UIAddressableImageV3>& image, bool active) {
    if (auto* i = image.Get()) i->GetGameObject().SetActive(active);
}

void ShowPicture(const Engine::Ref<Engine::Image>& image, const std::string& key, bool nativeSize) {
    Engine::Image* target = image.Get();
    if (!target) return;
    target->GetGameObject().SetActive(true);
    target->SetSprite(LoadRecordSprite(key));
    // The sprite is read back because the load may have found nothing, and without a sprite there
    // is no native size to take.
    if (nativeSize && target->GetSprite()) target->SetNativeSize();
}

void ShowPicture(const Engine::Ref<TK::Addressable::UIAddressableImageV3>& image, const std::string& key) {
    auto* target = image.Get();
    if (!target) return;
    target->GetGameObject().SetActive(true);
    // Having no current database is treated like a missing key: either one is logged and no load
    // is started.
    if (const Engine::AssetDatabase* db = Engine::AssetDatabase::TryCurrent(); !db || !db->Contains(key)) {
        TK::TKLog::LogError("[UIDressUp]没有找到图片" + key);
        return;
    }
    target->LoadAsync(Engine::AssetReference(key));
}

}  // namespace Brevant::UI::DressUp
