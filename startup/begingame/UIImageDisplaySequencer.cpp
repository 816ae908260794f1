/*
 * Plays the splash as one tween sequence that is laid out in full before it runs. Begin requests
 * the pictures, then appends the fades, with callbacks that come back into Show as each picture's
 * turn arrives and into Finish at the end. The handles in pictures_ follow the order of the
 * settings entries, so one index serves both. Callbacks hold a Ref and test it, so a vanished
 * component is skipped.
 */
#include "startup/begingame/UIImageDisplaySequencer.h"

#include <algorithm>

#include "definitions/content/ContentLoader.h"
#include "platform/di/Container.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace Brevant::UI::BeginGame {

float SplashScale(float canvasWidth, float imageWidth) {
    // Also keeps the division below from a zero width. On a canvas 1080 wide, a picture of 1200
    // gets 540 / 1200 = 0.45, while one of 400 gets 1.35, cut to 1.
    if (imageWidth <= 0) return 1;
    return std::min(1.0f, canvasWidth * 0.5f / imageWidth);
}

void UIImageDisplaySequencer::Construct(const Content::SettingsStore* settingsAssets) {
    if (!settings && settingsAssets) settings = settingsAssets->Get<Config::FlashImageSetting>();
}

void UIImageDisplaySequencer::Start() {
    // Show leaves the scale alone while canvas_ is empty, so the canvas is looked up before
    // anything can play.
    canvas_ = GetComponentInParent<Engine::Canvas>();
    if (playOnStart) Begin();
}

void UIImageDisplaySequencer::Show(std::size_t index) {
    Engine::Image* image = img.Get();
    if (!image || !settings || index >= settings->Settings.size()) return;
    if (index < pictures_.size()) {
        if (auto sprite = pictures_[index].As<Engine::SpriteAsset>(); sprite.IsDone() && sprite.Result()) {
            image->SetSprite(sprite.Result()->GetSprite());
        }
    }
    // Must come before the width is read below: the scale has to be worked out from the new
    // picture's own size, not the previous one's.
    image->SetNativeSize();
    if (Engine::Canvas* canvas = canvas_.Get()) {
        const float canvasWidth = canvas->GetGameObject().GetComponent<Engine::RectTransform>()->GetRect().width;
        const float s = SplashScale(canvasWidth, image->GetRectTransform().GetRect().width);
        image->GetRectTransform().SetLocalScale({s, s, 1});
    }
}

void UIImageDisplaySequencer::Finish(unsigned begun) {
    // Faded out, the pictures still lie above what the splash hands over to, and a graphic
    // takes pointers whatever its alpha: switched off, they no longer catch its taps. An
    // earlier sequence leaves them to the one begun after it.
    if (begun == begun_) {
        if (Engine::Image* image = img.Get()) image->SetEnabled(false);
        if (Engine::Image* background = imgBackground.Get()) background->SetEnabled(false);
    }
    // Outside the check above, so a sequence overtaken by a later Begin still raises the event
    // when it ends.
    Engine::InvokeAuthoredEvent(onFinish);
}

void UIImageDisplaySequencer::Begin() {
    if (Engine::Image* image = img.Get()) {
        image->SetEnabled(true);
        image->SetAlpha(0);
    }
    if (Engine::Image* background = imgBackground.Get()) background->SetEnabled(true);

    // The pictures load while the pause runs; one that is not there yet keeps the last one.
    pictures_.clear();
    if (Engine::AssetDatabase* db = Engine::AssetDatabase::TryCurrent(); db && settings) {
        for (const auto& entry : settings->Settings) {
            pictures_.push_back(db->LoadAssetAsync<Engine::SpriteAsset>(entry.Sprite));
        }
    }

    Engine::SequenceHandle seq = Engine::TweenManager::Default().Sequence();
    seq.AppendInterval(0.1f);
    const std::size_t count = settings ? settings->Settings.size() : 0;
    const Engine::Ref<UIImageDisplaySequencer> self(this);
    for (std::size_t i = 0; i < count; ++i) {
        // A Duration of 3 gives 1.5 s in and 1.5 s out.
        const float half = settings->Settings[i].Duration * 0.5f;
        seq.AppendCallback([self, i] {
            if (auto* s = self.Get()) s->Show(i);
        });
        if (Engine::Image* image = img.Get()) {
            seq.Append(Engine::UiTween::Fade(*image, 1, half));
            seq.Append(Engine::UiTween::Fade(*image, 0, half));
        } else {
            // Without an image the same time still passes, so onFinish comes no earlier. With no
            // entries at all and the default fade, it comes after 0.1 + 0.5 = 0.6 s.
            seq.AppendInterval(half * 2);
        }
    }
    if (Engine::Image* background = imgBackground.Get()) {
        seq.Append(Engine::UiTween::Fade(*background, 0, fadeOutDurationOnFinish));
    } else {
        seq.AppendInterval(fadeOutDurationOnFinish);
    }
    // Captured by value: after two calls the first sequence ends with 1 against a begun_ of 2 and
    // leaves the images on.
    const unsigned begun = ++begun_;
    seq.AppendCallback([self, begun] {
        if (auto* s = self.Get()) s->Finish(begun);
    });
    sequence_ = seq;
}

}  // namespace Brevant::UI::BeginGame

ENGINE_REGISTER_TYPE(Brevant::UI::BeginGame::UIImageDisplaySequencer);
ENGINE_INJECTABLE(Brevant::UI::BeginGame::UIImageDisplaySequencer);

namespace {
// The constant is there for its initialiser, which registers Begin under its name at start-up.
const bool kInvokables = [] {
    Engine::RegisterInvokable<Brevant::UI::BeginGame::UIImageDisplaySequencer>(
        "Begin", &Brevant::UI::BeginGame::UIImageDisplaySequencer::Begin);
    return true;
}();
}  // namespace
