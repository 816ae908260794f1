#pragma once

#include "platform/ui/widgets/Selectable.h"
#include "platform/ui/widgets/ToggleGroup.h"
#include "platform/ui/widgets/UIEvent.h"

namespace Engine {

// An on/off selectable. A left click (or Submit) flips it; `graphic` (the check mark) is
// shown when on (alpha 1, else 0; faded over 0.1 s unless toggleTransition is None).
// Setting the value raises onValueChanged only when the value really changes. In a group
// that does not allow switching off, the member that is on cannot be switched off by
// itself (the value stays on and nothing is raised).
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_TYPE(Toggle, Selectable)

public:
    enum class ToggleTransition { None, Fade };

    static void DescribeType(TypeBuilder<Toggle>& t);

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    UIEvent<bool> onValueChanged;
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void InternalToggle();
    // Joins `group` (registering only while active); `setMember` also stores it as ours.
    void SetToggleGroup(ToggleGroup* group, bool setMember);
    void PlayEffect(bool instant);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace Engine

ENGINE_ENUM(Engine::Toggle::ToggleTransition, None, Fade);
