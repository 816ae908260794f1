#pragma once

// Forward declarations of the rules and story logic. Several item classes named here belong
// to modules still to come; signals and services refer to them by pointer only.

#include <cstdint>

namespace Brevant::BusinessLogic {
class BatterySmith;
namespace Item {
class IConfigChecker;
class ConfigChecker;
class ItemFactory;
}  // namespace Item
namespace Request {
class RequestMem;
class RequestLocal;
class RequestLocalWithOptionalSave;
class RequestLocalWithOptionalSaveState;
struct RequestErrorDef;
}  // namespace Request
namespace GameInit {
class GameFirstLoginState;
class FirstLoginCommandExecutor;
}  // namespace GameInit
namespace Env {
class IGameEnv;
class GameEnv;
}  // namespace Env
namespace Version {
class GameVersion;
}
namespace UniqueId {
template <class T>
class IIdGenerator;
class UniqueIdGenerator;
}  // namespace UniqueId
namespace UnionCommands {
class IUnionCommandExecutor;
class IUnionCommandExecutorFactory;
}  // namespace UnionCommands
namespace Storage {
template <class K, class V>
class IKeyValueGetter;
template <class K, class V>
class IKeyValueSetter;
template <class K, class V>
class IKeyValueMap;
template <class T>
class IGetValue;
template <class T>
class ISetValue;
template <class K, class V>
class KeyValueMap;
template <class K, class V>
class KeyValueSetters;
template <class T>
class OrGate;
class IntOrGate;
}  // namespace Storage
namespace RedDot {
class IRedDotNode;
class RedDotNode;
class IQueryRedDot;
class IRedDotManager;
class RedDotFacade;
}  // namespace RedDot

// Item classes of later modules.
namespace Schedule {
class ItemSchedule;
}
namespace Branch {
class ItemBranch;
}
namespace Commodity {
class ItemCommodity;
class ItemExtendedCommodity;
class ItemGiftCommodity;
}  // namespace Commodity
namespace Illustration {
class ItemIllustration;
}
namespace VornChat::Chat {
class ItemChat;
class ChatMessage;
}  // namespace VornChat::Chat
namespace VornChat::SpecialChat {
class ItemSpecialChat;
}
namespace VornChat::AnonymousChat {
class ItemAnonymousChat;
}
}  // namespace Brevant::BusinessLogic
