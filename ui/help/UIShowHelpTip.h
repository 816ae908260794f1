#pragma once

// The help button of a few screens: the first press reads the help text of its kind
// (HelpTips/<kind>.json of the read-only data folder) and opens it in the UICommonHelpTip box
// a frame later; later presses open the text kept at once. Only the known kinds map to a file,
// so a kind from a template never becomes a path of its own. A missing or unreadable file logs
// "Not found at " + the path and why, a file that is not a help tip logs one error; the press
// then shows nothing and the next press reads again.

#include <optional>
#include <string>

#include "definitions/dialogs/HelpTip.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/ui/text/Text.h"

namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}

namespace Brevant::UI::HelpTips {

class UIShowHelpTip : public Engine::Component {
    ENGINE_TYPE(UIShowHelpTip, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIShowHelpTip>& t);
    void Construct(Defined::Interfaces::IUIDialogLauncher& launcher) { launcher_ = &launcher; }

    // ---- authored ----
    // A help-tip kind ("QuizApp" ...): the file's base name.
    std::string uiHelpTipType;

    // The help button's handler.
    void Show();

    const std::optional<Defined::HelpTip>& Loaded() const { return helpTip_; }
    bool Loading() const { return loading_.IsRunning(); }

private:
    static Engine::Routine ILoad(Engine::Ref<UIShowHelpTip> self, std::string name);
    void OnLoaded(bool success, const std::string& text);

    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
    std::optional<Defined::HelpTip> helpTip_;
    Engine::RoutineHandle loading_;
};

// On the help box: the box is recycled, so each showing starts from the template's title and
// content again; a help file with an empty title then shows the template's, not the last one's.
class UIHelpTipTemplateTexts : public Engine::Component {
    ENGINE_TYPE(UIHelpTipTemplateTexts, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIHelpTipTemplateTexts>& t);

    // ---- authored ----
    Engine::Ref<Engine::Text> txtTitle;
    Engine::Ref<Engine::Text> txtContent;

protected:
    void Awake() override;

private:
    void Restore();

    std::string title_;
    std::string content_;
};

}  // namespace Brevant::UI::HelpTips
