/*
 * Keeps a press count, the last tapped title link and the last typed text, and shows them on one
 * status line. Button events, pointer clicks and the input field's change event each update their
 * own value, then have ShowStatus rebuild the whole line. The input listener is connected from
 * OnEnable to OnDisable.
 */
#include "app/UiTestScreen.h"

#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/events/PointerEventData.h"

ENGINE_REGISTER_TYPE(Engine::UiTestScreen);

namespace Engine {
namespace {

// Initialised at program start for its side effect: it registers the name "Press" for authored
// events.
const bool kInvokables = [] {
    RegisterInvokable<UiTestScreen>("Press", &UiTestScreen::Press);
    return true;
}();

}  // namespace

void UiTestScreen::DescribeType(TypeBuilder<UiTestScreen>& t) {
    t.Field("title", &UiTestScreen::title)
        .Field("status", &UiTestScreen::status)
        .Field("input", &UiTestScreen::input);
}

void UiTestScreen::Press() {
    ++presses_;
    ShowStatus();
}

void UiTestScreen::ApplyFont(const std::shared_ptr<Font>& font) {
    for (Text* text : GetGameObject().GetComponentsInChildren<Text>(true)) text->SetFont(font);
}

void UiTestScreen::OnPointerClick(PointerEventData& eventData) {
    const Text* t = title.Get();
    if (!t || eventData.button != PointerButton::Left) return;
    std::string link = t->GetLinkAtScreenPoint(eventData.position, eventData.PressEventCamera());
    if (link.empty()) return;
    lastLink_ = link;
    ShowStatus();
    // Passes the local string, not lastLink_, which would die with the screen.
    onLinkClicked.Invoke(link);  // last: a listener may destroy the screen
}

void UiTestScreen::OnEnable() {
    if (InputField* field = input.Get()) {
        const Ref<UiTestScreen> self(this);
        inputChanged_ = field->onValueChanged.Connect([self](const std::string& value) {
            if (UiTestScreen* s = self.Get()) {
                s->lastInput_ = value;
                s->ShowStatus();
            }
        });
    }
    ShowStatus();
}

void UiTestScreen::OnDisable() {
    // OnEnable connects anew each time, so a connection left here would double up.
    inputChanged_.Disconnect();
}

void UiTestScreen::ShowStatus() {
    Text* line = status.Get();
    if (!line) return;
    line->SetText("点击 " + std::to_string(presses_) + " 次｜链接 " + (lastLink_.empty() ? "—" : lastLink_) +
                  "｜输入 " + (lastInput_.empty() ? "—" : lastInput_));
}

}  // namespace Engine
