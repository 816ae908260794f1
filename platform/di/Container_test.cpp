#include "platform/di/Container.h"

#include <gtest/gtest.h>

namespace {

class IFoo {
    ENGINE_TYPE(IFoo)
    virtual ~IFoo() = default;
    virtual int Value() const = 0;
};

class Foo final : public IFoo {
    ENGINE_TYPE(Foo, IFoo)
    int Value() const override { return 7; }
};

class Bar final {
    ENGINE_TYPE(Bar)
    IFoo* foo = nullptr;
    float speed = 0;
    void Construct(IFoo& f, Engine::Id<float, "textSpeed"> s) {
        foo = &f;
        speed = s;
    }
};

TEST(ContainerSmoke, Basic) {
    Engine::Container c;
    c.Bind<IFoo>().To<Foo>().AsSingle();
    c.BindValue(2.0f).WithId("textSpeed");
    c.Bind<Bar>().AsCached();
    c.Start();
    Bar& bar = c.Resolve<Bar>();
    EXPECT_EQ(bar.foo->Value(), 7);
    EXPECT_EQ(bar.speed, 2.0f);
}

}  // namespace
