/*
 * Shows a notice's content in a dialog that its hide button closes, taking the notice from the
 * argument by value or by pointer.
 */
#include "ui/notice/UINotice.h"

#include "definitions/defined/Mail.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

ENGINE_REGISTER_TYPE(Brevant::UI::NoticeUtils::UINotice);

namespace Brevant::UI::NoticeUtils {

void UINotice::DescribeType(Engine::TypeBuilder<UINotice>& t) {
    t.Field("tmpContent", &UINotice::tmpContent).Field("btnHide", &UINotice::btnHide);
}

void UINotice::Awake() {
    UiDialog::Awake();
    if (Engine::Button* button = btnHide.Get()) {
        button->onClick.AddListener([self = Engine::Ref<UINotice>(this)] {
            if (UINotice* dialog = self.Get()) dialog->Hide();
        });
    }
}

void UINotice::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // The pointer form of any_cast gives null on a mismatch, which lets both forms be tried in
    // turn; a null pointer passed in ends at the check below.
    const Defined::Notice* notice = std::any_cast<Defined::Notice>(&param);
    if (!notice) {
        if (const auto* pointer = std::any_cast<const Defined::Notice*>(&param)) notice = *pointer;
    }
    if (!notice) return;
    if (Engine::Text* label = tmpContent.Get()) label->SetText(notice->Content);
}

}  // namespace Brevant::UI::NoticeUtils
