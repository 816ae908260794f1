/*
 * Shows a button state by moving the slave's object and giving its image either a sprite or a
 * material. The state operations choose the fields and Show applies them. Plain fields are
 * authored through the type description, while sprites and materials are registered separately as
 * asset properties and carried to copies by OnAfterCopy. A new sprite or material field therefore
 * needs an entry in both of those places.
 */
#include "framework/widgets/UIRichButtonSlaveImage.h"

#include "platform/assets/MaterialAsset.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/content/AuthoredProperty.h"
#include "platform/scene/Transform.h"

ENGINE_REGISTER_TYPE(TK::UIRichButton::UIRichButtonSlaveImage);

namespace TK::UIRichButton {

namespace {
using Slave = UIRichButtonSlaveImage;

// The setter keeps the member pointer, so one function serves every sprite field. A null asset
// clears the field.
void RegisterSprite(const char* name, std::shared_ptr<Engine::Sprite> Slave::*field) {
    Engine::RegisterAssetProperty<Slave, Engine::SpriteAsset>(
        name, [field](Slave& s, Engine::SpriteAsset* a) { s.*field = a ? a->GetSprite() : nullptr; });
}

void RegisterMaterial(const char* name, std::shared_ptr<Engine::Material> Slave::*field) {
    Engine::RegisterAssetProperty<Slave, Engine::MaterialAsset>(
        name, [field](Slave& s, Engine::MaterialAsset* a) { s.*field = a ? a->GetMaterial() : nullptr; });
}

// Exists for the side effect of its initializer, which registers the keys during static
// initialization. The strings are the names that templates use, such as "mtPressed".
const bool authoredPictures = [] {
    RegisterSprite("spNormal", &Slave::spNormal);
    RegisterSprite("spPressed", &Slave::spPressed);
    RegisterSprite("spHighlighted", &Slave::spHighlighted);
    RegisterSprite("spDisabled", &Slave::spDisabled);
    RegisterMaterial("mtNormal", &Slave::mtNormal);
    RegisterMaterial("mtPressed", &Slave::mtPressed);
    RegisterMaterial("mtHighlighted", &Slave::mtHighlighted);
    RegisterMaterial("mtDisabled", &Slave::mtDisabled);
    return true;
}();
}  // namespace

void UIRichButtonSlaveImage::DescribeType(Engine::TypeBuilder<UIRichButtonSlaveImage>& t) {
    t.Field("img", &Slave::img)
        .Field("fitImage", &Slave::fitImage)
        .Field("posNormal", &Slave::posNormal)
        .Field("itNormal", &Slave::itNormal)
        .Field("posPressed", &Slave::posPressed)
        .Field("itPressed", &Slave::itPressed)
        .Field("posHighlighted", &Slave::posHighlighted)
        .Field("itHighlighted", &Slave::itHighlighted)
        .Field("sameAsNormal", &Slave::sameAsNormal)
        .Field("posDisabled", &Slave::posDisabled)
        .Field("itDisabled", &Slave::itDisabled)
        .Field("sameAsPressed", &Slave::sameAsPressed);
}

void UIRichButtonSlaveImage::Show(Engine::Vector2 pos, ImageTransition transition,
                                  const std::shared_ptr<Engine::Sprite>& sprite,
                                  const std::shared_ptr<Engine::Material>& material) {
    // Comes before the image check, so a slave without an image still moves. No flag holds the
    // position back here, unlike in the graphic slave.
    GetGameObject().GetTransform().SetLocalPosition({pos.x, pos.y, 0});
    Engine::Image* image = img.Get();
    if (!image) return;
    // Returning here leaves the sprite and size untouched, so fitImage has no effect on a material
    // state.
    if (transition == ImageTransition::Material) {
        image->SetMaterial(material);
        return;
    }
    image->SetSprite(sprite);
    // Has to follow SetSprite, because the native size comes from the sprite now set: a 20 by 20
    // sprite makes the image 20 by 20.
    if (fitImage) image->SetNativeSize();
}

void UIRichButtonSlaveImage::ChangeToNormal() {
    Show(posNormal, itNormal, spNormal, mtNormal);
}

void UIRichButtonSlaveImage::ChangeToPressed() {
    Show(posPressed, itPressed, spPressed, mtPressed);
}

void UIRichButtonSlaveImage::ChangeToHighlighted() {
    // The transition kind is handed over too: with itNormal set to Material, Highlighted shows
    // mtNormal whatever itHighlighted says.
    if (sameAsNormal) {
        ChangeToNormal();
        return;
    }
    Show(posHighlighted, itHighlighted, spHighlighted, mtHighlighted);
}

void UIRichButtonSlaveImage::ChangeToDisabled() {
    if (sameAsPressed) {
        ChangeToPressed();
        return;
    }
    Show(posDisabled, itDisabled, spDisabled, mtDisabled);
}

void UIRichButtonSlaveImage::OnAfterCopy(const Engine::Component& source) {
    UIRichButtonSlave::OnAfterCopy(source);
    // The pointers are shared, so a copy shows the same sprite and material objects as its source.
    // A source of another type leaves the fields as they are.
    if (const auto* s = dynamic_cast<const Slave*>(&source)) {
        spNormal = s->spNormal;
        spPressed = s->spPressed;
        spHighlighted = s->spHighlighted;
        spDisabled = s->spDisabled;
        mtNormal = s->mtNormal;
        mtPressed = s->mtPressed;
        mtHighlighted = s->mtHighlighted;
        mtDisabled = s->mtDisabled;
    }
}

}  // namespace TK::UIRichButton
