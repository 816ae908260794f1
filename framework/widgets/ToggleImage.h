#pragma once

#include <memory>

#include "framework/widgets/ToggleBase.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace TK::UI::Toggle {

// Shows spOn or spOff in targetImage, fitted to the sprite's native size when autoFit.
// The sprites are authored by key ("spOn", "spOff").
class ToggleImage : public ToggleBase {
    ENGINE_TYPE(ToggleImage, ToggleBase)

public:
    static void DescribeType(Engine::TypeBuilder<ToggleImage>& t);

    Engine::Ref<Engine::Image> targetImage;
    std::shared_ptr<Engine::Sprite> spOn;
    std::shared_ptr<Engine::Sprite> spOff;
    bool autoFit = true;

protected:
    void OnToggleChanged() override;
    void OnAfterCopy(const Engine::Component& source) override;
};

}  // namespace TK::UI::Toggle
