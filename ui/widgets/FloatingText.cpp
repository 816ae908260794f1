/*
 * Spawns short-lived texts from a pool, flies them and gives them back. The generator finds a pool
 * and a template, spawns a copy under itself, tells the copy its pool and calls its Show with the
 * configured ranges and eases. Show turns the ranges into one set of drawn values, hands them to
 * PlayFlight and keeps the returned sequence, whose completion leads to Finish. The pool has to be
 * set on the text before the flight ends, because Finish then chooses between despawning and
 * destroying.
 */
#include "ui/widgets/FloatingText.h"

#include "framework/logging/TKLog.h"
#include "platform/core/Random.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/text/Text.h"

ENGINE_REGISTER_TYPE(Brevant::UI::UIFloatingText);
ENGINE_REGISTER_TYPE(Brevant::UI::UIFloatingTextGenerator);

namespace Brevant::UI {
namespace {
float Draw(Engine::FloatRange range) { return Engine::Random::Global().Range(range.min, range.max); }

// The constant exists for its initializer: the lambda runs when this source file's globals are
// initialized, which makes Generate callable by name without a setup call. The returned true only
// gives the constant a value.
const bool kInvokables = [] {
    Engine::RegisterInvokable<UIFloatingTextGenerator>("Generate", &UIFloatingTextGenerator::Generate);
    return true;
}();
}  // namespace

// The draws are separate statements, so they take numbers from the global generator in a fixed
// order: x, y, start scale, end scale, duration. Reordering them would change what a given random
// state produces. The two scales are drawn independently, so equal ranges can still give a growing
// or shrinking text; a range such as {100, 100} leaves no spread.
FlightDraw FlightDraw::From(Engine::FloatRange xRange, Engine::FloatRange yRange, Engine::FloatRange startScaleRange,
                            Engine::FloatRange endScaleRange, Engine::FloatRange durationRange) {
    FlightDraw draw;
    draw.x = Draw(xRange);
    draw.y = Draw(yRange);
    draw.startScale = Draw(startScaleRange);
    draw.endScale = Draw(endScaleRange);
    draw.duration = Draw(durationRange);
    return draw;
}

// Scale and alpha are reset here but position is not: the flight leaves from wherever the
// transform already is, and x and y are its end point, not offsets.
Engine::SequenceHandle PlayFlight(Engine::Transform& moved, Engine::Graphic* faded, const FlightDraw& draw, bool world,
                                  Engine::Ease yEase, Engine::Ease fadeEase) {
    moved.SetLocalScale({draw.startScale, draw.startScale, draw.startScale});
    // A text that has flown before ended at alpha 0, so without this a reused one would stay
    // invisible.
    if (faded) faded->SetAlpha(1);
    auto position = [world](const Engine::Transform& t) { return world ? t.Position() : t.LocalPosition(); };
    auto place = [world](Engine::Transform& t, Engine::Vector3 p) { world ? t.SetPosition(p) : t.SetLocalPosition(p); };
    Engine::SequenceHandle sequence = Engine::TweenManager::Default().Sequence();
    // All parts are inserted at time 0 and share one duration, so they run side by side and end
    // together.
    sequence.Insert(0, Engine::UiTween::Property(
                           moved, [position](Engine::Transform& t) { return position(t).x; },
                           [position, place](Engine::Transform& t, float v) {
                               // The position is read again at each write and only x is replaced.
                               // The y tween drives the same transform at the same time; writing
                               // back a position captured at the start would undo its progress.
                               Engine::Vector3 p = position(t);
                               place(t, {v, p.y, p.z});
                           },
                           draw.x, draw.duration));
    sequence.Insert(0, Engine::UiTween::Property(
                           moved, [position](Engine::Transform& t) { return position(t).y; },
                           [position, place](Engine::Transform& t, float v) {
                               Engine::Vector3 p = position(t);
                               place(t, {p.x, v, p.z});
                           },
                           draw.y, draw.duration)
                           .SetEase(yEase));
    sequence.Insert(0, Engine::UiTween::ScaleTo(moved, draw.endScale, draw.duration));
    if (faded) sequence.Insert(0, Engine::UiTween::Fade(*faded, 0, draw.duration).SetEase(fadeEase));
    sequence.SetLink(moved.GetGameObject());
    return sequence;
}

void UIFloatingText::Show(const std::string& value, Engine::FloatRange xRange, Engine::FloatRange yRange,
                          Engine::FloatRange startScaleRange, Engine::FloatRange endScaleRange,
                          Engine::FloatRange durationRange, Engine::Ease yEase, Engine::Ease fadeEase) {
    Engine::Text* label = text.Get();
    if (label) label->SetText(value);
    // The sequence of an earlier Show is stopped first, otherwise two flights would write the same
    // position, scale and alpha.
    sequence_.Kill();
    sequence_ = PlayFlight(GetGameObject().GetTransform(), label,
                           FlightDraw::From(xRange, yRange, startScaleRange, endScaleRange, durationRange), false,
                           yEase, fadeEase);
    // The callback holds a Ref instead of the raw pointer, so a text that no longer exists when it
    // runs is skipped.
    const Engine::Ref<UIFloatingText> self(this);
    sequence_.SetLink(*this).OnComplete([self] {
        if (UIFloatingText* floating = self.Get()) floating->Finish();
    });
}

void UIFloatingText::Finish() {
    Engine::SpawnPool* pool = spawnPool.Get();
    // Only a text the pool still counts as spawned is despawned; one without a pool, or not
    // spawned by it, is destroyed.
    if (pool && pool->IsSpawned(GetGameObject())) pool->Despawn(GetGameObject());
    else Engine::Destroy(GetGameObject());
}

void UIFloatingTextGenerator::DescribeType(Engine::TypeBuilder<UIFloatingTextGenerator>& t) {
    t.Field("pfbFloating", &UIFloatingTextGenerator::pfbFloating)
        .Field("moveXRange", &UIFloatingTextGenerator::moveXRange)
        .Field("moveYRange", &UIFloatingTextGenerator::moveYRange)
        .Field("durationRange", &UIFloatingTextGenerator::durationRange)
        .Field("startScaleRange", &UIFloatingTextGenerator::startScaleRange)
        .Field("endScaleRange", &UIFloatingTextGenerator::endScaleRange)
        .Field("moveYEase", &UIFloatingTextGenerator::moveYEase)
        .Field("fadeEase", &UIFloatingTextGenerator::fadeEase)
        .Field("spawnPool", &UIFloatingTextGenerator::spawnPool);
}

UIFloatingText* UIFloatingTextGenerator::Generate(const std::string& text) {
    Engine::SpawnPool* pool = spawnPool.Get();
    // The configured pool wins; a pool component on this object is the fallback.
    if (!pool) pool = GetGameObject().GetComponent<Engine::SpawnPool>();
    const Engine::GameObject* prefab = pfbFloating.Get();
    if (!pool || !prefab) {
        TK::TKLog::LogError("[UIFloatingTextGenerator]{0}缺少飘字模板或SpawnPool", GetGameObject().GetName());
        return nullptr;
    }
    Engine::GameObject* copy = pool->Spawn(*prefab, &GetGameObject());
    UIFloatingText* floating = copy ? copy->GetComponent<UIFloatingText>() : nullptr;
    if (!floating) return nullptr;
    // Set on each spawn and before Show; with no pool set, Finish would destroy the copy instead
    // of returning it.
    floating->spawnPool = Engine::Ref<Engine::SpawnPool>(pool);
    floating->Show(text, moveXRange, moveYRange, startScaleRange, endScaleRange, durationRange, moveYEase, fadeEase);
    return floating;
}

}  // namespace Brevant::UI
