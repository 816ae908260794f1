#pragma once

#include <cstdint>
#include <memory>

#include "framework/widgets/UIRichButtonSlave.h"
#include "platform/core/Math.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"
#include "platform/ui/Sprite.h"

namespace TK::UIRichButton {

// How an image slave shows a state: by sprite or by material.
enum class ImageTransition : std::int32_t { Sprite = 0, Material = 1 };

// Moves itself per state and shows the state's sprite (fitted when fitImage) or only its
// material. Highlighted shows Normal when sameAsNormal, Disabled shows Pressed when
// sameAsPressed. Sprites and materials are authored by key ("spNormal", "mtNormal", ...).
class UIRichButtonSlaveImage : public UIRichButtonSlave {
    ENGINE_TYPE(UIRichButtonSlaveImage, UIRichButtonSlave)

public:
    static void DescribeType(Engine::TypeBuilder<UIRichButtonSlaveImage>& t);

    void ChangeToNormal() override;
    void ChangeToPressed() override;
    void ChangeToHighlighted() override;
    void ChangeToDisabled() override;

    const std::shared_ptr<Engine::Sprite>& NormalSprite() const { return spNormal; }
    void SetNormalSprite(std::shared_ptr<Engine::Sprite> sprite) { spNormal = std::move(sprite); }
    const std::shared_ptr<Engine::Sprite>& PressSprite() const { return spPressed; }
    void SetPressSprite(std::shared_ptr<Engine::Sprite> sprite) { spPressed = std::move(sprite); }

    Engine::Ref<Engine::Image> img;
    bool fitImage = false;
    Engine::Vector2 posNormal{};
    ImageTransition itNormal = ImageTransition::Sprite;
    std::shared_ptr<Engine::Sprite> spNormal;
    std::shared_ptr<Engine::Material> mtNormal;
    Engine::Vector2 posPressed{};
    ImageTransition itPressed = ImageTransition::Sprite;
    std::shared_ptr<Engine::Sprite> spPressed;
    std::shared_ptr<Engine::Material> mtPressed;
    Engine::Vector2 posHighlighted{};
    ImageTransition itHighlighted = ImageTransition::Sprite;
    std::shared_ptr<Engine::Sprite> spHighlighted;
    std::shared_ptr<Engine::Material> mtHighlighted;
    bool sameAsNormal = true;
    Engine::Vector2 posDisabled{};
    ImageTransition itDisabled = ImageTransition::Sprite;
    std::shared_ptr<Engine::Sprite> spDisabled;
    std::shared_ptr<Engine::Material> mtDisabled;
    bool sameAsPressed = true;

protected:
    void OnAfterCopy(const Engine::Component& source) override;

private:
    void Show(Engine::Vector2 pos, ImageTransition transition, const std::shared_ptr<Engine::Sprite>& sprite,
              const std::shared_ptr<Engine::Material>& material);
};

}  // namespace TK::UIRichButton

ENGINE_ENUM(TK::UIRichButton::ImageTransition, Sprite, Material);
