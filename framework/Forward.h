/*
 * Declares the framework's core types by name only, so that a header can use pointers and
 * references to them without including their definitions. Code that creates one of these classes,
 * calls its members or derives from it still needs the full definition. Each name has to stay in
 * the namespace of its definition, or the compiler takes the two for separate types.
 */
#pragma once

// Forward declarations of the framework core (items, inventory, persistence, configs,
// notifications, commands, pools).

#include <cstdint>

namespace TK::GameBase {
class CommonBase;
// Fixing the underlying type makes the enum complete here, so it can already be held by value. The
// full definition has to name the same type.
enum class ItemState : std::int32_t;
class ItemBase;
template <class T>
class ItemBaseOf;
struct ItemData;
class ItemParams;
template <class... T>
class Params;
class ParamsFactory;
class DiceRoller;
class Inventory;
class IItemGetter;
class IItemListGetter;
class IItemUpdater;
class IItemRemover;
template <class T>
class IItemsGetter;
template <class T>
class ItemsGetter;
class ItemGetter;
class ItemListGetter;
class ItemUpdater;
class ItemRemover;
class User;
class BaseConfig;
class ConfigContainer;
class ConfigGetter;
struct ConfigCheckerBase;
class CommandBase;
class CommandCallback0;
class CommandManager;
class MonoBehaviourEx;
class ITKPooledObject;
template <class T>
class ListPool;
template <class T>
class PooledList;
template <class T>
class ObjectPool;
}  // namespace TK::GameBase

namespace TK::Interface {
class IConfigGetter;
class IInjectable;
class IArchiveClient;
class IPersistable;
class PersistableObject;
class PersistableAdaptor;
class PersistInventory;
class IArchive;
struct ArchiveObject;
class IRequest;
class IItemFactory;
class IStorage;
class ICommand;
}  // namespace TK::Interface

namespace TK::Notification {
class Notification;
class NotificationData;
class NotificationCallback;
class ISendNotification;
class IReceiveNotification;
class NotificationCenter;
struct NotifyKeys;
}  // namespace TK::Notification

namespace TK::Date {
class IDateTime;
}

namespace Tovarek::Signal {
struct OnItemNumChangedSignal;
struct OnItemPickedSignal;
struct OnInventoryLoadedSignal;
struct OnUserLoginSignal;
}  // namespace Tovarek::Signal

namespace Brevant::Defined::Interfaces {
class IUser;
}
