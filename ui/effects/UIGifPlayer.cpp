/*
 * Plays a list of sprites on one image through routines: PlayLoops repeats IPlay by way of
 * IPlayLoops, while Play runs it once and resolves a promise. The handle of the looped playback is
 * the shared state: PlayLoops stops and replaces it, and Play starts nothing as long as it runs.
 * The routines are static and hold a Ref to the player, which they look up again after a wait
 * before touching it, because the component can be gone by then.
 */
#include "ui/effects/UIGifPlayer.h"

#include <utility>

#include "framework/logging/TKLog.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/content/AuthoredProperty.h"
#include "platform/core/Time.h"
#include "platform/routines/Routine.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"

namespace Brevant::Support::Gifs {

namespace {
constexpr const char* kNoSprites = "没有图片，无法播放";

const bool kAuthored = Engine::RegisterAssetListProperty<UIGifPlayer, Engine::SpriteAsset>(
    "sprites", [](UIGifPlayer& player, const std::vector<Engine::SpriteAsset*>& assets) {
        // Cleared first, so applying the property again replaces the pictures and does not append
        // to them.
        player.sprites.clear();
        for (Engine::SpriteAsset* asset : assets) player.sprites.push_back(asset->GetSprite());
    });
}  // namespace

void UIGifPlayer::DescribeType(Engine::TypeBuilder<UIGifPlayer>& t) {
    t.Field("imgTarget", &UIGifPlayer::imgTarget)
        .Field("setNativeSize", &UIGifPlayer::setNativeSize)
        .Field("frameRate", &UIGifPlayer::frameRate);
}

void UIGifPlayer::OnEnable() { Hide(); }

void UIGifPlayer::OnAfterCopy(const Engine::Component& source) {
    Component::OnAfterCopy(source);
    // DescribeType does not list sprites, so they are carried over here; both players then share
    // the same Sprite objects.
    if (const auto* player = dynamic_cast<const UIGifPlayer*>(&source)) sprites = player->sprites;
}

void UIGifPlayer::Hide() {
    if (Engine::Image* image = imgTarget.Get()) {
        image->SetRaycastTarget(false);
        image->SetAlpha(0);
    }
}

void UIGifPlayer::PlayLoops(int loops) {
    // Two loops on one image would mix their pictures, so the old one ends first, even when loops
    // is 0.
    if (handle.IsRunning()) handle.Stop();
    handle = {};
    if (loops != 0 && sprites.empty()) {
        // Once: passes of no pictures end at once and would repeat without end in one frame.
        TK::TKLog::LogError(this, kNoSprites);
        return;
    }
    handle = StartRoutine(IPlayLoops(Engine::Ref<UIGifPlayer>(this), loops));
}

Engine::Promise<void> UIGifPlayer::Play(std::function<void(int)> onUpdate) {
    Engine::Promise<void> done;
    if (handle.IsRunning()) return done;
    StartRoutine(IPlay(Engine::Ref<UIGifPlayer>(this), [done]() mutable { done.Resolve(); }, std::move(onUpdate)));
    return done;
}

Engine::Routine UIGifPlayer::IPlayLoops(Engine::Ref<UIGifPlayer> self, int loops) {
    while (loops != 0) {
        --loops;
        co_await IPlay(self, {}, {});
        if (!self.Get()) co_return;
    }
}

Engine::Routine UIGifPlayer::IPlay(Engine::Ref<UIGifPlayer> self, std::function<void()> onFinish,
                                   std::function<void(int)> onUpdate) {
    UIGifPlayer* player = self.Get();
    if (!player) co_return;
    if (player->sprites.empty()) {
        TK::TKLog::LogError(player, kNoSprites);
        // Without this call a Play with no pictures would leave its promise pending.
        if (onFinish) onFinish();
        co_return;
    }
    if (Engine::Image* image = player->imgTarget.Get()) {
        image->SetRaycastTarget(true);
        image->SetAlpha(1);
    }
    // A frame rate of 0 or less falls back to 24, which also keeps the division defined.
    const double interval = 1.0 / (player->frameRate > 0 ? player->frameRate : 24);
    // Pictures fall due from the pass's start, so a pass lasts count / frameRate whatever the
    // length of the game's frames.
    const Engine::Time& clock = Engine::Time::Current();
    double due = clock.ScaledTime();
    const std::size_t count = player->sprites.size();
    for (std::size_t i = 0; i < count; ++i) {
        player = self.Get();
        if (!player) co_return;
        if (Engine::Image* image = player->imgTarget.Get()) {
            image->SetSprite(player->sprites[i]);
            if (onUpdate) onUpdate(static_cast<int>(i));
            if (player->setNativeSize) image->SetNativeSize();
        } else if (onUpdate) {
            onUpdate(static_cast<int>(i));
        }
        due += interval;
        // At 10 pictures a second the first ends at 0.1 s; if the game wakes late, at 0.13 s, the
        // next wait is 0.2 - 0.13 = 0.07 s, so delays do not add up.
        co_await Engine::Wait::Seconds(due - clock.ScaledTime());
    }
    if ((player = self.Get())) player->Hide();
    if (onFinish) onFinish();
}

}  // namespace Brevant::Support::Gifs

ENGINE_REGISTER_TYPE(Brevant::Support::Gifs::UIGifPlayer);
