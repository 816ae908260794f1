#pragma once

// The splash: after a 0.1 s pause each picture of the splash settings fades in and out over
// its duration (half each way), then the background fades out, both images are switched off
// (an invisible picture must not take the taps meant for what lies beneath) and onFinish is
// raised. A picture is scaled to at most half the canvas width and never enlarged. Begin
// switches the images on again and builds one independent sequence each time.

#include <vector>

#include "definitions/configs/SettingsAssets.h"
#include "platform/assets/AssetHandle.h"
#include "platform/core/Ref.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Brevant::Content {
class SettingsStore;
}

namespace Brevant::UI::BeginGame {

// min(1, canvas width x 0.5 / image width); an image of width 0 or less keeps scale 1.
float SplashScale(float canvasWidth, float imageWidth);

class UIImageDisplaySequencer : public Engine::Component {
    ENGINE_TYPE(UIImageDisplaySequencer, Engine::Component)
public:
    Engine::Ref<Engine::Image> img;
    Engine::Ref<Engine::Image> imgBackground;
    float fadeOutDurationOnFinish = 0.5f;
    bool playOnStart = true;
    Engine::AuthoredEvent onFinish;
    // The splash settings asset (from the project's settings assets unless set).
    const Config::FlashImageSetting* settings = nullptr;

    static void DescribeType(Engine::TypeBuilder<UIImageDisplaySequencer>& t) {
        t.Field("img", &UIImageDisplaySequencer::img)
            .Field("imgBackground", &UIImageDisplaySequencer::imgBackground)
            .Field("fadeOutDurationOnFinish", &UIImageDisplaySequencer::fadeOutDurationOnFinish)
            .Field("playOnStart", &UIImageDisplaySequencer::playOnStart)
            .Field("onFinish", &UIImageDisplaySequencer::onFinish);
    }
    void Construct(const Content::SettingsStore* settingsAssets);

    void Begin();
    // The sequence built by the last Begin.
    const Engine::SequenceHandle& Sequence() const { return sequence_; }

protected:
    void Start() override;

private:
    void Show(std::size_t index);
    void Finish(unsigned begun);

    Engine::Ref<Engine::Canvas> canvas_;
    std::vector<Engine::AssetHandle> pictures_;
    Engine::SequenceHandle sequence_;
    unsigned begun_ = 0;  // sequences begun
};

}  // namespace Brevant::UI::BeginGame
