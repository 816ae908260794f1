/*
 * Declares described components and values that the content tests load from templates, with fields
 * chosen so that a wrongly loaded value shows. A DescribeType method links field names in a
 * template to members, registration makes a class available by name, and kTestInvokables does the
 * same for methods called by authored events. TestProbe reports its lifecycle calls to the shared
 * Journal, which tests must clear before relying on it.
 */
#pragma once

// Small described components for the content tests: every kind of authored field, and a
// probe that writes its lifecycle into a journal.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetReference.h"
#include "platform/assets/TextAsset.h"
#include "platform/content/ValueTypes.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/Component.h"

namespace Engine::ContentTest {

// The values have gaps, so a name must be mapped to its value and not to its position: Happy is
// the third entry but has the value 7.
enum class Mood : std::int8_t { Calm = 0, Angry = 3, Happy = 7 };
enum class Trait : std::uint32_t { None = 0, Brave = 1, Clever = 2, Kind = 4 };

}  // namespace Engine::ContentTest

ENGINE_ENUM(Engine::ContentTest::Mood, Calm, Angry, Happy);
// Declared as flags, so "Brave|Kind" is accepted and gives 5. Mood is declared as a plain enum,
// and "Calm|Happy" is refused there.
ENGINE_FLAGS_ENUM(Engine::ContentTest::Trait, None, Brave, Clever, Kind);

namespace Engine::ContentTest {

// A plain value used as a list element. It is described but is no component, so AddComponent
// refuses it.
struct Row {
    ENGINE_STRUCT(Row)
    std::string label;
    std::int32_t count = 0;
    Color tint = Color::White();
    static void DescribeType(TypeBuilder<Row>& t) {
        t.Field("label", &Row::label).Field("count", &Row::count).Field("tint", &Row::tint);
    }
};

class Shape {
    ENGINE_TYPE(Shape)
public:
    // Panels own a Circle through a pointer to Shape, so deletion needs a virtual destructor. It
    // also makes the tests' dynamic_cast possible.
    virtual ~Shape() = default;
    float size = 1;
    static void DescribeType(TypeBuilder<Shape>& t) { t.Field("size", &Shape::size); }
};

// Describes just its own radius; size comes from Shape, which is named as the base in ENGINE_TYPE.
class Circle : public Shape {
    ENGINE_TYPE(Circle, Shape)
public:
    float radius = 0;
    static void DescribeType(TypeBuilder<Circle>& t) { t.Field("radius", &Circle::radius); }
};

// Lines such as "Dialog.Awake", in delivery order.
inline std::vector<std::string>& Journal() {
    // A static inside an inline function is one object for the whole program, so components and
    // tests in different source files share the same lines.
    static std::vector<std::string> lines;
    return lines;
}

class TestProbe : public Component {
    ENGINE_TYPE(TestProbe, Component)
public:
    // Starts each journal line, so that several probes can be told apart.
    std::string tag;
    static void DescribeType(TypeBuilder<TestProbe>& t) { t.Field("tag", &TestProbe::tag); }

protected:
    void Awake() override { Journal().push_back(tag + ".Awake"); }
    void OnEnable() override { Journal().push_back(tag + ".OnEnable"); }
    void Start() override { Journal().push_back(tag + ".Start"); }
};

class TestLabel : public Component {
    ENGINE_TYPE(TestLabel, Component)
public:
    std::string text;
    // Black by default, so that a white label in a test must come from a template.
    Color color = Color::Black();
    std::int32_t fontSize = 14;
    void SetText(const std::string& value) { text = value; }
    static void DescribeType(TypeBuilder<TestLabel>& t) {
        t.Field("text", &TestLabel::text)
            .Field("color", &TestLabel::color)
            .Field("fontSize", &TestLabel::fontSize);
    }
};

class TestButton : public Component {
    ENGINE_TYPE(TestButton, Component)
public:
    AuthoredEvent onClick;
    Ref<TestLabel> label;
    bool interactable = true;
    // Fires the event directly, whatever interactable says.
    void Click() { InvokeAuthoredEvent(onClick); }
    static void DescribeType(TypeBuilder<TestButton>& t) {
        t.Field("onClick", &TestButton::onClick)
            .Field("label", &TestButton::label)
            .Field("interactable", &TestButton::interactable);
    }
};

class TestPanel : public Component {
    ENGINE_TYPE(TestPanel, Component)
public:
    std::string title;
    Mood mood = Mood::Calm;
    Trait traits = Trait::None;
    Color background;
    Color32 border;
    Vector2 size;
    Vector3 offset;
    FloatRange delay;
    IntRange count;
    float scale = 1;
    // One byte wide: 200 fits, while 300 in a template is reported as out of range.
    std::uint8_t level = 0;
    double weight = 0;
    std::vector<Row> rows;
    std::vector<std::string> tags;
    std::map<std::string, std::int32_t> scores;
    std::map<std::int32_t, std::string> names;
    // Owned by the panel. The "$type" in the template picks the class to create.
    std::unique_ptr<Shape> shape;
    Ref<GameObject> closeTarget;
    Ref<TestButton> closeButton;
    Ref<TestLabel> titleLabel;
    std::vector<Ref<Component>> parts;
    Ref<GameObject> itemTemplate;
    Ref<TextAsset> notes;
    AssetReference picture;
    std::int32_t configId = 0;
    AuthoredEvent onOpen;
    // Not described, so a template cannot set it; only Bump and Reset change it.
    std::int32_t counter = 0;
    // Described, but marked NotSaved below. A template that sets it gets the error "the field is
    // not authored", not the one for an unknown field.
    int hidden = 0;  // not authored

    void Bump(int by) { counter += by; }
    void Reset() { counter = 0; }
    void Scale(float by) { scale *= by; }
    // Copies the characters, because a string_view does not own the text it shows.
    void Rename(std::string_view value) { title = std::string(value); }

    static void DescribeType(TypeBuilder<TestPanel>& t) {
        t.Field("title", &TestPanel::title)
            .Field("mood", &TestPanel::mood)
            .Field("traits", &TestPanel::traits)
            .Field("background", &TestPanel::background)
            .Field("border", &TestPanel::border)
            .Field("size", &TestPanel::size)
            .Field("offset", &TestPanel::offset)
            .Field("delay", &TestPanel::delay)
            .Field("count", &TestPanel::count)
            .Field("scale", &TestPanel::scale)
            .Field("level", &TestPanel::level)
            .Field("weight", &TestPanel::weight)
            .Field("rows", &TestPanel::rows)
            .Field("tags", &TestPanel::tags)
            .Field("scores", &TestPanel::scores)
            .Field("names", &TestPanel::names)
            .Field("shape", &TestPanel::shape)
            .Field("closeTarget", &TestPanel::closeTarget)
            .Field("closeButton", &TestPanel::closeButton)
            .Field("titleLabel", &TestPanel::titleLabel)
            .Field("parts", &TestPanel::parts)
            .Field("itemTemplate", &TestPanel::itemTemplate)
            .Field("notes", &TestPanel::notes)
            .Field("picture", &TestPanel::picture)
            .Field("configId", &TestPanel::configId)
            .Field("onOpen", &TestPanel::onOpen)
            .Field("hidden", &TestPanel::hidden, FieldFlags::NotSaved);
    }
};

// Registration in a header: every test file that includes it registers the same classes
// (a repeated registration of one class is accepted).
ENGINE_REGISTER_TYPE(Circle);
// Without registration, a template that names the class gets an "unknown component class" error.
ENGINE_REGISTER_TYPE(TestProbe);
ENGINE_REGISTER_TYPE(TestLabel);
ENGINE_REGISTER_TYPE(TestButton);
ENGINE_REGISTER_TYPE(TestPanel);

// The lambda runs once while the program starts, as the variable is inline and has one
// initialisation for all files. The strings are the names that templates write under "method"; the
// bool exists only to make the lambda run.
inline const bool kTestInvokables = [] {
    RegisterInvokable<TestPanel>("Bump", &TestPanel::Bump);
    RegisterInvokable<TestPanel>("Reset", &TestPanel::Reset);
    RegisterInvokable<TestPanel>("Scale", &TestPanel::Scale);
    RegisterInvokable<TestPanel>("Rename", &TestPanel::Rename);
    RegisterInvokable<TestLabel>("SetText", &TestLabel::SetText);
    return true;
}();

}  // namespace Engine::ContentTest
