// Container costs: resolving a cached service (also from a scene container, found in the
// parent); one of 34 bindings by integer id; instantiating a class with three dependencies;
// firing a signal to 100 subscribers on the bus got from the container.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/di/Container.h"

namespace {

class IService {
    ENGINE_TYPE(IService)
    virtual ~IService() = default;
    virtual int Value() const = 0;
};
class Service final : public IService {
    ENGINE_TYPE(Service, IService)
    int Value() const override { return 1; }
};
class INode {
    ENGINE_TYPE(INode)
    virtual ~INode() = default;
};
class Node final : public INode {
    ENGINE_TYPE(Node, INode)
};
class Client final {
    ENGINE_TYPE(Client)
    IService* service = nullptr;
    INode* node = nullptr;
    float speed = 0;
    void Construct(IService& s, Engine::Id<INode&, 902001017> n, Engine::Id<float, "textSpeed"> f) {
        service = &s;
        node = &n.Get();
        speed = f;
    }
};

void Fill(Engine::Container& c, std::vector<std::unique_ptr<Node>>& nodes) {
    c.BindInterfacesTo<Service>().AsCached();
    for (int id = 902001001; id <= 902001035; ++id) {
        nodes.push_back(std::make_unique<Node>());
        c.Bind<INode>().WithId(id).FromInstance(nodes.back().get());
    }
    c.BindValue(2.0f).WithId("textSpeed");
}

void BM_ResolveCached(benchmark::State& state) {
    Engine::Container c;
    std::vector<std::unique_ptr<Node>> nodes;
    Fill(c, nodes);
    c.Start();
    for (auto _ : state) benchmark::DoNotOptimize(&c.Resolve<IService>());
}
BENCHMARK(BM_ResolveCached);

// The same from a scene container, found in its parent.
void BM_ResolveCachedFromChild(benchmark::State& state) {
    Engine::Container project;
    std::vector<std::unique_ptr<Node>> nodes;
    Fill(project, nodes);
    project.Start();
    Engine::Container scene(&project);
    scene.Start();
    for (auto _ : state) benchmark::DoNotOptimize(&scene.Resolve<IService>());
}
BENCHMARK(BM_ResolveCachedFromChild);

// One of 34 bindings of a type under integer ids.
void BM_ResolveById(benchmark::State& state) {
    Engine::Container c;
    std::vector<std::unique_ptr<Node>> nodes;
    Fill(c, nodes);
    c.Start();
    for (auto _ : state) benchmark::DoNotOptimize(&c.Resolve<INode>(902001030));
}
BENCHMARK(BM_ResolveById);

// A new object with three dependencies, one by integer id and one by string id.
void BM_Instantiate(benchmark::State& state) {
    Engine::Container c;
    std::vector<std::unique_ptr<Node>> nodes;
    Fill(c, nodes);
    c.Start();
    for (auto _ : state) benchmark::DoNotOptimize(c.Instantiate<Client>());
}
BENCHMARK(BM_Instantiate);

struct OnItemNumChangedSignal {
    int itemId = 0;
};
class Listener final {
    ENGINE_TYPE(Listener)
    int sum = 0;
    void OnChanged(const OnItemNumChangedSignal& s) { sum += s.itemId; }
};

// The project bus, as services get it from the container, firing to 100 subscribers.
void BM_FireToHundredSubscribers(benchmark::State& state) {
    Engine::Container project;
    project.InstallSignalBus();
    project.DeclareSignal<OnItemNumChangedSignal>();
    project.Start();
    Engine::Container scene(&project);
    scene.Start();
    Engine::SignalBus& bus = scene.Resolve<Engine::SignalBus>();
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < 100; ++i) {
        listeners.push_back(scene.Instantiate<Listener>());
        bus.Subscribe<OnItemNumChangedSignal>(listeners.back().get(), &Listener::OnChanged);
    }
    for (auto _ : state) bus.Fire(OnItemNumChangedSignal{1});
    for (auto& l : listeners) bus.Unsubscribe<OnItemNumChangedSignal>(l.get(), &Listener::OnChanged);
}
BENCHMARK(BM_FireToHundredSubscribers);

}  // namespace
