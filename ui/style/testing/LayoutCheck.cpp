/*
 * Measures a laid-out screen in two passes, first its texts and then its tappable objects, and
 * collects every broken rule instead of stopping at the first, so one object can be listed several
 * times. Boxes and the safe area are in screen pixels while the touch limits are in canvas units,
 * so sizes and gaps are divided by the canvas scale before they are compared. Describe turns the
 * result into text for a test's failure message.
 */
#include "ui/style/testing/LayoutCheck.h"

#include <algorithm>
#include <fmt/format.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Selectable.h"

namespace Brevant::UI::Style::Testing {

namespace {

// Inside and Gap rely on x0 <= x1 and y0 <= y1, which ScreenBox ensures.
struct Box {
    float x0, y0, x1, y1;  // screen pixels
};

Box ScreenBox(const Engine::RectTransform& rect) {
    // Corners 0 and 2 are opposite ones; min and max put them in order even when a negative scale
    // mirrors the rectangle.
    const auto c = rect.GetWorldCorners();
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

// Climbs from the object and puts each parent's name in front: "Ok" inside "Panel" under the root
// "Screen" gives "Screen/Panel/Ok".
std::string PathOf(const Engine::GameObject& object, const Engine::GameObject& root) {
    if (&object == &root) return root.GetName();
    std::string path = object.GetName();
    for (const Engine::GameObject* p = object.GetParent(); p && p != &root; p = p->GetParent()) path = p->GetName() + "/" + path;
    return root.GetName() + "/" + path;
}

bool Inside(const Box& b, Engine::ScreenRect area) {
    // One pixel of tolerance, so rounding at an edge is not reported.
    constexpr float slack = 1;
    return b.x0 >= area.x - slack && b.y0 >= area.y - slack && b.x1 <= area.x + area.width + slack &&
           b.y1 <= area.y + area.height + slack;
}

// The larger of the distances along the two axes, each 0 where the boxes overlap on that axis.
// Boxes spanning x -206 to -6 and 6 to 206 at the same height give 12; boxes 10 apart across and
// 30 apart upwards give 30, so enough room on one axis suffices.
float Gap(const Box& a, const Box& b) {
    const float dx = std::max({b.x0 - a.x1, a.x0 - b.x1, 0.0f});
    const float dy = std::max({b.y0 - a.y1, a.y0 - b.y1, 0.0f});
    return std::max(dx, dy);
}

bool IsAncestor(const Engine::GameObject& maybe, const Engine::GameObject& of) {
    for (const Engine::GameObject* p = of.GetParent(); p; p = p->GetParent()) {
        if (p == &maybe) return true;
    }
    return false;
}

}  // namespace

std::vector<LayoutProblem> CheckLayout(const Engine::GameObject& root, Engine::ScreenRect safeArea) {
    std::vector<LayoutProblem> problems;
    const Engine::RectTransform* rootRect = root.GetRectTransform();
    const Engine::Canvas* canvas = rootRect ? rootRect->GetCanvas() : nullptr;
    // Pixels per canvas unit: at 0.375, a button 49.5 pixels wide counts as 132 units. Without a
    // canvas, pixels are taken as units.
    const float scale = canvas ? canvas->ScaleFactor() : 1;

    for (const Engine::Text* text : root.GetComponentsInChildren<Engine::Text>(false)) {
        if (!text->IsActiveAndEnabled() || text->GetText().empty()) continue;
        const Engine::GameObject& go = text->GetGameObject();
        const Engine::Vector2 size = text->GetRectTransform().GetRect().Size();
        const float height = text->PreferredHeight();
        // Both heights are in the text's own units, so no scale applies. In a box 60 high, a text
        // needing 61 passes and one needing 62 is reported.
        if (height > size.y + 1) {
            problems.push_back({PathOf(go, root), fmt::format("text needs {:.0f} high, has {:.0f}", height, size.y)});
        }
        // What the generator lays out: a truncated last line is dropped whole.
        Engine::Text& laidOut = const_cast<Engine::Text&>(*text);
        const int shown = laidOut.ForceLayout().characterCountVisible();
        if (shown < text->VisibleLength()) {
            problems.push_back({PathOf(go, root), fmt::format("text cut: {} of {} characters shown", shown, text->VisibleLength())});
        }
        // Only unwrapped text is measured for width; wrapped text that lacks room grows in height,
        // which is checked above.
        if (text->HorizontalOverflow() == Engine::HorizontalWrapMode::Overflow) {
            const float width = text->PreferredWidth();
            if (width > size.x + 1)
                problems.push_back({PathOf(go, root), fmt::format("text needs {:.0f} wide, has {:.0f}", width, size.x)});
        }
        if (!Inside(ScreenBox(text->GetRectTransform()), safeArea))
            problems.push_back({PathOf(go, root), "text outside the safe area"});
    }

    std::vector<const Engine::Selectable*> tappable;
    for (const Engine::Selectable* s : root.GetComponentsInChildren<Engine::Selectable>(false)) {
        // The RectTransform test matters for the loop below, which dereferences it without
        // checking.
        if (s->IsActiveAndEnabled() && s->IsInteractable() && s->GetGameObject().GetRectTransform()) tappable.push_back(s);
    }
    for (std::size_t i = 0; i < tappable.size(); ++i) {
        const Engine::GameObject& go = tappable[i]->GetGameObject();
        const Box box = ScreenBox(*go.GetRectTransform());
        const float w = (box.x1 - box.x0) / scale, h = (box.y1 - box.y0) / scale;
        // Half a unit is allowed for rounding: 131.6 passes, 131.4 does not.
        if (w < kMinTouch - 0.5f || h < kMinTouch - 0.5f)
            problems.push_back({PathOf(go, root), fmt::format("tappable {:.0f} x {:.0f}, under {:.0f}", w, h, kMinTouch)});
        if (!Inside(box, safeArea)) problems.push_back({PathOf(go, root), "tappable outside the safe area"});
        // Starting after i visits each pair once, so a narrow gap is reported under the earlier
        // object only.
        for (std::size_t j = i + 1; j < tappable.size(); ++j) {
            const Engine::GameObject& other = tappable[j]->GetGameObject();
            // A tappable object inside another naturally overlaps it, and its gap of 0 would
            // otherwise be reported.
            if (IsAncestor(go, other) || IsAncestor(other, go)) continue;
            const float gap = Gap(box, ScreenBox(*other.GetRectTransform())) / scale;
            if (gap < kTouchGap - 0.5f) {
                problems.push_back({PathOf(go, root), fmt::format("{:.0f} units from {} (at least {:.0f})", gap,
                                                                  PathOf(other, root), kTouchGap)});
            }
        }
    }
    return problems;
}

// Each problem starts on a new line, and an empty list gives an empty string.
std::string Describe(const std::vector<LayoutProblem>& problems) {
    std::string out;
    for (const LayoutProblem& p : problems) out += "\n  " + p.object + ": " + p.rule;
    return out;
}

}  // namespace Brevant::UI::Style::Testing
