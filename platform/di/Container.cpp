/*
 * Records bindings, finds the one that fits a request, and makes, shares and destroys the objects
 * behind them. A new binding waits in pending_ while it is filled in; a later step, such as the
 * next binding or a lookup, commits it to index_. Resolving goes from a container up through its
 * parents, and the container that holds the binding runs its provider. Start() runs queued
 * injections, makes the start services and initializes them; End() disposes services and destroys
 * owned objects, newest first. Scene trees are injected at once, or queued while installing.
 */
#include "platform/di/Container.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <deque>
#include <unordered_set>

#include "platform/core/EngineLog.h"
#include "platform/di/ContainerContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"

namespace Engine {

namespace {

// Deeper than any real wiring; a transient cycle ends here instead of in a stack overflow.
constexpr int kMaxDepth = 64;

std::string Quoted(DiDetail::NameFn name) {
    return "'" + (name ? name() : std::string("?")) + "'";
}

std::string UnderId(const BindingId& id) {
    return id.IsNone() ? std::string() : " under id " + id.ToString();
}

// Lists target names from this request outwards: target A whose parent request has target B gives
// "A <- B". Levels without a target name are skipped.
std::string Chain(const InjectContext& request) {
    std::string out;
    for (const InjectContext* c = &request; c; c = c->parent) {
        if (!c->targetName) continue;
        if (!out.empty()) out += " <- ";
        out += c->targetName();
    }
    return out;
}

[[noreturn]] void ThrowCircular(const DiDetail::Binding& binding, const InjectContext& request) {
    throw ContainerError("Container: circular dependency: " + Quoted(binding.producedName) +
                         " is needed while it is being made (" + Chain(request) + ")");
}

// Clears the flag on exceptions too, so an object whose creation failed can be asked for again
// instead of being reported as circular.
struct FlagGuard {
    bool& flag;
    explicit FlagGuard(bool& f) : flag(f) { flag = true; }
    ~FlagGuard() { flag = false; }
};

}  // namespace

namespace DiDetail {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && raw) ? raw : type.name();
    // The demangler allocates with malloc, hence free(); after a failure raw is null, which free()
    // accepts.
    std::free(raw);
    static const std::string kString =
        "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >";
    // One name can hold the long spelling several times, as in a map from string to string, so the
    // search goes on from each replacement.
    for (std::size_t at = name.find(kString); at != std::string::npos; at = name.find(kString, at)) {
        name.replace(at, kString.size(), "std::string");
    }
    return name;
}

// Conditions add up: with both a target type and a target object set, both must fit. A binding
// without conditions fits every request.
bool Binding::Matches(const InjectContext& request) const {
    if (whenInto) {
        if (std::find(request.targetTypes.begin(), request.targetTypes.end(), whenInto) ==
            request.targetTypes.end())
            return false;
    }
    if (hasObjectCondition) {
        if (whenIsEngineObject) {
            // Engine objects are compared through Ref, so a condition whose object is gone matches
            // nothing.
            if (!request.targetEngineObject || !whenEngineObject.Get()) return false;
            if (!(whenEngineObject == Ref<Object>(request.targetEngineObject))) return false;
        } else if (!request.targetObject || request.targetObject != whenObject) {
            return false;
        }
    }
    return true;
}

// A contract taken away by Unbind() counts as absent, so InitializeServices() and
// DisposeServices() pass over it as well.
const ContractEntry* Binding::FindContract(TypeKey type) const {
    for (const ContractEntry& c : contracts) {
        if (c.type == type && !c.removed) return &c;
    }
    return nullptr;
}

std::string Binding::Describe() const {
    std::string out;
    for (const ContractEntry& c : contracts) {
        if (!out.empty()) out += ", ";
        out += Quoted(c.name);
    }
    return out + UnderId(id);
}

namespace {
std::unordered_map<const TypeInfo*, InjectorFn>& Injectors() {
    // Built on first use, so an injector can be registered during static initialization whatever
    // order the source files are initialized in.
    static std::unordered_map<const TypeInfo*, InjectorFn> injectors;
    return injectors;
}
}  // namespace

bool RegisterInjector(const TypeInfo& type, InjectorFn injector) {
    Injectors()[&type] = injector;
    return true;
}

InjectorFn FindInjector(const TypeInfo& type) {
    auto it = Injectors().find(&type);
    return it == Injectors().end() ? nullptr : it->second;
}

// Searches breadth first from the dynamic type, so the nearest registered type wins. With bases B
// and C of D, where only C and B's base A are registered, the order is D, B, C, A and C is chosen.
// The returned pointer is already adjusted to that type and belongs with the returned function
// only.
std::pair<InjectorFn, void*> FindDynamicInjector(const TypeInfo& dynamic, void* complete) {
    if (dynamic.DeclaresInjection() && !FindInjector(dynamic)) {
        // Its own Construct would be skipped: say so instead of injecting it as a base.
        LogError("[Container]" + dynamic.Name() +
                 " declares its own Construct but is not registered; add ENGINE_INJECTABLE(" +
                 dynamic.Name() + ") to its .cpp");
    }
    std::deque<const TypeInfo*> queue{&dynamic};
    std::unordered_set<const TypeInfo*> seen{&dynamic};
    while (!queue.empty()) {
        const TypeInfo* type = queue.front();
        queue.pop_front();
        if (InjectorFn fn = FindInjector(*type)) return {fn, dynamic.Upcast(complete, *type)};
        for (const TypeInfo* base : type->Bases()) {
            if (seen.insert(base).second) queue.push_back(base);
        }
    }
    return {nullptr, nullptr};
}

}  // namespace DiDetail

// --- life of a container -------------------------------------------------------------------

Container::Container(Container* parent) : parent_(parent) {
    // The parent keeps a plain pointer so it can end this container first; End() takes the pointer
    // out again.
    if (parent_) parent_->children_.push_back(this);
}

Container::~Container() {
    End();
}

void Container::End() {
    if (ended_) return;
    // Set before anything is torn down: a nested End() returns at once, and a Dispose() or
    // destructor that tries to resolve gets a ContainerError from CheckAlive().
    ended_ = true;
    // A child that is still there (a scene's or a screen's container, torn down in an
    // order the scene graph chooses) ends first, so nothing outlives what it was given.
    for (std::size_t i = children_.size(); i-- > 0;) {
        // Each child's End() removes it from children_, and may end siblings along the way, so the
        // index is checked against the current size.
        if (i < children_.size() && !children_[i]->ownedByParent_) children_[i]->End();
    }
    // Disposal comes before any owned object is destroyed, so a service can still use its
    // dependencies in Dispose(). A container that was never started skips it.
    if (started_) DisposeServices();
    // A provider's dependencies enter owned_ before its own result does, so taking from the back
    // destroys a user before what was made for it.
    while (!owned_.empty()) {
        // Move out first: a destructor may still look at the container.
        DiDetail::OwnedBox box = std::move(owned_.back().box);
        owned_.pop_back();
        box.Reset();
    }
    queued_.clear();
    index_.clear();
    open_.clear();
    singles_.clear();
    bindings_.clear();
    installers_.clear();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
}

void Container::CheckAlive() const {
    if (ended_) throw ContainerError("Container: used after it ended (its parent or owner ended it)");
}

// Repeated calls return the same bus. Only this container is searched, so a bus bound in a parent
// does not stop a new one from being made here.
SignalBus& Container::InstallSignalBus() {
    FlushPending();
    const BindingId none;
    const Lookup lookup = DiDetail::LookupFor<SignalBus>(none);
    const InjectContext code = CodeContext();
    if (FindLocal(lookup, code)) return *static_cast<SignalBus*>(ResolveLocal(lookup, code).object);
    auto bus = std::make_unique<SignalBus>();
    SignalBus& ref = *bus;
    Bind<SignalBus>().FromInstance(std::move(bus));
    FlushPending();
    return ref;
}

void Container::Install(Installer& installer) {
    FlushPending();
    // Must be set before InstallBindings(), which reaches the container through it. The flushes on
    // either side make an unfinished binding fail next to the installer that left it.
    installer.container_ = this;
    installer.InstallBindings();
    FlushPending();
}

void Container::FinishInstalling() {
    FlushPending();
    // Cleared before the queue runs, so InjectGameObject() calls made by these injections work at
    // once instead of queueing.
    installing_ = false;
    // Injections queued while installing, in order; services bound later are there now.
    while (!queued_.empty()) {
        std::vector<std::function<void()>> batch = std::move(queued_);
        // A moved-from vector has no guaranteed content. Once emptied it can take injections
        // queued by this batch, which the outer loop then runs.
        queued_.clear();
        for (auto& injection : batch) injection();
    }
}

void Container::MakeStartServices() {
    const InjectContext code = CodeContext();
    // Index loop: making a service may close an open generic, which appends a binding.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        // The records are held by pointer, so this reference stays valid when bindings_ grows.
        DiDetail::Binding& b = *bindings_[i];
        if (!b.alive || !(b.nonLazy || b.interfacesBinding)) continue;
        // Kept on the binding so that InitializeServices() gets this very object; for a transient
        // binding another ProduceObject() would make a second one.
        b.startInstance = ProduceObject(b, code);
        b.hasStartInstance = true;
    }
}

void Container::Start() {
    if (started_) throw ContainerError("Container: Start() called twice");
    FinishInstalling();
    MakeStartServices();
    // Set between making and initializing: if an Initialize() throws, End() still disposes what
    // exists, but if making a service throws, no Dispose() is called.
    started_ = true;
    InitializeServices();
}

// Finds what a binding has already made without creating anything, so disposal never builds a
// service just to dispose it. Transient objects are found only if they are start instances.
void* Container::ExistingObject(const DiDetail::Binding& b) {
    if (b.source == DiDetail::SourceKind::Instance) return b.provider(*this, CodeContext()).object;
    if (b.hasStartInstance) return b.startInstance;
    if (b.lifetime == Lifetime::Single && b.source == DiDetail::SourceKind::New) {
        auto it = singles_.find(b.producedType);
        return it != singles_.end() && it->second.made ? it->second.object : nullptr;
    }
    if (b.lifetime != Lifetime::Transient && b.hasCached) return b.cached;
    return nullptr;
}

// Goes in binding order and also makes services that were left lazy, if they have the
// IInitializable contract. Bindings appended meanwhile are reached by the same loop.
void Container::InitializeServices() {
    const TypeKey key = KeyOf<IInitializable>();
    std::unordered_set<const void*> done;
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        DiDetail::Binding& b = *bindings_[i];
        if (!b.alive || b.skipInitialize) continue;
        const DiDetail::ContractEntry* contract = b.FindContract(key);
        if (!contract) continue;
        void* produced = b.hasStartInstance ? b.startInstance : ProduceObject(b, CodeContext());
        if (!produced) continue;
        auto* service = static_cast<IInitializable*>(contract->upcast(produced));
        // The cast to void gives the address of the whole object, so one object reached through
        // several bindings, or through different bases, is initialized once.
        if (!done.insert(dynamic_cast<const void*>(service)).second) continue;
        service->Initialize();
    }
}

// Goes from the newest binding to the oldest. An object shared by bindings 0 and 2 is disposed at
// 2, before the object of binding 1.
void Container::DisposeServices() {
    const TypeKey key = KeyOf<IDisposable>();
    std::unordered_set<const void*> done;
    for (std::size_t i = bindings_.size(); i-- > 0;) {
        DiDetail::Binding& b = *bindings_[i];
        if (!b.alive) continue;
        const DiDetail::ContractEntry* contract = b.FindContract(key);
        if (!contract) continue;
        void* produced = ExistingObject(b);
        if (!produced) continue;
        auto* service = static_cast<IDisposable*>(contract->upcast(produced));
        if (!done.insert(dynamic_cast<const void*>(service)).second) continue;
        service->Dispose();
    }
}

// --- binding records -----------------------------------------------------------------------

DiDetail::Binding& Container::NewBinding(std::vector<DiDetail::ContractEntry> contracts) {
    CheckAlive();
    // Starting a binding completes the one before it, so an error thrown here is about that
    // earlier binding.
    FlushPending();
    auto binding = std::make_unique<DiDetail::Binding>();
    binding->order = nextOrder_++;
    binding->contracts = std::move(contracts);
    // The record is already owned by bindings_, but lookups cannot see it until Commit() puts it
    // in index_.
    pending_ = binding.get();
    bindings_.push_back(std::move(binding));
    return *pending_;
}

// Skips pending_ and the checks in Commit(), since it runs in the middle of a lookup. Needs at
// least one contract; only the first is indexed, matching the contract 0 that ResolveLocal() asks
// for.
DiDetail::Binding& Container::NewClosedBinding(std::vector<DiDetail::ContractEntry> contracts) {
    auto binding = std::make_unique<DiDetail::Binding>();
    binding->order = nextOrder_++;
    binding->contracts = std::move(contracts);
    DiDetail::Binding& b = *binding;
    bindings_.push_back(std::move(binding));
    index_[b.contracts[0].type].push_back(IndexEntry{&b, 0});
    return b;
}

void Container::FlushPending() {
    if (!pending_) return;
    // pending_ is emptied before committing, so a rejected binding is reported once and not again
    // by each later call.
    DiDetail::Binding& b = *std::exchange(pending_, nullptr);
    Commit(b);
}

void Container::Commit(DiDetail::Binding& b) {
    if (!b.provider) {
        // The rejected record stays in bindings_; being not alive, it is passed over by the start,
        // initialize and dispose loops.
        b.alive = false;
        throw ContainerError(
            "Container: the binding of " + b.Describe() +
            " has no source (add To<T>(), FromInstance, FromValue, FromMethod, FromResolve or "
            "FromSubContainerResolve)");
    }
    // One binding per type and id; without an id several make a list.
    if (!b.id.IsNone() && !b.HasCondition()) {
        // Two unconditional bindings of one type under id 7 are refused, while a conditional one
        // may stand beside an unconditional one, because FindLocal() can choose between them.
        for (const DiDetail::ContractEntry& c : b.contracts) {
            auto it = index_.find(c.type);
            if (it == index_.end()) continue;
            for (const IndexEntry& e : it->second) {
                if (e.binding->id == b.id && !e.binding->HasCondition()) {
                    b.alive = false;
                    throw ContainerError("Container: a second binding of " + Quoted(c.name) + UnderId(b.id) +
                                         "; only one binding is allowed per type and id");
                }
            }
        }
    }
    // Done after all checks, so a refused binding leaves no trace in the index. The position i
    // later selects the matching upcast.
    for (std::uint32_t i = 0; i < b.contracts.size(); ++i) {
        index_[b.contracts[i].type].push_back(IndexEntry{&b, i});
    }
}

// Removes one contract, not the whole binding: with contracts A and B, unbinding A leaves B
// resolvable, and only unbinding B too ends the binding. Objects already made stay in owned_.
void Container::Unbind(TypeKey type, const BindingId& id) {
    auto it = index_.find(type);
    if (it == index_.end()) return;
    auto& entries = it->second;
    for (auto e = entries.begin(); e != entries.end();) {
        if (e->binding->id == id) {
            DiDetail::Binding& b = *e->binding;
            b.contracts[e->contract].removed = true;
            b.alive = std::any_of(b.contracts.begin(), b.contracts.end(),
                                  [](const DiDetail::ContractEntry& c) { return !c.removed; });
            e = entries.erase(e);
        } else {
            ++e;
        }
    }
}

// Without a group the object lives until End(). With one it can go earlier, through
// ReleaseGroup(), which relies on the count kept here. An empty box means there is nothing to own.
void Container::Own(DiDetail::OwnedBox box, const void* group, const Object* groupObject) {
    if (!box) return;
    if (group) {
        ++groupSizes_[group];
        if (groupObject) ++engineGroups_;
    }
    owned_.push_back(
        OwnedEntry{std::move(box), group, Ref<Object>(groupObject), group && groupObject, nextSeq_++});
}

// --- resolution ----------------------------------------------------------------------------

const Container::IndexEntry* Container::FindLocal(const Lookup& lookup, const InjectContext& request) {
    auto it = index_.find(lookup.type);
    if (it == index_.end()) return nullptr;
    const IndexEntry* match = nullptr;
    const IndexEntry* conditional = nullptr;
    int matches = 0;
    int conditionals = 0;
    for (const IndexEntry& e : it->second) {
        const DiDetail::Binding& b = *e.binding;
        if (!(b.id == *lookup.id) || !b.Matches(request)) continue;
        ++matches;
        match = &e;
        if (b.HasCondition()) {
            ++conditionals;
            conditional = &e;
        }
    }
    // One general and one conditional match give the conditional one; two general or two
    // conditional matches are ambiguous and throw.
    if (matches <= 1) return match;
    // A binding made for this target wins over the general one.
    if (conditionals == 1) return conditional;
    throw ContainerError("Container: " + std::to_string(matches) + " bindings of " + Quoted(lookup.name) +
                         UnderId(*lookup.id) + " match where one is needed, " + DescribeRequest(request) +
                         "; give them ids or conditions, or ask for all of them");
}

// A result can be found and still hold null. That ends the search, so a null binding in a child
// hides a binding in its parent.
Container::Resolved Container::ResolveLocal(const Lookup& lookup, const InjectContext& request) {
    FlushPending();
    if (const IndexEntry* e = FindLocal(lookup, request)) {
        return {true, Provide(*e->binding, e->contract, request)};
    }
    // Reached only when no direct binding fits, so an explicit binding of the closed type wins
    // over the open generic.
    if (lookup.close) {
        // Open generic: the closed binding is made once and found directly afterwards.
        auto open = open_.find(lookup.openKey);
        if (open != open_.end() && open->second.id == *lookup.id) {
            DiDetail::Binding& closed = lookup.close(*this, open->second);
            return {true, Provide(closed, 0, request)};
        }
    }
    return {};
}

// The nearest container with a fitting binding wins. Its own Provide() runs, so a shared object is
// cached and owned there, not in the child that asked.
Container::Resolved Container::ResolveRaw(const Lookup& lookup, const InjectContext& request) {
    CheckAlive();
    for (Container* c = this; c; c = c->parent_) {
        Resolved r = c->ResolveLocal(lookup, request);
        if (r.found) return r;
    }
    return {};
}

// Lists this container's matches first, then each parent's. Conditional bindings do not displace
// general ones here, open generics are not closed for it, and a binding that yields null adds a
// null entry.
std::vector<void*> Container::ResolveAllRaw(const Lookup& lookup, const InjectContext& request) {
    std::vector<void*> out;
    for (Container* c = this; c; c = c->parent_) {
        c->FlushPending();
        auto it = c->index_.find(lookup.type);
        if (it == c->index_.end()) continue;
        // Copy: making an instance may add bindings (open generics) and move the vector.
        const std::vector<IndexEntry> entries = it->second;
        for (const IndexEntry& e : entries) {
            const DiDetail::Binding& b = *e.binding;
            if (!(b.id == *lookup.id) || !b.Matches(request)) continue;
            out.push_back(c->Provide(*e.binding, e.contract, request));
        }
    }
    return out;
}

// Answers without making an object. A conditional binding counts only if it fits a request from
// code, but an unfinished pending binding can still throw here.
bool Container::HasBindingRaw(const Lookup& lookup) {
    const InjectContext code = CodeContext();
    for (Container* c = this; c; c = c->parent_) {
        c->FlushPending();
        auto it = c->index_.find(lookup.type);
        if (it != c->index_.end()) {
            for (const IndexEntry& e : it->second) {
                if (e.binding->id == *lookup.id && e.binding->Matches(code)) return true;
            }
        }
        if (lookup.close) {
            auto open = c->open_.find(lookup.openKey);
            if (open != c->open_.end() && open->second.id == *lookup.id) return true;
        }
    }
    return false;
}

// Providers return the address of the produced type; the contract's upcast turns it into that of
// the requested type, which can differ under multiple inheritance.
void* Container::Provide(DiDetail::Binding& b, std::uint32_t contract, const InjectContext& request) {
    void* produced = ProduceObject(b, request);
    return produced ? b.contracts[contract].upcast(produced) : nullptr;
}

void* Container::ProduceObject(DiDetail::Binding& b, const InjectContext& request) {
    // A bound instance already exists, so the depth limit, caching and ownership below do not
    // apply.
    if (b.source == DiDetail::SourceKind::Instance) return b.provider(*this, request).object;
    // Depth 64 still passes and 65 throws. Cycles through shared objects are caught earlier by
    // their making flags.
    if (request.depth > kMaxDepth) {
        throw ContainerError("Container: dependency chain too deep while making " + Quoted(b.producedName) +
                             ", probably circular (" + Chain(request) + ")");
    }
    switch (b.lifetime) {
        case Lifetime::Transient: {
            // Asked for from code there is no target object, hence no group, and the object stays
            // until the container ends.
            DiDetail::Produced p = b.provider(*this, request);
            // Per-request objects belong to the injection of the object they were made for.
            Own(std::move(p.owner), request.targetObject, request.targetEngineObject);
            return p.object;
        }
        case Lifetime::Single:
            if (b.source == DiDetail::SourceKind::New) {
                // Keyed by produced type, so two single bindings that both create Foo share one
                // Foo. The reference is held while the provider may add entries, so singles_ must
                // keep references valid on insertion.
                SingleEntry& single = singles_[b.producedType];
                if (single.made) return single.object;
                if (single.making) ThrowCircular(b, request);
                DiDetail::Produced p;
                {
                    FlagGuard guard(single.making);
                    p = b.provider(*this, request);
                }
                single.object = p.object;
                // Set only after the provider has returned; if it throws, the next request tries
                // again.
                single.made = true;
                Own(std::move(p.owner));
                return p.object;
            }
            // A single binding with another kind of source is shared per binding, like a cached
            // one.
            [[fallthrough]];
        case Lifetime::Cached: {
            // A separate flag, not a null test, so a provider that returned null is not run again.
            if (b.hasCached) return b.cached;
            if (b.making) ThrowCircular(b, request);
            DiDetail::Produced p;
            {
                FlagGuard guard(b.making);
                p = b.provider(*this, request);
            }
            b.cached = p.object;
            b.hasCached = true;
            Own(std::move(p.owner));
            return p.object;
        }
    }
    return nullptr;
}

// --- repeated injection --------------------------------------------------------------------

std::uint64_t Container::BeginInjection() {
    // Per-request objects made for scene objects that are gone are released now.
    if (engineGroups_ > 0) {
        // Groups are collected first because ReleaseGroup() erases from owned_, which would upset
        // this loop.
        std::vector<const void*> dead;
        for (const OwnedEntry& e : owned_) {
            if (e.groupIsEngineObject && !e.groupObject.Get() &&
                std::find(dead.begin(), dead.end(), e.group) == dead.end()) {
                dead.push_back(e.group);
            }
        }
        for (const void* group : dead) ReleaseGroup(group, nextSeq_);
    }
    // Separates old from new: with a mark of 12, entries 0 to 11 are older and the coming
    // injection starts at 12. EndInjection() then drops only the group's older entries, so they
    // last until their replacements are in place.
    return nextSeq_;
}

void Container::EndInjection(const void* group, std::uint64_t mark) {
    if (group) ReleaseGroup(group, mark);
}

void Container::ReleaseGroup(const void* group, std::uint64_t before) {
    auto count = groupSizes_.find(group);
    if (count == groupSizes_.end()) return;
    // Collect first, newest first, then release (and what was made for them, in turn).
    std::vector<DiDetail::OwnedBox> released;
    // Walking backwards, an erase shifts only entries already visited. Boxes are moved out and not
    // reset here, so no destructor can change owned_ or the count during the loop.
    for (std::size_t i = owned_.size(); i-- > 0;) {
        OwnedEntry& e = owned_[i];
        if (e.group != group || e.seq >= before) continue;
        released.push_back(std::move(e.box));
        if (e.groupIsEngineObject) --engineGroups_;
        owned_.erase(owned_.begin() + static_cast<std::ptrdiff_t>(i));
        if (--count->second == 0) {
            groupSizes_.erase(count);
            break;
        }
    }
    for (DiDetail::OwnedBox& box : released) {
        // An object's address is the group key of what was made for it, so it is read before
        // Reset() empties the box.
        ReleaseGroup(box.Get(), nextSeq_);
        box.Reset();
    }
}

// --- scene objects -------------------------------------------------------------------------

void Container::InjectGameObject(GameObject& root) {
    CheckAlive();
    FlushPending();
    if (installing_) {
        // Holds a Ref, since the object may be gone by the time FinishInstalling() runs the queue;
        // it is then skipped.
        Enqueue([this, ref = Ref<GameObject>(&root)] {
            if (GameObject* object = ref.Get()) InjectTree(*object);
        });
        return;
    }
    InjectTree(root);
}

void Container::InjectTree(GameObject& object) {
    if (object.IsDestroying()) return;
    if (ContainerContext* context = object.GetComponent<ContainerContext>()) {
        // An object with a context for another container is handed over with its whole subtree. If
        // the context's container is this one, the walk goes on as usual.
        if (context->GetContainer() != this) {
            context->Run(*this);
            return;
        }
    }
    // Handles: injection may add or end components and children.
    std::vector<Ref<Component>> components;
    // The list is a snapshot: components added during injection are not visited by this walk, and
    // those that ended are skipped.
    components.reserve(object.ComponentCount());
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        components.emplace_back(&object.GetComponentAt(i));
    for (const Ref<Component>& ref : components) {
        if (Component* component = ref.Get()) Inject(*component);
    }
    std::vector<Ref<GameObject>> children;
    children.reserve(object.ChildCount());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) children.emplace_back(&object.GetChild(i));
    for (const Ref<GameObject>& ref : children) {
        if (GameObject* child = ref.Get()) InjectTree(*child);
    }
}

namespace {

// This container's hook for one Instantiate call (copies made while the copy wakes up
// go through it too); the previous hook comes back when the call returns.
class ScopedInstantiateHook {
public:
    // The hook refers to the container, so this guard must not outlive it. Nested guards restore
    // their predecessors in reverse order.
    explicit ScopedInstantiateHook(Container& container)
        : previous_(
              SetInstantiateHook([&container](GameObject& copy) { container.InjectGameObject(copy); })) {}
    ~ScopedInstantiateHook() { SetInstantiateHook(std::move(previous_)); }
    // A copy would put the previous hook back a second time.
    ScopedInstantiateHook(const ScopedInstantiateHook&) = delete;
    ScopedInstantiateHook& operator=(const ScopedInstantiateHook&) = delete;

private:
    InstantiateHook previous_;
};

}  // namespace

GameObject* Container::InstantiateTemplate(const GameObject& source, GameObject* parent) {
    CheckAlive();
    // Stays in place until the return value is ready, and is taken back even if Instantiate()
    // throws.
    ScopedInstantiateHook hook(*this);
    return Engine::Instantiate(source, parent, InstantiateOptions{.keepName = true});  // templates keep their names
}

Component* Container::InstantiateTemplate(const Component& component, GameObject* parent) {
    CheckAlive();
    ScopedInstantiateHook hook(*this);
    return Engine::Instantiate(component, parent, InstantiateOptions{.keepName = true});
}

// --- messages ------------------------------------------------------------------------------

std::string Container::DescribeRequest(const InjectContext& request) {
    if (!request.targetName) return "asked for from code";
    return "needed by " + Chain(request);
}

void Container::ThrowMissing(const Lookup& lookup, const InjectContext& request) {
    throw ContainerError("Container: no binding for " + Quoted(lookup.name) + UnderId(*lookup.id) + ", " +
                         DescribeRequest(request));
}

// Unlike ThrowMissing(), this is for a binding that was found but gave no object, so the message
// points at the instance.
void Container::ThrowNull(const Lookup& lookup, const InjectContext& request) {
    throw ContainerError("Container: " + Quoted(lookup.name) + UnderId(*lookup.id) +
                         " is bound to a null (or destroyed) instance but is required, " +
                         DescribeRequest(request) + "; take a pointer to accept null");
}

}  // namespace Engine
