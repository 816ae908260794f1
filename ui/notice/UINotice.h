#pragma once

// One announcement of the publisher per dialog. The notice caller queues one per notice on the
// launch queue, so each opens once the one before has closed.

#include <any>

#include "framework/dialogs/UiDialog.h"
#include "platform/core/Ref.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Brevant::UI::NoticeUtils {

class UINotice : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UINotice, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UINotice>& t);

    // ---- authored ----
    // A rich-text label: the notice's own markup shows, no link opens from it.
    Engine::Ref<Engine::Text> tmpContent;
    Engine::Ref<Engine::Button> btnHide;

    // The argument is a Defined::Notice (or a pointer to one); anything else keeps the
    // template's text.
    void OnWillShow(const std::any& param) override;

protected:
    void Awake() override;
};

}  // namespace Brevant::UI::NoticeUtils
