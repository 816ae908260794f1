#pragma once

#include <string>

#include "framework/persistence/PersistableObject.h"
#include "platform/di/Container.h"

namespace TK::Interface {

// Persists a service that is not a PersistableObject: under the readable name of the
// target's own class (not the adaptor's), loaded into and saved from the target. The
// target gets no load or save hooks; it must outlive the adaptor.
class PersistableAdaptor final : public PersistableObject {
    ENGINE_TYPE(PersistableAdaptor, PersistableObject)
    template <class T>
    explicit PersistableAdaptor(T& target)
        : target(ArchiveObject::Of(target)),
          persistKey(this->target.type->Name()),
          inject_(
              [](Engine::Container& container, void* object) { container.Inject(*static_cast<T*>(object)); }),
          injectTarget_(&target) {}

    const std::string& PersistKey() const override { return persistKey; }
    void OnWillInject(Engine::Container& container) override { inject_(container, injectTarget_); }
    void OnArchiveWillLoad(IArchive& archive) override {
        archive.LoadIntoObject(persistKey, *target.type, target);
    }
    void OnArchiveWillSave(IArchive& archive) override { archive.SaveObject(persistKey, target); }

private:
    ArchiveObject target;
    std::string persistKey;
    void (*inject_)(Engine::Container& container, void* object);
    void* injectTarget_;  // the target as the class it was given as
};

}  // namespace TK::Interface
