/*
 * Turns character ranges of a text into coloured quads on a separate layer and blinks them on
 * demand. Setters record their change and call MarkGeometryAsDirty, which starts one delayed
 * routine; that routine ends in UpdateGeometry, which measures the boxes from the label's cached
 * layout and passes them to the layer, whose mesh is then refilled. LateUpdate enters the same
 * path when the label's mesh version moves. The flash controller sits on top and changes nothing
 * but the highlight amount.
 */
#include "ui/clue/HighlightText.h"

#include <cmath>
#include <limits>

#include "framework/logging/TKLog.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "ui/clue/TextClickController.h"

namespace Brevant::UI::Clue {

// ---- the layer ----

void HighlightLayer::SetBoxes(const std::vector<HighlightBox>& boxes, Engine::Color32 color) {
    boxes_ = boxes;
    color_ = color;
    SetVerticesDirty();
}

void HighlightLayer::OnPopulateMesh(Engine::VertexHelper& vh) {
    vh.Clear();
    for (const HighlightBox& b : boxes_) {
        // Read before the box adds its corners, because triangle indices count from the start of
        // the whole mesh: the second box starts at 4 and gives triangles 4, 5, 6 and 6, 7, 4.
        const int first = vh.CurrentVertCount();
        vh.AddVert({b.left, b.bottom, 0}, color_, {0, 0});
        vh.AddVert({b.right, b.bottom, 0}, color_, {0, 0});
        vh.AddVert({b.right, b.top, 0}, color_, {0, 0});
        vh.AddVert({b.left, b.top, 0}, color_, {0, 0});
        vh.AddTriangle(first, first + 1, first + 2);
        vh.AddTriangle(first + 2, first + 3, first);
    }
}

// ---- the boxes ----

void HighlightText::SetText(const std::string& value) {
    // An equal string costs no redraw. A new one is kept even without a label, and OnEnable pushes
    // it to the label later.
    if (value == text) return;
    text = value;
    if (Engine::Text* label = textComponent.Get()) label->SetText(text);
    MarkGeometryAsDirty();
}

void HighlightText::SetSelectionColor(Engine::Color value) {
    if (value == selectionColor) return;
    selectionColor = value;
    MarkGeometryAsDirty();
}

void HighlightText::SetHighlightAmount(float value) {
    if (std::fabs(value - highlightAmount) > std::numeric_limits<float>::denorm_min()) highlightAmount = value;
    MarkGeometryAsDirty();
}

void HighlightText::AddHighlightRange(int startIndex, int length) {
    highlightRanges.push_back({startIndex, length});
    MarkGeometryAsDirty();
}

void HighlightText::AddHighlightRanges(const std::vector<HighlightRange>& ranges) {
    highlightRanges.insert(highlightRanges.end(), ranges.begin(), ranges.end());
    MarkGeometryAsDirty();
}

void HighlightText::ClearHighlightRangeList() {
    highlightRanges.clear();
    MarkGeometryAsDirty();
}

void HighlightText::MarkGeometryAsDirty() {
    AssignPositioningIfNeeded();
    // While pending is set, further calls schedule nothing, since the routine reads the fields
    // only when it runs. A disabled or inactive object schedules nothing either; OnEnable calls
    // this again, so changes made meanwhile still reach the layer.
    if (pending || !IsEnabled() || !GetGameObject().ActiveInHierarchy()) return;
    pending = true;
    rebuild = StartRoutine(IRebuild());
}

Engine::Routine HighlightText::IRebuild() {
    // Two frames: the text's own layout for a new string settles in between.
    co_await Engine::Wait::NextFrame();
    co_await Engine::Wait::NextFrame();
    // Cleared before measuring, so that a change from here on can schedule another rebuild. The
    // placement is copied again because the label's rect may have moved during the wait.
    pending = false;
    AssignPositioningIfNeeded();
    UpdateGeometry();
}

namespace {
// The limit applies to the squared distance, so 1e-10 accepts offsets below 1e-5.
bool Near(Engine::Vector2 a, Engine::Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }
bool Near(Engine::Vector3 a, Engine::Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
}  // namespace

void HighlightText::AssignPositioningIfNeeded() {
    Engine::RectTransform* layer = caretRectTrans.Get();
    Engine::Text* label = textComponent.Get();
    if (!layer || !label) return;
    const Engine::RectTransform& from = label->GetRectTransform();
    const bool same = Near(layer->LocalPosition(), from.LocalPosition()) && layer->LocalRotation() == from.LocalRotation() &&
                      Near(layer->LocalScale(), from.LocalScale()) && Near(layer->AnchorMin(), from.AnchorMin()) &&
                      Near(layer->AnchorMax(), from.AnchorMax()) && Near(layer->AnchoredPosition(), from.AnchoredPosition()) &&
                      Near(layer->SizeDelta(), from.SizeDelta()) && Near(layer->Pivot(), from.Pivot());
    if (same) return;
    layer->SetLocalPosition(from.LocalPosition());
    layer->SetLocalRotation(from.LocalRotation());
    layer->SetLocalScale(from.LocalScale());
    layer->SetAnchorMin(from.AnchorMin());
    layer->SetAnchorMax(from.AnchorMax());
    layer->SetAnchoredPosition(from.AnchoredPosition());
    layer->SetSizeDelta(from.SizeDelta());
    layer->SetPivot(from.Pivot());
}

void HighlightText::UpdateGeometry() {
    Engine::Text* label = textComponent.Get();
    HighlightLayer* layer = cachedInputRenderer.Get();
    scratch.clear();
    if (label) {
        // Recording the measured version keeps LateUpdate from taking this same mesh for a new
        // one. Without a label scratch stays empty, and the layer is handed no boxes, which
        // removes the old ones.
        seenTextMesh = label->MeshVersion();
        UITextUtilities::GenerateMultipleHighlight(TextLayout::Of(label->CachedTextGenerator()), label->PixelsPerUnit(),
                                                   label->GetRectTransform().GetRect(), highlightRanges, highlightAmount,
                                                   scratch);
    }
    ++redraws;
    if (layer) layer->SetBoxes(scratch, Engine::Color32::From(selectionColor));
}

void HighlightText::UpdateLabel() {
    if (Engine::Text* label = textComponent.Get()) text = label->GetText();
    MarkGeometryAsDirty();
}

void HighlightText::AutoGenerateCaret() {
    Engine::Text* label = textComponent.Get();
    // A layer that is already assigned is kept, so a second call creates nothing.
    if (!label || cachedInputRenderer.Get()) return;
    Engine::Transform* parent = label->GetGameObject().GetTransform().GetParent();
    Engine::RectTransform& rect = Engine::RectTransform::CreateObject(GetGameObject().GetName() + " Caret", parent);
    // Siblings draw in order, so the first one lies behind the text.
    rect.GetGameObject().SetAsFirstSibling();
    HighlightLayer& layer = rect.GetGameObject().AddComponent<HighlightLayer>();
    rect.GetGameObject().AddComponent<Engine::LayoutElement>().SetIgnoreLayout(true);
    // Both references must be set before AssignPositioningIfNeeded, which finds the layer through
    // caretRectTrans.
    caretRectTrans = Engine::Ref<Engine::RectTransform>(&rect);
    cachedInputRenderer = Engine::Ref<HighlightLayer>(&layer);
    AssignPositioningIfNeeded();
}

void HighlightText::OnEnable() {
    if (Engine::Text* label = textComponent.Get()) {
        // An empty string adopts what the label shows; otherwise the stored string wins and
        // overwrites the label.
        if (text.empty()) text = label->GetText();
        else label->SetText(text);
    }
    MarkGeometryAsDirty();
}

void HighlightText::OnDisable() {
    // The stopped routine can no longer clear pending itself. Left set, the flag would make
    // MarkGeometryAsDirty return early after the next enable.
    rebuild.Stop();
    pending = false;
    if (HighlightLayer* layer = cachedInputRenderer.Get()) layer->SetBoxes({}, Engine::Color32::From(selectionColor));
}

void HighlightText::Start() {
    // The first boxes are measured at once instead of after the delay, so the label's layout has
    // to be forced first.
    if (Engine::Text* label = textComponent.Get()) label->ForceLayout();
    UpdateGeometry();
}

void HighlightText::LateUpdate() {
    // The text rebuilt its mesh (a new size, a new string): measure again.
    const Engine::Text* label = textComponent.Get();
    // While a rebuild is pending the mismatch is left alone, because UpdateGeometry will measure
    // the newest mesh and record its version.
    if (label && label->MeshVersion() != seenTextMesh && !pending) {
        seenTextMesh = label->MeshVersion();
        MarkGeometryAsDirty();
    }
}

// ---- flashing ----

void HighlightTextFlashController::Awake() {
    HighlightText* own = GetGameObject().GetComponent<HighlightText>();
    TextClickController* clicks_ = GetGameObject().GetComponentInChildren<TextClickController>(true);
    if (!own) TK::TKLog::LogError("[FlashHighlightText] 没有找到HighlightText组件");
    if (!clicks_) TK::TKLog::LogError("[FlashHighlightText] 没有找到textClickController组件");
    highlightText = Engine::Ref<HighlightText>(own);
    textClickController = Engine::Ref<TextClickController>(clicks_);
}

void HighlightTextFlashController::StartFlashUntilHighlightRangeClicked() {
    // A restart ends the running blink first; otherwise two routines would write the amount in
    // turn.
    handle.Stop();
    handle = StartRoutine(Flash(flashInterval));
    // Connected on the first start only and kept afterwards, so repeated starts do not stack up
    // handlers.
    if (TextClickController* controller = textClickController.Get(); controller && !clicks.Id()) {
        clicks = controller->evtOnCharacterClick.Connect([this](int index) { StopFlashWhenHighlightRangeClicked(index); });
    }
}

Engine::Routine HighlightTextFlashController::Flash(float seconds) {
    for (int i = 0;; ++i) {
        co_await Engine::Wait::Seconds(seconds);
        // The wait comes first and even steps switch on: with 0.2 seconds the boxes fill at 0.2,
        // empty at 0.4 and fill again at 0.6. The interval was copied at the start, so a changed
        // flashInterval counts from the next start.
        if (HighlightText* target = highlightText.Get()) target->SetHighlightAmount(i % 2 == 0 ? 1.f : 0.f);
    }
}

void HighlightTextFlashController::StopFlashWhenHighlightRangeClicked(int index) {
    const HighlightText* target = highlightText.Get();
    if (!target) return;
    for (const HighlightRange& range : target->HighlightRanges()) {
        if (range.Contain(index)) {
            StopFlash();
            return;
        }
    }
}

// Only the routine ends here; the highlight amount keeps the value of the last blink.
void HighlightTextFlashController::StopFlash() { handle.Stop(); }

}  // namespace Brevant::UI::Clue

ENGINE_REGISTER_TYPE(Brevant::UI::Clue::HighlightLayer);
ENGINE_REGISTER_TYPE(Brevant::UI::Clue::HighlightText);
ENGINE_REGISTER_TYPE(Brevant::UI::Clue::HighlightTextFlashController);
