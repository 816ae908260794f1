/*
 * Loads and unloads scenes in steps, driven by a hook on the frame loop. A request only queues a
 * shared state and returns a handle to it. Each Tick moves a load one stage further, from reading
 * through preparing its templates to activation, while an unload runs within a single tick.
 * Activation builds the objects, lets the context hook wire them, sets their active state and then
 * tells listeners. The asset holds a scene needs stay with its entry in loaded_ until the scene is
 * gone.
 */
#include "platform/content/SceneFileLoader.h"

#include <cassert>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "platform/app/DataFolders.h"
#include "platform/app/FrameLoop.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentPath.h"
#include "platform/content/ContentBuilder.h"
#include "platform/content/ContentDocument.h"
#include "platform/core/EngineLog.h"
#include "platform/io/JsonValue.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace Engine {

namespace Detail {

// Shared by the loader's queue and the handles given out, so a handle can still be asked after the
// loader has dropped the operation. Loads pass through the stages in order; an unload goes from
// Read straight to Done.
struct SceneOperationState {
    enum class Stage { Read, Prepare, Ready, Done };

    bool unload = false;
    Stage stage = Stage::Read;
    std::string name;
    std::string file;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::any context;
    bool allow = true;
    float progress = 0;
    LoadStatus status = LoadStatus::None;
    std::string error;
    // For a load this is empty until activation; for an unload it is the scene to remove. It reads
    // as null once the scene is gone.
    Ref<Scene> scene;
    // Filled by the Read stage and released during activation, so it must not be used after that.
    std::optional<ContentDocument> doc;
    std::vector<ContentError> errors;
    // Keeps the prepared templates loaded between Prepare and activation, which may be many frames
    // if activation is held back.
    std::vector<AssetHold> holds;
    Event<const SceneOperation&> completed;
};

}  // namespace Detail

namespace {

SceneFileLoader* g_current = nullptr;

// Lives apart from any loader, so a hook can be set before one is created and stays when it is
// destroyed.
SceneContextHook& ContextHook() {
    static SceneContextHook hook;
    return hook;
}

// Drops the folder and the last extension: "scenes/Main.json" gives "Main", and "A.b.json" gives
// "A.b".
std::string SceneNameOf(std::string_view file) {
    const std::size_t slash = file.rfind('/');
    std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

// Walks the node tree parents first. A key used twice is listed twice, and Advance then takes a
// hold for each.
void CollectTemplates(const std::vector<NodeSpec>& nodes, std::vector<std::string>& out) {
    for (const NodeSpec& n : nodes) {
        if (!n.templateKey.empty()) out.push_back(n.templateKey);
        CollectTemplates(n.children, out);
    }
}

}  // namespace

// ---- operation ----

bool SceneOperation::IsDone() const {
    // A handle without state counts as done. OnCompleted relies on this: past its IsDone check,
    // state_ cannot be null.
    return !state_ || state_->stage == Detail::SceneOperationState::Stage::Done;
}
// Moves in steps: 0 when queued, 0.45 once read, 0.9 when ready and 1 on success. A failed
// operation keeps the value it had reached.
float SceneOperation::Progress() const {
    return state_ ? state_->progress : 0.0f;
}
LoadStatus SceneOperation::Status() const {
    return state_ ? state_->status : LoadStatus::None;
}
std::string SceneOperation::ErrorText() const {
    return state_ ? state_->error : std::string();
}
std::string SceneOperation::SceneName() const {
    return state_ ? state_->name : std::string();
}
Scene* SceneOperation::GetScene() const {
    return state_ ? state_->scene.Get() : nullptr;
}
bool SceneOperation::AllowSceneActivation() const {
    return state_ && state_->allow;
}
// Takes effect when a later Tick looks at the operation. Reading and preparing go ahead either
// way; only activation waits.
void SceneOperation::SetAllowSceneActivation(bool allow) const {
    if (state_) state_->allow = allow;
}
// A callback added after completion runs at once, inside this call, and the empty id returned then
// stands for nothing to remove.
EventHandlerId SceneOperation::OnCompleted(std::function<void(const SceneOperation&)> callback) const {
    if (!callback) return {};
    if (IsDone()) {
        callback(*this);
        return {};
    }
    return state_->completed.Add(std::move(callback));
}

// ---- loader ----

SceneFileLoader::SceneFileLoader(FrameLoop& loop, SceneManager& scenes, AssetDatabase* database,
                                 SceneFileLoaderOptions options)
    : scenes_(scenes), database_(database), options_(std::move(options)) {
    assert(!g_current && "only one Engine::SceneFileLoader at a time");
    g_current = this;
    // An explicit content root wins, then the database's, and the data folder is the fallback.
    root_ = !options_.contentRoot.empty() ? options_.contentRoot
            : database_                   ? database_->ContentRoot()
                                          : DataFolders::DataPath();
    hook_ = loop.AddHook(
        FramePhase::EarlyUpdate, [this] { Tick(); }, 200);
}

SceneFileLoader::~SceneFileLoader() {
    // The hook captures `this`, so it goes first and no Tick can reach a half-destroyed loader.
    hook_.Reset();
    if (g_current == this) g_current = nullptr;
    // Finish runs callbacks that may queue new operations, so the loop walks a separate vector.
    // g_current is already cleared, and TryCurrent returns null to those callbacks.
    std::vector<StatePtr> queue = std::move(queue_);
    queue_.clear();
    for (const StatePtr& op : queue) Finish(op, false, "the scene loader was closed");
}

SceneFileLoader& SceneFileLoader::Current() {
    assert(g_current && "no Engine::SceneFileLoader: create one first");
    return *g_current;
}

SceneFileLoader* SceneFileLoader::TryCurrent() {
    return g_current;
}

// Returns the previous hook, so a caller can put it back later.
SceneContextHook SceneFileLoader::SetSceneContextHook(SceneContextHook hook) {
    return std::exchange(ContextHook(), std::move(hook));
}

Status SceneFileLoader::LoadBuildList() {
    const std::filesystem::path path = root_ / options_.buildListFile;
    ENGINE_TRY(Bytes bytes, ReadContentFile(path));
    ENGINE_TRY(JsonValue json, JsonValue::Parse(AsText(bytes)));
    const std::string where = options_.buildListFile;
    auto format = json.GetInt32("build");
    if (!format) return format.GetError().WithContext(where);
    if (*format != 1)
        return Error(where + ": build list format " + std::to_string(*format) + " is not supported");
    ENGINE_TRY(JsonValue list, json.GetArray("scenes"));
    std::vector<std::string> files;
    for (JsonValue item : list.Elements()) {
        auto file = item.AsString();
        if (!file) return file.GetError().WithContext(where);
        files.push_back(*file);
    }
    // Reached only when the whole file was read, so an error above leaves the previous build list
    // in place.
    return SetBuildList(std::move(files));
}

Status SceneFileLoader::SetBuildList(std::vector<std::string> files) {
    // Each path is checked before the list is replaced; one bad path rejects the whole new list.
    for (const std::string& f : files) {
        if (Status s = CheckContentPath(f); !s) return Error("build list: " + std::string(s.ErrorText()));
    }
    buildFiles_ = std::move(files);
    return {};
}

std::vector<std::string> SceneFileLoader::GetScenesInBuild() const {
    std::vector<std::string> names;
    for (const std::string& f : buildFiles_) names.push_back(SceneNameOf(f));
    return names;
}

bool SceneFileLoader::IsInBuild(std::string_view name) const {
    for (const std::string& f : buildFiles_) {
        if (SceneNameOf(f) == name) return true;
    }
    return false;
}

SceneOperation SceneFileLoader::LoadSceneAsync(std::string_view name, SceneLoadOptions options) {
    auto op = std::make_shared<Detail::SceneOperationState>();
    op->name = std::string(name);
    op->mode = options.mode;
    op->allow = options.allowSceneActivation;
    op->context = std::move(options.context);
    // The first file with a matching name wins. Without a match op->file stays empty, and the
    // first tick reports that through the operation, like other load errors.
    for (const std::string& f : buildFiles_) {
        if (SceneNameOf(f) == name) {
            op->file = f;
            break;
        }
    }
    queue_.push_back(op);
    return SceneOperation(op);
}

SceneOperation SceneFileLoader::UnloadSceneAsync(std::string_view name) {
    // The name is resolved now, not when the tick runs. A scene still being loaded does not exist
    // yet and is not found, and the operation later fails in RunUnload.
    Scene* scene = scenes_.FindScene(name);
    auto op = std::make_shared<Detail::SceneOperationState>();
    op->unload = true;
    op->name = std::string(name);
    op->scene = scene;
    queue_.push_back(op);
    return SceneOperation(op);
}

SceneOperation SceneFileLoader::UnloadSceneAsync(Scene& scene) {
    auto op = std::make_shared<Detail::SceneOperationState>();
    op->unload = true;
    op->name = scene.GetName();
    op->scene = &scene;
    queue_.push_back(op);
    return SceneOperation(op);
}

// Ends an operation once; a second call does nothing. State is set before the callbacks run, so
// they see the final status. A failure also releases the prepared holds.
void SceneFileLoader::Finish(const StatePtr& op, bool ok, std::string error) {
    if (op->stage == Detail::SceneOperationState::Stage::Done) return;
    op->stage = Detail::SceneOperationState::Stage::Done;
    op->status = ok ? LoadStatus::Succeeded : LoadStatus::Failed;
    op->error = std::move(error);
    if (ok) op->progress = 1.0f;
    if (!ok) {
        op->holds.clear();
        LogError("[SceneFileLoader]" + std::string(op->unload ? "Unloading" : "Loading") + " scene \"" +
                 op->name + "\" failed: " + op->error);
    }
    op->completed.Invoke(SceneOperation(op));
    // Callbacks fire once; dropping them also frees whatever they captured.
    op->completed.RemoveAll();
}

// Takes a load through one stage per call, so a scene activates on its third tick at the earliest.
// If load A is ready but not allowed to activate, a later load B still reads and prepares but then
// waits behind A. Unloads are not held back.
void SceneFileLoader::Tick() {
    PruneScenes();
    // Operations asked for while this runs start on the next tick.
    const std::vector<StatePtr> ops = queue_;
    bool blocked = false;  // a load waiting to activate holds back the loads after it
    for (const StatePtr& op : ops) {
        using Stage = Detail::SceneOperationState::Stage;
        // An exception from the context hook leaves Tick before the clean-up at the end, so a
        // finished operation can still be queued on the next tick.
        if (op->stage == Stage::Done) continue;
        if (op->unload) {
            RunUnload(op);
            continue;
        }
        if (op->stage != Stage::Ready) {
            Advance(op);
            continue;
        }
        if (blocked || !op->allow) {
            blocked = true;
            continue;
        }
        Activate(op);
    }
    // Removes by stage instead of clearing, as callbacks may have queued new operations during the
    // loop.
    std::erase_if(queue_,
                  [](const StatePtr& op) { return op->stage == Detail::SceneOperationState::Stage::Done; });
}

void SceneFileLoader::Advance(const StatePtr& op) {
    using Stage = Detail::SceneOperationState::Stage;
    if (op->stage == Stage::Read) {
        if (op->file.empty()) return Finish(op, false, "no scene of that name in the build list");
        auto path = ResolveContentPath(root_, op->file);
        if (!path) return Finish(op, false, std::string(path.ErrorText()));
        auto bytes = ReadContentFile(*path);
        if (!bytes) return Finish(op, false, std::string(bytes.ErrorText()));
        // Problems that do not stop parsing collect in op->errors and are logged at activation.
        auto doc = ContentDocument::ParseScene(AsText(*bytes), op->file, op->errors);
        if (!doc) return Finish(op, false, std::string(doc.ErrorText()));
        op->doc = std::move(*doc);
        op->stage = Stage::Prepare;
        op->progress = 0.45f;
        // Preparing is left to the next tick, which spreads the work over two frames.
        return;
    }
    // Prepare: the templates it uses, so that activation only copies.
    std::vector<std::string> keys;
    CollectTemplates(op->doc->roots, keys);
    for (const std::string& key : keys) {
        if (!database_) break;
        auto hold = database_->Acquire(key, TypeOf<GameObject>());
        if (hold) op->holds.push_back(std::move(*hold));  // a failure is reported when the node is built
    }
    op->stage = Stage::Ready;
    op->progress = 0.9f;
}

void SceneFileLoader::Activate(const StatePtr& op) {
    // The new scene is created before the others are unloaded, so there is a loaded scene
    // throughout.
    Scene& scene = scenes_.CreateScene(op->name);
    // Listeners, the hook and waking objects run foreign code that may unload this scene, so it is
    // tested through this reference before later steps.
    const Ref<Scene> sceneRef(&scene);
    op->scene = &scene;
    if (op->mode == LoadSceneMode::Single) {
        (void)scenes_.SetActiveScene(scene);
        for (Scene* other : scenes_.GetLoadedScenes()) {
            if (other == &scene) continue;
            // Copied first, because the scene cannot be asked for its name after it is unloaded.
            // The old scene's holds stay in loaded_ until the next prune, so assets both scenes
            // use remain loaded while the new one is built.
            const std::string name = other->GetName();
            if (scenes_.UnloadScene(*other)) SceneUnloaded.Invoke(name);
        }
    }
    ContentBuilder builder(op->file, database_, op->errors);
    std::vector<ContentBuilder::SceneRoot> roots;
    if (sceneRef.Get()) {
        const ScopedInstantiateHook noInjection({});  // the scene context injects the whole scene
        roots = builder.BuildScene(op->doc->roots, scene);
    }
    // Build errors are logged but do not fail the load; the scene goes on with what could be
    // built.
    for (const ContentError& e : op->errors) LogError("[Scene]" + e.ToString());
    op->errors.clear();
    // Joins the builder's holds with those from preparation, so one list covers what the scene
    // uses.
    std::vector<AssetHold> holds = builder.TakeHolds();
    for (AssetHold& h : op->holds) holds.push_back(std::move(h));
    op->holds.clear();
    op->doc.reset();

    if (const SceneContextHook& hook = ContextHook(); hook && sceneRef.Get()) {
        // A wiring error ends this load: left ready, the next frame would build it again from
        // the document already released.
        try {
            hook(scene, op->context);
        } catch (const std::exception& e) {
            Finish(op, false, std::string("the scene's context failed: ") + e.what());
            // Passed on after the operation is marked done, so the error is recorded and still
            // reaches whoever runs the frame.
            throw;
        }
    }
    // References are gathered before the first object wakes, since waking one root may destroy
    // another. Authored active states are applied only now, after the context hook has run.
    std::vector<std::pair<Ref<GameObject>, bool>> wake;
    for (const ContentBuilder::SceneRoot& root : roots) wake.emplace_back(root.object, root.active);
    for (const auto& [ref, active] : wake) {
        if (GameObject* go = ref.Get()) go->SetActive(active);
    }
    // On this path the local holds are released on return, as no entry in loaded_ takes them over.
    if (!sceneRef.Get()) return Finish(op, false, "the scene was unloaded while it loaded");
    loaded_.push_back(LoadedScene{sceneRef, std::move(holds)});
    // Listeners hear of the scene before the operation's own callbacks run.
    op->stage = Detail::SceneOperationState::Stage::Done;
    op->status = LoadStatus::Succeeded;
    op->progress = 1.0f;
    // Finish is not used here because it would run the operation's callbacks without this event
    // before them. Stage and status are already final, so a listener sees a completed operation.
    SceneLoaded.Invoke(scene, op->mode);
    op->completed.Invoke(SceneOperation(op));
    op->completed.RemoveAll();
}

void SceneFileLoader::RunUnload(const StatePtr& op) {
    Scene* scene = op->scene.Get();
    if (!scene) return Finish(op, false, "no loaded scene of that name");
    const std::string name = scene->GetName();
    const std::vector<Scene*> loaded = scenes_.GetLoadedScenes();
    // Refused only when this is the single loaded scene; with two loaded, either may go.
    if (loaded.size() == 1 && loaded.front() == scene)
        return Finish(op, false, "the last loaded scene cannot be unloaded");
    if (!scenes_.UnloadScene(*scene)) return Finish(op, false, "the scene manager refused to unload it");
    op->scene = nullptr;
    // Releases the scene's assets now rather than on the next tick, so listeners are told after
    // the holds are gone.
    PruneScenes();
    SceneUnloaded.Invoke(name);
    Finish(op, true, {});
}

// Tests the reference rather than relying on RunUnload, so a scene unloaded directly through the
// scene manager also gives up its holds, at the next tick.
void SceneFileLoader::PruneScenes() {
    std::erase_if(loaded_, [](const LoadedScene& s) { return !s.scene.Get(); });
}

}  // namespace Engine
