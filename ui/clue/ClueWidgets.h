#pragma once

// What the messenger's chat windows and rooms need of the clue screens: the widgets a message
// cell sets up with its clue, the director that runs the clue search of a chat, and the window
// side the clue locator scrolls. The chat screens hold these bases; the clue screens derive.

#include <functional>
#include <memory>
#include <vector>

#include "definitions/configs/Clues.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace Brevant::BusinessLogic::Clue {
class CluePack;
}
namespace Brevant::BusinessLogic::VornChat::Chat {
class ChatMessage;
}

namespace Brevant::UI::Clue {

class IChatMessageLocatorDelegate {
public:
    using Messages = std::vector<std::shared_ptr<BusinessLogic::VornChat::Chat::ChatMessage>>;
    virtual ~IChatMessageLocatorDelegate() = default;
    // The messages the window holds, in display order.
    virtual const Messages& GetChatMessages() const = 0;
    // Scrolls until the message is in view, then calls onLocated (once).
    virtual void Locate(const BusinessLogic::VornChat::Chat::ChatMessage* message, std::function<void()> onLocated) = 0;
};

// A text that may hide a clue.
class UITextClueWidget : public Engine::Component {
    ENGINE_TYPE(UITextClueWidget, Engine::Component)
public:
    virtual void Setup(const Config::TextClue* clue) = 0;
};

// A picture that may hide a clue; onLoaded is told whether the picture came from the cache.
class UIImageClueWidget : public Engine::Component {
    ENGINE_TYPE(UIImageClueWidget, Engine::Component)
public:
    virtual void Setup(const Config::ImageClue* clue, std::function<void(bool fromCache)> onLoaded) = 0;
};

// Runs the clue search over one pack.
class UIClueDirectorBase : public Engine::Component {
    ENGINE_TYPE(UIClueDirectorBase, Engine::Component)
public:
    // False (and nothing starts) without a pack or with all of its clues found.
    virtual bool Check(BusinessLogic::Clue::CluePack* pack) = 0;
    // The last clue of the pack was found.
    Engine::Event<> OnAllCluesFound;
};

}  // namespace Brevant::UI::Clue
