#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/events/EventHandlers.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/InputField.h"
#include "platform/ui/text/Text.h"

namespace Engine {

// The root of the UI test screen (content/samples/templates/UiTestScreen.json): counts the
// presses its button's authored event sends to Press, reports taps on links of its title and
// shows both, and what is typed into its input field, on its status line.
//
// Taps reach it by bubbling: nothing between the title text and the root takes clicks.
// The template names no font: ApplyFont gives every text below one face (tests the fixed-metric
// face, the smoke program the system's CJK face). The smoke program shows it:
//   build/asan/app/game --frames 60 --headless --screenshot out.png
class UiTestScreen : public Component, public IPointerClickHandler {
    ENGINE_TYPE(UiTestScreen, Component)

public:
    static void DescribeType(TypeBuilder<UiTestScreen>& t);

    Ref<Text> title;
    Ref<Text> status;
    Ref<InputField> input;

    // Called by the button's authored event.
    void Press();
    int Presses() const { return presses_; }
    const std::string& LastLink() const { return lastLink_; }

    // Every text below (also inactive ones) draws with `font`: templates author fonts by
    // asset key, and the test screen takes whichever face the caller has (a fixed-metric one
    // in tests, the system's CJK face in the smoke program).
    void ApplyFont(const std::shared_ptr<Font>& font);

    void OnPointerClick(PointerEventData& eventData) override;

    // A tap on a link of the title, with its id.
    Event<const std::string&> onLinkClicked;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowStatus();

    int presses_ = 0;
    std::string lastLink_;
    std::string lastInput_;
    EventConnection inputChanged_;
};

}  // namespace Engine
