/*
 * Drives a frame animation with a fade-in per pass. Play and PlayReverse both go through Start,
 * which refuses a second play and launches Passes; that routine awaits OnePass for each loop and
 * resolves the promise after the last. playHandle marks a play as running: Start sets it and
 * Passes clears it just before resolving. Both routines look the player up through a Ref before
 * touching it after a wait, since it can be destroyed meanwhile.
 */
#include "ui/effects/UIGifPlayerV2.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "framework/logging/TKLog.h"
#include "platform/core/Time.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/content/AuthoredProperty.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiTweens.h"

namespace Brevant::UI {

namespace {
constexpr const char* kNoSprites = "没有图片，无法播放";

// "sprites": a list of sprite keys; a key that names no sprite fails the template.
const bool kAuthored = Engine::RegisterAssetListProperty<UIGifPlayerV2, Engine::SpriteAsset>(
    "sprites", [](UIGifPlayerV2& player, const std::vector<Engine::SpriteAsset*>& assets) {
        player.sprites.clear();
        for (Engine::SpriteAsset* asset : assets) player.sprites.push_back(asset->GetSprite());
    });
}  // namespace

void UIGifPlayerV2::DescribeType(Engine::TypeBuilder<UIGifPlayerV2>& t) {
    t.Field("imgTarget", &UIGifPlayerV2::imgTarget)
        .Field("setNativeSize", &UIGifPlayerV2::setNativeSize)
        .Field("frameRate", &UIGifPlayerV2::frameRate)
        .Field("dtFade", &UIGifPlayerV2::dtFade);
}

void UIGifPlayerV2::OnEnable() { Hide(); }

void UIGifPlayerV2::OnAfterCopy(const Engine::Component& source) {
    Component::OnAfterCopy(source);
    // The sprites are not among the fields DescribeType lists; a source of another type leaves
    // them as they are.
    if (const auto* player = dynamic_cast<const UIGifPlayerV2*>(&source)) sprites = player->sprites;
}

void UIGifPlayerV2::Hide() {
    if (Engine::Image* image = imgTarget.Get()) {
        image->SetRaycastTarget(false);
        image->SetAlpha(0);
    }
}

Engine::Promise<void> UIGifPlayerV2::Load(bool) { return Engine::Promise<void>::Resolved(); }

Engine::Promise<void> UIGifPlayerV2::Play(std::function<void(int)> onUpdate, int loops) {
    return Start(std::move(onUpdate), loops, false);
}

Engine::Promise<void> UIGifPlayerV2::PlayReverse(std::function<void(int)> onUpdate, int loops) {
    return Start(std::move(onUpdate), loops, true);
}

Engine::Promise<void> UIGifPlayerV2::Start(std::function<void(int)> onUpdate, int loops, bool reverse) {
    Engine::Promise<void> done;
    if (playHandle.IsRunning()) {
        done.Reject(std::runtime_error("Already playing"));
        return done;
    }
    if (loops != 0 && sprites.empty()) {
        // Once per play: passes of no frames would repeat without end in one frame.
        TK::TKLog::LogError(this, kNoSprites);
        return done;
    }
    playHandle = StartRoutine(Passes(Engine::Ref<UIGifPlayerV2>(this), std::move(onUpdate), loops, reverse, done));
    return done;
}

Engine::Routine UIGifPlayerV2::Passes(Engine::Ref<UIGifPlayerV2> self, std::function<void(int)> onUpdate, int loops,
                                      bool reverse, Engine::Promise<void> done) {
    while (loops != 0) {
        // Only a positive count runs down: 3 gives three passes, while -1 stays -1 and the loop
        // goes on.
        if (loops > 0) --loops;
        co_await OnePass(self, onUpdate, reverse);
        // The promise stays pending when the component went away during the pass.
        if (!self.Get()) co_return;
    }
    // Cleared before resolving, so a listener that starts the next play at once finds no running
    // handle and is not rejected.
    if (UIGifPlayerV2* player = self.Get()) player->playHandle = {};
    done.Resolve();
}

Engine::Routine UIGifPlayerV2::OnePass(Engine::Ref<UIGifPlayerV2> self, std::function<void(int)> onUpdate, bool reverse) {
    UIGifPlayerV2* player = self.Get();
    Engine::Image* image = player ? player->imgTarget.Get() : nullptr;
    if (!player || !image) co_return;
    if (player->sprites.empty()) {
        TK::TKLog::LogError(player, kNoSprites);
        co_return;
    }
    image->SetRaycastTarget(true);
    // Each pass starts clear, so the fade below runs from 0 to 1 again when the play loops.
    image->SetAlpha(0);
    const double interval = 1.0 / (player->frameRate > 0 ? player->frameRate : 24);
    const int count = static_cast<int>(player->sprites.size());
    // With 4 sprites, forwards visits 0, 1, 2, 3 and ends at 4; reverse visits 3, 2, 1, 0 and ends
    // at -1, which is why the index is signed.
    const int end = reverse ? -1 : count;
    const int step = reverse ? -1 : 1;
    bool first = true;
    // Frames fall due from the pass's start, so a pass lasts dtFade + count / frameRate
    // whatever the length of the game's frames.
    const Engine::Time& clock = Engine::Time::Current();
    double due = clock.ScaledTime();
    for (int i = reverse ? count - 1 : 0; i != end; i += step) {
        player = self.Get();
        image = player ? player->imgTarget.Get() : nullptr;
        if (!player || !image) co_return;
        image->SetSprite(player->sprites[static_cast<std::size_t>(i)]);
        // The callback gets the sprite's index, so in reverse it counts down.
        if (onUpdate) onUpdate(i);
        if (player->setNativeSize) image->SetNativeSize();
        if (first) {
            first = false;
            // The fade is added to the first frame's time: with dtFade 0.5 and 10 frames a second,
            // the second frame is due 0.6 s into the pass and the third at 0.7 s.
            due += player->dtFade;
            const Engine::TweenHandle fade = Engine::UiTween::Fade(*image, 1, player->dtFade).SetLink(*player);
            co_await Engine::Wait::UntilFinished(fade);
        }
        due += interval;
        co_await Engine::Wait::Seconds(due - clock.ScaledTime());
    }
    if ((player = self.Get())) player->Hide();
}

}  // namespace Brevant::UI

ENGINE_REGISTER_TYPE(Brevant::UI::UIGifPlayerV2);
