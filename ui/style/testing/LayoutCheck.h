#pragma once

// The house layout rules over a screen laid out on a phone's canvas (1080 units wide):
//   - every shown text fits its rectangle (its wrapped height; unwrapped, its width too);
//   - every tappable thing (an interactable button, toggle or other selectable) is at least
//     132 x 132 units and keeps 24 units from every other one (so none overlap);
//   - texts and tappable things lie inside the screen's safe area.
// Full-screen backgrounds may pass under the notch; what the player reads or taps may not.

#include <string>
#include <vector>

#include "platform/app/Screen.h"
#include "platform/scene/GameObject.h"

namespace Brevant::UI::Style::Testing {

inline constexpr float kMinTouch = 132;
inline constexpr float kTouchGap = 24;

// One broken rule, naming the object by its path below the checked root.
struct LayoutProblem {
    std::string object;
    std::string rule;
};

// The rules over `root`'s active tree, laid out as it stands (lay it out first), with the
// safe area in screen pixels (origin bottom-left).
std::vector<LayoutProblem> CheckLayout(const Engine::GameObject& root, Engine::ScreenRect safeArea);

std::string Describe(const std::vector<LayoutProblem>& problems);

}  // namespace Brevant::UI::Style::Testing
