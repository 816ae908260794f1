#pragma once

#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/scene/GameObject.h"

namespace Engine {

// Makes a T from an object template by copying the template through the container that
// bound the factory (every component of the copy injected before it wakes up) and
// returning the copy's T; null when the copy has none. The scene graph owns the copy.
//   Container.Bind<IUiDialogFactory>().To<UiDialog::Factory>().AsCached();  // Factory :
//   TemplateFactory<UiDialog>
template <class T>
class TemplateFactory : public IFactory<T*(const GameObject&)> {
public:
    void Construct(Container& container) { container_ = &container; }

    T* Create(const GameObject& source) override {
        if (!container_) throw ContainerError("TemplateFactory: used before the container injected it");
        GameObject* copy = container_->InstantiateTemplate(source);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

private:
    Container* container_ = nullptr;  // the binding's container; outlives the factory
};

}  // namespace Engine
