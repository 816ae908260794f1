#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/scene/Component.h"
#include "platform/ui/events/EventHandlers.h"

namespace Engine {

class Graphic;
class Image;
class Sprite;

// Colours of the colour-tint transition, multiplied by colorMultiplier and faded over
// fadeDuration seconds (unscaled time).
struct ColorBlock {
    ENGINE_STRUCT(ColorBlock)

    Color normalColor = Color::White();
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
    Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    static void DescribeType(TypeBuilder<ColorBlock>& t);
};

// Sprites of the sprite-swap transition (the normal sprite is the image's own).
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

// Trigger names of the animation transition.
struct AnimationTriggers {
    ENGINE_STRUCT(AnimationTriggers)

    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";

    static void DescribeType(TypeBuilder<AnimationTriggers>& t);
};

// Base of the widgets the pointer works (buttons, toggles, sliders, scrollbars). It keeps
// the visual state and shows it through DoStateTransition:
//   Disabled     not interactable (its own flag, or a canvas group above says so)
//   Pressed      the pointer went down on it and is still over it
//   Selected     it is the event system's selected object
//   Highlighted  the pointer is over it
//   Normal       otherwise
// The state is evaluated on every pointer event it gets and once per frame (canvas group
// changes); DoStateTransition runs only when the state changes (and when enabled, instant).
// Navigation between selectables is not offered.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    ENGINE_TYPE(Selectable, Component)

public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    static void DescribeType(TypeBuilder<Selectable>& t);
    static const char* StateName(SelectionState state);

    // Its own flag; IsInteractable also asks the canvas groups above.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic = graphic; }
    // The target graphic as an image (sprite swap), or null.
    Image* GetImage() const;

    SelectionState CurrentSelectionState() const;
    bool IsPressed() const { return IsActiveAndEnabled() && isPointerDown_ && isPointerInside_; }
    bool IsHighlighted() const {
        return IsActiveAndEnabled() && isPointerInside_ && !isPointerDown_ && !hasSelection_;
    }
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    AnimationTriggers animationTriggers;
    Ref<Graphic> targetGraphic;

protected:
    // Shows a state. Override to show it another way (the base tints, swaps or triggers by
    // `transition`); `instant` skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // The animation transition's trigger; the base does nothing (no animator is wired yet).
    virtual void TriggerAnimation(const std::string& trigger);
    // Re-evaluates the state and shows it when it changed (or always, when forced).
    void EvaluateAndTransition(bool instant, bool force = false);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool interactable_ = true;
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
    bool hasShownState_ = false;
    SelectionState shownState_ = SelectionState::Normal;
};

}  // namespace Engine

ENGINE_ENUM(Engine::Selectable::Transition, None, ColorTint, SpriteSwap, Animation);
