#pragma once

// Factories: "factory of T with arguments A, B".
//
//   Container.BindFactory<DailyResetFlag, int>().AsSingle();
//   ...
//   void Construct(Engine::Factory<DailyResetFlag, int>& flags) { flag_ = flags.Create(30004); }
//
// Create(args) makes a new T: the arguments go to T's constructor when it takes them,
// otherwise to the parameters of T::Construct of the same types; everything else the
// constructor and Construct need comes from the container that bound the factory. The
// caller owns the result. A user class implementing IFactory<std::unique_ptr<T>(A...)>
// can take over creation: BindFactory<T, A...>().FromFactory<MyFactory>().

#include <memory>
#include <utility>

#include "platform/reflection/Type.h"

namespace Engine {

class Container;

// The container's factory interface: IFactory<Result(Args...)>.
template <class Signature>
class IFactory;

template <class R, class... A>
class IFactory<R(A...)> {
public:
    virtual ~IFactory() = default;
    virtual R Create(A... args) = 0;
};

template <class T, class... A>
class Factory : public IFactory<std::unique_ptr<T>(A...)> {
public:
    using Delegate = IFactory<std::unique_ptr<T>(A...)>;

    explicit Factory(Container& container, std::unique_ptr<Delegate> custom = nullptr)
        : container_(&container), custom_(std::move(custom)) {}

    std::unique_ptr<T> Create(A... args) override;

private:
    Container* container_;  // the container that bound the factory; outlives it
    std::unique_ptr<Delegate> custom_;
};

namespace DiDetail {
template <class T>
struct IsFactory : std::false_type {};
template <class T, class... A>
struct IsFactory<Factory<T, A...>> : std::true_type {};
}  // namespace DiDetail

}  // namespace Engine
