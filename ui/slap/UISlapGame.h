#pragma once

// "UISlapGame": a short timed interlude of a scene dialogue. Opened with [contact id, the scene's
// background], it shows the contact's two faces, the hand and a countdown; the slap button plays
// the slap animation (a press while it plays is ignored), whose events pick the hand's frame and
// sound the slap. When the countdown has shown 0 the dialog closes itself a second later, and
// the dialogue goes on. Nothing is counted.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "definitions/defined/Enums.h"
#include "framework/dialogs/UiDialog.h"
#include "platform/assets/AssetKind.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"

namespace Engine {
class Animation;
class Button;
class Image;
class Sprite;
class Text;
}  // namespace Engine
namespace Brevant::Config {
class SlapSettings;
}
namespace Brevant::UI::AudioManager {
class IEffectAudioPlayer;
}

namespace Brevant::UI::Slap {

class UISlapGame : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UISlapGame, TK::GameBase::UiDialog)
public:
    static constexpr int kWarningSeconds = 5;

    static void DescribeType(Engine::TypeBuilder<UISlapGame>& t);
    void Construct(Config::SlapSettings* settings, AudioManager::IEffectAudioPlayer* effects) {
        slapSettings_ = settings;
        effects_ = effects;
    }

    // ---- authored ----
    Engine::Ref<Engine::Image> imgBg;
    Engine::Ref<Engine::Image> imgTarget1;
    Engine::Ref<Engine::Image> imgTarget2;
    Engine::Ref<Engine::Button> btnSlap;
    Engine::Ref<Engine::Image> imgHand;
    std::vector<std::shared_ptr<Engine::Sprite>> hands;  // at least one; authored as sprite keys
    Engine::Ref<Engine::Text> txtTimer;
    Engine::Color clrTimerNormal{1, 1, 1, 1};
    Engine::Color clrTimerWarning{0.941f, 0.267f, 0.227f, 1};
    Engine::Ref<Engine::Animation> anim;

    // A std::vector<std::any> of [Defined::ContactId, std::shared_ptr<Engine::Sprite>]; anything
    // else shows no contact and no background.
    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void RefreshUi();
    // The button: one slap at a time.
    void OnSlap();
    // The slap animation's events: the hand's frame, then its sound.
    void OnSlap(int n);
    void OnSlapEffect();

    // Whole seconds: "01:05", "01:02:05".
    static std::string FormatTime(int seconds);

    Defined::ContactId Target() const { return target_; }

protected:
    void Awake() override;
    void OnAfterCopy(const Engine::Component& source) override;

private:
    void StartTimer();
    Engine::Routine Countdown();
    void SetupTargetImages();

    Config::SlapSettings* slapSettings_ = nullptr;
    AudioManager::IEffectAudioPlayer* effects_ = nullptr;
    Engine::RoutineHandle handle_;
    Defined::ContactId target_ = Defined::ContactId::Invalid;
    std::shared_ptr<Engine::Sprite> background_;
    Engine::AssetHold before_, after_;
};

}  // namespace Brevant::UI::Slap
