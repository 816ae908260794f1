/*
 * Rolls a counter from one number to the next with at most two moving digits and a plus object.
 * TwoNumText compares curNum with the requested number, picks the digits that move and hands each
 * its new string, upwards for a rise and downwards for a fall. Each digit slides two texts at once
 * in one tween sequence, and the end of that sequence swaps which text counts as visible. The
 * texts must already show curNum when ChangeNumber runs, which Setup sees to, because digits that
 * stay the same may be skipped.
 */
#include "ui/effects/RollingNumbers.h"

#include <utility>

#include "framework/logging/TKLog.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace Brevant::UI::Common {

namespace {
constexpr const char* kNegative = "[IncreasingNumText] 仅支持大于0的数字";

// Equal minimum and maximum anchors place the text by one point of its parent: y 0.5 is the
// middle, 1.5 one parent height above it.
void PlaceAt(Engine::Text* text, Engine::Vector2 anchor) {
    if (!text) return;
    text->GetRectTransform().SetAnchors(anchor, anchor);
}

std::string Digit(int d) { return std::to_string(d); }
}  // namespace

// ---- UIUpDownScrollText ----

void UIUpDownScrollText::DescribeType(Engine::TypeBuilder<UIUpDownScrollText>& t) {
    t.Field("txtVisible", &UIUpDownScrollText::txtVisible)
        .Field("txtInvisible", &UIUpDownScrollText::txtInvisible)
        .Field("anchorUp", &UIUpDownScrollText::anchorUp)
        .Field("anchorMiddle", &UIUpDownScrollText::anchorMiddle)
        .Field("anchorDown", &UIUpDownScrollText::anchorDown)
        .Field("duration", &UIUpDownScrollText::duration)
        .Field("ease", &UIUpDownScrollText::ease);
}

void UIUpDownScrollText::Setup(const std::string& text) {
    // Completing runs the pending swap, so txtVisible below is the text that came to rest in the
    // middle.
    sequence_.Complete();
    if (Engine::Text* visible = txtVisible.Get()) visible->SetText(text);
}

std::string UIUpDownScrollText::Value() const {
    // The arriving text stays in txtInvisible until the sequence ends, because the swap waits for
    // completion.
    const Engine::Text* shown = (IsMoving() ? txtInvisible : txtVisible).Get();
    return shown ? shown->GetText() : std::string();
}

void UIUpDownScrollText::MoveUp(const std::string& text) { Move(text, anchorDown, anchorUp); }
void UIUpDownScrollText::MoveDown(const std::string& text) { Move(text, anchorUp, anchorDown); }

void UIUpDownScrollText::Move(const std::string& text, Engine::Vector2 from, Engine::Vector2 leaveTo) {
    // The running move ends first (its texts swap), so the new one starts from a settled digit.
    sequence_.Complete();
    Engine::Text* incoming = txtInvisible.Get();
    Engine::Text* outgoing = txtVisible.Get();
    if (!incoming || !outgoing) return;
    ++moves_;
    incoming->SetText(text);
    // The spare text rests where it last left: after a MoveUp it is at anchorUp, and another
    // MoveUp needs it at anchorDown first.
    PlaceAt(incoming, from);
    Engine::RectTransform& in = incoming->GetRectTransform();
    Engine::RectTransform& out = outgoing->GetRectTransform();
    const Engine::Ref<UIUpDownScrollText> self(this);
    sequence_ = Engine::TweenManager::Default().Sequence();
    // Inserted at time 0, the four tweens run side by side; both anchors of a text move in step,
    // so its size does not change on the way.
    sequence_.Insert(0, Engine::UiTween::AnchorMinTo(in, anchorMiddle, duration))
        .Insert(0, Engine::UiTween::AnchorMaxTo(in, anchorMiddle, duration))
        .Insert(0, Engine::UiTween::AnchorMinTo(out, leaveTo, duration))
        .Insert(0, Engine::UiTween::AnchorMaxTo(out, leaveTo, duration))
        .SetEase(ease)
        .SetLink(*this)
        .OnComplete([self] {
            if (UIUpDownScrollText* s = self.Get()) std::swap(s->txtVisible, s->txtInvisible);
        });
}

// ---- TwoNumText ----

void TwoNumText::DescribeType(Engine::TypeBuilder<TwoNumText>& t) {
    t.Field("upDownTextOne", &TwoNumText::upDownTextOne)
        .Field("upDownTextTwo", &TwoNumText::upDownTextTwo)
        .Field("goPlus", &TwoNumText::goPlus)
        .Field("duration", &TwoNumText::duration)
        .Field("curNum", &TwoNumText::curNum);
}

// A number outside 0-99 is logged but still divided, so 120 gives 12; callers sort out 100 and
// more beforehand.
int TwoNumText::GetTens(int n) {
    if (n < 0 || n > 99) TK::TKLog::LogError("[IncreasingNumText] 仅支持获取0-99的数的十位数");
    return n / 10;
}

int TwoNumText::GetOnes(int n) {
    if (n < 0 || n > 99) TK::TKLog::LogError("[IncreasingNumText] 仅支持获取0-99的数的个位数");
    return n % 10;
}

void TwoNumText::Setup(int n) {
    if (n < 0) {
        TK::TKLog::LogError(this, kNegative);
        return;
    }
    curNum = n;
    UIUpDownScrollText* left = upDownTextOne.Get();
    UIUpDownScrollText* right = upDownTextTwo.Get();
    // 7 gives "7" and an empty right digit, 42 gives "4" and "2", and 100 or more gives "9" twice
    // with the plus object on.
    std::string l, r;
    if (n <= 9) {
        l = Digit(n);
    } else if (n <= 99) {
        l = Digit(GetTens(n));
        r = Digit(GetOnes(n));
    } else {
        l = r = "9";
    }
    if (left) {
        left->Setup(l);
        // The digits receive duration only here, so a later change to it does not reach the rolls
        // until the next Setup.
        left->SetDuration(duration);
    }
    if (right) {
        right->Setup(r);
        right->SetDuration(duration);
    }
    if (Engine::GameObject* plus = goPlus.Get()) plus->SetActive(n >= 100);
}

void TwoNumText::ChangeNumber(int n) {
    if (n < 0) {
        TK::TKLog::LogError(this, kNegative);
        return;
    }
    // curNum keeps the real number even above 99, so 150 to 42 counts as a fall from the 99 form;
    // equal numbers roll nothing.
    const int c = curNum;
    if (n > c) RollUp(c, n);
    if (n < c) RollDown(c, n);
    curNum = n;
}

void TwoNumText::RollUp(int c, int n) {
    UIUpDownScrollText* left = upDownTextOne.Get();
    UIUpDownScrollText* right = upDownTextTwo.Get();
    if (!left || !right || c >= 100) return;
    if (n >= 100) {
        if (Engine::GameObject* plus = goPlus.Get()) plus->SetActive(true);
        // To the form 99 shows: from a single digit the empty right digit rolls in too.
        if (c <= 9) {
            if (c != 9) left->MoveUp("9");
            right->MoveUp("9");
        } else {
            if (GetTens(c) != 9) left->MoveUp("9");
            if (GetOnes(c) != 9) right->MoveUp("9");
        }
        return;
    }
    if (c <= 9 && n <= 9) {
        left->MoveUp(Digit(n));
    } else if (c <= 9) {
        // The left digit turns from ones into tens, so it rolls without a comparison: 4 to 42
        // rolls a "4" in over the old "4".
        left->MoveUp(Digit(GetTens(n)));
        right->MoveUp(Digit(GetOnes(n)));
    } else {
        if (GetTens(c) != GetTens(n)) left->MoveUp(Digit(GetTens(n)));
        if (GetOnes(c) != GetOnes(n)) right->MoveUp(Digit(GetOnes(n)));
    }
}

void TwoNumText::RollDown(int c, int n) {
    UIUpDownScrollText* left = upDownTextOne.Get();
    UIUpDownScrollText* right = upDownTextTwo.Get();
    if (!left || !right || n >= 100) return;
    if (c >= 100) {
        if (Engine::GameObject* plus = goPlus.Get()) plus->SetActive(false);
        // To the form the new number shows: a single digit on the left, the right one empty.
        if (n <= 9) {
            if (n != 9) left->MoveDown(Digit(n));
            right->MoveDown("");
        } else {
            // The digits read 9 and 9 whatever c is, so the comparison is with 9: 150 to 95 rolls
            // only the right digit, and 150 to 99 just hides the plus.
            if (GetTens(n) != 9) left->MoveDown(Digit(GetTens(n)));
            if (GetOnes(n) != 9) right->MoveDown(Digit(GetOnes(n)));
        }
        return;
    }
    // n is below c, so it is a single digit too and the right text is already empty.
    if (c <= 9) {
        left->MoveDown(Digit(n));
    } else if (n <= 9) {
        left->MoveDown(Digit(n));
        right->MoveDown("");
    } else {
        if (GetTens(c) != GetTens(n)) left->MoveDown(Digit(GetTens(n)));
        if (GetOnes(c) != GetOnes(n)) right->MoveDown(Digit(GetOnes(n)));
    }
}

}  // namespace Brevant::UI::Common

ENGINE_REGISTER_TYPE(Brevant::UI::Common::UIUpDownScrollText);
ENGINE_REGISTER_TYPE(Brevant::UI::Common::TwoNumText);

namespace {
const bool kInvokables = [] {
    using Brevant::UI::Common::TwoNumText;
    Engine::RegisterInvokable<TwoNumText>("ChangeNumber", &TwoNumText::ChangeNumber);
    Engine::RegisterInvokable<TwoNumText>("Setup", &TwoNumText::Setup);
    return true;
}();
}  // namespace
