#pragma once

// Turns a press on a UI text into the index of the character under the finger (the tap rule
// of UITextUtilities) and raises it. A press off every character (-1) or past the string's end
// is dropped; an index equal to the string's length passes, so listeners check it against
// their ranges. The camera converting the press is the scene's UI camera ("UICamera") when
// one is bound, else the press's own event camera (none for an overlay canvas).

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/scene/Component.h"
#include "platform/ui/Camera.h"
#include "platform/ui/events/EventHandlers.h"
#include "platform/ui/text/Text.h"

namespace Brevant::UI::Clue {

class TextClickController final : public Engine::Component, public Engine::IPointerDownHandler {
    ENGINE_TYPE(TextClickController, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<TextClickController>& t) {
        t.Field("txtComp", &TextClickController::txtComp);
    }
    void Construct(Engine::Id<Engine::Camera*, "UICamera"> camera);

    Engine::Ref<Engine::Text> txtComp;
    Engine::Ref<Engine::Camera> sceneCamera;
    Engine::Event<int> evtOnCharacterClick;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    // The character at a screen point, after the checks above; -1 when dropped.
    int CharacterAtScreenPoint(Engine::Vector2 screenPoint, const Engine::Camera* eventCamera) const;
};

}  // namespace Brevant::UI::Clue
