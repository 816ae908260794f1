/*
 * Derives one visual state from a few flags and shows it on the target graphic. Pointer and
 * selection handlers only update their flag and call EvaluateAndTransition, which works out the
 * state, compares it with the last one shown and passes a change to DoStateTransition. Update
 * repeats that check each frame for changes that arrive without an event. Enabling forces the
 * state to be shown, and disabling clears the flags and goes back to the normal look.
 */
#include "platform/ui/widgets/Selectable.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/events/EventSystem.h"

ENGINE_REGISTER_TYPE(Engine::Selectable);

namespace Engine {

void ColorBlock::DescribeType(TypeBuilder<ColorBlock>& t) {
    t.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
}

void AnimationTriggers::DescribeType(TypeBuilder<AnimationTriggers>& t) {
    t.Field("normalTrigger", &AnimationTriggers::normalTrigger)
        .Field("highlightedTrigger", &AnimationTriggers::highlightedTrigger)
        .Field("pressedTrigger", &AnimationTriggers::pressedTrigger)
        .Field("selectedTrigger", &AnimationTriggers::selectedTrigger)
        .Field("disabledTrigger", &AnimationTriggers::disabledTrigger);
}

void Selectable::DescribeType(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable_)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("animationTriggers", &Selectable::animationTriggers)
        .Field("targetGraphic", &Selectable::targetGraphic);
}

const char* Selectable::StateName(SelectionState state) {
    switch (state) {
        case SelectionState::Normal:
            return "Normal";
        case SelectionState::Highlighted:
            return "Highlighted";
        case SelectionState::Pressed:
            return "Pressed";
        case SelectionState::Selected:
            return "Selected";
        case SelectionState::Disabled:
            return "Disabled";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "Normal";
}

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    // Set before the selection is cleared, so that an OnDeselect arriving during that call already
    // evaluates to Disabled.
    interactable_ = value;
    if (!value && IsActiveAndEnabled() &&
        EventSystem::Current().CurrentSelectedGameObject() == &GetGameObject()) {
        EventSystem::Current().SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::EffectiveInteractable(GetGameObject());
}

Image* Selectable::GetImage() const {
    // Null both when no graphic is set and when it is some other kind of Graphic.
    return dynamic_cast<Image*>(targetGraphic.Get());
}

// The order of the tests is the priority. A press counts only while the pointer is inside:
// dragging off a pressed widget shows Selected if it holds the selection, otherwise Normal, and
// dragging back shows Pressed again.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_ && isPointerInside_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    EventSystem& events = EventSystem::Current();
    // Gives up quietly while the event system is in the middle of a selection change, rather than
    // nesting another one.
    if (events.AlreadySelecting()) return;
    events.SetSelectedGameObject(&GetGameObject());
}

void Selectable::EvaluateAndTransition(bool instant, bool force) {
    if (!IsActiveAndEnabled()) return;
    const SelectionState state = CurrentSelectionState();
    // hasShownState_ is needed beside the comparison because shownState_ starts as Normal, which
    // would otherwise pass for a state already on screen.
    if (!force && hasShownState_ && state == shownState_) return;
    // Recorded before the transition runs, so an override that causes another evaluation finds
    // nothing new and doesn't recurse.
    shownState_ = state;
    hasShownState_ = true;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Color tint = colors.normalColor;
    // Stays empty for Normal, so a sprite swap back to Normal clears the override and leaves the
    // image's own sprite.
    std::shared_ptr<Sprite> sprite;
    const std::string* trigger = &animationTriggers.normalTrigger;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            sprite = spriteState.highlightedSprite;
            trigger = &animationTriggers.highlightedTrigger;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            sprite = spriteState.pressedSprite;
            trigger = &animationTriggers.pressedTrigger;
            break;
        case SelectionState::Selected:
            tint = colors.selectedColor;
            sprite = spriteState.selectedSprite;
            trigger = &animationTriggers.selectedTrigger;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            sprite = spriteState.disabledSprite;
            trigger = &animationTriggers.disabledTrigger;
            break;
    }
    switch (transition) {
        case Transition::None:
            break;
        case Transition::ColorTint:
            if (Graphic* g = targetGraphic.Get()) {
                // A zero duration is how an instant change skips the fade; the multiplier scales
                // the tint chosen above.
                g->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true,
                                  true);
            }
            break;
        case Transition::SpriteSwap:
            if (Image* image = GetImage()) image->SetOverrideSprite(sprite);
            break;
        case Transition::Animation:
            TriggerAnimation(*trigger);
            break;
    }
}

void Selectable::TriggerAnimation(const std::string&) {}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // Selecting comes before the flag is set, so the last state evaluated here is Pressed when the
    // pointer is inside. The flag is set even on a widget that isn't interactable: should it
    // become so while the button is held, the next evaluation shows Pressed.
    if (IsInteractable()) Select();
    isPointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // Released over the widget, it goes to Selected if it holds the selection, otherwise to
    // Highlighted.
    isPointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransition(false);
}

void Selectable::Awake() {
    // A graphic assigned beforehand wins; otherwise one on the same object is used, if there is
    // one.
    if (!targetGraphic.Get()) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // The event system's frame step must exist for pointers to reach us.
    EventSystem& events = EventSystem::Current();
    // Read afresh because OnDisable drops the flag, while the event system may still have this
    // object selected.
    hasSelection_ = events.CurrentSelectedGameObject() == &GetGameObject();
    EvaluateAndTransition(true, true);
}

void Selectable::OnDisable() {
    // The pointer flags start over too: a widget enabled again under a resting pointer isn't
    // highlighted until another enter event comes.
    isPointerDown_ = isPointerInside_ = hasSelection_ = false;
    hasShownState_ = false;
    // Called directly, since the look wanted is Normal whatever the flags say; an evaluation would
    // give Disabled for a widget that isn't interactable.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() {
    EvaluateAndTransition(false);  // canvas groups above may have changed
}

}  // namespace Engine
