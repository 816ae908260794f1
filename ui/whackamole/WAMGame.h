#pragma once

// The whack-a-mole round: the controller runs ready-go, countdown, levels and waves of moles
// on the scene's spawn positions; moles come up plain, quick or helmeted, count down to
// hiding and take the hammer's hits; the hammer follows the pointer and strikes on its
// button. Everything runs on the scene's own container (pools, live list, dialogs).

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/configs/EventSettings.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/world/Collider2D.h"

namespace Engine {
class Animator;
class Button;
class Camera;
class GameObject;
class SpawnPool;
class Text;
class Transform;
}  // namespace Engine
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::BusinessLogic::Effect {
class ClickEffectSwitch;
}
namespace Brevant::UI::AudioManager {
class IEffectAudioPlayer;
class IBackgroundMusicPlayer;
}  // namespace Brevant::UI::AudioManager
namespace Brevant::UI {
class UIProgressBar;
}

namespace Brevant::UI::WhackAMole {

class WAMMole;
class WAMGameController;

// The scene's live moles ("SpawnedMoles"): moles add themselves when spawned, remove when
// despawned, so the list holds exactly the spawned ones. A component of the scene, so a mole
// let go while the scene unloads finds it gone rather than dangling.
class WAMSpawnedMoles : public Engine::Component {
    ENGINE_TYPE(WAMSpawnedMoles, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<WAMSpawnedMoles>&) {}
    std::vector<Engine::Ref<WAMMole>> moles;
    void Add(WAMMole& mole);
    void Remove(WAMMole& mole);
};

// The way back from the round to another scene; the scene's installer binds it over the
// game's scene loader.
class IWAMSceneSwitch {
    ENGINE_TYPE(IWAMSceneSwitch)
public:
    virtual ~IWAMSceneSwitch() = default;
    virtual void LoadScene(const std::string& scene, const std::vector<std::string>& scenesToUnload) = 0;
};

class WAMMole : public Engine::Component, public Engine::ITriggerHandler2D {
    ENGINE_TYPE(WAMMole, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<WAMMole>& t);
    void Construct(Engine::Id<Engine::SpawnPool*, "MoleSpawnPool"> pool,
                   Engine::Id<WAMSpawnedMoles*, "SpawnedMoles"> spawned);

    // ---- authored ----
    bool isSpikeMole = false;
    Engine::Ref<Engine::Animator> moleAnimator;
    Engine::Ref<Engine::GameObject> helmet;
    Engine::Ref<Engine::GameObject> brokenHelmet;  // a template
    std::int32_t helmetHealth = 2;
    std::int32_t bonusMultiplier = 1;
    std::string targetTag = "Player";
    std::string animationShow = "MoleShow", animationHide = "MoleHide", animationHit = "MoleHit";
    std::vector<std::string> animationDie;
    std::string animationHelmetShow = "MoleShow", animationHelmetHide = "MoleHide", animationHelmetHit = "MoleHit";
    std::vector<std::string> animationHelmetDie;

    void ShowMole(float showDuration);
    void ShowQuick(float showDuration);  // the duration is not used: it leaves with its clip
    void ShowHelmet(float showDuration);
    void HideMole();
    void ChangeHealth(int delta);
    void Die();
    // The end of the hide and death clips: back to the pool.
    void RemoveTarget();
    void StopAnimation();
    void ResumeAnimation();
    bool IsSpikeMole() const { return isSpikeMole; }

    // Pool hooks.
    void OnSpawned();
    void OnDespawned();

    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    bool IsDead() const { return isDead_; }
    bool IsHelmet() const { return isHelmet_; }
    std::int32_t Health() const { return health_; }
    float HideDelay() const { return hideDelay_; }

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    WAMGameController* Controller();
    void Play(const std::string& state);

    std::int32_t health_ = 1;
    bool isDead_ = false;
    float hideDelay_ = 0;
    bool isHelmet_ = false;
    bool listed_ = false;
    Engine::Ref<Engine::SpawnPool> spawnPool_;
    Engine::Ref<WAMSpawnedMoles> spawnedMoles_;
};

// The banner at the start of a round: the contact's two lines and its sound.
class UIReadyGoEffect : public Engine::Component {
    ENGINE_TYPE(UIReadyGoEffect, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIReadyGoEffect>& t);
    void Construct(Config::WAMGameSetting* setting, Engine::Id<Config::ContactConfig*, "WAMGameContact"> contact,
                   AudioManager::IEffectAudioPlayer* effects) {
        setting_ = setting;
        contact_ = contact;
        effects_ = effects;
    }
    Engine::Ref<Engine::Text> txtFirstLine;
    Engine::Ref<Engine::Text> txtSecondLine;
    void Play();

private:
    Config::WAMGameSetting* setting_ = nullptr;
    Config::ContactConfig* contact_ = nullptr;
    AudioManager::IEffectAudioPlayer* effects_ = nullptr;
};

class WAMGameController : public Engine::Component {
    ENGINE_TYPE(WAMGameController, Engine::Component)
public:
    static constexpr const char* kTag = "WAMGAMETAG";
    static constexpr float kAddedTime = 10;

    static void DescribeType(Engine::TypeBuilder<WAMGameController>& t);
    void Construct(IWAMSceneSwitch* sceneSwitch, Defined::Interfaces::IUIDialogLauncher* launcher,
                   AudioManager::IEffectAudioPlayer* effects, AudioManager::IBackgroundMusicPlayer* music,
                   Engine::Id<Engine::SpawnPool*, "MoleSpawnPool"> molePool,
                   Engine::Id<Engine::SpawnPool*, "EffectSpawnPool"> effectPool,
                   BusinessLogic::Effect::ClickEffectSwitch* clickEffect,
                   Engine::Id<WAMSpawnedMoles*, "SpawnedMoles"> spawned, Config::WAMGameSetting* setting,
                   Engine::Id<Config::ContactConfig*, "WAMGameContact"> contact);

    // ---- authored ----
    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<Engine::Text> txtLevel;
    Engine::Ref<Engine::Text> txtTipUnderLevelBar;
    Engine::Ref<UIProgressBar> uiProgressBar;
    Engine::Ref<Engine::Text> txtScore;
    Engine::Ref<Engine::Button> btnPause;
    std::vector<Engine::Ref<Engine::Transform>> spawnPositions;
    std::vector<Engine::Ref<Engine::GameObject>> moles;  // templates carrying a WAMMole
    Engine::Ref<Engine::GameObject> readyGoEffect;       // templates; the contact's setting names them
    Engine::Ref<Engine::GameObject> bonusEffect;
    std::vector<std::string> scenesToUnload;
    std::string mainScene;

    // ---- state ----
    std::int32_t streak = 1;
    std::int32_t maximumTargets = 0;
    std::int32_t score = 0;
    std::int32_t currentLevel = 0;
    bool isPaused = false;
    float timeLeftTimer = 0;
    float showDelayCount = 0;
    bool hasTryToAddTime = false;

    std::int32_t Score() const { return score; }
    const Config::WAMGameSetting::ContactSetting* Setting();  // the cached contact setting, null when the contact has none
    // Whether the round can run: settings, levels, moles and positions are there (else logged once).
    bool Playable();

    void StartGame();
    void Restart();
    void Pause();
    void Unpause();
    void PauseAndShowUI();
    void GameOver();
    void AddTimeToResume();
    void StopGame();
    void HitBonus(Engine::Transform& mole);
    void ChangeScore(int delta);
    void UpdateScore();
    void UpdateLevel();
    void UpdateTime();
    void LevelUp();
    void LevelUpEffect();
    void PlayReadyGoEffect();
    void ShowTargets(int count);
    void HideAllTargets();
    void HidePreviousReadyEffect();

    // "00": whole seconds, at least two digits, never below 0.
    static std::string FormatTime(float seconds);
    // The points of a hit and their text ("+" unless the multiplier is negative).
    static std::string BonusText(int points, int multiplier);
    static std::string LevelUpText(float timeBonus);

    // Tries spent by the last wave (for its checks).
    int LastWaveTries() const { return lastWaveTries_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine ReadyRoutine();
    Engine::Routine FrameRoutine();
    void StartFrameRoutine();

    IWAMSceneSwitch* sceneSwitch_ = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
    AudioManager::IEffectAudioPlayer* effects_ = nullptr;
    AudioManager::IBackgroundMusicPlayer* music_ = nullptr;
    Engine::Ref<Engine::SpawnPool> molePool_;
    Engine::Ref<Engine::SpawnPool> effectPool_;
    BusinessLogic::Effect::ClickEffectSwitch* clickEffect_ = nullptr;
    Engine::Ref<WAMSpawnedMoles> spawned_;
    Config::WAMGameSetting* gameSetting_ = nullptr;
    Config::ContactConfig* contact_ = nullptr;
    const Config::WAMGameSetting::ContactSetting* setting_ = nullptr;
    bool settingFetched_ = false;
    int playable_ = -1;  // -1 not checked yet
    int lastWaveTries_ = 0;
};

// The hammer: follows the pointer (or the keyboard axes) inside the screen, tilts toward its
// motion and strikes on its button.
class PlayerHammer : public Engine::Component {
    ENGINE_TYPE(PlayerHammer, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<PlayerHammer>& t);
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::Button> btn;
    Engine::Ref<Engine::Transform> playerObject;
    Engine::Ref<Engine::Animator> playerAnimator;
    bool usingMouse = false;
    float playerObjectSpeed = 15;
    Engine::Vector3 aimPosition{};
    void OnClick();

protected:
    void Awake() override;
    void Update() override;
};

// Widens an orthographic camera on narrow screens so devWidth world units fit across.
class AutoAdjustCamera : public Engine::Component {
    ENGINE_TYPE(AutoAdjustCamera, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<AutoAdjustCamera>& t);
    float devWidth = 10.2f;
    Engine::Ref<Engine::Camera> camera;
    void Adjust();

protected:
    void Start() override { Adjust(); }
};

// A pooled effect that goes back to its pool `time` seconds after each showing.
class DespawnEffectAfterTime : public Engine::Component {
    ENGINE_TYPE(DespawnEffectAfterTime, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<DespawnEffectAfterTime>& t);
    void Construct(Engine::Id<Engine::SpawnPool*, "EffectSpawnPool"> pool);
    float time = 1;

protected:
    void OnEnable() override;

private:
    Engine::Routine Later();
    Engine::Ref<Engine::SpawnPool> spawnPool_;
};

// An unpooled effect (a bonus text) that removes itself a while after it first runs.
class WAMRemoveAfterTime : public Engine::Component {
    ENGINE_TYPE(WAMRemoveAfterTime, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<WAMRemoveAfterTime>& t);
    float removeAfterTime = 0.1f;

protected:
    void Start() override;

private:
    Engine::Routine Later();
};

// A sound on/off toggle kept in the preferences: its image is fully shown only when on (1).
class WAMToggleSound : public Engine::Component {
    ENGINE_TYPE(WAMToggleSound, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<WAMToggleSound>& t);
    std::string soundObjectTag = "Sound";
    Engine::Ref<Engine::Transform> soundObject;
    std::string playerPref = "SoundVolume";
    float currentState = 1;
    void SetSound();
    void ToggleSound();
    void StartSound();

protected:
    void Awake() override;

private:
    void FindSoundObject();
};

// Plays its clip on the effect channel when enabled and once when it first runs.
class WAMPlaySound : public Engine::Component {
    ENGINE_TYPE(WAMPlaySound, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<WAMPlaySound>& t);
    void Construct(AudioManager::IEffectAudioPlayer* effects) { effects_ = effects; }
    std::string sound;
    bool playOnStart = true;
    bool playOnEnable = true;
    void PlaySound(const std::string& clip);

protected:
    void OnEnable() override;
    void Start() override;

private:
    AudioManager::IEffectAudioPlayer* effects_ = nullptr;
};

// One music object across scene loads: a newcomer gives way to an older one.
class WAMGlobalMusic : public Engine::Component {
    ENGINE_TYPE(WAMGlobalMusic, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<WAMGlobalMusic>& t);
    std::string musicTag = "Music";
    float instanceTime = 0;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Brevant::UI::WhackAMole
