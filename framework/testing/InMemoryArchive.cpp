/*
 * Keeps save archives as JSON texts by name, so tests can load, save and damage them without a
 * disk. The text in stored_ is the master, and document_ is the parsed copy of the current
 * archive. LoadIntoObject reads from document_, while SaveObject edits the text and parses it
 * again. Load and Save call the registered clients, which can read or write their values during
 * that call.
 */
#include "framework/testing/InMemoryArchive.h"

#include <algorithm>

#include "framework/logging/TKLog.h"
#include "framework/persistence/IPersistable.h"
#include "platform/io/Json.h"

namespace TK::Testing {

namespace {
// Files opened here are never written: they live in memory only.
constexpr const char* kNoFolder = "/nonexistent/in-memory-archive";

Engine::SaveDataFile Scratch() {
    return std::move(Engine::SaveDataFile::Open(kNoFolder, "scratch")).Value();
}
}  // namespace

// Has to run after a change to the current archive's text. A missing or damaged archive leaves
// document_ empty, so LoadIntoObject then returns false.
void InMemoryArchive::Reparse() {
    document_.reset();
    auto it = stored_.find(current_);
    if (it == stored_.end()) return;
    auto parsed = Engine::SaveDataDocument::Parse(it->second);
    if (!parsed) {
        TKLog::LogError("[InMemoryArchive]archive {0} is damaged: {1}", current_, parsed.Message());
        return;
    }
    document_.emplace(std::move(parsed).Value());
}

// Replaces an archive already stored under this name with an empty one.
void InMemoryArchive::CreateAndLoad(const std::string& name) {
    stored_[name] = Scratch().RawText();
    Load(name);
}

void InMemoryArchive::Register(TK::Interface::IArchiveClient& client) {
    // A client registered twice is called once. The pointer is not owned, so the client must
    // outlive the calls made by Load and Save.
    if (std::find(clients_.begin(), clients_.end(), &client) == clients_.end()) clients_.push_back(&client);
}

void InMemoryArchive::Load(const std::string& name) {
    current_ = name;
    enabled_ = true;
    ++loads_;
    // Parsing comes before the callbacks, so clients already read the new archive's values. An
    // unknown name still becomes current, but has no document.
    Reparse();
    for (TK::Interface::IArchiveClient* client : clients_) client->OnArchiveWillLoad(*this);
}

void InMemoryArchive::Save() {
    if (!enabled_) {
        TKLog::LogWarning("[InMemoryArchive] is disabled, cannot save.");
        return;
    }
    // SaveObject changes the stored text straight away, so nothing is left to write once the
    // clients return.
    for (TK::Interface::IArchiveClient* client : clients_) client->OnArchiveWillSave(*this);
    ++saves_;
}

bool InMemoryArchive::LoadIntoObject(std::string_view key, const Engine::TypeInfo& staticType,
                                     TK::Interface::ArchiveObject target) {
    if (!document_ || !document_->HasKey(key)) {
        TKLog::LogWarning("[InMemoryArchive]Error trying to load into {0} with key={1}: key not exists!",
                          staticType.Name(), key);
        return false;
    }
    Engine::SaveDataStatus status = document_->LoadValue(key, *target.type, target.object);
    // Skipped parts are only logged; they do not by themselves make the load return false.
    for (const std::string& skipped : status.Skipped()) {
        TKLog::LogWarning("[InMemoryArchive]key {0}: {1}", key, skipped);
    }
    if (!status) {
        TKLog::LogError("[InMemoryArchive]key {0} could not be loaded: {1}", key, status.Message());
        return false;
    }
    return true;
}

void InMemoryArchive::SaveObject(std::string_view key, TK::Interface::ArchiveObject value) {
    if (current_.empty()) {
        TKLog::LogError("[InMemoryArchive]no current archive; key {0} is not saved", key);
        return;
    }
    // Encoding into a scratch file first means that a failed save leaves the stored text as it
    // was.
    Engine::SaveDataFile scratch = Scratch();
    Engine::SaveDataStatus status = scratch.SaveValue(key, *value.type, value.object);
    if (!status) {
        TKLog::LogError("[InMemoryArchive]key {0} could not be saved: {1}", key, status.Message());
        return;
    }
    // Replace the key's entry in the stored text, keeping the others and their order.
    const Engine::Json entry = Engine::Json::parse(scratch.RawText())["keys"][std::string(key)];
    std::string& text = stored_[current_];
    Engine::Json root = Engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
    // Text that is not an object with "keys", such as the empty text of a name first used here, is
    // replaced by an empty archive before the entry goes in.
    if (!root.is_object() || !root.contains("keys")) root = Engine::Json::parse(Scratch().RawText());
    root["keys"][std::string(key)] = entry;
    text = root.dump();
    Reparse();
}

void InMemoryArchive::Backup(const std::string& name) {
    auto it = stored_.find(current_);
    if (it != stored_.end()) stored_[name] = it->second;
}

bool InMemoryArchive::IsValidArchive(const std::string& filepath) {
    auto it = stored_.find(filepath);
    return it != stored_.end() && Engine::SaveDataDocument::Parse(it->second).Ok();
}

Engine::Status InMemoryArchive::ReplaceArchive(const std::string& newArchivePath, const std::string& name) {
    auto it = stored_.find(newArchivePath);
    if (it == stored_.end()) return Engine::Error("[InMemoryArchive]no archive " + newArchivePath);
    stored_[name] = it->second;
    // The parsed copy is renewed, but no client is called; that takes a Load.
    if (name == current_) Reparse();
    return {};
}

std::string InMemoryArchive::Export() {
    return Text(current_);
}

std::string InMemoryArchive::Text(const std::string& name) const {
    auto it = stored_.find(name);
    // A missing archive and an empty text look the same to the caller.
    return it == stored_.end() ? std::string() : it->second;
}

void InMemoryArchive::SetText(const std::string& name, std::string text) {
    // The text is stored unchecked, so a test can plant a damaged archive; for the current one
    // Reparse logs the error.
    stored_[name] = std::move(text);
    if (name == current_) Reparse();
}

}  // namespace TK::Testing
