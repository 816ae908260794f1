/*
 * Runs whole project containers to check when the service statics are set, what they point at and
 * what is put back afterwards. Project builds a container with its own records, getter,
 * notification centre and log sink, and ends it when it leaves scope. The tests reach those
 * services only as uninjected code would, through holders, the notification singleton, the log
 * functions and templates, and compare the answers with what the container itself resolves. They
 * cover containers that follow each other, containers that overlap, and record references in
 * templates and their copies.
 */
#include "definitions/helpers/ServiceStatics.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/helpers/ConfigHolder.h"
#include "framework/config/ConfigContainer.h"
#include "framework/logging/TKLog.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/content/TemplateLoader.h"
#include "platform/di/ProjectContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"

namespace Brevant::Configs::Helpers {

// A component whose fields a template fills from records.
class RecordCard : public Engine::Component {
    ENGINE_TYPE(RecordCard, Engine::Component)
public:
    // The fields take a record in different ways: contact resolves to a record of one class,
    // holder and id keep just the number, and label is a string, there to show that a record is
    // refused.
    Content::ConfigRef<Config::ContactConfig> contact;
    ConfigHolder holder;
    std::int32_t id = 0;
    std::string label;

    static void DescribeType(Engine::TypeBuilder<RecordCard>& t) {
        // These names are the keys that the templates below use under "fields".
        t.Field("contact", &RecordCard::contact)
            .Field("holder", &RecordCard::holder)
            .Field("id", &RecordCard::id)
            .Field("label", &RecordCard::label);
    }
};

// Notes what the statics hold when its object wakes.
class WakeProbe : public Engine::Component {
    ENGINE_TYPE(WakeProbe, Engine::Component)
public:
    // Both stay null until Awake, so a probe that never woke fails the comparison in its test.
    const TK::Notification::NotificationCenter* centre = nullptr;
    const TK::Interface::IConfigGetter* configGetter = nullptr;

protected:
    void Awake() override {
        centre = &TK::Notification::NotificationCenter::Instance();
        configGetter = Global::ConfigGetter;
    }
};

}  // namespace Brevant::Configs::Helpers

// The template in Card asks for this component by its type name, "RecordCard".
ENGINE_REGISTER_TYPE(Brevant::Configs::Helpers::RecordCard);
ENGINE_REGISTER_TYPE(Brevant::Configs::Helpers::WakeProbe);

namespace Brevant::Configs::Helpers {
namespace {

using Engine::LogLevel;
using TK::Notification::NotificationCenter;

// The templates below spell the contact and coin ids out as literals, so a change here has to be
// made there as well.
constexpr std::int32_t kContact = 102001001;
constexpr std::int32_t kCoin = 108001002;
constexpr std::int32_t kKey = 20011;

// A project container as the composition builds it: the service statics first, then its
// records, config getter, notification centre and a log sink of its own.
struct Project {
    // Every project uses the same ids, so the contact's name is what tells which project's records
    // answered a lookup.
    explicit Project(std::string contactName, Engine::GameObject* projectObject = nullptr) : bindings(*this) {
        auto contact = std::make_unique<Config::ContactConfig>();
        contact->Id = kContact;
        contact->Name = std::move(contactName);
        configs.AddConfig(std::move(contact));
        auto coin = std::make_unique<Config::CurrencyConfig>();
        coin->Id = kCoin;
        configs.AddConfig(std::move(coin));
        // Installed ahead of the bindings so that it is disposed after them: the statics are put
        // back last.
        context.AddInstaller(statics);
        context.AddInstaller(bindings);
        context.Run(projectObject);
    }
    template <class T>
    T& Resolve() {
        return context.GetContainer().Resolve<T>();
    }

    struct Bindings final : Engine::Installer {
        explicit Bindings(Project& p) : project(p) {}
        void InstallBindings() override {
            Engine::Container& c = GetContainer();
            c.BindInstance(project.configs);
            c.Bind<TK::Interface::IConfigGetter>().To<TK::GameBase::ConfigGetter>().AsSingle();
            c.BindInterfacesAndSelfTo<NotificationCenter>().AsSingle();
            // The sink captures the address of lines, so whichever copy of it is called, the
            // message lands in this project's vector.
            c.BindValue(Engine::LogSink([lines = &project.lines](LogLevel, std::string_view message) {
                lines->emplace_back(message);
            }));
        }
        Project& project;
    };

    // The records and the lines are declared before the context because the getter reads the one
    // and the sink writes to the other until the context has ended; members are destroyed in
    // reverse order.
    TK::GameBase::ConfigContainer configs;
    std::vector<std::string> lines;
    ServiceStaticsInstaller statics;
    Bindings bindings;
    Engine::ProjectContext context;  // ends first
};

struct Receiver {
    int calls = 0;
    void On(const TK::Notification::Notification&) { ++calls; }
};

// What a template built now put in a RecordCard's record fields.
struct CardFields {
    const TK::GameBase::BaseConfig* contact = nullptr;
    std::int32_t holder = 0;
    std::int32_t id = 0;
};

class ServiceStaticsTest : public Engine::Testing::EngineTest {
protected:
    // Builds a one-component template around the given JSON fields and returns what they were
    // filled with. A build that fails is reported as a test failure and gives empty fields.
    CardFields Card(const std::string& fields, std::vector<Engine::ContentError>* problems = nullptr) {
        const std::string text =
            R"({"template": 1, "root": {"name": "Card", "components": [{"$type": "RecordCard", "fields": {)" +
            fields + "}}]}}";
        auto built = Engine::TemplateLoader::Build(text, "templates/Card.json", nullptr, problems);
        EXPECT_TRUE(built.Ok()) << built.ErrorText();
        CardFields out;
        if (!built.Ok()) return out;
        auto* root = dynamic_cast<Engine::GameObject*>(built->Get());
        if (const RecordCard* card = root ? root->GetComponent<RecordCard>() : nullptr) {
            // Copied out before the built object is destroyed below. The contact pointer stays
            // good after that because the record belongs to the project's configs, not to the
            // card.
            out = {card->contact.Get(), card->holder.ItemId, card->id};
        }
        built->destroy();
        return out;
    }
};

TEST_F(ServiceStaticsTest, TwoProjectContainersOneAfterTheOtherNeverShareServices) {
    // Kept across both projects: it holds only an id, so each call resolves through whichever
    // getter is set at that moment.
    const ConfigHolder holder(kContact);
    // Subscribed to the first centre only. Its count has to stay at 1 when the second project
    // publishes the same key.
    Receiver firstReceiver;
    std::vector<std::string> firstLines;
    {
        Project first("阿May");
        EXPECT_EQ(Global::ConfigGetter, &first.Resolve<TK::Interface::IConfigGetter>());
        EXPECT_EQ(holder.Name(), "阿May");
        EXPECT_EQ(&NotificationCenter::Instance(), &first.Resolve<NotificationCenter>());
        NotificationCenter::Instance().Subscribe(kKey, &firstReceiver, &Receiver::On);
        NotificationCenter::Instance().Publish(kKey, 1);
        EXPECT_EQ(firstReceiver.calls, 1);
        // One warning goes through TKLog and one through the engine's log; both must reach the
        // project's sink, which makes the two lines counted below.
        TK::TKLog::LogWarning("[Test]first");
        Engine::LogWarning("[Test]engine first");
        EXPECT_EQ(Card(R"("contact": {"record": 102001001})").contact, first.configs.GetBaseConfig(kContact));
        // Taken out here because the project and its lines end with this block.
        firstLines = first.lines;
    }
    EXPECT_EQ(firstLines.size(), 2u);
    // The test's own log saw neither warning, since the project had replaced the sink while it
    // ran.
    EXPECT_FALSE(log_.Contains(LogLevel::Warning, "first"));

    // Between the two: back to what was there before (no getter, the test's own sink).
    EXPECT_EQ(Global::ConfigGetter, nullptr);
    // With no getter set, this call logs the error looked for in the next line, and it arrives in
    // the test's own log because that sink is back.
    EXPECT_EQ(holder.Get(), nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "the config getter is not set yet"));

    // The same contact id now gives another name, so a getter left over from the first project
    // would show.
    Project second("小白");
    EXPECT_EQ(holder.Name(), "小白");
    EXPECT_EQ(&NotificationCenter::Instance(), &second.Resolve<NotificationCenter>());
    NotificationCenter::Instance().Publish(kKey, 2);
    EXPECT_EQ(firstReceiver.calls, 1);
    TK::TKLog::LogWarning("[Test]second");
    EXPECT_EQ(second.lines.size(), 1u);
    EXPECT_FALSE(log_.Contains(LogLevel::Warning, "second"));
    EXPECT_EQ(Card(R"("contact": {"record": 102001001})").contact, second.configs.GetBaseConfig(kContact));
}

// The project object's components wake before the container starts its services.
TEST_F(ServiceStaticsTest, TheStaticsAreSetBeforeTheProjectObjectWakes) {
    Engine::GameObject& object = Engine::GameObject::Create("Project");
    // Inactive while the probe is added, so that it does not wake and take its notes before the
    // project has set the statics.
    object.SetActive(false);
    WakeProbe& probe = object.AddComponent<WakeProbe>();
    {
        // The project ends inside this block, ahead of the object; the probe's pointers are
        // compared while the services they name still exist.
        Project project("阿May", &object);
        EXPECT_EQ(probe.centre, &project.Resolve<NotificationCenter>());
        EXPECT_EQ(probe.configGetter, &project.Resolve<TK::Interface::IConfigGetter>());
    }
    Engine::DestroyImmediate(object);
}

TEST_F(ServiceStaticsTest, TemplatesNameRecordsThroughTheProjectsConfigs) {
    Project project("阿May");
    // The same {"record": id} form fills all three kinds of field: contact gets the record itself,
    // holder and id get 108001002.
    const CardFields card = Card(R"("contact": {"record": 102001001}, "holder": {"record": 108001002},
                                    "id": {"record": 108001002})");
    EXPECT_EQ(card.contact, project.configs.GetBaseConfig(kContact));
    EXPECT_EQ(card.holder, kCoin);
    EXPECT_EQ(card.id, kCoin);

    // One bad reference per case: an id without record, a record of the wrong class, a negative
    // id, and a field type that cannot take a record. Card still expects the build to succeed, so
    // each is reported as a problem and does not stop the template.
    struct Case {
        const char* fields;
        const char* message;
    } cases[] = {
        {R"("contact": {"record": 102001999})", "no record has the id 102001999"},
        {R"("contact": {"record": 108001002})", "record 108001002 is a CurrencyConfig, not a ContactConfig"},
        {R"("id": {"record": -3})", "a record id is a positive 32-bit integer"},
        {R"("label": {"record": 102001001})", "a string field cannot hold a record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        std::vector<Engine::ContentError> problems;
        Card(c.fields, &problems);
        ASSERT_EQ(problems.size(), 1u);
        // Searched for as a part of the message, so text around it may change without breaking the
        // test.
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
    }
}

// A copy of a template (a pooled effect, a recycled tip) keeps its record references: the copy
// carries the id, and finds the record of the class its field allows; an id of another class
// stays empty.
TEST_F(ServiceStaticsTest, CopiesOfATemplateKeepTheirRecords) {
    Project project("阿May");
    Engine::GameObject& original = Engine::GameObject::Create("Card");
    RecordCard& card = original.AddComponent<RecordCard>();
    card.contact.SetTarget(project.configs.GetBaseConfig(kContact));
    Engine::GameObject* copy = Engine::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    const RecordCard& copied = *copy->GetComponent<RecordCard>();
    // The id is checked apart from the record, since it is what the copy carries and looks the
    // record up by.
    EXPECT_EQ(copied.contact.Id, kContact);
    EXPECT_EQ(copied.contact.Get(), project.configs.GetBaseConfig(kContact));
    EXPECT_TRUE(copied.contact);

    // The copy made next finds a CurrencyConfig under this id, which a ContactConfig reference
    // does not accept, so its Get gives null.
    card.contact.Id = kCoin;  // a currency where a contact belongs
    card.contact.Bind(nullptr);
    Engine::GameObject* wrong = Engine::Instantiate(original);
    EXPECT_EQ(wrong->GetComponent<RecordCard>()->contact.Get(), nullptr);
    Engine::DestroyImmediate(*wrong);
    Engine::DestroyImmediate(*copy);
    Engine::DestroyImmediate(original);
}

TEST_F(ServiceStaticsTest, ASecondContainerWhileOneRunsTakesTheStaticsOverWithAnError) {
    // On the heap so that the older project can be ended while the newer one is still running.
    auto first = std::make_unique<Project>("阿May");
    {
        Project second("小白");
        ASSERT_EQ(second.lines.size(), 1u);  // through the sink it has just set
        EXPECT_NE(second.lines[0].find("another container's statics were still set"), std::string::npos);
        EXPECT_EQ(ConfigHolder(kContact).Name(), "小白");
        // Its Dispose returns at once because the active binder is the second one, which has
        // already taken over the state to be restored.
        first.reset();  // ending the older one leaves the newer one's statics alone
        EXPECT_EQ(ConfigHolder(kContact).Name(), "小白");
        EXPECT_EQ(&NotificationCenter::Instance(), &second.Resolve<NotificationCenter>());
    }
    // The second project restored what was there before the first, not the first's services, which
    // had already ended: no getter, and the test's own log again.
    EXPECT_EQ(Global::ConfigGetter, nullptr);
    TK::TKLog::LogWarning("[Test]after both");
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "after both"));
}

}  // namespace
}  // namespace Brevant::Configs::Helpers
