/*
 * Builds a full-screen options window out of UI objects and keeps it in step with a
 * DebugOptionsRegistry. Create makes the fixed frame once; Rebuild fills the scrolled column with
 * a header per category and a row per option after the list of options changed. Rows remember
 * category and label rather than the option, so a press or edit looks the option up again. Edits
 * go through CommitOption to the registry as text, and RefreshValues then reads back what the
 * options hold. The panel holds the registry weakly, and its callbacks check that the panel still
 * exists before using it.
 */
#include "platform/debugconsole/DebugOptionsPanel.h"

#if GAME_DEVELOPER_BUILD

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/EngineLog.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/InputField.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputFieldInput.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Toggle.h"
#include "platform/ui/widgets/ToggleGroup.h"

namespace Engine {

namespace {

constexpr float kHeaderHeight = 72;
constexpr float kCategoryHeight = 48;
constexpr float kRowHeight = 64;
constexpr int kTextSize = 26;

constexpr Color kWindowColor{0.08f, 0.08f, 0.1f, 0.92f};
constexpr Color kBarColor{0.16f, 0.16f, 0.22f, 1};
constexpr Color kButtonColor{0.24f, 0.42f, 0.78f, 1};
constexpr Color kFieldColor{0.95f, 0.95f, 0.95f, 1};
constexpr Color kCheckColor{0.2f, 0.7f, 0.3f, 1};

// With both offsets zero the edges sit exactly on the anchors, so the rect scales with its parent;
// callers that need a fixed size adjust the offsets or size afterwards.
RectTransform& Child(Transform& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax) {
    RectTransform& rt = RectTransform::CreateObject(name, &parent);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetOffsetMin({0, 0});
    rt.SetOffsetMax({0, 0});
    return rt;
}

Image& Background(RectTransform& rt, Color color) {
    Image& image = rt.GetGameObject().AddComponent<Image>();
    image.SetColor(color);
    return image;
}

}  // namespace

DebugOptionsPanel& DebugOptionsPanel::Create(RectTransform& parent, DebugOptionsRegistry& registry,
                                             std::shared_ptr<Font> font) {
    if (!font) LogWarning("[DebugOptionsPanel] no font: the panel's texts are not drawn");
    RectTransform& root = Child(parent, "DebugOptionsPanel", {0, 0}, {1, 1});
    DebugOptionsPanel& panel = root.GetGameObject().AddComponent<DebugOptionsPanel>();
    panel.registry_ = registry.Handle();
    panel.font_ = std::move(font);
    // The listeners below capture this reference instead of a raw pointer: Get() gives null once
    // the panel is gone, and they then do nothing.
    const Ref<DebugOptionsPanel> self(&panel);
    // Only marks the panel. Update or Open does the rebuild later, so several changes in one frame
    // cost one rebuild, and a change raised inside a button's click does not tear that button down
    // there and then.
    panel.changed_ = registry.Changed.Connect([self] {
        if (DebugOptionsPanel* p = self.Get()) p->dirty_ = true;
    });

    // The window covers the game and takes every pointer that reaches it.
    RectTransform& window = Child(root, "Window", {0, 0}, {1, 1});
    Background(window, kWindowColor);
    panel.window_ = &window.GetGameObject();

    RectTransform& bar = Child(window, "Header", {0, 1}, {1, 1});
    // Both vertical anchors lie on the top edge, so the lower offset of -72 makes the bar 72 high;
    // the viewport's top is lowered by the same amount to start right beneath it.
    bar.SetOffsetMin({0, -kHeaderHeight});
    Background(bar, kBarColor);
    Text& title = panel.MakeText(Child(bar, "Title", {0, 0}, {0.7f, 1}), "Text", "调试选项", kTextSize + 4);
    title.SetFontStyle(FontStyle::Bold);
    RectTransform& close = Child(bar, "Close", {0.75f, 0.1f}, {0.98f, 0.9f});
    Background(close, kButtonColor);
    close.GetGameObject().AddComponent<Button>().onClick.AddListener([self] {
        if (DebugOptionsPanel* p = self.Get()) p->Close();
    });
    panel.MakeText(close, "Text", "关闭", kTextSize).SetAlignment(TextAnchor::MiddleCenter);

    RectTransform& viewport = Child(window, "Viewport", {0, 0}, {1, 1});
    viewport.SetOffsetMax({0, -kHeaderHeight});
    Background(viewport, Color::Clear());  // drags anywhere in the column scroll it
    viewport.GetGameObject().AddComponent<RectMask2D>();
    RectTransform& content = RectTransform::CreateObject("Content", &viewport);
    content.SetAnchors({0, 1}, {1, 1});
    // The pivot on the top edge makes the column grow downward when the fitter changes its height.
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    content.SetAnchoredPosition({0, 0});
    auto& column = content.GetGameObject().AddComponent<VerticalLayoutGroup>();
    column.SetPadding(RectOffset(16, 16, 12, 12));
    column.SetSpacing(6);
    column.SetChildControlWidth(true);
    column.SetChildControlHeight(true);
    column.SetChildForceExpandWidth(true);
    // Rows keep their preferred heights instead of sharing spare space. A lone category with two
    // options makes the column 12 + 48 + 6 + 64 + 6 + 64 + 12 = 212 high.
    column.SetChildForceExpandHeight(false);
    content.GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    ScrollRect& scroll = viewport.GetGameObject().AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
    panel.content_ = &content;

    // Only the window is switched off. The panel's own object is left active so that its Update
    // can still see toggleKey.
    window.GetGameObject().SetActive(false);
    return panel;
}

// The lock is dropped on return, which does not affect the registry's lifetime because the handle
// owns only a pointer to it. Callers fetch the registry anew for each operation and must not use
// the result after a call that may destroy it.
DebugOptionsRegistry* DebugOptionsPanel::Registry() const {
    const auto handle = registry_.lock();
    return handle ? *handle : nullptr;
}

bool DebugOptionsPanel::IsOpen() const {
    const GameObject* window = window_.Get();
    return window && window->ActiveSelf();
}

void DebugOptionsPanel::Open() {
    GameObject* window = window_.Get();
    if (!window || window->ActiveSelf()) return;
    GetGameObject().SetAsLastSibling();  // above what was added to the canvas since
    window->SetActive(true);
    // Options may have changed while the window was closed. Values are read even without a
    // rebuild, since a changed value does not raise Changed.
    if (dirty_) Rebuild();
    RefreshValues();
}

void DebugOptionsPanel::Close() {
    if (GameObject* window = window_.Get()) window->SetActive(false);
}

void DebugOptionsPanel::Toggle() {
    if (IsOpen()) {
        Close();
    } else {
        Open();
    }
}

void DebugOptionsPanel::Update() {
    if (toggleKey != KeyCode::None && Input::GetKeyDown(toggleKey)) Toggle();
    // A destroyed registry raises no Changed, so its expired handle is what empties the list.
    // Rebuild clears rows_, which makes this condition false again; while the window is closed the
    // mark simply waits for Open.
    if (registry_.expired() && !rows_.empty()) dirty_ = true;
    if (IsOpen() && dirty_) Rebuild();
}

// ---- building -------------------------------------------------------------------------------

Text& DebugOptionsPanel::MakeText(RectTransform& parent, const std::string& name, const std::string& text,
                                  int size) {
    // The text sits in a child of its own, inset by 8 on the left and right, so it can be added to
    // an object that already has an Image.
    RectTransform& rt = Child(parent, name, {0, 0}, {1, 1});
    rt.SetOffsetMin({8, 0});
    rt.SetOffsetMax({-8, 0});
    Text& t = rt.GetGameObject().AddComponent<Text>();
    t.SetFont(font_);
    t.SetFontSize(size);
    t.SetAlignment(TextAnchor::MiddleLeft);
    t.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    t.SetRaycastTarget(false);  // taps go to the widget below
    t.SetText(text);
    return t;
}

void DebugOptionsPanel::Rebuild() {
    // Cleared before any getter runs: a change raised while RefreshValues reads the values marks
    // the panel again for the next Update.
    dirty_ = false;
    // Gone from the layout and from pointers at once; destroyed at the end of the frame.
    auto old = std::move(built_);
    built_.clear();
    rows_.clear();
    for (const Ref<GameObject>& ref : old) {
        if (GameObject* go = ref.Get()) {
            go->SetActive(false);
            Destroy(*go);
        }
    }
    DebugOptionsRegistry* registry = Registry();
    RectTransform* content = content_.Get();
    if (!registry || !content) return;
    for (const std::string& category : registry->Categories()) {
        built_.emplace_back(&MakeHeader(*content, category));
        // MakeRow copies the strings it needs, because these pointers end with the next change to
        // the options.
        for (const DebugOption* option : registry->OptionsIn(category)) {
            built_.emplace_back(&MakeRow(*content, *option));
        }
    }
    RefreshValues();
}

GameObject& DebugOptionsPanel::MakeHeader(RectTransform& content, const std::string& category) {
    RectTransform& rt = RectTransform::CreateObject("Category " + category, &content);
    rt.GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(kCategoryHeight);
    MakeText(rt, "Text", category, kTextSize + 2).SetFontStyle(FontStyle::Bold);
    return rt.GetGameObject();
}

// Adds one entry to rows_ and returns the row's object, which Rebuild stores in built_ for later
// removal. The widgets start without the option's value; RefreshValues fills them once all rows
// exist.
GameObject& DebugOptionsPanel::MakeRow(RectTransform& content, const DebugOption& option) {
    RectTransform& rt = RectTransform::CreateObject("Option " + option.label, &content);
    rt.GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(kRowHeight);
    Row row;
    row.category = option.category;
    row.label = option.label;
    row.kind = option.kind;
    const Ref<DebugOptionsPanel> self(this);
    const std::string category = option.category, label = option.label;

    if (option.kind == DebugOptionKind::Action) {
        // The button carries the label: the whole row is the action.
        RectTransform& control = Child(rt, "Button", {0, 0.08f}, {1, 0.92f});
        Background(control, kButtonColor);
        control.GetGameObject().AddComponent<Button>().onClick.AddListener([self, category, label] {
            if (DebugOptionsPanel* p = self.Get()) p->PressOption(category, label);
        });
        MakeText(control, "Text", option.label, kTextSize).SetAlignment(TextAnchor::MiddleCenter);
        row.control = &control.GetGameObject();
        rows_.push_back(std::move(row));
        return rt.GetGameObject();
    }

    MakeText(Child(rt, "Label", {0, 0}, {0.48f, 1}), "Text", option.label, kTextSize);
    switch (option.kind) {
        case DebugOptionKind::Number:
        case DebugOptionKind::Text: {
            RectTransform& control = Child(rt, "Field", {0.5f, 0.08f}, {1, 0.92f});
            Background(control, kFieldColor);
            InputField& field = control.GetGameObject().AddComponent<InputField>();
            Text& shown = MakeText(control, "Text", "", kTextSize);
            shown.SetColor(Color::Black());
            shown.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
            field.SetTextComponent(&shown);
            if (option.kind == DebugOptionKind::Number)
                field.SetContentType(InputField::ContentType::DecimalNumber);
            control.GetGameObject().AddComponent<InputFieldInput>();
            // Enter applies; any end of editing then shows what the option holds.
            (void)field.onSubmit.Add([self, category, label](const std::string& text) {
                if (DebugOptionsPanel* p = self.Get()) p->CommitOption(category, label, text);
            });
            (void)field.onEndEdit.Add([self](const std::string&) {
                if (DebugOptionsPanel* p = self.Get()) p->RefreshValues();
            });
            row.control = &control.GetGameObject();
            row.field = &field;
            break;
        }
        case DebugOptionKind::Toggle: {
            // Equal horizontal anchors give no width of their own, so the size delta sets it: 64 *
            // 0.8 = 51.2, growing right from the pivot. The vertical anchors span 0.8 of the 64
            // high row, also 51.2, which makes the box square.
            RectTransform& control = Child(rt, "Toggle", {0.5f, 0.1f}, {0.5f, 0.9f});
            control.SetPivot({0, 0.5f});
            control.SetSizeDelta({kRowHeight * 0.8f, 0});
            Background(control, kFieldColor);
            Engine::Toggle& toggle = control.GetGameObject().AddComponent<Engine::Toggle>();
            RectTransform& check = Child(control, "Checkmark", {0.2f, 0.2f}, {0.8f, 0.8f});
            Image& mark = Background(check, kCheckColor);
            // The tap has to reach the toggle's own background beneath the mark.
            mark.SetRaycastTarget(false);
            toggle.graphic = &mark;
            toggle.toggleTransition = Engine::Toggle::ToggleTransition::None;
            // RefreshValues sets the state without notifying, so showing a value does not come
            // back through here as an edit.
            toggle.onValueChanged.AddListener([self, category, label](bool on) {
                if (DebugOptionsPanel* p = self.Get())
                    p->CommitOption(category, label, on ? "True" : "False");
            });
            row.control = &control.GetGameObject();
            row.toggle = &toggle;
            break;
        }
        case DebugOptionKind::Enumeration: {
            RectTransform& control = Child(rt, "Members", {0.5f, 0.08f}, {1, 0.92f});
            Background(control, kButtonColor);
            control.GetGameObject().AddComponent<Button>().onClick.AddListener([self, category, label] {
                if (DebugOptionsPanel* p = self.Get()) p->StepOption(category, label);
            });
            Text& shown = MakeText(control, "Text", "", kTextSize);
            shown.SetAlignment(TextAnchor::MiddleCenter);
            row.control = &control.GetGameObject();
            // Of the field, toggle and value references, a row sets just the one that fits its
            // kind; RefreshValues and ShownValueOf tell the kinds apart by that.
            row.value = &shown;
            break;
        }
        case DebugOptionKind::Action:
            break;
    }
    rows_.push_back(std::move(row));
    return rt.GetGameObject();
}

// ---- values ---------------------------------------------------------------------------------

void DebugOptionsPanel::RefreshValues() {
    const DebugOptionsRegistry* registry = Registry();
    if (!registry) return;
    for (const Row& row : rows_) {
        // A row can outlive its option until the next rebuild; it then keeps its last shown value
        // instead of turning blank.
        if (row.kind == DebugOptionKind::Action || !registry->Find(row.category, row.label)) continue;
        const std::string value = registry->GetValue(row.category, row.label);
        if (InputField* field = row.field.Get()) {
            if (!field->IsFocused()) field->SetTextWithoutNotify(value);  // not under the typing
        } else if (Engine::Toggle* toggle = row.toggle.Get()) {
            toggle->SetIsOnWithoutNotify(value == "True");
        } else if (Text* text = row.value.Get()) {
            text->SetText(value);
        }
    }
}

void DebugOptionsPanel::PressOption(const std::string& category, const std::string& label) {
    DebugOptionsRegistry* registry = Registry();
    if (!registry) return;
    const Ref<DebugOptionsPanel> self(this);
    registry->Press(category, label);  // may add or remove options, or drop the panel
    // An action can change values without raising Changed, so all fields are read again.
    if (self.Get()) RefreshValues();
}

void DebugOptionsPanel::CommitOption(const std::string& category, const std::string& label,
                                     const std::string& text) {
    DebugOptionsRegistry* registry = Registry();
    if (!registry) return;
    // A setter runs a service's code just as an action does, and may destroy the panel before the
    // refresh.
    const Ref<DebugOptionsPanel> self(this);
    if (!registry->SetValue(category, label, text)) {
        LogWarning(
            fmt::format("[DebugOptionsPanel] {} / {}: \"{}\" is not a valid value", category, label, text));
    }
    // Accepted texts are read back as well: if a setter clamps 150 to 100, the field shows 100.
    if (self.Get()) RefreshValues();  // a refused text shows the value it left unchanged
}

void DebugOptionsPanel::StepOption(const std::string& category, const std::string& label) {
    const DebugOptionsRegistry* registry = Registry();
    const DebugOption* option = registry ? registry->Find(category, label) : nullptr;
    if (!option || option->members.empty()) return;
    const std::vector<std::string> members = option->members;  // the option may go while it is set
    const auto at = std::find(members.begin(), members.end(), registry->GetValue(category, label));
    // With three members, position 2 gives (2 + 1) % 3 = 0 and wraps to the first. A value outside
    // the members reads as its number, normally matches no name and so also steps to the first.
    const std::size_t next = at == members.end() ? 0 : std::size_t(at - members.begin() + 1) % members.size();
    CommitOption(category, label, members[next]);
}

// ---- what is shown --------------------------------------------------------------------------

const DebugOptionsPanel::Row* DebugOptionsPanel::Find(const std::string& category,
                                                      const std::string& label) const {
    for (const Row& row : rows_) {
        if (row.category == category && row.label == label) return &row;
    }
    return nullptr;
}

std::vector<std::string> DebugOptionsPanel::ShownCategories() const {
    std::vector<std::string> out;
    for (const Row& row : rows_) {
        // Comparing with the last entry is enough, since Rebuild adds a category's rows next to
        // each other.
        if (out.empty() || out.back() != row.category) out.push_back(row.category);
    }
    return out;
}

GameObject* DebugOptionsPanel::ControlOf(const std::string& category, const std::string& label) const {
    const Row* row = Find(category, label);
    return row ? row->control.Get() : nullptr;
}

std::string DebugOptionsPanel::ShownValueOf(const std::string& category, const std::string& label) const {
    const Row* row = Find(category, label);
    if (!row) return {};
    // Reads the widgets, not the registry, so a field being edited gives the typed text rather
    // than the option's value.
    if (const InputField* field = row->field.Get()) return field->GetText();
    if (const Engine::Toggle* toggle = row->toggle.Get()) return toggle->IsOn() ? "True" : "False";
    if (const Text* text = row->value.Get()) return text->GetText();
    return {};
}

}  // namespace Engine

#endif  // GAME_DEVELOPER_BUILD
