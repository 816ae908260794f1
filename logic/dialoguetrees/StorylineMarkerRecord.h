#pragma once

// The storyline markers StorylineMarker nodes have set, each once, in the order first set.
// Saved under "StorylineMarkerRecord"; listens from Initialize for the rest of the run.

#include <cstdint>
#include <vector>

#include "framework/persistence/PersistableObject.h"
#include "platform/di/SignalConnection.h"

namespace Engine {
class SignalBus;
}
namespace Brevant::BusinessLogic::Signals {
struct OnStorylineMarkedSignal;
}

namespace Brevant::BusinessLogic::DialogueTrees {

class StorylineMarkerRecord : public TK::Interface::PersistableObject {
    ENGINE_TYPE(StorylineMarkerRecord, TK::Interface::PersistableObject)
public:
    void Construct(Engine::SignalBus& signalBus) { signalBus_ = &signalBus; }
    void Initialize() override;

    std::vector<std::int32_t>& MarkerTypes() { return markerTypes; }
    void OnStorylineMarked(const Signals::OnStorylineMarkedSignal& signal);

    static void DescribeType(Engine::TypeBuilder<StorylineMarkerRecord>& t) {
        t.Field("markerTypes", &StorylineMarkerRecord::markerTypes);
    }

private:
    std::vector<std::int32_t> markerTypes;
    Engine::SignalBus* signalBus_ = nullptr;
    Engine::SignalConnection connection_;
};

}  // namespace Brevant::BusinessLogic::DialogueTrees
