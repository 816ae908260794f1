#pragma once

// Pooled payload bundles of notifications: the publisher creates one with
// ParamsFactory::Create, publishes it and disposes it as soon as Publish returns (also
// when a subscriber threw); subscribers read the fields during their call only.
// Entering the pool keeps the values until the next Initialize.

#include <utility>

#include "framework/pools/Pools.h"

namespace TK::GameBase {

template <class... T>
class Params;

template <class T1>
class Params<T1> : public ITKPooledObject {
public:
    T1 Param1{};

    void Initialize(T1 param1) { Param1 = std::move(param1); }
    // Back to the pool of this exact form.
    virtual void Dispose() { ReleaseToPool(this); }
    void OnEnterPool() override {}
};

template <class T1, class T2>
class Params<T1, T2> : public Params<T1> {
public:
    T2 Param2{};

    void Initialize(T1 param1, T2 param2) {
        Params<T1>::Initialize(std::move(param1));
        Param2 = std::move(param2);
    }
    void Dispose() override { ReleaseToPool(this); }
};

template <class T1, class T2, class T3>
class Params<T1, T2, T3> : public Params<T1, T2> {
public:
    T3 Param3{};

    void Initialize(T1 param1, T2 param2, T3 param3) {
        Params<T1, T2>::Initialize(std::move(param1), std::move(param2));
        Param3 = std::move(param3);
    }
    void Dispose() override { ReleaseToPool(this); }
};

class ParamsFactory {
public:
    template <class... T>
    static Params<T...>* Create(T... params) {
        Params<T...>* p = ObjectPool<Params<T...>>::Claim();
        p->Initialize(std::move(params)...);
        return p;
    }
};

// Disposes a bundle when the scope ends, so a publisher cannot forget it on any path:
//   ScopedParams bundle(ParamsFactory::Create(config, type, delta));
//   send.Publish(key, bundle.get());
template <class P>
class ScopedParams {
public:
    explicit ScopedParams(P* params) : params_(params) {}
    ~ScopedParams() {
        if (params_) params_->Dispose();
    }
    ScopedParams(const ScopedParams&) = delete;
    ScopedParams& operator=(const ScopedParams&) = delete;
    P* get() const { return params_; }
    P* operator->() const { return params_; }

private:
    P* params_;
};

}  // namespace TK::GameBase
