#pragma once

// The messenger's look, one value per game scene: Normal when made, not saved. Setting the
// value it already has calls nobody.

#include "definitions/defined/Enums.h"
#include "logic/keyvalue/ValueContracts.h"
#include "platform/core/Event.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::App::Theme {

class VornChatAppTheme final : public Storage::IGetValue<Defined::VornChatTheme>,
                               public Storage::ISetValue<Defined::VornChatTheme> {
    ENGINE_TYPE(VornChatAppTheme, Storage::IGetValue<Defined::VornChatTheme>,
                Storage::ISetValue<Defined::VornChatTheme>)
public:
    using Callback = Storage::IGetValue<Defined::VornChatTheme>::Callback;

    Defined::VornChatTheme Get() const override { return vornChatTheme; }
    void Set(const Defined::VornChatTheme& theme) override;
    Engine::EventHandlerId Subscribe(Callback callback) override;
    bool Unsubscribe(Engine::EventHandlerId subscription) override;

private:
    Defined::VornChatTheme vornChatTheme = Defined::VornChatTheme::Normal;
    Engine::Event<Defined::VornChatTheme> onThemeChanged;
};

}  // namespace Brevant::BusinessLogic::App::Theme
