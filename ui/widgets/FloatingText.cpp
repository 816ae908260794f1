#include "ui/widgets/FloatingText.h"

#include "framework/logging/TKLog.h"
#include "platform/core/Random.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/text/Text.h"

ENGINE_REGISTER_TYPE(Brevant::UI::UIFloatingText);
ENGINE_REGISTER_TYPE(Brevant::UI::UIFloatingTextGenerator);

namespace Brevant::UI {
namespace {
float Draw(Engine::FloatRange range) { return Engine::Random::Global().Range(range.min, range.max); }

const bool kInvokables = [] {
    Engine::RegisterInvokable<UIFloatingTextGenerator>("Generate", &UIFloatingTextGenerator::Generate);
    return true;
}();
}  // namespace

void UIFloatingText::Show(const std::string& value, Engine::FloatRange xRange, Engine::FloatRange yRange,
                          Engine::FloatRange startScaleRange, Engine::FloatRange endScaleRange,
                          Engine::FloatRange durationRange, Engine::Ease yEase, Engine::Ease fadeEase) {
    Engine::Text* label = text.Get();
    if (label) label->SetText(value);
    const float x = Draw(xRange), y = Draw(yRange);
    const float startScale = Draw(startScaleRange), endScale = Draw(endScaleRange);
    const float duration = Draw(durationRange);
    Engine::Transform& transform = GetGameObject().GetTransform();
    transform.SetLocalScale({startScale, startScale, startScale});
    if (label) label->SetAlpha(1);

    sequence_.Kill();
    const Engine::Ref<Engine::Transform> moved(&transform);
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    sequence_ = tweens.Sequence();
    sequence_.Insert(0, Engine::UiTween::Property(
                            transform, [](Engine::Transform& t) { return t.LocalPosition().x; },
                            [](Engine::Transform& t, float v) {
                                Engine::Vector3 p = t.LocalPosition();
                                t.SetLocalPosition({v, p.y, p.z});
                            },
                            x, duration));
    sequence_.Insert(0, Engine::UiTween::Property(
                            transform, [](Engine::Transform& t) { return t.LocalPosition().y; },
                            [](Engine::Transform& t, float v) {
                                Engine::Vector3 p = t.LocalPosition();
                                t.SetLocalPosition({p.x, v, p.z});
                            },
                            y, duration)
                            .SetEase(yEase));
    sequence_.Insert(0, Engine::UiTween::ScaleTo(transform, endScale, duration));
    if (label) sequence_.Insert(0, Engine::UiTween::Fade(*label, 0, duration).SetEase(fadeEase));
    const Engine::Ref<UIFloatingText> self(this);
    sequence_.SetLink(*this).OnComplete([self] {
        if (UIFloatingText* floating = self.Get()) floating->Finish();
    });
}

void UIFloatingText::Finish() {
    Engine::SpawnPool* pool = spawnPool.Get();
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
    if (!pool) pool = GetGameObject().GetComponent<Engine::SpawnPool>();
    const Engine::GameObject* prefab = pfbFloating.Get();
    if (!pool || !prefab) {
        TK::TKLog::LogError("[UIFloatingTextGenerator]{0}缺少飘字模板或SpawnPool", GetGameObject().GetName());
        return nullptr;
    }
    Engine::GameObject* copy = pool->Spawn(*prefab, &GetGameObject());
    UIFloatingText* floating = copy ? copy->GetComponent<UIFloatingText>() : nullptr;
    if (!floating) return nullptr;
    floating->spawnPool = Engine::Ref<Engine::SpawnPool>(pool);
    floating->Show(text, moveXRange, moveYRange, startScaleRange, endScaleRange, durationRange, moveYEase, fadeEase);
    return floating;
}

}  // namespace Brevant::UI
