#pragma once

// Coloured boxes behind character ranges of a UI text, drawn on a layer of their own placed
// before the text, and a blinker that flashes them until a range is tapped.
//
// One number, the highlight amount (0..1), says how much of the ranges is covered: they fill
// one after the other, character by character, the last covered character possibly in part.
// Any change (string, colour, ranges, amount, the text's own mesh) marks the boxes dirty; they
// are measured from the text's existing layout two frames later (the text's layout for a new
// string has settled by then) and handed to the layer's mesh: several changes redraw once. The
// text's geometry is never touched. Disabled, the layer draws nothing.
//
// The flash routine belongs to the controller's object and ends with it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "ui/clue/UITextUtilities.h"

namespace Brevant::UI::Clue {

class TextClickController;

// The layer behind the text: it draws the boxes it was handed, nothing else, and takes no taps.
class HighlightLayer final : public Engine::Graphic {
    ENGINE_TYPE(HighlightLayer, Engine::Graphic)
public:
    HighlightLayer() { SetRaycastTarget(false); }
    void SetBoxes(const std::vector<HighlightBox>& boxes, Engine::Color32 color);
    const std::vector<HighlightBox>& Boxes() const { return boxes_; }

protected:
    void OnPopulateMesh(Engine::VertexHelper& vh) override;

private:
    std::vector<HighlightBox> boxes_;
    Engine::Color32 color_{};
};

class HighlightText final : public Engine::Component {
    ENGINE_TYPE(HighlightText, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<HighlightText>& t) {
        t.Field("textComponent", &HighlightText::textComponent)
            .Field("selectionColor", &HighlightText::selectionColor)
            .Field("caretRectTrans", &HighlightText::caretRectTrans)
            .Field("cachedInputRenderer", &HighlightText::cachedInputRenderer);
    }

    Engine::Ref<Engine::Text> textComponent;
    Engine::Color selectionColor{0.66f, 0.81f, 1.f, 0.75f};
    Engine::Ref<Engine::RectTransform> caretRectTrans;
    Engine::Ref<HighlightLayer> cachedInputRenderer;

    const std::string& Text() const { return text; }
    void SetText(const std::string& value);
    Engine::Text* TextComponent() const { return textComponent.Get(); }
    Engine::Color SelectionColor() const { return selectionColor; }
    void SetSelectionColor(Engine::Color value);
    const std::vector<HighlightRange>& HighlightRanges() const { return highlightRanges; }
    float HighlightAmount() const { return highlightAmount; }
    void SetHighlightAmount(float value);
    HighlightLayer* CachedInputRenderer() const { return cachedInputRenderer.Get(); }

    void AddHighlightRange(int startIndex, int length);
    void AddHighlightRanges(const std::vector<HighlightRange>& ranges);
    void ClearHighlightRangeList();

    // Aligns the layer with the text and asks for one redraw.
    void MarkGeometryAsDirty();
    // Copies the text's rect placement to the layer when any part differs.
    void AssignPositioningIfNeeded();
    // Measures the boxes now and hands them to the layer.
    void UpdateGeometry();
    // The string the text shows becomes this one's.
    void UpdateLabel();
    // Builds the layer: "<name> Caret", first child of the text's parent, ignored by layout.
    void AutoGenerateCaret();

    bool RedrawPending() const { return pending; }
    int RedrawCount() const { return redraws; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

private:
    Engine::Routine IRebuild();

    std::string text;
    std::vector<HighlightRange> highlightRanges;
    float highlightAmount = 0;
    bool pending = false;
    int redraws = 0;
    std::uint64_t seenTextMesh = 0;
    Engine::RoutineHandle rebuild;
    std::vector<HighlightBox> scratch;
};

class HighlightTextFlashController final : public Engine::Component {
    ENGINE_TYPE(HighlightTextFlashController, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<HighlightTextFlashController>& t) {
        t.Field("flashInterval", &HighlightTextFlashController::flashInterval);
    }
    float flashInterval = 0.2f;

    // Blinks the boxes (on one interval after the start, off the next ...) until a tap lands in
    // a range or StopFlash.
    void StartFlashUntilHighlightRangeClicked();
    void StopFlashWhenHighlightRangeClicked(int index);
    void StopFlash();
    bool Flashing() const { return handle.IsRunning(); }

protected:
    void Awake() override;

private:
    Engine::Routine Flash(float seconds);

    Engine::Ref<HighlightText> highlightText;
    Engine::Ref<TextClickController> textClickController;
    Engine::RoutineHandle handle;
    Engine::EventConnection clicks;
};

}  // namespace Brevant::UI::Clue
