/*
 * Loads assets on request, shares them between callers by counting holds, and destroys them when
 * the count reaches zero. A request becomes an operation that waits in pending_ until Tick finds
 * it due and Finish loads its entry; LoadResource and Acquire skip the queue and load inside the
 * call. All three meet in EnsureLoaded, which runs the kind's loader at most once per live entry,
 * and in ReleaseHold, which removes and unloads an entry nobody holds. Loaders and callbacks can
 * call back into the database, so shared state is moved aside or updated before they run.
 */
#include "platform/assets/AssetDatabase.h"

#include <algorithm>
#include <cassert>
#include <system_error>

#include "platform/app/DataFolders.h"
#include "platform/app/FrameLoop.h"
#include "platform/assets/Asset.h"
#include "platform/assets/AssetOperation.h"
#include "platform/assets/ContentPath.h"
#include "platform/core/EngineLog.h"

namespace Engine {

namespace {
AssetDatabase* g_current = nullptr;

// The kind is part of the id, so one key loaded as two kinds gives two entries. The line break
// keeps the two parts apart.
std::string EntryId(const AssetKind& kind, std::string_view key) {
    return kind.name + '\n' + std::string(key);
}

// Only the last extension goes: "a/b.tar.gz" gives "b.tar". A name that starts with its only dot,
// like ".notes", stays whole.
std::string StemOf(std::string_view file) {
    const std::size_t slash = file.rfind('/');
    std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

// A request for Object accepts every kind without asking IsA; other requests need the kind's class
// to be the wanted one or derived from it.
bool Serves(const AssetKind& kind, const TypeInfo& wanted) {
    return &wanted == &TypeOf<Object>() || kind.type().IsA(wanted);
}
}  // namespace

// ---- holds ----

AssetHold& AssetHold::operator=(AssetHold&& other) noexcept {
    // Without this check, assigning a hold to itself would give it back and leave it empty.
    if (this != &other) {
        Reset();
        entry_ = std::move(other.entry_);
    }
    return *this;
}

// The owner is cleared when the database closes, so a hold that outlives it reads empty.
Object* AssetHold::Get() const {
    return entry_ && entry_->owner ? entry_->asset.Get() : nullptr;
}

void AssetHold::Reset() {
    // The member is emptied before the release, since unloading can run other code that may reach
    // this hold again. The local pointer keeps the entry alive until the release is over.
    std::shared_ptr<Detail::AssetEntry> entry = std::move(entry_);
    entry_.reset();
    if (entry && entry->owner) entry->owner->ReleaseHold(entry);
}

// ---- database ----

AssetDatabase::AssetDatabase(FrameLoop& loop, AssetDatabaseOptions options) : options_(std::move(options)) {
    assert(!g_current && "only one Engine::AssetDatabase at a time");
    g_current = this;
    root_ = options_.contentRoot.empty() ? DataFolders::DataPath() : options_.contentRoot;
    // At least one frame, so a load that has to wait never counts as due before a tick has passed.
    options_.loadFrames = std::max(1, options_.loadFrames);
    hook_ = loop.AddHook(
        FramePhase::EarlyUpdate, [this] { Tick(); }, 100);
    media_ = std::make_unique<MediaResolvers>(*this);
}

AssetDatabase::~AssetDatabase() {
    // The hook goes first, so no tick can run on a database that is half taken down.
    hook_.Reset();
    media_.reset();
    if (g_current == this) g_current = nullptr;
    // Holds given back from here on find no owner and do nothing. That covers the ones assets keep
    // on each other, which Unload drops below in no particular order.
    for (auto& [id, entry] : entries_) entry->owner = nullptr;
    // Whoever waits is let go.
    std::vector<std::shared_ptr<Detail::AssetOperation>> pending = std::move(pending_);
    pending_.clear();
    for (const auto& op : pending) {
        op->released = true;  // nothing left to give back
        AssetHandle::Complete(op, LoadStatus::Failed, nullptr, "the asset database was closed");
    }
    // The map is emptied before anything is unloaded, so code run by an asset's end does not meet
    // entries that are being torn down.
    auto entries = std::move(entries_);
    entries_.clear();
    for (auto& [id, entry] : entries) Unload(*entry);
}

AssetDatabase& AssetDatabase::Current() {
    assert(g_current && "no Engine::AssetDatabase: create one first");
    return *g_current;
}

AssetDatabase* AssetDatabase::TryCurrent() {
    return g_current;
}

Status AssetDatabase::LoadCatalogue() {
    std::vector<std::string> warnings;
    // A failed read returns here, before catalogue_ is assigned, which is what keeps the old
    // catalogue in place.
    ENGINE_TRY(AssetCatalogue catalogue, AssetCatalogue::ReadFile(root_ / options_.catalogueFile, &warnings));
    for (const std::string& w : warnings) LogWarning("[AssetDatabase]" + w);
    catalogue_ = std::move(catalogue);
    return {};
}

// An empty error means that both pointers are set. The entry pointer leads into the catalogue, so
// use the choice before the catalogue can change.
AssetDatabase::Choice AssetDatabase::Choose(std::string_view key, const TypeInfo& type) const {
    Choice c;
    c.entry = catalogue_.Find(key);
    if (!c.entry) {
        c.error = "no asset with key \"" + std::string(key) + "\" in the catalogue";
        return c;
    }
    c.kind = FindAssetKind(c.entry->type);
    if (!c.kind) {
        c.error = "asset \"" + std::string(key) + "\" has the unknown type \"" + c.entry->type + "\"";
    } else if (!Serves(*c.kind, type)) {
        c.error = "asset \"" + std::string(key) + "\" is of class " + c.kind->type().Name() + ", not " +
                  type.Name();
    }
    return c;
}

// Finds or makes the entry but takes no hold; the caller must add one at once. File, kind and
// settings count only when the entry is new: an entry that exists keeps those it was made with,
// even if the catalogue was replaced since.
std::shared_ptr<Detail::AssetEntry> AssetDatabase::EntryFor(const std::string& id, const std::string& key,
                                                            const std::string& file, const AssetKind& kind,
                                                            const std::optional<JsonValue>& settings) {
    auto& slot = entries_[id];
    if (!slot) {
        slot = std::make_shared<Detail::AssetEntry>();
        slot->owner = this;
        slot->id = id;
        slot->key = key;
        slot->file = file;
        slot->name = StemOf(file);
        slot->kind = &kind;
        slot->settings = settings;
    }
    return slot;
}

AssetHandle AssetDatabase::LoadAssetAsync(std::string_view key, const TypeInfo& type) {
    auto op = AssetHandle::NewOperation(std::string(key), type);
    const Choice c = Choose(key, type);
    if (!c.error.empty()) {
        // Kept for Finish to report, so an unknown key fails on the same path and after the same
        // wait as a damaged file.
        op->deferredError = c.error;
    } else {
        auto entry =
            EntryFor(EntryId(*c.kind, c.entry->key), c.entry->key, c.entry->file, *c.kind, c.entry->settings);
        // The hold is taken now, not when the load completes, so the asset cannot unload between
        // the request and its tick.
        ++entry->holds;
        op->entry = entry;
        // An entry can be marked Loaded while its object was ended from outside. Such a request
        // takes the queue, and EnsureLoaded reads the file again.
        if (entry->state == Detail::AssetEntry::State::Loaded && entry->asset.Get()) {
            AssetHandle::Complete(op, LoadStatus::Succeeded, entry->asset.Get(), {});
            return AssetHandle(op);
        }
    }
    // Looked up by the text the caller passed, so a wait set for an address does not apply to
    // requests by its key.
    auto frames = loadFrames_.find(std::string(key));
    op->framesLeft = frames == loadFrames_.end() ? options_.loadFrames : frames->second;
    pending_.push_back(op);
    return AssetHandle(op);
}

AssetHandle AssetDatabase::LoadResource(std::string_view path, const TypeInfo& type) {
    auto refuse = [&](const std::string& why) {
        LogWarning("[AssetDatabase]Resource \"" + std::string(path) + "\" not loaded: " + why);
        return AssetHandle::Completed(type, nullptr, why);
    };
    if (Status safe = CheckContentPath(path); !safe) return refuse(std::string(safe.ErrorText()));
    const std::filesystem::path resourceRoot = root_ / options_.resourceFolder;
    const std::string relative(path);
    const std::string name =
        relative.substr(relative.rfind('/') == std::string::npos ? 0 : relative.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    // The extension includes its dot, to match the kinds' lists. A dot at the start of the name
    // does not begin one.
    const std::string extension = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);

    // The kind making exactly the wanted class first, then its subclasses' kinds.
    std::vector<const AssetKind*> kinds;
    for (const AssetKind* k : AssetKinds()) {
        if (&k->type() == &type) kinds.push_back(k);
    }
    for (const AssetKind* k : AssetKinds()) {
        if (&k->type() != &type && Serves(*k, type)) kinds.push_back(k);
    }
    const AssetKind* kind = nullptr;
    std::string file;
    for (const AssetKind* k : kinds) {
        for (const std::string& ext : k->extensions) {
            if (!extension.empty()) {
                // A path that names an extension is tried only as written. Whether the file exists
                // is left to ResolveContentPath below.
                if (ext != extension) continue;
                file = relative;
            } else {
                // Without an extension, the first file that exists wins, in the order of the kinds
                // and then of each kind's extensions.
                std::error_code ec;
                if (!std::filesystem::is_regular_file(resourceRoot / (relative + ext), ec)) continue;
                file = relative + ext;
            }
            kind = k;
            break;
        }
        if (kind) break;
    }
    if (!kind) return refuse("no " + type.Name() + " file of that name in the resource folder");
    auto checked = ResolveContentPath(resourceRoot, file);
    if (!checked) return refuse(std::string(checked.ErrorText()));

    // The key carries the full file name, so "notes/readme" and "notes/readme.txt" share one
    // entry. It doubles as the entry's file, since EnsureLoaded resolves paths from the content
    // root and not from the resource folder.
    const std::string key = options_.resourceFolder + "/" + file;
    auto entry = EntryFor(EntryId(*kind, key), key, key, *kind);
    ++entry->holds;
    auto op = AssetHandle::NewOperation(key, type);
    op->entry = entry;
    if (Status loaded = EnsureLoaded(entry); !loaded) {
        // The operation lets go of the entry before its hold is given back here, so releasing the
        // failed handle later has nothing to return.
        op->entry = nullptr;
        ReleaseHold(entry);
        LogWarning("[AssetDatabase]Resource \"" + relative +
                   "\" not loaded: " + std::string(loaded.ErrorText()));
        AssetHandle::Complete(op, LoadStatus::Failed, nullptr, std::string(loaded.ErrorText()));
    } else {
        AssetHandle::Complete(op, LoadStatus::Succeeded, entry->asset.Get(), {});
    }
    return AssetHandle(op);
}

Result<AssetHold> AssetDatabase::Acquire(std::string_view key, const TypeInfo& type) {
    const Choice c = Choose(key, type);
    if (!c.error.empty()) return Error(c.error);
    auto entry =
        EntryFor(EntryId(*c.kind, c.entry->key), c.entry->key, c.entry->file, *c.kind, c.entry->settings);
    // The hold comes before the load, because EnsureLoaded relies on its caller already having
    // one.
    ++entry->holds;
    AssetHold hold(entry);
    ENGINE_TRY_STATUS(EnsureLoaded(entry));
    return hold;
}

// The caller must hold the entry. The extra hold taken below is given back at the end, and if it
// were the only one, the asset just loaded would be unloaded again.
Status AssetDatabase::EnsureLoaded(const std::shared_ptr<Detail::AssetEntry>& entry) {
    using State = Detail::AssetEntry::State;
    if (entry->state == State::Loaded) {
        if (entry->asset.Get()) return {};
        Unload(*entry);  // its object was ended from outside (the scene graph shut down): load again
    }
    // Others that wait for the same entry get the same error without a second read. The failure
    // lasts as long as the entry is held; once the last hold goes, a new request starts with a new
    // entry.
    if (entry->state == State::Failed) return Error(entry->error);
    if (entry->state == State::Loading)
        return Error("asset \"" + entry->key + "\" needs itself while it loads (it refers to itself)");

    // Set before the loader runs, so a cycle is caught: if A needs B and B needs A, the inner
    // request for A finds it Loading and fails instead of recursing without end.
    entry->state = State::Loading;
    ++entry->holds;  // through the loader's own calls, which may release other holds
    Result<LoadedAsset> loaded = Error("");
    auto path = ResolveContentPath(root_, entry->file);
    if (!path) {
        loaded = path.GetError();
    } else {
        loaded =
            entry->kind->load(AssetLoadRequest{*this, entry->key, entry->file, *path, entry->kind->type(),
                                               entry->settings ? &*entry->settings : nullptr});
    }
    // A loader that reports success but gives no object counts as failed.
    if (loaded && loaded->Get()) {
        entry->asset = std::move(*loaded);
        // Name and key are set only on objects derived from Asset; kinds that make something else
        // are left as they are.
        if (auto* asset = dynamic_cast<Asset*>(entry->asset.owned.get())) {
            asset->name_ = entry->name;
            asset->key_ = entry->key;
        }
        entry->state = State::Loaded;
    } else {
        entry->state = State::Failed;
        entry->error = "\"" + entry->file + "\": " +
                       (loaded ? std::string("the loader made nothing") : std::string(loaded.ErrorText()));
    }
    // The outcome is copied before the release. If the other holds went during the load, the
    // release unloads the entry and resets its state.
    const bool ok = entry->state == State::Loaded;
    std::string error = entry->error;
    ReleaseHold(entry);
    if (!ok) return Error(error);
    return {};
}

// The caller must pass a pointer of its own, not the one in the map: the erase below drops the
// map's, and the entry is still used after it.
void AssetDatabase::ReleaseHold(const std::shared_ptr<Detail::AssetEntry>& entry) {
    if (--entry->holds > 0) return;
    auto it = entries_.find(entry->id);
    // The entry leaves the map before it is unloaded, so a request made while it ends gets a new
    // entry. The comparison protects such a newer entry under the same id.
    if (it != entries_.end() && it->second == entry) entries_.erase(it);
    Unload(*entry);
}

void AssetDatabase::Unload(Detail::AssetEntry& entry) {
    // The asset is moved out first, so the entry already reads as Unloaded while the object's end
    // runs other code.
    LoadedAsset asset = std::move(entry.asset);
    entry.asset = LoadedAsset{};
    entry.state = Detail::AssetEntry::State::Unloaded;
    if (auto* a = dynamic_cast<Asset*>(asset.owned.get())) a->Revoke();  // handles read empty first
    asset.owned.reset();
    if (asset.destroy) asset.destroy();
    // Dependencies go last, so what an asset was built from outlives it. Dropping them can release
    // further entries in turn.
    asset.dependencies.clear();
}

void AssetDatabase::Finish(const std::shared_ptr<Detail::AssetOperation>& op) {
    if (!op->deferredError.empty()) {
        LogWarning("[AssetDatabase]Loading \"" + op->key + "\" failed: " + op->deferredError);
        AssetHandle::Complete(op, LoadStatus::Failed, nullptr, op->deferredError);
        return;
    }
    // A copy, because the operation may be released during the load and give up its own pointer.
    const std::shared_ptr<Detail::AssetEntry> entry = op->entry;
    const Status loaded = EnsureLoaded(entry);
    if (op->done) return;  // released from inside its own load
    if (!loaded) {
        op->entry = nullptr;
        // The hold goes back before the callbacks run, so a callback that asks again is not
        // answered with the remembered failure, provided nobody else holds the entry.
        ReleaseHold(entry);
        LogWarning("[AssetDatabase]Loading \"" + op->key + "\" failed: " + std::string(loaded.ErrorText()));
        AssetHandle::Complete(op, LoadStatus::Failed, nullptr, std::string(loaded.ErrorText()));
        return;
    }
    AssetHandle::Complete(op, LoadStatus::Succeeded, entry->asset.Get(), {});
}

void AssetDatabase::Tick() {
    // Loads asked for while this runs (from completion callbacks) wait for the next tick.
    std::vector<std::shared_ptr<Detail::AssetOperation>> due = std::move(pending_);
    pending_.clear();
    std::vector<std::shared_ptr<Detail::AssetOperation>> later;
    for (const auto& op : due) {
        if (op->done) continue;
        // A load asked for with 3 frames goes 3, 2, 1 and completes in the third tick.
        if (--op->framesLeft > 0) {
            later.push_back(op);
            continue;
        }
        Finish(op);
    }
    // Loads still waiting go ahead of those asked for during this tick, which keeps the order of
    // the requests.
    later.insert(later.end(), pending_.begin(), pending_.end());
    pending_ = std::move(later);
}

// Adds up the entries of all kinds under the key. An address is first turned into its key; a
// resource key is not in the catalogue and is compared as it stands.
int AssetDatabase::HoldCount(std::string_view key) const {
    const AssetCatalogueEntry* c = catalogue_.Find(key);
    const std::string canonical = c ? c->key : std::string(key);
    int holds = 0;
    for (const auto& [id, entry] : entries_) {
        if (entry->key == canonical) holds += entry->holds;
    }
    return holds;
}

bool AssetDatabase::IsLoaded(std::string_view key) const {
    const AssetCatalogueEntry* c = catalogue_.Find(key);
    const std::string canonical = c ? c->key : std::string(key);
    for (const auto& [id, entry] : entries_) {
        if (entry->key == canonical && entry->state == Detail::AssetEntry::State::Loaded) return true;
    }
    return false;
}

// Read when a load is requested, so loads already pending keep their count.
void AssetDatabase::SetLoadFrames(std::string key, int frames) {
    loadFrames_[std::move(key)] = std::max(1, frames);
}

}  // namespace Engine
