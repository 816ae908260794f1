#pragma once

// Stroking the room's cat: inside the cat's season the first touch of a calendar day is the
// day's sign-in (coins from the season's range, a first-touch line); every other touch, and
// every touch outside the season, only purrs and says a later-touch line. The season is asked
// first, so a touch outside it records no day.
//
// - UICatLine: the cat's speech line. It shows its default line when it first becomes active;
//   Show sets a line fully visible and hides it `duration` seconds after the latest Show.

#include <string>

#include "platform/core/Ref.h"
#include "platform/reflection/Type.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Brevant::UI::AudioManager {
class IEffectAudioPlayer;
}
namespace Brevant::BusinessLogic::Currency {
class ICurrencyAcquirer;
}
namespace Brevant::BusinessLogic::InteractiveRoom {
class SignInDesk;
class StrokeCatConfig;
class StrokeCatStateGetter;
}  // namespace Brevant::BusinessLogic::InteractiveRoom

namespace Brevant::UI::Room {

class UICatLine : public Engine::Component {
    ENGINE_TYPE(UICatLine, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UICatLine>& t) {
        t.Field("duration", &UICatLine::duration).Field("txtLine", &UICatLine::txtLine);
    }

    float duration = 3;
    Engine::Ref<Engine::Text> txtLine;
    std::string strDefaultLine;

    void Setup(const std::string& defaultLine) { strDefaultLine = defaultLine; }
    void Show(const std::string& line);
    bool IsShown() const;

protected:
    void Start() override;

private:
    void SetAlpha(float alpha);
    Engine::RoutineHandle handle_;
};

class UIStrokeCat : public Engine::Component {
    ENGINE_TYPE(UIStrokeCat, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIStrokeCat>& t) {
        t.Field("uiCatLine", &UIStrokeCat::uiCatLine).Field("btnClick", &UIStrokeCat::btnClick);
    }
    void Construct(BusinessLogic::InteractiveRoom::StrokeCatConfig& config, BusinessLogic::InteractiveRoom::SignInDesk& desk,
                   AudioManager::IEffectAudioPlayer& effects, BusinessLogic::Currency::ICurrencyAcquirer& acquirer,
                   BusinessLogic::InteractiveRoom::StrokeCatStateGetter& state) {
        config_ = &config;
        desk_ = &desk;
        effects_ = &effects;
        acquirer_ = &acquirer;
        state_ = &state;
    }

    Engine::Ref<UICatLine> uiCatLine;
    Engine::Ref<Engine::Button> btnClick;

    void OnClick();

protected:
    void Awake() override;

private:
    void Purr();

    BusinessLogic::InteractiveRoom::StrokeCatConfig* config_ = nullptr;
    BusinessLogic::InteractiveRoom::SignInDesk* desk_ = nullptr;
    AudioManager::IEffectAudioPlayer* effects_ = nullptr;
    BusinessLogic::Currency::ICurrencyAcquirer* acquirer_ = nullptr;
    BusinessLogic::InteractiveRoom::StrokeCatStateGetter* state_ = nullptr;
};

}  // namespace Brevant::UI::Room
