/*
 * Ties one kind of firecracker item to its on-screen entrance and its scrolling line. Item-count
 * signals and Start lead to RefreshUi, which decides from the count and the loaded flag whether
 * the entrance shows, and restarts the shaking. A press goes through OnFire to the frame player,
 * whose per-frame callback, OnUpdate, triggers the line and the sound. The item is consumed when
 * playback ends, and the resulting count signal leads back to RefreshUi. The services come in
 * through Construct, and code that can run before it checks them for null.
 */
#include "ui/events/UIFirecrackerEntrance.h"

#include <utility>

#include "framework/inventory/IItemUpdater.h"
#include "framework/items/ItemBase.h"
#include "framework/items/ItemSignals.h"
#include "framework/logging/TKLog.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/audio/AudioInterfaces.h"
#include "ui/effects/UIGifPlayerV2.h"

// The line has no Construct and needs no services, so only the entrance is also marked injectable.
ENGINE_REGISTER_TYPE(Brevant::UI::Events::UIFirecrackerLine);
ENGINE_REGISTER_TYPE(Brevant::UI::Events::UIFirecrackerEntrance);
ENGINE_INJECTABLE(Brevant::UI::Events::UIFirecrackerEntrance);

namespace Brevant::UI::Events {

// ---- the line ----

void UIFirecrackerLine::DescribeType(Engine::TypeBuilder<UIFirecrackerLine>& t) {
    t.Field("texts", &UIFirecrackerLine::texts).Field("dt", &UIFirecrackerLine::dt);
}

void UIFirecrackerLine::ShowLine(const std::string& line) {
    // The authored places are read once, before the first move shifts the texts; reading them on a
    // later call would take a half-scrolled place for the start. A missing text still adds an
    // entry, so that index i means the same text in both lists.
    if (originalPositions.empty()) {
        for (const auto& ref : texts)
            originalPositions.push_back(ref.Get() ? ref.Get()->GetGameObject().GetTransform().LocalPosition() : Engine::Vector3{});
    }
    // A line shown while the last one still scrolls must end the old tweens first, or two tweens
    // would drive the same transform.
    for (Engine::TweenHandle& move : moves) move.Kill();
    moves.clear();
    // The target lies a full screen width plus 1500 to the left: on a screen 1080 wide, endX is
    // -2580. Only x changes; y and z stay those of each text's start.
    const float endX = -(static_cast<float>(Engine::Application::Current().GetScreen().Width()) + 1500.0f);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Engine::Text* text = texts[i].Get();
        if (!text) continue;
        text->SetText(line);
        Engine::Transform& transform = text->GetGameObject().GetTransform();
        // The fallback covers a text added to the list after the places were read: it starts from
        // where it stands.
        const Engine::Vector3 start = i < originalPositions.size() ? originalPositions[i] : transform.LocalPosition();
        transform.SetLocalPosition(start);
        moves.push_back(Engine::UiTween::LocalMoveTo(transform, {endX, start.y, start.z}, dt)
                            .SetEase(Engine::Ease::Linear)
                            .SetLink(*this));
    }
}

// ---- the entrance ----

void UIFirecrackerEntrance::DescribeType(Engine::TypeBuilder<UIFirecrackerEntrance>& t) {
    t.Field("goRoot", &UIFirecrackerEntrance::goRoot)
        .Field("btnFire", &UIFirecrackerEntrance::btnFire)
        .Field("frameToPlayEffect", &UIFirecrackerEntrance::frameToPlayEffect)
        .Field("audioEffect", &UIFirecrackerEntrance::audioEffect)
        .Field("frameToShowLine", &UIFirecrackerEntrance::frameToShowLine)
        .Field("transFirecracker", &UIFirecrackerEntrance::transFirecracker)
        .Field("lines", &UIFirecrackerEntrance::lines)
        .Field("uiFirecrackerLine", &UIFirecrackerEntrance::uiFirecrackerLine)
        .Field("txtNum", &UIFirecrackerEntrance::txtNum)
        .Field("configHolder", &UIFirecrackerEntrance::configHolder)
        .Field("gifPlayer", &UIFirecrackerEntrance::gifPlayer);
}

void UIFirecrackerEntrance::Construct(TK::GameBase::IItemUpdater& items, Engine::SignalBus& bus,
                                      AudioManager::IEffectAudioPlayer* audio) {
    itemUpdater = &items;
    signalBus = &bus;
    audioPlayer = audio;
}

// Returns 0 when no config is set; RefreshUi and OnFire take 0 as "no firecracker" and neither
// count nor consume an item.
std::int32_t UIFirecrackerEntrance::FirecrackerId() const {
    const Config::FirecrackerConfig* config = configHolder.Get();
    return config ? config->Id : 0;
}

void UIFirecrackerEntrance::Awake() {
    if (Engine::Button* b = btnFire.Get()) b->onClick.AddListener(this, &UIFirecrackerEntrance::OnFire);
    if (UIGifPlayerV2* player = gifPlayer.Get()) {
        // Loading may end after the component is gone, so the callback holds a Ref and resolves it
        // instead of using this. Until it has run, RefreshUi keeps the root hidden.
        player->Load(false).Then([self = Engine::Ref<UIFirecrackerEntrance>(this)] {
            if (UIFirecrackerEntrance* entrance = self.Get()) entrance->loaded = true;
        });
    }
}

void UIFirecrackerEntrance::Start() {
    Listen();  // a copy enabled before its services arrived listens from here
    RefreshUi();
}

void UIFirecrackerEntrance::OnEnable() { Listen(); }

void UIFirecrackerEntrance::Listen() {
    // Both OnEnable and Start call this, so an existing connection is kept instead of adding a
    // second one, which would refresh twice per change.
    if (!signalBus || numChanged.IsConnected()) return;
    numChanged = signalBus->Connect<Tovarek::Signal::OnItemNumChangedSignal>([this](const Tovarek::Signal::OnItemNumChangedSignal& s) {
        if (s.Item && s.Item->ItemId() == FirecrackerId()) RefreshUi();
    });
}

// Dropping the connection keeps the handler, which captures a plain this, from running while
// disabled, and lets the next OnEnable connect again.
void UIFirecrackerEntrance::OnDisable() { numChanged = {}; }

void UIFirecrackerEntrance::RefreshUi() {
    // Hidden first, so that each early return below leaves the entrance off.
    if (Engine::GameObject* root = goRoot.Get()) root->SetActive(false);
    const std::int32_t count = itemUpdater && FirecrackerId() ? itemUpdater->ItemCount(FirecrackerId()) : 0;
    if (count <= 0 || !loaded) return;
    if (Engine::GameObject* root = goRoot.Get()) root->SetActive(true);
    // OnFire switched the button off for the playback; the refresh after the item is consumed
    // brings it back if any are left.
    if (Engine::Button* b = btnFire.Get()) b->GetGameObject().SetActive(true);
    if (Engine::Text* num = txtNum.Get()) num->SetText(std::to_string(count));
    // The earlier routine is stopped first, so that two of them do not turn the picture against
    // each other.
    handle.Stop();
    handle = StartRoutine(IPlayAnimation(Engine::Ref<UIFirecrackerEntrance>(this)));
}

Engine::Routine UIFirecrackerEntrance::IPlayAnimation(Engine::Ref<UIFirecrackerEntrance> self) {
    constexpr float kStep = 0.1f;
    while (true) {
        // One shake is four turns of 0.1 s, so ten shakes take about 4 s; with the 1 s rest below,
        // the cycle is about 5 s.
        for (int shake = 0; shake < 10; ++shake) {
            for (float angle : {10.0f, 0.0f, -10.0f, 0.0f}) {
                // Resolved again on each turn because the entrance may have been destroyed during
                // the wait before it.
                UIFirecrackerEntrance* entrance = self.Get();
                Engine::Transform* picture = entrance ? entrance->transFirecracker.Get() : nullptr;
                if (!entrance) co_return;
                if (!picture) {
                    // Even without a picture the loop has to wait, or it would spin without giving
                    // control back.
                    co_await Engine::Wait::Seconds(kStep);
                    continue;
                }
                const Engine::TweenHandle turn =
                    Engine::UiTween::LocalRotateTo(*picture, {0, 0, angle}, kStep).SetEase(Engine::Ease::Linear).SetLink(*entrance);
                co_await Engine::Wait::UntilFinished(turn);
            }
        }
        co_await Engine::Wait::Seconds(1);
    }
}

void UIFirecrackerEntrance::OnFire() {
    UIGifPlayerV2* player = gifPlayer.Get();
    if (!player) return;
    // With the button gone, a second press cannot start another playback over this one and use up
    // another item.
    if (Engine::Button* b = btnFire.Get()) b->GetGameObject().SetActive(false);
    const Engine::Ref<UIFirecrackerEntrance> self(this);
    player->Play([self](int frame) {
              if (UIFirecrackerEntrance* entrance = self.Get()) entrance->OnUpdate(frame);
          },
                 1)
        .Then([self] {
            // One item is used once playback is over, not at the press, so the number shown stays
            // unchanged while the frames run.
            UIFirecrackerEntrance* entrance = self.Get();
            if (entrance && entrance->itemUpdater && entrance->FirecrackerId())
                entrance->itemUpdater->ConsumeItem(entrance->FirecrackerId(), 1);
        });
}

void UIFirecrackerEntrance::OnUpdate(int frame) {
    // The two frame checks are independent, so both can act on the same frame. The random index
    // runs from 0 to size - 1: with three lines it is 0, 1 or 2, and an empty list is ruled out
    // first.
    if (frame == frameToShowLine && !lines.empty()) {
        if (UIFirecrackerLine* line = uiFirecrackerLine.Get())
            line->ShowLine(lines[static_cast<std::size_t>(Engine::Random::Global().Range(0, static_cast<int>(lines.size())))]);
    }
    if (frame == frameToPlayEffect && !audioEffect.empty() && audioPlayer) {
        if (Engine::AudioClipPtr clip = Engine::AudioClip::Resolve(audioEffect)) audioPlayer->Play(clip);
    }
}

}  // namespace Brevant::UI::Events
