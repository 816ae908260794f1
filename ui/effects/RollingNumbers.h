#pragma once

// A small counter that shows 0 to 99, or "99" and a plus sign for 100 and more, and changes by
// rolling each changed digit up or down like a mechanical counter (the likes of a post).

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/EaseDescription.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/text/Text.h"

namespace Brevant::UI::Common {

// One digit: the new value slides in from below (MoveUp) or above (MoveDown) while the old one
// slides out; afterwards the two texts swap roles. A move started while one runs finishes the
// running one first.
class UIUpDownScrollText : public Engine::Component {
    ENGINE_TYPE(UIUpDownScrollText, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIUpDownScrollText>& t);

    Engine::Ref<Engine::Text> txtVisible;
    Engine::Ref<Engine::Text> txtInvisible;
    Engine::Vector2 anchorUp{0.5f, 1.5f};
    Engine::Vector2 anchorMiddle{0.5f, 0.5f};
    Engine::Vector2 anchorDown{0.5f, -0.5f};
    float duration = 0.3f;
    Engine::Ease ease = Engine::Ease::Unset;

    void Setup(const std::string& text);
    void MoveUp(const std::string& text);
    void MoveDown(const std::string& text);
    void SetDuration(float seconds) { duration = seconds; }

    // The text shown (or arriving, while a move runs).
    std::string Value() const;
    bool IsMoving() const { return sequence_.IsPlaying(); }
    int Moves() const { return moves_; }

private:
    void Move(const std::string& text, Engine::Vector2 from, Engine::Vector2 leaveTo);

    Engine::SequenceHandle sequence_;
    int moves_ = 0;
};

class TwoNumText : public Engine::Component {
    ENGINE_TYPE(TwoNumText, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<TwoNumText>& t);

    Engine::Ref<UIUpDownScrollText> upDownTextOne;  // left digit
    Engine::Ref<UIUpDownScrollText> upDownTextTwo;  // right digit
    Engine::Ref<Engine::GameObject> goPlus;
    float duration = 0.3f;
    int curNum = 0;

    // Shows n at once (a negative n is refused with an error).
    void Setup(int n);
    // Rolls to n.
    void ChangeNumber(int n);

    static int GetTens(int n);
    static int GetOnes(int n);

private:
    void RollUp(int c, int n);
    void RollDown(int c, int n);
};

}  // namespace Brevant::UI::Common
