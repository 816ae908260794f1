#pragma once

// The options panel exists in developer builds only, like the options themselves.
#if GAME_DEVELOPER_BUILD

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/debugconsole/DebugOptions.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/Component.h"

namespace Engine {

class Font;
class GameObject;
class InputField;
class RectTransform;
class Text;
class Toggle;

// The debug console's options panel: the registry's options under their category headers in a
// scrolling column, drawn with the UI widgets: actions as buttons, numbers and texts as input fields
// (Enter applies the typed text; a refused text, or an edit left without Enter, shows the option's
// value again), toggles as toggles, enumerations as a button that steps to the next member.
// Added or removed options are shown the next frame the panel is open (rebuilt in Update, never
// inside the press that changed them). It reaches the registry through a weak handle, so it may
// outlive its registry (it then shows nothing).
class DebugOptionsPanel : public Component {
    ENGINE_TYPE(DebugOptionsPanel, Component)

public:
    // Makes the panel filling `parent` (put it under the top canvas), closed.
    static DebugOptionsPanel& Create(RectTransform& parent, DebugOptionsRegistry& registry,
                                     std::shared_ptr<Font> font);

    void Open();
    void Close();
    void Toggle();
    bool IsOpen() const;
    // Toggles the panel in the window build; None: no key.
    KeyCode toggleKey = KeyCode::PageUp;

    // Reads every shown value from its option again (the panel does after each press or edit).
    void RefreshValues();

    // What is on screen, for tests and tools: the categories in order, an option's widget object
    // (a Button, Toggle or InputField is on it; null when not shown) and the value it shows.
    std::vector<std::string> ShownCategories() const;
    GameObject* ControlOf(const std::string& category, const std::string& label) const;
    std::string ShownValueOf(const std::string& category, const std::string& label) const;

protected:
    void Update() override;

private:
    struct Row {
        std::string category, label;
        DebugOptionKind kind = DebugOptionKind::Action;
        Ref<GameObject> control;
        Ref<Text> value;  // enumerations: the button's text
        Ref<InputField> field;
        Ref<Engine::Toggle> toggle;
    };

    DebugOptionsRegistry* Registry() const;
    const Row* Find(const std::string& category, const std::string& label) const;
    void Rebuild();
    GameObject& MakeHeader(RectTransform& content, const std::string& category);
    GameObject& MakeRow(RectTransform& content, const DebugOption& option);
    Text& MakeText(RectTransform& parent, const std::string& name, const std::string& text, int size);

    void PressOption(const std::string& category, const std::string& label);
    void CommitOption(const std::string& category, const std::string& label, const std::string& text);
    void StepOption(const std::string& category, const std::string& label);

    std::weak_ptr<DebugOptionsRegistry*> registry_;
    EventConnection changed_;
    std::shared_ptr<Font> font_;
    Ref<GameObject> window_;
    Ref<RectTransform> content_;
    std::vector<Ref<GameObject>> built_;  // headers and rows under the content
    std::vector<Row> rows_;
    bool dirty_ = true;
};

}  // namespace Engine

#endif  // GAME_DEVELOPER_BUILD
