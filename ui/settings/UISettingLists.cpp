/*
 * Writes authored values to UI objects: an entry pairs a target reference with values, and its
 * Apply resolves the reference and sets them. A call enters at a container, also by the registered
 * name "Apply", and goes down to its entries, or through UISettingContainers to further
 * containers. Earlier values are not saved, so switching back takes another container that holds
 * the other state.
 */
#include "ui/settings/UISettingLists.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/scene/AuthoredEvent.h"
#include "ui/widgets/WidgetSprites.h"

namespace Brevant::UI::Settings {

void CanvasGroupSetting::DescribeType(Engine::TypeBuilder<CanvasGroupSetting>& t) {
    t.Field("canvasGroup", &CanvasGroupSetting::canvasGroup)
        .Field("alpha", &CanvasGroupSetting::alpha)
        .Field("interactable", &CanvasGroupSetting::interactable)
        .Field("blockRaycast", &CanvasGroupSetting::blockRaycast);
}

// All three values are written each time, so an entry meant to change only alpha also sets the
// other two, to true unless authored otherwise.
void CanvasGroupSetting::Apply() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->SetAlpha(alpha);
    group->SetInteractable(interactable);
    group->SetBlocksRaycasts(blockRaycast);
}

void GameObjectSetting::DescribeType(Engine::TypeBuilder<GameObjectSetting>& t) {
    t.Field("gameObject", &GameObjectSetting::gameObject).Field("active", &GameObjectSetting::active);
}

void GameObjectSetting::Apply() {
    if (Engine::GameObject* go = gameObject.Get()) go->SetActive(active);
}

void GraphicColorSetting::DescribeType(Engine::TypeBuilder<GraphicColorSetting>& t) {
    t.Field("graphic", &GraphicColorSetting::graphic).Field("color", &GraphicColorSetting::color);
}

void GraphicColorSetting::Apply() {
    if (Engine::Graphic* g = graphic.Get()) g->SetColor(color);
}

void ImageColorSetting::DescribeType(Engine::TypeBuilder<ImageColorSetting>& t) {
    t.Field("image", &ImageColorSetting::image).Field("color", &ImageColorSetting::color);
}

void ImageColorSetting::Apply() {
    if (Engine::Image* i = image.Get()) i->SetColor(color);
}

void ImageSpriteSetting::DescribeType(Engine::TypeBuilder<ImageSpriteSetting>& t) {
    t.Field("image", &ImageSpriteSetting::image).Field("sprite", &ImageSpriteSetting::sprite);
}

// The key is resolved at each Apply, and only once the image is found, so an entry without a
// target loads nothing.
void ImageSpriteSetting::Apply() {
    if (Engine::Image* i = image.Get()) i->SetSprite(LoadRecordSprite(sprite));
}

// The call is virtual, so a listed container may itself be a UISettingContainers and groups can
// nest. An unset reference is skipped and the rest still apply. The nesting must not lead back to
// this container, or the recursion would not end.
void UISettingContainers::Apply() {
    for (const auto& container : uiSettingContainers) {
        if (UISettingContainer* c = container.Get()) c->Apply();
    }
}

}  // namespace Brevant::UI::Settings

ENGINE_REGISTER_TYPE(Brevant::UI::Settings::UISettingContainer);
ENGINE_REGISTER_TYPE(Brevant::UI::Settings::CanvasGroupSettingContainer);
ENGINE_REGISTER_TYPE(Brevant::UI::Settings::GameObjectSettingContainer);
ENGINE_REGISTER_TYPE(Brevant::UI::Settings::GraphicColorSettingContainer);
ENGINE_REGISTER_TYPE(Brevant::UI::Settings::ImageColorSettingContainer);
ENGINE_REGISTER_TYPE(Brevant::UI::Settings::ImageSpriteSettingContainer);
ENGINE_REGISTER_TYPE(Brevant::UI::Settings::UISettingContainers);

namespace {
const bool kInvokables = [] {
    using Brevant::UI::Settings::UISettingContainer;
    // Apply is virtual, so this pointer to the base method runs the override of whichever
    // container it is called on.
    Engine::RegisterInvokable<UISettingContainer>("Apply", &UISettingContainer::Apply);
    return true;
}();
}  // namespace
