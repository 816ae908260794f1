/*
 * Draws a dimming overlay with a rectangular hole, lets input through that hole, and places a
 * hand, a label and an outline around it. Two areas drive everything: the outer one is the dimmed
 * region and the inner one the hole, and ComputeMaskGeometry turns them into mesh corners plus a
 * click rectangle. Show, ShowTransparent and BlockFullScreen first call Hide(false), which cancels
 * running tweens and routines, so the hand and text have to be requested after them. Those
 * placements run as routines that wait at least a frame and then read the current hole.
 */
#include "ui/guides/HighlightMask.h"

#include <algorithm>
#include <vector>

#include "framework/pools/Pools.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/text/Text.h"

namespace Brevant::UI::Guide {

using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

// ---- AreaInfo ----

void AreaInfo::OnRelAnchorPointTypeChanged() {
    // Custom leaves the hand-set vector alone, while a named type overwrites it. The geometry
    // reads only the vectors, so a changed type has no effect on the mask until this has run.
    if (relAnchorPointType != TK::Defined::AnchorPointType::Custom)
        relAnchorPoint = TK::Assitance::TkHelper::AnchorPointByAnchorType(relAnchorPointType);
}

void AreaInfo::OnAnchorPointTypeChanged() {
    if (anchorPointType != TK::Defined::AnchorPointType::Custom)
        anchorPoint = TK::Assitance::TkHelper::AnchorPointByAnchorType(anchorPointType);
}

void AreaInfo::DescribeType(Engine::TypeBuilder<AreaInfo>& t) {
    t.Field("relAnchorPoint", &AreaInfo::relAnchorPoint)
        .Field("relAnchorPointType", &AreaInfo::relAnchorPointType)
        .Field("anchorPointType", &AreaInfo::anchorPointType)
        .Field("anchorPoint", &AreaInfo::anchorPoint)
        .Field("position", &AreaInfo::position)
        .Field("size", &AreaInfo::size);
}

// ---- geometry ----

MaskGeometry ComputeMaskGeometry(Vector2 size, Vector2 pivot, const AreaInfo& outer, const AreaInfo& inner) {
    MaskGeometry g{};
    g.outerMin = outer.position + Engine::Scale(size, outer.relAnchorPoint - pivot) - Engine::Scale(outer.size, outer.anchorPoint);
    g.outerMax = g.outerMin + outer.size;
    Vector2 iMin = inner.position + g.outerMin + Engine::Scale(outer.size, inner.relAnchorPoint) - Engine::Scale(inner.size, inner.anchorPoint);
    Vector2 iMax = iMin + inner.size;
    auto clamp = [](float v, float lo, float hi) { return std::min(hi, std::max(lo, v)); };
    // Clamping keeps the hole within the outer area, so no strip of the mesh turns inside out. A
    // hole from x 350 to 450 with the outer edge at 400 ends at 400, and the right strip gets zero
    // width.
    iMin.x = clamp(iMin.x, g.outerMin.x, g.outerMax.x);
    iMax.x = clamp(iMax.x, g.outerMin.x, g.outerMax.x);
    iMin.y = clamp(iMin.y, g.outerMin.y, g.outerMax.y);
    iMax.y = clamp(iMax.y, g.outerMin.y, g.outerMax.y);
    g.innerMin = iMin;
    g.innerMax = iMax;
    const float x = iMin.x + size.x * pivot.x;
    const float y = iMin.y + size.y * pivot.y;
    g.clickRect = Vector4{x, y, x + inner.size.x, y + inner.size.y};
    return g;
}

// The rectangle holds min x, min y, max x, max y, and its edges count as inside.
bool InsideClickRect(const Vector4& r, Vector2 p) { return r.x <= p.x && p.x <= r.z && r.y <= p.y && p.y <= r.w; }

// The first point is a fraction of the hand's size, the second a fraction of the hole's size, and
// placement makes the two coincide before adding the spacing. For Left, the middle of the hand's
// right edge meets the middle of the hole's left edge. With the hole at (550,375) sized 100x50, a
// 40x40 hand and spacing 10, the hand's lower-left corner is (550-40-10, 375+25-20) = (500,380).
HandSide HandSideFor(Direction direction, float spacing) {
    switch (direction) {
        case Direction::Left:
            return {{0, 0, 270}, false, {1, 0.5f}, {0, 0.5f}, {-spacing, 0}, Direction::Left};
        case Direction::Right:
            return {{0, 180, 270}, false, {0, 0.5f}, {1, 0.5f}, {spacing, 0}, Direction::Right};
        case Direction::Down:
            return {{0, 0, 0}, true, {0.5f, 1}, {0.5f, 0}, {0, -spacing}, Direction::Down};
        // Up lands here, as does any value outside the four directions. The direction is handed on
        // unchanged, so Bob can still tell such a value apart and leave the hand still.
        default:
            return {{0, 180, 180}, false, {0.5f, 0}, {0.5f, 1}, {0, spacing}, direction};
    }
}

// Text shares the hand's placement but must stay upright, so the rotation is dropped.
HandSide TextSideFor(Direction direction, float spacing) {
    HandSide side = HandSideFor(direction, spacing);
    side.euler = {};
    side.keepRotation = true;
    return side;
}

// ---- HighlightMask ----

namespace {

// Puts a child rect's lower-left corner at a point measured from the parent's lower-left corner.
void PlaceLowerLeft(Engine::RectTransform& rect, Vector2 lowerLeft) {
    // The anchors go to the parent's corner first, because the anchored position is measured from
    // them. That position locates the pivot, hence the added size times pivot: a 40x40 rect with a
    // centred pivot meant for (500,380) gets (520,400).
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition(lowerLeft + Engine::Scale(rect.Size(), rect.Pivot()));
}

// Two triangles for each of four quads, where quad k uses vertices 4k to 4k+3. The order must
// match the vertices added in OnPopulateMesh.
const std::vector<int>& StripIndices() {
    static const std::vector<int> indices{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4, 8, 9, 10, 10, 11, 8, 12, 13, 14, 14, 15, 12};
    return indices;
}

}  // namespace

HighlightMask::HighlightMask() { SetRaycastTarget(false); }

void HighlightMask::DescribeType(Engine::TypeBuilder<HighlightMask>& t) {
    t.Field("hand", &HighlightMask::hand)
        .Field("handAnimDuration", &HighlightMask::handAnimDuration)
        .Field("guideText", &HighlightMask::guideText)
        .Field("textAnimDuration", &HighlightMask::textAnimDuration)
        .Field("maskColor", &HighlightMask::maskColor)
        .Field("outerArea", &HighlightMask::outerArea)
        .Field("innerArea", &HighlightMask::innerArea)
        .Field("imgInnerAreaOutLine", &HighlightMask::imgInnerAreaOutLine)
        .Field("innerAreaOutLineSizeIncrement", &HighlightMask::innerAreaOutLineSizeIncrement)
        .Field("followSizeChange", &HighlightMask::followSizeChange)
        .Field("fadeDuration", &HighlightMask::fadeDuration);
}

void HighlightMask::Start() {
    Graphic::Start();
    // The outer area needs its real size before Hide copies it into the inner area.
    FollowSize();
    Hide(false);
}

void HighlightMask::Update() {
    Graphic::Update();
    FollowSize();
}

void HighlightMask::FollowSize() {
    if (!followSizeChange) return;
    Engine::RectTransform& rect = GetRectTransform();
    const Vector2 size = rect.Size();
    // Either a transform change or a new size triggers the update. The changed flag is cleared
    // below, otherwise the mask would be redrawn every frame.
    if (!rect.HasChanged() && size == followedSize) return;
    rect.SetHasChanged(false);
    followedSize = size;
    // While followSizeChange is on, the outer area always becomes the whole rect, so values set by
    // hand are lost at the next change.
    outerArea.size = size;
    outerArea.position = {0, 0};
    outerArea.anchorPoint = {0.5f, 0.5f};
    outerArea.relAnchorPoint = {0.5f, 0.5f};
    Redraw();
}

void HighlightMask::Redraw() {
    SetVerticesDirty();
    // The click rectangle follows the areas at once, not only at the next mesh rebuild.
    const Engine::RectTransform& rect = GetRectTransform();
    innerAreaAbsolute = ComputeMaskGeometry(rect.Size(), rect.Pivot(), outerArea, innerArea).clickRect;
}

void HighlightMask::OnPopulateMesh(Engine::VertexHelper& vh) {
    vh.Clear();
    const Engine::RectTransform& rect = GetRectTransform();
    const MaskGeometry g = ComputeMaskGeometry(rect.Size(), rect.Pivot(), outerArea, innerArea);
    innerAreaAbsolute = g.clickRect;
    const Engine::Color32 c = Engine::Color32::From(drawColor);
    auto list = TK::GameBase::ListPool<Engine::UIVertex>::Claim(16);
    auto add = [&](float x, float y) { list->push_back(Engine::UIVertex::Simple({x, y, 0}, c, {0, 0})); };
    const Vector2 o0 = g.outerMin, o1 = g.outerMax, i0 = g.innerMin, i1 = g.innerMax;
    // The left and right strips take the full height, and top and bottom fill only the hole's
    // width between them, so nothing overlaps and the translucent colour is never blended twice. A
    // hole as large as the outer area collapses all four strips and nothing is drawn.
    add(o0.x, o0.y), add(o0.x, o1.y), add(i0.x, o1.y), add(i0.x, o0.y);  // left
    add(i0.x, i1.y), add(i0.x, o1.y), add(i1.x, o1.y), add(i1.x, i1.y);  // top
    add(i1.x, o0.y), add(i1.x, o1.y), add(o1.x, o1.y), add(o1.x, o0.y);  // right
    add(i0.x, o0.y), add(i0.x, i0.y), add(i1.x, i0.y), add(i1.x, o0.y);  // bottom
    vh.AddUIVertexStream(*list, StripIndices());
}

// True means the mask takes the hit, false lets it pass to what lies beneath. A point that cannot
// be converted counts as a hit. The local point is pivot-based, so size times pivot is added: in
// an 800x600 centred rect, (200,100) becomes (600,400), which is inside a click rectangle from
// (550,375) to (650,425).
bool HighlightMask::IsRaycastLocationValid(Vector2 screenPoint, const Engine::Camera* camera) const {
    const Engine::RectTransform& rect = GetRectTransform();
    Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local))
        return true;
    return !InsideClickRect(innerAreaAbsolute, local + Engine::Scale(rect.Size(), rect.Pivot()));
}

void HighlightMask::HoleOver(const Engine::RectTransform& target) {
    const Engine::RectTransform& rect = GetRectTransform();
    innerArea.size = target.Size();
    const Vector3 local = rect.InverseTransformPoint(target.Position());
    innerArea.position = {local.x, local.y};
    // Position() is where the target's pivot sits, so using that pivot as the anchor point makes
    // the hole cover the target whatever its pivot is.
    innerArea.anchorPoint = target.Pivot();
    innerArea.relAnchorPoint = {0.5f, 0.5f};
}

// Callers set drawColor to maskColor first, since only alpha is animated here, and stop any
// earlier fade through Hide(false), since this method does not.
void HighlightMask::FadeIn() {
    const float target = maskColor.a;
    drawColor.a = 0;
    Redraw();
    const Engine::Ref<HighlightMask> self(this);
    fade = Engine::TweenManager::Default()
               .To([self] { return self.Get() ? self.Get()->drawColor.a : 0.f; },
                   [self](float a) {
                       if (HighlightMask* m = self.Get()) {
                           m->drawColor.a = a;
                           // Only the colour changes during a fade, so the click rectangle need
                           // not be recomputed.
                           m->SetVerticesDirty();
                       }
                   },
                   target, fadeDuration)
               .SetLink(*this);
}

void HighlightMask::Show(const Engine::RectTransform& target, bool animated) {
    Hide(false);
    HoleOver(target);
    ShowInnerAreaOutLine();
    drawColor = maskColor;
    if (animated) {
        FadeIn();
    } else {
        Redraw();
    }
    SetRaycastTarget(true);
}

// Pending routines must stop too, or one still waiting would switch its object back on after Hide.
// A fade-out left running would overwrite a newly set hole when it completes.
void HighlightMask::StopPlacements() {
    fade.Kill();
    handRoutine.Stop();
    textRoutine.Stop();
    outlineRoutine.Stop();
    tweenHand.Kill();
    tweenText.Kill();
}

void HighlightMask::Hide(bool animated) {
    StopPlacements();
    if (animated) {
        drawColor = maskColor;
        SetVerticesDirty();
        const Engine::Ref<HighlightMask> self(this);
        fade = Engine::TweenManager::Default()
                   .To([self] { return self.Get() ? self.Get()->drawColor.a : 0.f; },
                       [self](float a) {
                           if (HighlightMask* m = self.Get()) {
                               m->drawColor.a = a;
                               m->SetVerticesDirty();
                           }
                       },
                       0.f, fadeDuration)
                   .SetLink(*this)
                   .OnComplete([self] {
                       if (HighlightMask* m = self.Get()) {
                           // The hole stays in place while the colour fades and is closed only
                           // once the mask is invisible.
                           m->innerArea.CopyFrom(m->outerArea);
                           m->Redraw();
                       }
                   });
    } else {
        innerArea.CopyFrom(outerArea);
        Redraw();
    }
    // Runs for both branches, so an animated hide stops taking input at once, not at the end of
    // the fade.
    SetRaycastTarget(false);
    if (Engine::Image* h = hand.Get()) h->GetGameObject().SetActive(false);
    if (Engine::Image* o = imgInnerAreaOutLine.Get()) o->GetGameObject().SetActive(false);
    if (Engine::Text* t = guideText.Get()) t->GetGameObject().SetActive(false);
}

void HighlightMask::ShowTransparent(const Engine::RectTransform& target, bool allowToClickThrough) {
    Hide(false);
    HoleOver(target);
    // With click-through allowed the mask ignores input everywhere; otherwise it still blocks all
    // but the hole.
    SetRaycastTarget(!allowToClickThrough);
    drawColor = maskColor;
    drawColor.a = 0;
    Redraw();
}

void HighlightMask::BlockFullScreen(bool transparent, bool animated) {
    Hide(false);
    // A zero-sized hole at the centre makes the left and right strips meet there, covering the
    // whole outer area. Transparent takes precedence over animated.
    innerArea.size = {0, 0};
    innerArea.position = {0, 0};
    innerArea.anchorPoint = {0, 0};
    innerArea.relAnchorPoint = {0.5f, 0.5f};
    SetRaycastTarget(true);
    drawColor = maskColor;
    if (transparent) {
        drawColor.a = 0;
        Redraw();
    } else if (animated) {
        FadeIn();
    } else {
        Redraw();
    }
}

// Changes only the hole. Colour and raycast state stay as they are, and a hand, label or outline
// already placed does not move along.
void HighlightMask::SetBlankArea(Vector2 position, Vector2 anchorPoint, Vector2 size, Vector2 relAnchorPoint) {
    innerArea.position = position;
    innerArea.anchorPoint = anchorPoint;
    innerArea.size = size;
    innerArea.relAnchorPoint = relAnchorPoint;
    Redraw();
}

void HighlightMask::ShowInnerAreaOutLine() {
    outlineRoutine.Stop();
    outlineRoutine = StartRoutine(IWaitShowInnerAreaOutLine());
}

Engine::Routine HighlightMask::IWaitShowInnerAreaOutLine() {
    co_await Engine::Wait::Frames(2);
    Engine::Image* outline = imgInnerAreaOutLine.Get();
    if (!outline) co_return;
    outline->GetGameObject().SetActive(true);
    Engine::RectTransform& r = outline->GetRectTransform();
    // The size is set before placing because PlaceLowerLeft reads it. Half the increment is
    // subtracted to centre the outline on the hole: an increment of (20,20) around a 100x50 hole
    // at (550,375) gives 120x70 at (540,365).
    r.SetSizeDelta(innerArea.size + innerAreaOutLineSizeIncrement);
    PlaceLowerLeft(r, Vector2{innerAreaAbsolute.x, innerAreaAbsolute.y} - innerAreaOutLineSizeIncrement * 0.5f);
}

void HighlightMask::ShowHand(Vector2 ap, Vector2 relAp, Vector2 extraSpacing, bool animated, Direction dir) {
    handRoutine.Stop();
    handRoutine = StartRoutine(IShowHand(ap, relAp, extraSpacing, animated, dir));
}

Engine::Routine HighlightMask::IShowHand(Vector2 ap, Vector2 relAp, Vector2 extraSpacing, bool animated,
                                         Direction dir) {
    co_await Engine::Wait::Frames(2);
    // The hand is looked up after the wait, and the hole is read then as well, so changes made
    // during those frames are taken into account.
    Engine::Image* h = hand.Get();
    if (!h) co_return;
    h->GetGameObject().SetActive(true);
    Engine::RectTransform& r = h->GetRectTransform();
    PlaceLowerLeft(r, Vector2{innerAreaAbsolute.x, innerAreaAbsolute.y} + Engine::Scale(relAp, innerArea.size) - Engine::Scale(ap, r.Size()) +
                          extraSpacing);
    // The old loop has to end before Bob records the rest position, or two tweens would move the
    // hand.
    tweenHand.Kill();
    if (animated) Bob(dir);
}

void HighlightMask::ShowHandAt(Vector3 worldPosition, Vector2 extraSpacing, bool animated, Direction dir) {
    handRoutine.Stop();
    handRoutine = StartRoutine(IShowHandAt(worldPosition, extraSpacing, animated, dir));
}

Engine::Routine HighlightMask::IShowHandAt(Vector3 worldPosition, Vector2 extraSpacing, bool animated,
                                           Direction dir) {
    co_await Engine::Wait::Frames(2);
    Engine::Image* h = hand.Get();
    if (!h) co_return;
    h->GetGameObject().SetActive(true);
    // Independent of the hole: position and spacing are both in world units, and z is forced to 0.
    h->GetRectTransform().SetPosition({worldPosition.x + extraSpacing.x, worldPosition.y + extraSpacing.y, 0});
    tweenHand.Kill();
    if (animated) Bob(dir);
}

void HighlightMask::ShowHand(Direction direction, float spacing) {
    Engine::Image* h = hand.Get();
    if (!h) return;
    const HandSide side = HandSideFor(direction, spacing);
    // Clears the rotation left by an earlier direction, which Down relies on because it sets none
    // of its own.
    h->GetRectTransform().SetLocalEulerAngles({0, 0, 0});
    if (!side.keepRotation) h->GetRectTransform().SetLocalEulerAngles(side.euler);
    ShowHand(side.ap, side.relAp, side.extra, true, side.bob);
}

void HighlightMask::Bob(Direction dir) {
    Engine::Image* h = hand.Get();
    if (!h) return;
    Vector3 step{};
    switch (dir) {
        case Direction::Up: step = {0, 10, 0}; break;
        case Direction::Down: step = {0, -10, 0}; break;
        case Direction::Left: step = {-10, 0, 0}; break;
        case Direction::Right: step = {10, 0, 0}; break;
        default: return;  // placed without a bob
    }
    Engine::Transform& t = h->GetRectTransform();
    // The hand must already be placed, as its current position becomes the rest point. The second
    // move ends there, so the restarting loop shows no jump. One cycle takes twice
    // handAnimDuration.
    const Vector3 rest = t.LocalPosition();
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    Engine::SequenceHandle bob = tweens.Sequence();
    bob.Append(Engine::UiTween::LocalMoveTo(t, rest + step, handAnimDuration).SetEase(Engine::Ease::OutSine))
        .Append(Engine::UiTween::LocalMoveTo(t, rest, handAnimDuration).SetEase(Engine::Ease::InSine))
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetLink(h->GetGameObject());
    tweenHand = bob;
}

// ShowHand starts its tween only after the two-frame wait, so a first call does not make this true
// immediately.
bool HighlightMask::HandBobbing() const { return tweenHand.IsActive(); }

void HighlightMask::ShowText(const std::string& text, Vector2 ap, Vector2 relAp, Vector2 extraSpacing, bool animated) {
    textRoutine.Stop();
    textRoutine = StartRoutine(IShowText(text, ap, relAp, extraSpacing, animated));
}

void HighlightMask::ShowText(const std::string& text, Direction direction, bool animated, float spacing) {
    const HandSide side = TextSideFor(direction, spacing);
    ShowText(text, side.ap, side.relAp, side.extra, animated);
}

// The text is taken by value because the routine outlives the call that started it, and a
// reference could dangle after the first wait.
Engine::Routine HighlightMask::IShowText(std::string text, Vector2 ap, Vector2 relAp, Vector2 extraSpacing,
                                         bool animated) {
    co_await Engine::Wait::NextFrame();
    Engine::Text* label = guideText.Get();
    if (!label) co_return;
    label->SetText(text);
    // The label spends one frame active but invisible, so it is not seen at its old place and its
    // size is read a frame after the text was set.
    label->SetAlpha(0);
    label->GetGameObject().SetActive(true);
    co_await Engine::Wait::NextFrame();
    // Looked up again because the label may have been destroyed during the wait.
    label = guideText.Get();
    if (!label) co_return;
    label->SetAlpha(1);
    Engine::RectTransform& r = label->GetRectTransform();
    PlaceLowerLeft(r, Vector2{innerAreaAbsolute.x, innerAreaAbsolute.y} + Engine::Scale(relAp, innerArea.size) - Engine::Scale(ap, r.Size()) +
                          extraSpacing);
    tweenText.Kill();
    if (!animated) co_return;
    Engine::SequenceHandle blink = Engine::TweenManager::Default().Sequence();
    blink.Append(Engine::UiTween::Fade(*label, 0, textAnimDuration).SetEase(Engine::Ease::OutQuad))
        .Append(Engine::UiTween::Fade(*label, 1, textAnimDuration).SetEase(Engine::Ease::InQuad))
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetLink(label->GetGameObject());
    tweenText = blink;
}

}  // namespace Brevant::UI::Guide

ENGINE_REGISTER_TYPE(Brevant::UI::Guide::AreaInfo);
ENGINE_REGISTER_TYPE(Brevant::UI::Guide::HighlightMask);
