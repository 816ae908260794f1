#include "logic/chat/ItemChat.h"

#include "logic/reddot/IRedDotNode.h"
#include "framework/inventory/IItemListGetter.h"

#include <algorithm>
#include <unordered_set>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/chat/ChatMessenger.h"
#include "logic/clue/CluePack.h"
#include "logic/contact/ItemContact.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/unioncommands/IUnionCommandExecutor.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "platform/dialogue/FinishNode.h"

namespace Brevant::BusinessLogic::VornChat::Chat {

ENGINE_REGISTER_TYPE(ItemChat);
ENGINE_INJECTABLE(ItemChat);

using Contact::ItemContact;
using Engine::Dialogue::DialogueNode;

std::shared_ptr<Engine::Dialogue::DialogueTree> ChatEnvironment::Tree(const std::string& name) const {
    return trees_ && !name.empty() ? trees_->Find(name) : nullptr;
}

const Config::PlayerConfig* ChatEnvironment::Player() const {
    if (!configs_) return nullptr;
    std::vector<const Config::PlayerConfig*> players;
    configs_->GetConfigs(players);
    const Config::PlayerConfig* first = nullptr;
    for (const Config::PlayerConfig* p : players) {
        if (!first || p->Id < first->Id) first = p;
    }
    return first;
}

ItemChat::ItemChat() = default;

ItemChat::~ItemChat() {
    messenger.reset();
    DisposeMessages();
}

void ItemChat::Construct(TK::GameBase::IItemUpdater* updater, ChatMessageFactory* factory, ChatEnvironment* env,
                         UnionCommands::IUnionCommandExecutorFactory* commands, Engine::Container& injecting) {
    itemUpdater = updater;
    messageFactory = factory;
    environment = env;
    commandFactory = commands;
    container = &injecting;
}

// ---- lookups ---------------------------------------------------------------------------------

ItemContact* ItemChat::ChatTarget() const {
    const Config::ChatConfig* config = Config();
    const std::int32_t id = config ? config->Contact.Id : 0;
    ItemContact* contact = itemUpdater && id ? itemUpdater->GetItem<ItemContact>(id) : nullptr;
    if (!contact) TK::TKLog::LogError("[ItemChat]{0}: the contact {1} is not owned", ItemId(), id);
    return contact;
}

ItemContact* ItemChat::ChatInstigator() const {
    const Config::PlayerConfig* player = environment ? environment->Player() : nullptr;
    ItemContact* item = player && itemUpdater ? itemUpdater->GetItem<ItemContact>(player->Id) : nullptr;
    if (!item) TK::TKLog::LogError("[ItemChat]{0}: the player is not owned", ItemId());
    return item;
}

std::shared_ptr<Engine::Dialogue::DialogueTree> ItemChat::GetDialogue() const {
    const Config::ChatConfig* config = Config();
    return config && environment ? environment->Tree(config->Dialogue.Name) : nullptr;
}

DialogueNode* ItemChat::NodeById(std::int32_t messageId) const {
    auto tree = GetDialogue();
    return tree ? tree->NodeById(messageId) : nullptr;
}

Config::PriceInfo ItemChat::Price() const {
    const Config::ChatConfig* config = Config();
    return config ? config->Hp : Config::PriceInfo{};
}

const Config::ContactConfig* ItemChat::Owner() const {
    const Config::ChatConfig* config = Config();
    return config ? config->Contact.Get() : nullptr;
}

const Config::ContactConfig* ItemChat::NoteChatTarget() const { return Owner(); }

const Config::ContactConfig* ItemChat::NoteChatInstigator() const {
    return environment ? environment->Player() : nullptr;
}

std::int32_t ItemChat::OptionMadeForMessage(std::int32_t messageId) const {
    const auto it = options.find(messageId);
    return it != options.end() ? it->second : 0;
}

bool ItemChat::AllCluesAreFound() const { return !cluePack || cluePack->AllFound(); }

bool ItemChat::AnyProcessingRequired() const { return !HasFinished() || !AllCluesAreFound(); }

std::int64_t ItemChat::NowTicks() const { return dateTime ? dateTime->Now().Ticks() : 0; }

// ---- the walk --------------------------------------------------------------------------------

void ItemChat::Append(std::shared_ptr<ChatMessage> message, bool preview) {
    ChatMessage* published = message.get();
    historyMessages.push_back(std::move(message));
    if (preview) {
        if (ItemContact* contact = ChatTarget()) contact->SetLatestMessagePreview(published->Preview());
        latestMessageTimestamp = NowTicks();
    }
    if (sendNotification) sendNotification->Publish(Defined::BrevantNotifyKeys::EvtOnNewChatMessageArrived, published);
}

void ItemChat::Record(std::int32_t messageId) {
    const DialogueNode* node = NodeById(messageId);
    if (!messageFactory || !messageFactory->Support(node)) return;
    if (std::shared_ptr<ChatMessage> message = messageFactory->Create(node, *this)) Append(std::move(message), true);
}

void ItemChat::WalkOn(std::int32_t messageId) {
    if (HasFinished()) return;
    const DialogueNode* node = NodeById(messageId);
    if (!node) return;
    if (node->OutConnectionCount() == 0) {
        Finish();
        return;
    }
    const DialogueNode* next = node->Target(0);
    if (const auto it = options.find(messageId); it != options.end() && node->Target(it->second))
        next = node->Target(it->second);
    currentNodeId = next->Id();
    if (next->Is<Engine::Dialogue::FinishNode>()) Finish();
}

void ItemChat::OnMessageDead(std::int32_t messageId) { WalkOn(messageId); }

void ItemChat::OnMessageSentToPlayer(std::int32_t messageId) {
    if (HasFinished()) return;
    Record(messageId);
    WalkOn(messageId);
}

void ItemChat::OnMessageSentToContact(std::int32_t messageId, std::int32_t optionMade) {
    if (HasFinished() || !NodeById(messageId)) return;
    options[messageId] = optionMade;
    Record(messageId);
    WalkOn(messageId);
}

void ItemChat::OnMessageSentToContact(std::int32_t messageId) {
    if (HasFinished()) return;
    const DialogueNode* node = NodeById(messageId);
    if (!node) return;
    Record(messageId);
    while (node->OutConnectionCount() > 0) {
        node = node->Target(0);
        currentNodeId = node->Id();
        if (messageFactory && messageFactory->Support(node)) return;
    }
    Finish();
}

void ItemChat::OnNeedToReply() {
    if (latestMessageTimestamp == 0) latestMessageTimestamp = NowTicks();
}

void ItemChat::SetContactChatState(Contact::ContactChatState state) {
    if (ItemContact* contact = ChatTarget()) contact->SetChatState(state);
}

int ItemChat::SubscribeSessionFinishedEvent(FinishedCallback callback) {
    finishedSubscribers.push_back({nextSubscriber, std::move(callback)});
    return nextSubscriber++;
}

void ItemChat::UnsubscribeSessionFinishedEvent(int subscription) {
    std::erase_if(finishedSubscribers, [subscription](const FinishedSubscriber& s) { return s.id == subscription; });
}

void ItemChat::Finish() {
    if (messageFactory) Append(messageFactory->CreateEndMessage(*this), false);
    currentNodeId = -1;
    if (ItemContact* contact = ChatTarget(); contact && contact->ChatState() != Contact::ContactChatState::Idle)
        contact->SetChatState(Contact::ContactChatState::Idle);
    const std::vector<FinishedSubscriber> subscribers = finishedSubscribers;
    for (const FinishedSubscriber& s : subscribers) {
        if (s.callback) s.callback(*this);
    }
    if (AllCluesAreFound() && SignalBus) SignalBus->Fire(Signals::OnChatNoMoreProcessingRequiredSignal(this));
}

// ---- history ---------------------------------------------------------------------------------

DialogueNode* ItemChat::NextInReplay(const DialogueNode& node) const {
    const int count = node.OutConnectionCount();
    if (count == 0) return nullptr;
    if (count == 1) return node.Target(0);
    DialogueNode* chosen = node.Target(OptionMadeForMessage(node.Id()));
    return chosen ? chosen : node.Target(0);
}

void ItemChat::GenerateHistoryMessages() {
    DisposeMessages();
    historyBuilt = true;
    auto tree = GetDialogue();
    const DialogueNode* node = tree ? tree->StartNode() : nullptr;
    std::unordered_set<int> visited;
    while (node && node->Id() != currentNodeId) {
        if (!visited.insert(node->Id()).second) {
            TK::TKLog::LogWarning("[ItemChat]{0}: the replay of [{1}] came back to node {2}; the saved node {3} is "
                                  "not on the played path",
                                  ItemId(), tree->Name(), node->Id(), currentNodeId);
            break;
        }
        if (messageFactory && messageFactory->Support(node)) {
            if (std::shared_ptr<ChatMessage> message = messageFactory->Create(node, *this))
                historyMessages.push_back(std::move(message));
        }
        node = NextInReplay(*node);
    }
    if (HasFinished() && messageFactory) historyMessages.push_back(messageFactory->CreateEndMessage(*this));
}

const ItemChat::Messages& ItemChat::GetHistoryMessages() {
    if (HasFinished() && !historyBuilt) GenerateHistoryMessages();
    return historyMessages;
}

void ItemChat::DisposeMessages() {
    for (const std::shared_ptr<ChatMessage>& message : historyMessages) message->Dispose();
    historyMessages.clear();
}

// ---- clues -----------------------------------------------------------------------------------

void ItemChat::BuildCluePack() {
    cluePack.reset();
    const Config::ChatConfig* config = Config();
    if (!config || config->Clues.empty() || !container) return;
    Clue::CluePack::Factory* factory = container->TryResolve<Clue::CluePack::Factory>();
    if (!factory) return;
    cluePack = factory->Create(config->PriorClueTip, config->PostClueTip, config->Clues);
    cluePack->Subscribe({}, [this] { OnAllCluesFound(); });
}

void ItemChat::OnAllCluesFound() {
    const Config::ChatConfig* config = Config();
    if (config && !config->CommandsOnAllCluesFound.empty() && commandFactory) {
        if (UnionCommands::IUnionCommandExecutor* executor = commandFactory->Create(config->CommandsOnAllCluesFound)) {
            struct Disposer {
                UnionCommands::IUnionCommandExecutor* e;
                ~Disposer() { e->Dispose(); }
            } disposer{executor};
            executor->Execute();
        }
    }
    if (SignalBus) SignalBus->Fire(Signals::OnChatNoMoreProcessingRequiredSignal(this));
}

// ---- background delivery and lifecycle --------------------------------------------------------

ChatMessenger& ItemChat::Messenger() {
    if (!messenger) {
        messenger = container ? container->Instantiate<ChatMessenger>() : std::make_unique<ChatMessenger>();
    }
    return *messenger;
}

void ItemChat::BeginBackgroundSession() {
    if (HasFinished()) return;
    Messenger().Begin(*this);
}

void ItemChat::StopBackgroundSession() {
    if (HasFinished()) return;
    hasChecked = true;
    if (SignalBus) SignalBus->Fire(Signals::OnChatCheckedSignal(this));
    if (messenger) messenger->Stop();
}

void ItemChat::OnPicked() {
    ItemBaseOf::OnPicked();
    auto tree = GetDialogue();
    const DialogueNode* start = tree ? tree->StartNode() : nullptr;
    if (!start) {
        TK::TKLog::LogError("[ItemChat]{0} has no dialogue tree to play", ShortDesc());
        currentNodeId = -1;
    } else {
        currentNodeId = start->Id();
    }
    historyBuilt = true;
    const Config::ChatConfig* config = Config();
    ItemContact* contact = nullptr;
    if (config && config->Contact.IsSet() && itemUpdater)
        contact = itemUpdater->GetOrAddItem<ItemContact>(config->Contact.Id);
    if (!contact) TK::TKLog::LogError("[ItemChat]{0}: no contact item for its contact", ShortDesc());
    if (contact && !contact->InChatRoom()) BeginBackgroundSession();
    if (latestMessageTimestamp == 0 && contact) latestMessageTimestamp = contact->LatestMessageTimestamp();
    BuildCluePack();
    if (contact) contact->BeginChat(*this);
}

void ItemChat::OnLoaded() {
    ItemBaseOf::OnLoaded();
    BuildCluePack();
    if (HasFinished()) return;
    GenerateHistoryMessages();
    BeginBackgroundSession();
    if (ItemContact* contact = ChatTarget()) contact->BeginChat(*this);
}

void ItemChat::OnRemoved() {
    messenger.reset();
    ItemBaseOf::OnRemoved();
    cluePack.reset();
    options.clear();
    DisposeMessages();
}

std::string ItemChat::ToString() const {
    const ItemContact* contact = itemUpdater ? itemUpdater->GetItem<ItemContact>(Owner() ? Owner()->Id : 0) : nullptr;
    return Engine::Format("[ItemChat {0}|currentMessageId={1}|contact={2}]", ItemBaseOf::ToString(), currentNodeId,
                          contact ? contact->ToString() : std::string("null"));
}

}  // namespace Brevant::BusinessLogic::VornChat::Chat
