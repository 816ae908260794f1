/*
 * Runs a whack-a-mole round with one spawn pool for moles and one for banners. Start leads to
 * StartGame, which shows the banner, waits, then lets a frame routine count down the time and
 * replace the wave of moles. A mole's trigger reports a hit to the controller for score, streak
 * and level, then takes health. Enabled moles keep themselves in a shared list, which the
 * controller reads to find free positions and to freeze animators. When time runs out it pauses
 * and launches a dialog; AddTimeToResume, Restart or StopGame continues from there. The hammer,
 * camera, effect timers and sound components work beside it.
 */
#include "ui/whackamole/WAMGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/logging/TKLog.h"
#include "logic/effect/ClickEffectSwitch.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/app/Application.h"
#include "platform/app/Prefs.h"
#include "platform/app/Screen.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/AuthoredProperty.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/routines/Wait.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/world/Tag.h"
#include "ui/audio/AudioInterfaces.h"
#include "ui/widgets/ItemWidgets.h"

ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::WAMSpawnedMoles);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::IWAMSceneSwitch);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::WAMMole);
ENGINE_INJECTABLE(Brevant::UI::WhackAMole::WAMMole);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::UIReadyGoEffect);
ENGINE_INJECTABLE(Brevant::UI::WhackAMole::UIReadyGoEffect);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::WAMGameController);
ENGINE_INJECTABLE(Brevant::UI::WhackAMole::WAMGameController);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::PlayerHammer);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::AutoAdjustCamera);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::DespawnEffectAfterTime);
ENGINE_INJECTABLE(Brevant::UI::WhackAMole::DespawnEffectAfterTime);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::WAMRemoveAfterTime);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::WAMToggleSound);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::WAMPlaySound);
ENGINE_INJECTABLE(Brevant::UI::WhackAMole::WAMPlaySound);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::WAMGlobalMusic);

namespace Brevant::UI::WhackAMole {

namespace {
// Filled in during static initialization, so the names exist before a scene looks them up. The
// strings are the lookup keys: renaming a method here without the data that names it cuts the
// link.
const bool kInvokables = [] {
    Engine::RegisterInvokable<WAMMole>("RemoveTarget", &WAMMole::RemoveTarget);
    Engine::RegisterInvokable<WAMGameController>("LevelUp", &WAMGameController::LevelUp);
    Engine::RegisterInvokable<WAMGameController>("HideAllTargets", &WAMGameController::HideAllTargets);
    Engine::RegisterInvokable<WAMGameController>("HidePreviousReadyEffect", &WAMGameController::HidePreviousReadyEffect);
    Engine::RegisterInvokable<PlayerHammer>("OnClick", &PlayerHammer::OnClick);
    Engine::AnimationEvents::Register<WAMMole>("RemoveTarget", &WAMMole::RemoveTarget);
    Engine::RegisterInvokable<WAMToggleSound>("ToggleSound", &WAMToggleSound::ToggleSound);
    Engine::RegisterInvokable<WAMToggleSound>("StartSound", &WAMToggleSound::StartSound);
    Engine::RegisterInvokable<WAMPlaySound>("PlaySound", &WAMPlaySound::PlaySound);
    return true;
}();

// World sprites name their picture by key, as images do.
const bool kSpriteProperty = Engine::RegisterAssetProperty<Engine::SpriteRenderer, Engine::SpriteAsset>(
    "sprite", [](Engine::SpriteRenderer& r, Engine::SpriteAsset* a) { r.SetSprite(a ? a->GetSprite() : nullptr); });

// A missing player or an empty key means silence, so callers pass optional sounds from the
// settings without checking them.
void PlayClip(AudioManager::IEffectAudioPlayer* effects, const std::string& key) {
    if (effects && !key.empty()) effects->Play(Engine::AudioClip::Resolve(key));
}

void SetText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (Engine::Text* t = text.Get()) t->SetText(std::move(value));
}

double FrameTime() { return Engine::Time::Current().DeltaTime(); }
}  // namespace

// ---- the live list ----

void WAMSpawnedMoles::Add(WAMMole& mole) { moles.emplace_back(&mole); }

// Also drops entries whose mole no longer exists, so dead references do not pile up in the list.
void WAMSpawnedMoles::Remove(WAMMole& mole) {
    std::erase_if(moles, [&](const Engine::Ref<WAMMole>& m) { return m.Get() == &mole || !m.Get(); });
}

// ---- mole ----

void WAMMole::Construct(Engine::Id<Engine::SpawnPool*, "MoleSpawnPool"> pool,
                        Engine::Id<WAMSpawnedMoles*, "SpawnedMoles"> spawned) {
    spawnPool_ = pool.Get();
    spawnedMoles_ = spawned.Get();
}

void WAMMole::DescribeType(Engine::TypeBuilder<WAMMole>& t) {
    t.Field("isSpikeMole", &WAMMole::isSpikeMole)
        .Field("moleAnimator", &WAMMole::moleAnimator)
        .Field("helmet", &WAMMole::helmet)
        .Field("brokenHelmet", &WAMMole::brokenHelmet)
        .Field("helmetHealth", &WAMMole::helmetHealth)
        .Field("bonusMultiplier", &WAMMole::bonusMultiplier)
        .Field("targetTag", &WAMMole::targetTag)
        .Field("animationShow", &WAMMole::animationShow)
        .Field("animationHide", &WAMMole::animationHide)
        .Field("animationHit", &WAMMole::animationHit)
        .Field("animationDie", &WAMMole::animationDie)
        .Field("animationHelmetShow", &WAMMole::animationHelmetShow)
        .Field("animationHelmetHide", &WAMMole::animationHelmetHide)
        .Field("animationHelmetHit", &WAMMole::animationHelmetHit)
        .Field("animationHelmetDie", &WAMMole::animationHelmetDie);
}

// Starts the state from its beginning, even when it is already playing. An empty or unknown state
// name is skipped and the current animation goes on.
void WAMMole::Play(const std::string& state) {
    if (Engine::Animator* a = moleAnimator.Get(); a && !state.empty() && a->HasState(state)) a->Play(state, 0, 0);
}

// Gives a pooled copy a fresh life with one health. The show duration becomes the countdown in
// Update; at 0 or less, no hide is ever triggered from there.
void WAMMole::ShowMole(float showDuration) {
    isDead_ = false;
    isHelmet_ = false;
    if (Engine::GameObject* h = helmet.Get()) h->SetActive(false);
    health_ = 1;
    Play(animationShow);
    hideDelay_ = showDuration;
}

// The duration is ignored: a hide delay of 0 keeps Update from hiding the mole, so its leaving
// rests on the animation state alone.
void WAMMole::ShowQuick(float /*showDuration*/) {
    isDead_ = false;
    isHelmet_ = false;
    if (Engine::GameObject* h = helmet.Get()) h->SetActive(false);
    health_ = 1;
    Play("MoleQuick");
    hideDelay_ = 0;
}

// The helmet flag picks the helmet variants of the hide, hit and death animations later. With a
// helmetHealth of 2 the first hit leaves 1 and plays the hit animation, and the second one kills.
void WAMMole::ShowHelmet(float showDuration) {
    isDead_ = false;
    isHelmet_ = true;
    if (Engine::GameObject* h = helmet.Get()) h->SetActive(true);
    health_ = helmetHealth;
    Play(animationHelmetShow);
    hideDelay_ = showDuration;
}

void WAMMole::HideMole() { Play(isHelmet_ ? animationHelmetHide : animationHide); }

void WAMMole::Update() {
    // Runs on while the round is paused: only the animators stop.
    if (isDead_ || hideDelay_ <= 0) return;
    // Crosses zero once: after that the early return above holds, so the hide animation is not
    // restarted on later frames.
    hideDelay_ -= static_cast<float>(FrameTime());
    if (hideDelay_ <= 0) HideMole();
}

WAMGameController* WAMMole::Controller() {
    Engine::GameObject* go = Engine::FindWithTag("GameController");
    return go ? go->GetComponent<WAMGameController>() : nullptr;
}

// Something carrying the target tag has touched the mole. A dead mole is skipped, so one that is
// still playing its death animation gives no more points.
void WAMMole::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (isDead_ || !Engine::CompareTag(other, targetTag)) return;
    // Points are given for the touch, not for the kill: a helmet mole with 2 health scores twice
    // and raises the streak twice.
    if (WAMGameController* controller = Controller()) controller->HitBonus(GetGameObject().GetTransform());
    ChangeHealth(-1);
}

void WAMMole::ChangeHealth(int delta) {
    health_ += delta;
    if (health_ <= 0) {
        Die();
        return;
    }
    Play(isHelmet_ ? animationHelmetHit : animationHit);
}

// Marks the mole dead and plays a death animation, but does not return it to the pool. That is
// left to RemoveTarget, which is registered for animation events, or to the next wave's
// DespawnAll.
void WAMMole::Die() {
    isDead_ = true;
    // Tests the helmet object, not the flag, so the broken helmet appears where a visible helmet
    // was, and is left out if that helmet is already off.
    if (Engine::GameObject* h = helmet.Get(); h && h->ActiveSelf()) {
        if (Engine::GameObject* broken = brokenHelmet.Get()) {
            Engine::Transform& ht = h->GetTransform();
            Engine::Instantiate(*broken, ht.Position(), ht.Rotation(), nullptr);
        }
        h->SetActive(false);
    }
    // Picks by the flag, which is still set although the helmet object was just switched off. One
    // entry is drawn at random; an empty list leaves the current animation running.
    const std::vector<std::string>& deaths = isHelmet_ ? animationHelmetDie : animationDie;
    if (!deaths.empty()) Play(deaths[Engine::Random::Global().Range(0, static_cast<int>(deaths.size()))]);
}

// The check makes a second call harmless: an animation event may arrive after a new wave has
// already taken the copy back.
void WAMMole::RemoveTarget() {
    if (Engine::SpawnPool* pool = spawnPool_.Get(); pool && pool->IsSpawned(GetGameObject())) pool->Despawn(GetGameObject());
}

void WAMMole::StopAnimation() {
    if (Engine::Animator* a = moleAnimator.Get()) a->SetEnabled(false);
}

void WAMMole::ResumeAnimation() {
    if (Engine::Animator* a = moleAnimator.Get()) a->SetEnabled(true);
}

// A pool shows a spawned copy (enable) and hides a despawned one (disable).
void WAMMole::OnEnable() { OnSpawned(); }
void WAMMole::OnDisable() { OnDespawned(); }

void WAMMole::OnSpawned() {
    // A copy may have gone back to the pool while its animator was stopped by a pause; without
    // this it would reappear frozen.
    ResumeAnimation();
    // The flag keeps a mole from being listed twice, for instance when OnSpawned is called
    // directly as well as through OnEnable.
    if (WAMSpawnedMoles* list = spawnedMoles_.Get(); list && !listed_) {
        list->Add(*this);
        listed_ = true;
    }
}

void WAMMole::OnDespawned() {
    if (WAMSpawnedMoles* list = spawnedMoles_.Get(); list && listed_) list->Remove(*this);
    listed_ = false;
    if (Engine::Animator* a = moleAnimator.Get()) {
        // Must run before the flags are reset below, since the helmet flag chooses which show
        // state to rewind to. The zero-length update applies the first frame at once, so the next
        // spawn does not flash the last pose of the hide or death animation.
        const std::string& show = isHelmet_ ? animationHelmetShow : animationShow;
        if (a->HasState(show)) {
            a->Play(show, 0, 0);
            a->Update(0);
        }
    }
    isDead_ = false;
    hideDelay_ = 0;
    health_ = 1;
    isHelmet_ = false;
}

// ---- ready-go banner ----

void UIReadyGoEffect::DescribeType(Engine::TypeBuilder<UIReadyGoEffect>& t) {
    t.Field("txtFirstLine", &UIReadyGoEffect::txtFirstLine).Field("txtSecondLine", &UIReadyGoEffect::txtSecondLine);
}

// Fills the banner from the contact's setting when the controller spawns it. Without a setting the
// texts stay as they are and nothing sounds.
void UIReadyGoEffect::Play() {
    const Config::WAMGameSetting::ContactSetting* s = setting_ ? setting_->GetSetting(contact_) : nullptr;
    if (!s) return;
    SetText(txtFirstLine, s->StrReadyGoFirstLine);
    SetText(txtSecondLine, s->StrReadyGoSecondLine);
    PlayClip(effects_, s->AudioReadyGo);
}

// ---- controller ----

void WAMGameController::DescribeType(Engine::TypeBuilder<WAMGameController>& t) {
    t.Field("timeText", &WAMGameController::timeText)
        .Field("txtLevel", &WAMGameController::txtLevel)
        .Field("txtTipUnderLevelBar", &WAMGameController::txtTipUnderLevelBar)
        .Field("uiProgressBar", &WAMGameController::uiProgressBar)
        .Field("txtScore", &WAMGameController::txtScore)
        .Field("btnPause", &WAMGameController::btnPause)
        .Field("spawnPositions", &WAMGameController::spawnPositions)
        .Field("moles", &WAMGameController::moles)
        .Field("readyGoEffect", &WAMGameController::readyGoEffect)
        .Field("bonusEffect", &WAMGameController::bonusEffect)
        .Field("scenesToUnload", &WAMGameController::scenesToUnload)
        .Field("mainScene", &WAMGameController::mainScene);
}

void WAMGameController::Construct(IWAMSceneSwitch* sceneSwitch, Defined::Interfaces::IUIDialogLauncher* launcher,
                                  AudioManager::IEffectAudioPlayer* effects,
                                  AudioManager::IBackgroundMusicPlayer* music,
                                  Engine::Id<Engine::SpawnPool*, "MoleSpawnPool"> molePool,
                                  Engine::Id<Engine::SpawnPool*, "EffectSpawnPool"> effectPool,
                                  BusinessLogic::Effect::ClickEffectSwitch* clickEffect,
                                  Engine::Id<WAMSpawnedMoles*, "SpawnedMoles"> spawned,
                                  Config::WAMGameSetting* setting,
                                  Engine::Id<Config::ContactConfig*, "WAMGameContact"> contact) {
    sceneSwitch_ = sceneSwitch;
    launcher_ = launcher;
    effects_ = effects;
    music_ = music;
    molePool_ = molePool.Get();
    effectPool_ = effectPool.Get();
    clickEffect_ = clickEffect;
    spawned_ = spawned.Get();
    gameSetting_ = setting;
    contact_ = contact;
}

// Looks the setting up once and keeps the answer, null included. Later callers get the cached
// pointer, so a missing setting is not looked up, or logged, again and again.
const Config::WAMGameSetting::ContactSetting* WAMGameController::Setting() {
    if (!settingFetched_) {
        settingFetched_ = true;
        setting_ = gameSetting_ ? gameSetting_->GetSetting(contact_) : nullptr;
        if (!gameSetting_) TK::TKLog::LogError("[WAMGameController]no whack-a-mole settings");
    }
    return setting_;
}

// Decides once whether a round can run, and logs the first thing found missing. playable_ is
// negative until then, and 1 or 0 afterwards, so filling the moles or positions after the first
// call changes nothing. FrameRoutine and ReadyRoutine rely on a true result when they use the
// setting unchecked.
bool WAMGameController::Playable() {
    if (playable_ >= 0) return playable_ == 1;
    const auto* s = Setting();
    std::string missing;
    if (!s)
        missing = "the contact's setting";
    else if (s->Levels.empty())
        missing = "Levels";
    else if (moles.empty() || std::any_of(moles.begin(), moles.end(), [](const auto& m) { return !m.Get(); }))
        missing = "moles";
    else if (spawnPositions.empty() ||
             std::any_of(spawnPositions.begin(), spawnPositions.end(), [](const auto& p) { return !p.Get(); }))
        missing = "spawnPositions";
    else if (!molePool_.Get())
        missing = "MoleSpawnPool";
    playable_ = missing.empty() ? 1 : 0;
    if (!missing.empty()) TK::TKLog::LogError("[WAMGameController]no round without " + missing);
    return playable_ == 1;
}

void WAMGameController::Awake() {
    if (Engine::Button* b = btnPause.Get()) b->onClick.AddListener(this, &WAMGameController::PauseAndShowUI);
}

// The music starts and the click effect goes off even when the round then turns out not to be
// playable; OnDestroy undoes both.
void WAMGameController::Start() {
    if (const auto* s = Setting(); s && music_ && !s->AudioMusic.empty()) {
        music_->Play(Engine::AudioClip::Resolve(s->AudioMusic));
    }
    if (clickEffect_) clickEffect_->SetIsOn(false);
    StartGame();
}

void WAMGameController::OnDestroy() {
    if (music_) music_->Stop();
    if (clickEffect_) clickEffect_->SetIsOn(true);
}

// Resets the round for the first start and for a restart alike. The statements depend on their
// order: the timer and flags are set before UpdateLevel, which adds to the timer and can end the
// round through UpdateTime.
void WAMGameController::StartGame() {
    // Ends the ready wait and the frame loop of an earlier round. Otherwise a restart would leave
    // two loops taking time off the same timer.
    Engine::RoutineScheduler::Current().StopTag(kTag);
    if (!Playable()) return;
    const auto* s = Setting();
    score = 0;
    currentLevel = 0;
    hasTryToAddTime = false;
    timeLeftTimer = s->TimeLeft;
    isPaused = false;
    SetText(txtTipUnderLevelBar, s->StrTipUnderLevelBar);
    HideAllTargets();
    HidePreviousReadyEffect();
    UpdateScore();
    // Zero makes the first running frame show a wave at once instead of after a full show delay.
    showDelayCount = 0;
    // Adds the first level's time bonus to the start time: with a TimeLeft of 60 and a bonus of 5
    // the round begins at 65.
    UpdateLevel();
    Engine::RoutineScheduler::Current().Start(*this, ReadyRoutine(), {.tag = kTag});
}

Engine::Routine WAMGameController::ReadyRoutine() {
    PlayReadyGoEffect();
    // This wait does not look at isPaused. If the player pauses meanwhile, the frame routine still
    // starts on time and then idles until the pause ends.
    co_await Engine::Wait::Seconds(Setting()->StartDelay);
    StartFrameRoutine();
}

void WAMGameController::StartFrameRoutine() {
    Engine::RoutineScheduler::Current().Start(*this, FrameRoutine(), {.tag = kTag});
}

// The loop ends for good once the timer is at or below zero, so a round that gets more time needs
// a new routine.
Engine::Routine WAMGameController::FrameRoutine() {
    while (timeLeftTimer > 0) {
        if (!isPaused) {
            const float dt = static_cast<float>(FrameTime());
            timeLeftTimer -= dt;
            UpdateTime();
            if (showDelayCount > 0) {
                // Waves are about ShowDelay apart: the counter is set when a wave appears, runs
                // down over the following frames, and the frame after it reaches zero or less
                // shows the next one.
                showDelayCount -= dt;
            } else {
                showDelayCount = Setting()->ShowDelay;
                ShowTargets(maximumTargets);
            }
        }
        // Outside the pause check on purpose: a paused loop must still give the frame back, or it
        // would spin forever.
        co_await Engine::Wait::NextFrame();
    }
}

// Replaces the whole wave with up to count moles at random free positions. Spawning enables a
// copy, which enters the shared list at once, so later passes of the same wave already see it.
void WAMGameController::ShowTargets(int count) {
    if (!Playable()) return;
    Engine::SpawnPool* pool = molePool_.Get();
    if (!pool) return;
    pool->DespawnAll();
    const auto* s = Setting();
    // Bounds the search, since a pass can fail when positions or copies run out: a wave of 3 gets
    // at most 15 tries and may end up smaller than asked for.
    int tries = count * 5;
    lastWaveTries_ = 0;
    const int positions = static_cast<int>(spawnPositions.size());
    Engine::Random& random = Engine::Random::Global();
    while (tries > 0 && count > 0) {
        --tries;
        ++lastWaveTries_;
        const int kind = random.Range(0, static_cast<int>(moles.size()));
        const int start = random.Range(0, positions);
        Engine::Transform* free = nullptr;
        // Walks all positions once from a random start and takes the first free one. With 4
        // positions and a start of 3 the order is 3, 0, 1, 2, so a free position is found whenever
        // there is one.
        for (int i = 0; i < positions && !free; ++i) {
            Engine::Transform* p = spawnPositions[(start + i) % positions].Get();
            bool occupied = false;
            if (WAMSpawnedMoles* list = spawned_.Get()) {
                for (const auto& m : list->moles)
                    if (WAMMole* mole = m.Get(); mole && mole->GetGameObject().GetTransform().IsChildOf(*p)) occupied = true;
            }
            if (!occupied) free = p;
        }
        if (!free) continue;
        Engine::GameObject* copy = pool->Spawn(*moles[kind].Get(), &pool->GetGameObject());
        if (!copy) continue;
        copy->GetTransform().SetPosition(free->Position());
        // Parenting is what marks the position as taken for the IsChildOf test above. The world
        // position is set first and kept through the change of parent.
        copy->GetTransform().SetParent(free, true);
        if (WAMMole* mole = copy->GetComponent<WAMMole>()) {
            // A spike mole takes the helmet form without a draw. For the others the second draw
            // happens only if the first fails: with a quick chance of 0.2 and a helmet chance of
            // 0.5, 20% are quick, 40% wear a helmet and 40% are plain.
            if (mole->IsSpikeMole()) {
                mole->ShowHelmet(s->HideDelay);
            } else if (random.Value01() < s->QuickChance) {
                mole->ShowQuick(s->HideDelay);
            } else if (random.Value01() < s->HelmetChance) {
                mole->ShowHelmet(s->HideDelay);
            } else {
                mole->ShowMole(s->HideDelay);
            }
        }
        --count;
    }
    // The streak counts hits within one wave, so a new wave starts again at the single bonus.
    streak = 1;
}

// Adds a sign just for multipliers of zero or more, because a negative number already brings its
// own minus: 30 becomes "+30" and -20 stays "-20".
std::string WAMGameController::BonusText(int points, int multiplier) {
    return (multiplier >= 0 ? "+" : "") + std::to_string(points);
}

std::string WAMGameController::LevelUpText(float timeBonus) {
    return "增加时间!\n+" + Engine::Format("{0}", timeBonus);
}

// Whole seconds, rounded to nearest and padded to two digits: 9.4 gives "09", 65.5 gives "66", 120
// gives "120". Below half a second it reads "00" although the round is still running, and negative
// time also gives "00".
std::string WAMGameController::FormatTime(float seconds) {
    const double whole = std::max(0.0, std::round(static_cast<double>(seconds)));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(whole));
    return buffer;
}

void WAMGameController::HitBonus(Engine::Transform& moleTransform) {
    const auto* s = Setting();
    if (!s) return;
    const WAMMole* mole = moleTransform.GetGameObject().GetComponent<WAMMole>();
    const int multiplier = mole ? mole->bonusMultiplier : 1;
    // With a bonus of 10, the third hit of a wave is worth 30 at multiplier 1. A negative
    // multiplier grows with the streak too: -1 on that third hit takes 30 away.
    const int points = s->HitTargetBonus * streak * multiplier;
    if (Engine::GameObject* effect = bonusEffect.Get()) {
        const int degrees = Engine::Random::Global().Range(-10, 10);
        Engine::GameObject* copy =
            Engine::Instantiate(*effect, moleTransform.Position() + Engine::Vector3{0, 1, 0},
                                Engine::Quaternion::Euler({0, 0, static_cast<float>(degrees)}), nullptr);
        if (copy) {
            if (Engine::Transform* text = copy->GetTransform().Find("Text"))
                if (auto* t = text->GetGameObject().GetComponent<Engine::Text>()) t->SetText(BonusText(points, multiplier));
        }
    }
    ChangeScore(points);
    // Raised after the points are worked out, so the first hit counts once. A hit with a negative
    // multiplier raises it as well.
    ++streak;
}

void WAMGameController::ChangeScore(int delta) {
    // Penalties stop at zero: a score of 10 with a delta of -30 becomes 0.
    score = std::max(0, score + delta);
    UpdateScore();
}

// Shows the score, moves up a level when the threshold is reached, then redraws the bar. The level
// must change before the bar is drawn, because the bar is scaled to the current level.
void WAMGameController::UpdateScore() {
    SetText(txtScore, std::to_string(score));
    const auto* s = Setting();
    if (!s || s->Levels.empty()) return;
    const int last = static_cast<int>(s->Levels.size()) - 1;
    // One level per call: a score that jumps past two thresholds rises again at the next change.
    // The last level is never left, and losing points does not take a level back.
    if (score >= s->Levels[currentLevel].scoreToNextLevel && currentLevel < last) {
        ++currentLevel;
        UpdateLevel();
        LevelUpEffect();
    }
    if (UIProgressBar* bar = uiProgressBar.Get()) {
        if (currentLevel == 0) {
            bar->SetMaxValue(s->Levels[0].scoreToNextLevel);
            bar->SetValue(score);
        } else {
            // Thresholds are total scores, while the bar covers the current level alone. With
            // thresholds of 100 and 250 and a score of 130, the second level's bar shows 30 out of
            // 150.
            const int from = s->Levels[currentLevel - 1].scoreToNextLevel;
            bar->SetMaxValue(s->Levels[currentLevel].scoreToNextLevel - from);
            bar->SetValue(score - from);
        }
    }
}

// Applies the current level, including its one-off time bonus, so it must run once per level
// reached; another call for the same level would add the time again.
void WAMGameController::UpdateLevel() {
    const auto* s = Setting();
    if (!s || s->Levels.empty()) return;
    SetText(txtLevel, std::to_string(currentLevel + 1));
    maximumTargets = s->Levels[currentLevel].maximumTargets;
    timeLeftTimer += s->Levels[currentLevel].timeBonus;
    UpdateTime();
}

// The way a round ends: drawing a time at or below zero calls GameOver. Callers that set the timer
// must do so before calling this.
void WAMGameController::UpdateTime() {
    SetText(timeText, FormatTime(timeLeftTimer));
    if (timeLeftTimer <= 0) GameOver();
}

// Moves up without looking at the score, for callers that reach it by its registered name. It does
// nothing on the last level.
void WAMGameController::LevelUp() {
    const auto* s = Setting();
    if (!s || currentLevel >= static_cast<int>(s->Levels.size()) - 1) return;
    ++currentLevel;
    UpdateLevel();
    LevelUpEffect();
}

void WAMGameController::LevelUpEffect() {
    const auto* s = Setting();
    if (!s) return;
    if (Engine::GameObject* effect = bonusEffect.Get()) {
        // The time text's position is read as a screen point, so the effect appears at the height
        // of the clock but in the world's horizontal middle. Without a main camera or the text it
        // appears at height 0.
        float y = 0;
        if (Engine::Camera* cam = Engine::Camera::Main(); cam && timeText.Get())
            y = cam->ScreenToWorldPoint(timeText.Get()->GetGameObject().GetTransform().Position()).y;
        if (Engine::GameObject* copy = Engine::Instantiate(*effect, Engine::Vector3{0, y, 0}, Engine::Quaternion{}, nullptr)) {
            if (Engine::Transform* text = copy->GetTransform().Find("Text"))
                if (auto* t = text->GetGameObject().GetComponent<Engine::Text>())
                    t->SetText(LevelUpText(s->Levels[currentLevel].timeBonus));
        }
    }
    PlayClip(effects_, s->AudioLevelUp);
}

void WAMGameController::PlayReadyGoEffect() {
    Engine::GameObject* effect = readyGoEffect.Get();
    Engine::SpawnPool* pool = effectPool_.Get();
    if (!effect || !pool) return;
    if (Engine::GameObject* copy = pool->Spawn(*effect, &GetGameObject()))
        if (auto* banner = copy->GetComponent<UIReadyGoEffect>()) banner->Play();
}

// Handles running out of time in two stages: the first time in a round launches the offer of extra
// time, and a later call launches the final dialog. StartGame clears the flag, so a restarted
// round gets the offer again.
void WAMGameController::GameOver() {
    Pause();
    const auto* s = Setting();
    if (!hasTryToAddTime) {
        if (s) PlayClip(effects_, s->AudioGameOver);
        // Set before the launch, so a dialog that calls back immediately is already taken to the
        // final stage.
        hasTryToAddTime = true;
        if (launcher_) launcher_->Prepare(Defined::UiDialogType("UIWAMAddTime")).Launch();
    } else if (launcher_) {
        launcher_->Prepare(Defined::UiDialogType("UIWAMGameOver")).Launch();
    }
}

// Continues the same round with its score, level and wave kept. The timer is filled first:
// UpdateTime would otherwise call GameOver again, and the new frame routine would end on its first
// check.
void WAMGameController::AddTimeToResume() {
    timeLeftTimer = kAddedTime;
    UpdateTime();
    Unpause();
    StartFrameRoutine();
    PlayReadyGoEffect();
}

// Stops the countdown and new waves through the flag, and freezes the moles by switching off their
// animators. Stopping an animator leaves the mole enabled, so the list does not change while it is
// walked.
void WAMGameController::Pause() {
    isPaused = true;
    if (WAMSpawnedMoles* list = spawned_.Get())
        for (const auto& m : list->moles)
            if (WAMMole* mole = m.Get()) mole->StopAnimation();
}

void WAMGameController::Unpause() {
    isPaused = false;
    if (WAMSpawnedMoles* list = spawned_.Get())
        for (const auto& m : list->moles)
            if (WAMMole* mole = m.Get()) mole->ResumeAnimation();
}

void WAMGameController::PauseAndShowUI() {
    Pause();
    if (launcher_) launcher_->Prepare(Defined::UiDialogType("UIWAMGamePause")).Launch();
}

void WAMGameController::Restart() {
    // StartGame clears the flag by itself but does not switch animators back on. That has to
    // happen here, while the moles are still in the list, before HideAllTargets empties it.
    if (isPaused) Unpause();
    StartGame();
}

void WAMGameController::StopGame() {
    // Stops the round's routines before the scene change, so no frame of the old round runs during
    // the switch.
    Engine::RoutineScheduler::Current().StopTag(kTag);
    if (sceneSwitch_) sceneSwitch_->LoadScene(mainScene, scenesToUnload);
}

void WAMGameController::HideAllTargets() {
    if (Engine::SpawnPool* pool = molePool_.Get()) pool->DespawnAll();
}

void WAMGameController::HidePreviousReadyEffect() {
    if (Engine::SpawnPool* pool = effectPool_.Get()) pool->DespawnAll();
}

// ---- hammer ----

void PlayerHammer::DescribeType(Engine::TypeBuilder<PlayerHammer>& t) {
    t.Field("camera", &PlayerHammer::camera)
        .Field("btn", &PlayerHammer::btn)
        .Field("playerObject", &PlayerHammer::playerObject)
        .Field("playerAnimator", &PlayerHammer::playerAnimator)
        .Field("playerObjectSpeed", &PlayerHammer::playerObjectSpeed);
}

void PlayerHammer::Awake() {
    // The aim starts where the hammer rests, not at the origin.
    if (Engine::Transform* hammer = playerObject.Get()) aimPosition = hammer->Position();
    if (Engine::Button* b = btn.Get()) b->onClick.AddListener(this, &PlayerHammer::OnClick);
}

// Restarts the swing on every click, even in mid-swing. It decides no hit: that comes from the
// mole's trigger.
void PlayerHammer::OnClick() {
    if (Engine::Animator* a = playerAnimator.Get(); a && a->HasState("HammerDown")) a->Play("HammerDown", 0, 0);
}

// Moves the hammer to an aim that pointer and axes share. Pointer activity switches to pointer
// control, and axis input switches it off again until the pointer is next used, so a resting mouse
// does not pull the hammer back.
void PlayerHammer::Update() {
    Engine::Camera* cam = camera.Get();
    Engine::Transform* hammer = playerObject.Get();
    if (!cam || !hammer) return;
    using Engine::Input;
    if (Input::GetAxisRaw("Mouse X") != 0 || Input::GetAxisRaw("Mouse Y") != 0 || Input::GetMouseButtonDown(0) ||
        Input::TouchCount() > 0)
        usingMouse = true;
    const Engine::Screen& screen = Engine::Application::Current().GetScreen();
    const float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
    if (usingMouse) {
        Engine::Vector2 p = Input::TouchCount() > 0 ? Input::GetTouch(0).position : Input::MousePosition();
        // A pointer outside the screen is ignored and the last aim stays. The upper bounds are
        // exclusive, as pixel positions run from 0 to size minus 1.
        if (p.x >= 0 && p.y >= 0 && p.x < w && p.y < h) {
            aimPosition = cam->ScreenToWorldPoint({p.x, p.y, 0});
            aimPosition.z = 0;
        }
    }
    const float horizontal = Input::GetAxis("Horizontal"), vertical = Input::GetAxis("Vertical");
    if (horizontal != 0 || vertical != 0) usingMouse = false;
    const float dt = static_cast<float>(FrameTime());
    // Scaled by frame time, so the speed is in world units per second whatever the frame rate.
    aimPosition.x += horizontal * playerObjectSpeed * dt;
    aimPosition.y += vertical * playerObjectSpeed * dt;
    const Engine::Vector3 low = cam->ScreenToWorldPoint({0, 0, 0});
    const Engine::Vector3 high = cam->ScreenToWorldPoint({w, h, 0});
    // Holds the aim inside the visible area. The axes need this most, since they add to the aim
    // without any check of the screen.
    aimPosition.x = std::clamp(aimPosition.x, low.x, high.x);
    aimPosition.y = std::clamp(aimPosition.y, low.y, high.y);
    // The old position is read before the move, because the tilt comes from the distance covered
    // this frame: 0.5 units to the right gives 5 degrees, and standing still brings the hammer
    // upright.
    const Engine::Vector3 at = hammer->Position();
    hammer->SetEulerAngles({0, 0, (at.x - aimPosition.x) * -10.0f});
    hammer->SetPosition(aimPosition);
}

// ---- camera ----

void AutoAdjustCamera::DescribeType(Engine::TypeBuilder<AutoAdjustCamera>& t) {
    t.Field("devWidth", &AutoAdjustCamera::devWidth).Field("camera", &AutoAdjustCamera::camera);
}

// Widens an orthographic view that would show less than devWidth; wider views are left alone. With
// a size of 5 on a 1080 by 1920 screen the view is 5.625 wide, so a devWidth of 9 sets the size to
// 9 / (2 * 0.5625) = 8.
void AutoAdjustCamera::Adjust() {
    Engine::Camera* cam = camera.Get();
    if (!cam) return;
    const Engine::Screen& screen = Engine::Application::Current().GetScreen();
    const float aspect = static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
    const float width = 2 * cam->OrthographicSize() * aspect;
    TK::TKLog::LogInfo("cameraWidth = " + Engine::Format("{0}", width));
    if (width < devWidth) {
        const float size = devWidth / (2 * aspect);
        if (size == 0)
            TK::TKLog::LogError(Engine::Format("[AutoAdjustCamera] orthographicSize:{0} devWidth:{1} aspectRatio:{2}",
                                               size, devWidth, aspect));
        cam->SetOrthographicSize(size);
    }
}

// ---- effect lifetimes ----

void DespawnEffectAfterTime::DescribeType(Engine::TypeBuilder<DespawnEffectAfterTime>& t) {
    t.Field("time", &DespawnEffectAfterTime::time);
}

void DespawnEffectAfterTime::Construct(Engine::Id<Engine::SpawnPool*, "EffectSpawnPool"> pool) { spawnPool_ = pool.Get(); }

// Started on enable because a pool enables the same copy again for each use, and each use needs
// its own timer.
void DespawnEffectAfterTime::OnEnable() { Engine::RoutineScheduler::Current().Start(*this, Later()); }

Engine::Routine DespawnEffectAfterTime::Later() {
    co_await Engine::Wait::Seconds(time);
    // The copy may already be back in the pool, for instance after a restart cleared the banners;
    // then there is nothing to do.
    if (Engine::SpawnPool* pool = spawnPool_.Get(); pool && pool->IsSpawned(GetGameObject())) pool->Despawn(GetGameObject());
}

void WAMRemoveAfterTime::DescribeType(Engine::TypeBuilder<WAMRemoveAfterTime>& t) {
    t.Field("removeAfterTime", &WAMRemoveAfterTime::removeAfterTime);
}

// For copies that belong to no pool: the object is destroyed once the time is up instead of being
// handed back.
void WAMRemoveAfterTime::Start() { Engine::RoutineScheduler::Current().Start(*this, Later()); }

Engine::Routine WAMRemoveAfterTime::Later() {
    co_await Engine::Wait::Seconds(removeAfterTime);
    Engine::Destroy(GetGameObject());
}

// ---- sound ----

void WAMToggleSound::DescribeType(Engine::TypeBuilder<WAMToggleSound>& t) {
    t.Field("soundObjectTag", &WAMToggleSound::soundObjectTag)
        .Field("soundObject", &WAMToggleSound::soundObject)
        .Field("playerPref", &WAMToggleSound::playerPref)
        .Field("currentState", &WAMToggleSound::currentState);
}

// A sound object that is already set wins over the tag, and the search is repeated on later calls
// as long as none has been found.
void WAMToggleSound::FindSoundObject() {
    if (soundObject.Get() || soundObjectTag.empty()) return;
    if (Engine::GameObject* go = Engine::FindWithTag(soundObjectTag)) soundObject = &go->GetTransform();
}

void WAMToggleSound::Awake() {
    FindSoundObject();
    float fallback = currentState;
    if (Engine::Transform* t = soundObject.Get())
        if (auto* source = t->GetGameObject().GetComponent<Engine::AudioSource>()) fallback = source->Volume();
    // The saved value comes first, then the source's present volume, then the authored state.
    // SetSound writes the result back, so the fallback is saved from the first run on.
    currentState = Engine::Prefs::Shared().GetFloat(playerPref, fallback);
    SetSound();
}

void WAMToggleSound::SetSound() {
    FindSoundObject();
    Engine::Prefs::Shared().SetFloat(playerPref, currentState);
    if (auto* image = GetGameObject().GetComponent<Engine::Image>()) {
        // Full opacity only at exactly 1; any other volume dims the image to half.
        image->SetColor(image->GetColor().WithAlpha(currentState == 1 ? 1.0f : 0.5f));
    }
    if (Engine::Transform* t = soundObject.Get())
        if (auto* source = t->GetGameObject().GetComponent<Engine::AudioSource>()) source->SetVolume(currentState);
}

void WAMToggleSound::ToggleSound() {
    // Flips between the two ends: 1 becomes 0 and 0 becomes 1, both exact in a float, so the
    // comparison with 1 in SetSound holds.
    currentState = 1 - currentState;
    SetSound();
}

void WAMToggleSound::StartSound() {
    if (Engine::Transform* t = soundObject.Get())
        if (auto* source = t->GetGameObject().GetComponent<Engine::AudioSource>()) source->Play();
}

void WAMPlaySound::DescribeType(Engine::TypeBuilder<WAMPlaySound>& t) {
    t.Field("sound", &WAMPlaySound::sound)
        .Field("playOnStart", &WAMPlaySound::playOnStart)
        .Field("playOnEnable", &WAMPlaySound::playOnEnable);
}

void WAMPlaySound::OnEnable() {
    if (playOnEnable) PlaySound(sound);
}

void WAMPlaySound::Start() {
    if (playOnStart) PlaySound(sound);
}

// Takes its clip key as an argument, so an authored event can play something other than the
// component's own sound.
void WAMPlaySound::PlaySound(const std::string& clip) { PlayClip(effects_, clip); }

void WAMGlobalMusic::DescribeType(Engine::TypeBuilder<WAMGlobalMusic>& t) {
    t.Field("musicTag", &WAMGlobalMusic::musicTag).Field("instanceTime", &WAMGlobalMusic::instanceTime);
}

void WAMGlobalMusic::Awake() {
    const std::vector<Engine::GameObject*> found = Engine::FindGameObjectsWithTag(musicTag);
    // With fewer than two tagged objects there is no second music object to give way to, so this
    // one stays.
    if (found.size() < 2) return;
    for (Engine::GameObject* go : found) {
        auto* music = go->GetComponent<WAMGlobalMusic>();
        if (music && music->instanceTime <= 0) {
            Engine::Destroy(GetGameObject());
            return;
        }
    }
}

void WAMGlobalMusic::Start() {
    // Keeps the topmost parent across scene loads, and so the whole hierarchy that this object
    // sits in.
    Engine::GameObject& root = GetGameObject().GetTransform().Root().GetGameObject();
    Engine::SceneManager::Current().DontDestroyOnLoad(root);
}

}  // namespace Brevant::UI::WhackAMole
