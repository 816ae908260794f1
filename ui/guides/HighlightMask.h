#pragma once

// The newbie guides' one dimming mask (a single instance in the game scene): the screen is
// dimmed except a rectangular hole over a target, taps pass through the hole only, and a
// bobbing hand, a blinking guide text and an outline frame can be put beside the hole.
//
// Geometry (all in the mask's rect, units of the canvas): the outer area hangs on the mask's
// rect, the hole on the outer area; the drawn hole is clamped into the outer area, while the
// click-through rectangle keeps the hole's full size from the clamped lower-left corner.
// The hand, the text and the outline are children of the mask, placed by their lower-left
// corner measured from the mask's lower-left corner, two frames after they are asked for
// (when the rebuilt mesh has set the click rectangle). The mask's pivot is at its centre.
//
// Hide stops at once what a Show started: the click target, the fade, the pending hand, text
// and outline placements and their bobs; a Show after an animated Hide is never undone by
// that Hide's fade ending.

#include <array>
#include <cstdint>

#include "framework/helpers/TkHelper.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Graphic.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Brevant::UI::Guide {

enum class Direction : std::int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

// One rectangle relative to a reference rectangle.
struct AreaInfo {
    ENGINE_STRUCT(AreaInfo)
    Engine::Vector2 relAnchorPoint{0.5f, 0.5f};
    TK::Defined::AnchorPointType relAnchorPointType = TK::Defined::AnchorPointType::Custom;
    TK::Defined::AnchorPointType anchorPointType = TK::Defined::AnchorPointType::Custom;
    Engine::Vector2 anchorPoint{0.5f, 0.5f};
    Engine::Vector2 position{};
    Engine::Vector2 size{};

    void CopyFrom(const AreaInfo& other) { *this = other; }
    // Authoring: the named point of the chosen type; Custom keeps the numbers.
    void OnRelAnchorPointTypeChanged();
    void OnAnchorPointTypeChanged();

    static void DescribeType(Engine::TypeBuilder<AreaInfo>& t);
};

// What the mesh is built from: the outer rectangle, the clamped hole (local coordinates,
// origin at the mask's pivot) and the click-through rectangle (x min, y min, x max, y max
// from the mask's lower-left corner).
struct MaskGeometry {
    Engine::Vector2 outerMin, outerMax;
    Engine::Vector2 innerMin, innerMax;
    Engine::Vector4 clickRect;
};
MaskGeometry ComputeMaskGeometry(Engine::Vector2 size, Engine::Vector2 pivot, const AreaInfo& outer,
                                 const AreaInfo& inner);
// Edges included: a point on the hole's edge passes through.
bool InsideClickRect(const Engine::Vector4& clickRect, Engine::Vector2 pointFromLowerLeft);

// The hand's rotation and placement beside the hole for ShowHand (direction, spacing).
struct HandSide {
    Engine::Vector3 euler;
    bool keepRotation;  // Down leaves the rotation as reset
    Engine::Vector2 ap, relAp, extra;
    Direction bob;
};
HandSide HandSideFor(Direction direction, float spacing);
// The text's placement for ShowText (direction, spacing).
HandSide TextSideFor(Direction direction, float spacing);

class HighlightMask final : public Engine::Graphic {
    ENGINE_TYPE(HighlightMask, Engine::Graphic)
public:
    HighlightMask();
    static void DescribeType(Engine::TypeBuilder<HighlightMask>& t);

    // ---- authored ----
    Engine::Ref<Engine::Image> hand;
    float handAnimDuration = 0.5f;
    Engine::Ref<Engine::Text> guideText;
    float textAnimDuration = 1;
    Engine::Color maskColor{0, 0, 0, 0.5f};
    AreaInfo outerArea;
    AreaInfo innerArea;
    Engine::Ref<Engine::Image> imgInnerAreaOutLine;
    Engine::Vector2 innerAreaOutLineSizeIncrement{};
    bool followSizeChange = true;
    float fadeDuration = 0.3f;

    // ---- operations ----
    void Show(const Engine::RectTransform& target, bool animated);
    void Hide(bool animated);
    void ShowTransparent(const Engine::RectTransform& target, bool allowToClickThrough);
    void BlockFullScreen(bool transparent, bool animated);
    void SetBlankArea(Engine::Vector2 position, Engine::Vector2 anchorPoint, Engine::Vector2 size,
                      Engine::Vector2 relAnchorPoint);
    // The hand's point ap (fractions of its size) on the hole's point relAp, two frames later.
    void ShowHand(Engine::Vector2 ap, Engine::Vector2 relAp, Engine::Vector2 extraSpacing, bool animated,
                  Direction dir);
    // The hand at a world position, two frames later.
    void ShowHandAt(Engine::Vector3 worldPosition, Engine::Vector2 extraSpacing, bool animated, Direction dir);
    // The hand on one side of the hole, turned to point at it; always animated.
    void ShowHand(Direction direction, float spacing);
    void ShowText(const std::string& text, Engine::Vector2 ap, Engine::Vector2 relAp, Engine::Vector2 extraSpacing,
                  bool animated);
    void ShowText(const std::string& text, Direction direction, bool animated, float spacing);
    void ShowInnerAreaOutLine();

    // Taps are caught everywhere but inside the click rectangle.
    bool IsRaycastLocationValid(Engine::Vector2 screenPoint, const Engine::Camera* camera) const override;

    const Engine::Vector4& InnerAreaAbsolute() const { return innerAreaAbsolute; }
    Engine::Color DrawColor() const { return drawColor; }
    bool Shown() const { return RaycastTarget(); }
    bool HandBobbing() const;

protected:
    void OnPopulateMesh(Engine::VertexHelper& vh) override;
    void Start() override;
    void Update() override;

private:
    Engine::Routine IShowHand(Engine::Vector2 ap, Engine::Vector2 relAp, Engine::Vector2 extraSpacing, bool animated,
                              Direction dir);
    Engine::Routine IShowHandAt(Engine::Vector3 worldPosition, Engine::Vector2 extraSpacing, bool animated,
                                Direction dir);
    Engine::Routine IShowText(std::string text, Engine::Vector2 ap, Engine::Vector2 relAp,
                              Engine::Vector2 extraSpacing, bool animated);
    Engine::Routine IWaitShowInnerAreaOutLine();
    void HoleOver(const Engine::RectTransform& target);
    void FadeIn();
    void Bob(Direction dir);
    void FollowSize();
    void StopPlacements();
    void Redraw();

    Engine::Vector4 innerAreaAbsolute{};
    Engine::Color drawColor{0, 0, 0, 0.5f};
    Engine::TweenHandle tweenHand;
    Engine::TweenHandle tweenText;
    Engine::TweenHandle fade;
    Engine::RoutineHandle handRoutine;
    Engine::RoutineHandle textRoutine;
    Engine::RoutineHandle outlineRoutine;
    Engine::Vector2 followedSize{-1, -1};
};

}  // namespace Brevant::UI::Guide
