#pragma once

// A stored flag that falls back to false at the next local midnight. Its value lives only in
// the saved integer-to-bool map (absent = false), its pending reset only in the timer service
// (a timer under the flag's key running until midnight, saved by the timer service).
//
// The flag checks its timer when it is made and again after every archive load
// (notification 20011): a flag made before the archive loads would otherwise never watch a
// loaded true flag's timer, and never reset.

#include <cstdint>

#include "framework/helpers/IDateTime.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/timer/ITimer.h"
#include "platform/core/Event.h"
#include "platform/di/Factory.h"

namespace Brevant::BusinessLogic::Todo {

class DailyResetFlag final : public Storage::IGetValue<bool>,
                             public Storage::ISetValue<bool>,
                             public Timer::ITimerWatcher {
    ENGINE_TYPE(DailyResetFlag, Storage::IGetValue<bool>, Storage::ISetValue<bool>, Timer::ITimerWatcher)
    using Callback = Storage::IGetValue<bool>::Callback;

    // Create(key): constructs the flag, has it injected, then Initialize.
    class Factory {
        ENGINE_TYPE(Factory)
        virtual ~Factory() = default;
        void Construct(Engine::Factory<DailyResetFlag, std::int32_t>& made) { factory = &made; }
        std::unique_ptr<DailyResetFlag> Create(std::int32_t key);

    private:
        Engine::Factory<DailyResetFlag, std::int32_t>* factory = nullptr;
    };

    explicit DailyResetFlag(std::int32_t key) : key(key) {}
    ~DailyResetFlag() override;
    DailyResetFlag(const DailyResetFlag&) = delete;
    DailyResetFlag& operator=(const DailyResetFlag&) = delete;

    void Construct(Storage::IKeyValueMap<std::int32_t, bool>& map, TK::Date::IDateTime& clock, Timer::ITimer& timers,
                   TK::Notification::IReceiveNotification* notifications);

    // A true flag watches its timer, or is reset when the timer is gone.
    void Initialize();

    bool Get() const override;
    // A change: stored; true starts the timer, false stops it; then the listeners hear it.
    void Set(const bool& value) override;
    Engine::EventHandlerId Subscribe(Callback callback) override;
    bool Unsubscribe(Engine::EventHandlerId subscription) override;

    void StartTimer();
    void ResetValue();

    void OnTimerUpdate(std::int32_t, float) override {}
    void OnTimerFinish(std::int32_t) override { ResetValue(); }

    std::int32_t Key() const { return key; }

private:
    void OnArchiveLoaded(const TK::Notification::Notification&) { Initialize(); }

    std::int32_t key;
    Engine::Event<bool> onValueChanged;
    Storage::IKeyValueMap<std::int32_t, bool>* kvMap = nullptr;
    TK::Date::IDateTime* dateTime = nullptr;
    Timer::ITimer* timer = nullptr;
    TK::Notification::IReceiveNotification* receiver = nullptr;
};

}  // namespace Brevant::BusinessLogic::Todo
