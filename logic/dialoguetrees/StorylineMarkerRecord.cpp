/*
 * Collects the marker types carried by fired signals into the saved list.
 */
#include "logic/dialoguetrees/StorylineMarkerRecord.h"

#include <algorithm>

#include "logic/signals/ScheduleSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::DialogueTrees {

ENGINE_REGISTER_TYPE(StorylineMarkerRecord);

void StorylineMarkerRecord::Initialize() {
    PersistableObject::Initialize();
    // A repeated call finds the connection live and stops here, so the handler is connected only
    // once; without a bus nothing is connected.
    if (!signalBus_ || connection_.IsConnected()) return;
    connection_ = signalBus_->Connect<Signals::OnStorylineMarkedSignal>(
        [this](const Signals::OnStorylineMarkedSignal& signal) { OnStorylineMarked(signal); });
}

void StorylineMarkerRecord::OnStorylineMarked(const Signals::OnStorylineMarkedSignal& signal) {
    // Stored as a 32-bit number, the element type of the saved list.
    const auto type = static_cast<std::int32_t>(signal.MarkerType);
    if (std::find(markerTypes.begin(), markerTypes.end(), type) == markerTypes.end()) markerTypes.push_back(type);
}

}  // namespace Brevant::BusinessLogic::DialogueTrees
