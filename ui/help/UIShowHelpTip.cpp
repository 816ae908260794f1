/*
 * Opens a help box from a text file that is read on first use, and returns the recycled box to its
 * template texts afterwards. Show either launches the box from helpTip_ or starts ILoad, which
 * passes the file's text to OnLoaded; that stores the parsed tip and calls Show again. The filled
 * helpTip_ is thus both the cache and the sign that loading is over. UIHelpTipTemplateTexts works
 * apart from this, on the dialog's own object.
 */
#include "ui/help/UIShowHelpTip.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/logging/TKLog.h"
#include "platform/di/Container.h"
#include "platform/routines/Wait.h"
#include "platform/scene/AuthoredEvent.h"

ENGINE_REGISTER_TYPE(Brevant::UI::HelpTips::UIShowHelpTip);
ENGINE_INJECTABLE(Brevant::UI::HelpTips::UIShowHelpTip);
ENGINE_REGISTER_TYPE(Brevant::UI::HelpTips::UIHelpTipTemplateTexts);

namespace Brevant::UI::HelpTips {

void UIShowHelpTip::DescribeType(Engine::TypeBuilder<UIShowHelpTip>& t) {
    t.Field("uiHelpTipType", &UIShowHelpTip::uiHelpTipType);
}

void UIShowHelpTip::Show() {
    if (helpTip_) {
        if (!launcher_) {
            TK::TKLog::LogWarning("[UIShowHelpTip]no dialog launcher; the help tip is not shown");
            return;
        }
        launcher_->PrepareMessageBox(Defined::UiDialogType::UICommonHelpTip)
            .SetTitle(helpTip_->Title)
            .SetContent(helpTip_->Content)
            .Launch();
        return;
    }
    if (loading_.IsRunning()) return;  // the press before is still reading
    loading_ = StartRoutine(ILoad(Engine::Ref<UIShowHelpTip>(this), uiHelpTipType));
}

// The name is taken by value because the routine outlives the call that started it. The component
// is checked after the wait, as it may be gone by then; nothing suspends after that check.
Engine::Routine UIShowHelpTip::ILoad(Engine::Ref<UIShowHelpTip> self, std::string name) {
    // The read completes on a later frame, as a request to the data folder does.
    co_await Engine::Wait::NextFrame();
    UIShowHelpTip* tip = self.Get();
    if (!tip) co_return;
    auto path = Defined::HelpTip::FilePath(Defined::UIStringType(name));
    if (!path) {
        TK::TKLog::LogError("Not found at {0}", "HelpTips/" + name + ".json");
        TK::TKLog::LogError("{0}", path.GetError().Message());
        tip->OnLoaded(false, {});
        co_return;
    }
    // Binary mode passes the bytes to the parser without newline translation.
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        TK::TKLog::LogError("Not found at {0}", path->string());
        TK::TKLog::LogError("{0}: cannot open the file", path->string());
        tip->OnLoaded(false, {});
        co_return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    tip->OnLoaded(true, text.str());
}

void UIShowHelpTip::OnLoaded(bool success, const std::string& text) {
    // helpTip_ stays empty on a failed read or parse, which is what lets the next press try again.
    if (!success) return;
    auto parsed = Defined::HelpTip::Parse(text);
    if (!parsed) {
        TK::TKLog::LogError("[UIShowHelpTip]the help tip {0} cannot be read: {1}", uiHelpTipType, parsed.GetError().Message());
        return;
    }
    // This must be set before Show, which would otherwise take its loading branch instead of
    // opening the box.
    helpTip_ = std::move(*parsed);
    Show();
}

void UIHelpTipTemplateTexts::DescribeType(Engine::TypeBuilder<UIHelpTipTemplateTexts>& t) {
    t.Field("txtTitle", &UIHelpTipTemplateTexts::txtTitle).Field("txtContent", &UIHelpTipTemplateTexts::txtContent);
}

void UIHelpTipTemplateTexts::Awake() {
    if (const Engine::Text* title = txtTitle.Get()) title_ = title->GetText();
    if (const Engine::Text* content = txtContent.Get()) content_ = content->GetText();
    // Without a UiDialog on the same object, nothing triggers Restore.
    if (auto* dialog = GetGameObject().GetComponent<TK::GameBase::UiDialog>()) {
        dialog->OnDidHideEvent.Add(this, &UIHelpTipTemplateTexts::Restore);
    }
}

void UIHelpTipTemplateTexts::Restore() {
    if (Engine::Text* title = txtTitle.Get()) title->SetText(title_);
    if (Engine::Text* content = txtContent.Get()) content->SetText(content_);
}

}  // namespace Brevant::UI::HelpTips

namespace {
// The constant exists so that its initializer runs during static initialization and registers Show
// under its name.
const bool kInvokables = [] {
    using Brevant::UI::HelpTips::UIShowHelpTip;
    Engine::RegisterInvokable<UIShowHelpTip>("Show", &UIShowHelpTip::Show);
    return true;
}();
}  // namespace
