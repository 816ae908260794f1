#pragma once

// The clue widgets' surroundings for their tests: the saved clue store and the scene's enabler
// as plain maps, a tip service that records, and a notification centre of the test's own
// (set as the process-wide one for its time) with a recorder of the clue keys.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "definitions/dialogs/ITipUi.h"
#include "framework/notifications/Notification.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/keyvalue/KeyValueMap.h"

namespace Brevant::UI::Clue::Testing {

class RecordingTips final : public MessageBox::TipUi::ITipUi {
public:
    struct Shown {
        std::string message;
        Defined::TipUiType type;
        std::function<void()> onHidden;
    };
    void Show(std::string_view message, Defined::TipUiType type, std::function<void()> onHidden) override {
        shown.push_back({std::string(message), type, std::move(onHidden)});
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& s : shown) out.push_back(s.message);
        return out;
    }
    std::vector<Shown> shown;
};

class ClueKit {
public:
    ClueKit() : previous(TK::Notification::NotificationCenter::SetInstance(&centre)) {}
    ~ClueKit() { TK::Notification::NotificationCenter::SetInstance(previous); }
    ClueKit(const ClueKit&) = delete;
    ClueKit& operator=(const ClueKit&) = delete;

    struct Recorder {
        std::vector<std::int64_t> values;
        std::vector<bool> withData;
        void On(const TK::Notification::Notification& n) {
            values.push_back(n.LongValue);
            withData.push_back(!n.Data.IsNull());
        }
    };
    // What is published under `key` from now on.
    Recorder& Record(std::int32_t key) {
        recorders.push_back(std::make_unique<Recorder>());
        Recorder* r = recorders.back().get();
        centre.Subscribe(key, TK::Notification::NotificationCallback(r, &Recorder::On),
                         TK::Notification::IReceiveNotification::CallbackOccurrence::CE_ALLOW_MULTIPLE);
        return *r;
    }

    TK::Notification::NotificationCenter centre;
    BusinessLogic::Storage::KeyValueMap<std::int64_t, bool> store;
    BusinessLogic::Storage::KeyValueMap<std::int64_t, bool> enabler;
    RecordingTips tips;

private:
    TK::Notification::NotificationCenter* previous;
    std::vector<std::unique_ptr<Recorder>> recorders;
};

}  // namespace Brevant::UI::Clue::Testing
