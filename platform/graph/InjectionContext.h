#pragma once

#include <typeinfo>

namespace Engine::Graph {

// What the game hands its graphs before they start: its container, by reference, without the
// runtime knowing the container's type. A node that needs services asks for it by type:
//
//   void OnWillInject(const Engine::Graph::InjectionContext& context) override {
//       if (auto* container = context.Get<Engine::Container>()) container->Inject(*this);
//   }
class InjectionContext {
public:
    InjectionContext() = default;  // nothing to inject from
    template <class C>
    explicit InjectionContext(C& source) : source_(&source), type_(&typeid(C)) {}

    // The source when it is exactly a C, else null.
    template <class C>
    C* Get() const {
        return type_ && *type_ == typeid(C) ? static_cast<C*>(source_) : nullptr;
    }

private:
    void* source_ = nullptr;
    const std::type_info* type_ = nullptr;
};

}  // namespace Engine::Graph
