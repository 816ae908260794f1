/*
 * Holds the state of one chat and moves it through its dialogue tree. A sent message is recorded
 * in the history, then the walk sets the next current node, and reaching the end runs Finish,
 * which adds the end mark, idles the contact and tells the subscribers. The current node and the
 * stored options are enough to rebuild the history: the replay walks again from the start node
 * along the same branches. BindSession has to come first, since trees, messages, contacts and clue
 * packs are all reached through what it stores.
 */
#include "logic/chat/ChatSessionBase.h"

#include <algorithm>
#include <unordered_set>

#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/items/ItemBase.h"
#include "framework/logging/TKLog.h"
#include "definitions/configs/ChatConfigs.h"
#include "framework/config/ConfigContainer.h"
#include "logic/clue/CluePack.h"
#include "logic/contact/ItemContact.h"
#include "logic/unioncommands/IUnionCommandExecutor.h"
#include "platform/di/Container.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/dialogue/DialogueTreeLibrary.h"
#include "platform/dialogue/FinishNode.h"

namespace Brevant::BusinessLogic::VornChat::Chat {

using Contact::ItemContact;
using Engine::Dialogue::DialogueNode;

std::shared_ptr<Engine::Dialogue::DialogueTree> ChatEnvironment::Tree(const std::string& name) const {
    return trees_ && !name.empty() ? trees_->Find(name) : nullptr;
}

// Picks the player config with the lowest id: of 7, 3 and 5 it returns 3. Null without configs or
// with an empty list.
const Config::PlayerConfig* ChatEnvironment::Player() const {
    if (!configs_) return nullptr;
    // Asked for every reply header: the list's room is kept between calls.
    thread_local std::vector<const Config::PlayerConfig*> players;
    players.clear();
    configs_->GetConfigs(players);
    const Config::PlayerConfig* first = nullptr;
    for (const Config::PlayerConfig* p : players) {
        if (!first || p->Id < first->Id) first = p;
    }
    return first;
}

ChatSessionBase::ChatSessionBase() = default;

// Contact histories may still share these messages, so they are disposed, not just dropped.
ChatSessionBase::~ChatSessionBase() { DisposeMessages(); }

// Plain pointers, not owned. Any of them may be null: the code here tests each before use, and the
// step that needs it is skipped or yields nothing.
void ChatSessionBase::BindSession(TK::GameBase::IItemUpdater* updater, ChatMessageFactory* factory,
                                  ChatEnvironment* env, UnionCommands::IUnionCommandExecutorFactory* commands,
                                  Engine::Container* injecting) {
    itemUpdater = updater;
    messageFactory = factory;
    environment = env;
    commandFactory = commands;
    container = injecting;
}

// ---- lookups ---------------------------------------------------------------------------------

std::int32_t ChatSessionBase::ItemIdOf() const { return SessionItem().ItemId(); }

std::int32_t ChatSessionBase::ChatId() const { return ItemIdOf(); }

// An id of 0 counts as no contact. A missing contact is logged unless the session allows for it
// through TargetMayBeMissing, so callers have to handle null either way.
ItemContact* ChatSessionBase::ChatTarget() const {
    const Config::ContactConfig* target = NoteChatTarget();
    const std::int32_t id = target ? target->Id : 0;
    ItemContact* contact = itemUpdater && id ? itemUpdater->GetItem<ItemContact>(id) : nullptr;
    if (!contact && !TargetMayBeMissing())
        TK::TKLog::LogError("{0}{1}: the contact {2} is not owned", LogTag(), ItemIdOf(), id);
    return contact;
}

ItemContact* ChatSessionBase::ChatInstigator() const {
    const Config::ContactConfig* instigator = NoteChatInstigator();
    const std::int32_t id = instigator ? instigator->Id : 0;
    ItemContact* item = itemUpdater && id ? itemUpdater->GetItem<ItemContact>(id) : nullptr;
    if (!item) TK::TKLog::LogError("{0}{1}: the instigator {2} is not owned", LogTag(), ItemIdOf(), id);
    return item;
}

// Looked up by name on each call, so a change of TreeName takes effect at once.
std::shared_ptr<Engine::Dialogue::DialogueTree> ChatSessionBase::GetDialogue() const {
    return environment ? environment->Tree(TreeName()) : nullptr;
}

DialogueNode* ChatSessionBase::NodeById(std::int32_t messageId) const {
    auto tree = GetDialogue();
    return tree ? tree->NodeById(messageId) : nullptr;
}

// 0 means either the first option or no stored choice; code that must tell them apart looks in
// options itself, as WalkOn does.
std::int32_t ChatSessionBase::OptionMadeForMessage(std::int32_t messageId) const {
    const auto it = options.find(messageId);
    return it != options.end() ? it->second : 0;
}

// A chat without a clue pack has nothing to find, so it counts as complete.
bool ChatSessionBase::AllCluesAreFound() const { return !cluePack || cluePack->AllFound(); }

bool ChatSessionBase::AnyProcessingRequired() const { return !HasFinished() || !AllCluesAreFound(); }

// 0 when the item has no clock.
std::int64_t ChatSessionBase::NowTicks() const {
    const TK::GameBase::ItemBase& item = SessionItem();
    return item.dateTime ? item.dateTime->Now().Ticks() : 0;
}

// ---- the walk --------------------------------------------------------------------------------

void ChatSessionBase::Append(std::shared_ptr<ChatMessage> message, bool recorded) {
    // Taken before the move below empties message; the history then keeps the object alive.
    ChatMessage* published = message.get();
    historyMessages.push_back(std::move(message));
    // False for the end mark, which leaves the latest message time alone. The time is set before
    // OnRecorded, so that step can already read it.
    if (recorded) {
        latestMessageTimestamp = NowTicks();
        OnRecorded(*published);
    }
    Announce(*published);
}

// Adds nothing when the node makes no message, for instance a choice without options; the walk
// goes on regardless.
void ChatSessionBase::Record(std::int32_t messageId) {
    const DialogueNode* node = NodeById(messageId);
    if (!messageFactory || !messageFactory->Support(node)) return;
    if (std::shared_ptr<ChatMessage> message = messageFactory->Create(node, *this)) Append(std::move(message), true);
}

// Starts from the given message, not from currentNodeId. An id that names no node leaves the chat
// where it is.
void ChatSessionBase::WalkOn(std::int32_t messageId) {
    if (HasFinished()) return;
    const DialogueNode* node = NodeById(messageId);
    if (!node) return;
    if (node->OutConnectionCount() == 0) {
        Finish();
        return;
    }
    const DialogueNode* next = node->Target(0);
    // A stored option picks the branch: with option 2 the walk takes Target(2), and stays on the
    // first branch if that is null.
    if (const auto it = options.find(messageId); it != options.end() && node->Target(it->second))
        next = node->Target(it->second);
    currentNodeId = next->Id();
    // The finish node is never left as the current node: Finish replaces its id with -1.
    if (next->Is<Engine::Dialogue::FinishNode>()) Finish();
}

// Moves on without adding a message to the history.
void ChatSessionBase::OnMessageDead(std::int32_t messageId) { WalkOn(messageId); }

void ChatSessionBase::OnMessageSentToPlayer(std::int32_t messageId) {
    if (HasFinished()) return;
    // Recorded before the walk, because the walk may finish the chat and the end mark must come
    // after this message.
    Record(messageId);
    WalkOn(messageId);
}

void ChatSessionBase::OnMessageSentToContact(std::int32_t messageId, std::int32_t optionMade) {
    if (HasFinished() || !NodeById(messageId)) return;
    // Stored first because both steps below read it. With option 1 on node 12, the message takes
    // the text of choice 1 and the walk follows Target(1).
    options[messageId] = optionMade;
    Record(messageId);
    WalkOn(messageId);
}

void ChatSessionBase::OnMessageSentToContact(std::int32_t messageId) {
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

void ChatSessionBase::SetContactChatState(Contact::ContactChatState state) {
    if (ItemContact* contact = ChatTarget()) contact->SetChatState(state);
}

// Returns the number to unsubscribe with; numbers only go up, so a removed subscription's number
// is not handed out again.
int ChatSessionBase::SubscribeSessionFinishedEvent(FinishedCallback callback) {
    finishedSubscribers.push_back({nextSubscriber, std::move(callback)});
    return nextSubscriber++;
}

void ChatSessionBase::UnsubscribeSessionFinishedEvent(int subscription) {
    std::erase_if(finishedSubscribers, [subscription](const FinishedSubscriber& s) { return s.id == subscription; });
}

void ChatSessionBase::Finish() {
    // The end mark is announced while currentNodeId still holds the last node; -1 is set after it.
    if (messageFactory) Append(messageFactory->CreateEndMessage(*this), false);
    currentNodeId = -1;
    if (ItemContact* contact = ChatTarget(); contact && contact->ChatState() != Contact::ContactChatState::Idle)
        contact->SetChatState(Contact::ContactChatState::Idle);
    // Called from a copy, so a callback may subscribe or unsubscribe without upsetting the loop.
    // One removed during the loop is still called this time.
    const std::vector<FinishedSubscriber> subscribers = finishedSubscribers;
    for (const FinishedSubscriber& s : subscribers) {
        if (s.callback) s.callback(*this);
    }
    AfterFinish();
}

void ChatSessionBase::AfterFinish() {
    // With clues still open nothing is fired here; OnAllCluesFound does it once the last one is
    // found.
    if (AllCluesAreFound()) FireNoMoreProcessing();
}

void ChatSessionBase::StartAtTreeStart() {
    auto tree = GetDialogue();
    const DialogueNode* start = tree ? tree->StartNode() : nullptr;
    if (!start) {
        TK::TKLog::LogError("{0}{1} has no dialogue tree to play", LogTag(), SessionItem().ShortDesc());
        // The same value Finish leaves, so no node is current.
        currentNodeId = -1;
    } else {
        currentNodeId = start->Id();
    }
    // A new chat's history fills as it is played, so GetHistoryMessages must not replay it.
    historyBuilt = true;
}

// ---- history ---------------------------------------------------------------------------------

DialogueNode* ChatSessionBase::NextInReplay(const DialogueNode& node) const {
    const int count = node.OutConnectionCount();
    if (count == 0) return nullptr;
    if (count == 1) return node.Target(0);
    // Without a stored choice this is Target(0). The replay has to choose as WalkOn does, or it
    // would show a branch the player never took.
    DialogueNode* chosen = node.Target(OptionMadeForMessage(node.Id()));
    return chosen ? chosen : node.Target(0);
}

// Rebuilds the messages without announcing them, calling OnRecorded or changing the latest message
// time, since they are not new.
void ChatSessionBase::GenerateHistoryMessages() {
    DisposeMessages();
    historyBuilt = true;
    auto tree = GetDialogue();
    const DialogueNode* node = tree ? tree->StartNode() : nullptr;
    std::unordered_set<int> visited;
    // The current node is left out because its message has yet to be sent. A finished chat holds
    // -1 here, so its replay runs until a node has no way out.
    while (node && node->Id() != currentNodeId) {
        // Stops a path that loops past the saved node: for 1, 2, 3 and back to 1 with 9 saved, the
        // second visit to 1 ends the replay, and the messages made so far are kept.
        if (!visited.insert(node->Id()).second) {
            TK::TKLog::LogWarning("{0}{1}: the replay of [{2}] came back to node {3}; the saved node {4} is "
                                  "not on the played path",
                                  LogTag(), ItemIdOf(), tree->Name(), node->Id(), currentNodeId);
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

void ChatSessionBase::RestoreHistory(bool warnOffTree) {
    // A finished chat is left alone here; GetHistoryMessages builds its history on first request.
    if (HasFinished()) return;
    // Only a warning: the replay below still runs and keeps what it can make.
    if (warnOffTree && !NodeById(currentNodeId)) {
        auto tree = GetDialogue();
        TK::TKLog::LogWarning("{0}{1}: the saved node {2} is not in [{3}]", LogTag(), ItemIdOf(), currentNodeId,
                              tree ? tree->Name() : TreeName());
    }
    GenerateHistoryMessages();
}

// Returns the session's own list, so a caller that needs it beyond the next change must copy it.
const ChatSessionBase::Messages& ChatSessionBase::GetHistoryMessages() {
    if (HasFinished() && !historyBuilt) GenerateHistoryMessages();
    return historyMessages;
}

void ChatSessionBase::DisposeMessages() {
    // Emptied before the list is cleared, so whoever shares a message sees the disposed form.
    for (const std::shared_ptr<ChatMessage>& message : historyMessages) message->Dispose();
    historyMessages.clear();
}

void ChatSessionBase::ReleaseSession() {
    cluePack.reset();
    options.clear();
    DisposeMessages();
}

// ---- clues -----------------------------------------------------------------------------------

void ChatSessionBase::BuildCluePack() {
    // The old pack goes first, so every early return below leaves the chat without clues, which
    // AllCluesAreFound treats as complete.
    cluePack.reset();
    const Config::ChatConfig* config = ClueSource();
    if (!config || config->Clues.empty() || !container) return;
    Clue::CluePack::Factory* factory = container->TryResolve<Clue::CluePack::Factory>();
    if (!factory) return;
    cluePack = factory->Create(config->PriorClueTip, config->PostClueTip, config->Clues);
    // The pack is ours: dropping it drops this subscription.
    cluePack->Subscribe({}, [this] { OnAllCluesFound(); });
}

void ChatSessionBase::OnAllCluesFound() {
    const Config::ChatConfig* config = ClueSource();
    if (config && !config->CommandsOnAllCluesFound.empty() && commandFactory) {
        if (UnionCommands::IUnionCommandExecutor* executor = commandFactory->Create(config->CommandsOnAllCluesFound)) {
            // Disposes the executor when the block is left, even if Execute throws.
            struct Disposer {
                UnionCommands::IUnionCommandExecutor* e;
                ~Disposer() { e->Dispose(); }
            } disposer{executor};
            executor->Execute();
        }
    }
    // Fired whether or not there were commands to run, and after them, so listeners see their
    // effects.
    FireNoMoreProcessing();
}

}  // namespace Brevant::BusinessLogic::VornChat::Chat
