#pragma once

#include <string>

#include "platform/reflection/Type.h"

namespace Engine {
class Container;
}

namespace TK::Interface {

class IArchive;

// Has freshly loaded parts of itself injected by the container that made the services.
class IInjectable {
    ENGINE_TYPE(IInjectable)
    virtual ~IInjectable() = default;
    virtual void OnWillInject(Engine::Container& container) = 0;
};

// Told of every load and save of the archive it is registered with.
class IArchiveClient {
    ENGINE_TYPE(IArchiveClient)
    virtual ~IArchiveClient() = default;
    virtual void OnArchiveWillLoad(IArchive& archive) = 0;
    virtual void OnArchiveWillSave(IArchive& archive) = 0;
};

// A persisted object: saved under PersistKey, the readable name of its class.
class IPersistable : public IInjectable, public IArchiveClient {
    ENGINE_TYPE(IPersistable, IInjectable, IArchiveClient)
    virtual const std::string& PersistKey() const = 0;
    // Every persisted object has been loaded and injected.
    virtual void OnLoaded() = 0;
    // Bring saved fields up to date.
    virtual void OnWillSave() = 0;
};

}  // namespace TK::Interface
