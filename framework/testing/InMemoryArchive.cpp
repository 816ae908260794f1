#include "framework/testing/InMemoryArchive.h"

#include <algorithm>

#include "framework/logging/TKLog.h"
#include "framework/persistence/IPersistable.h"

namespace TK::Testing {

namespace {
// Never written to: files opened here stay in memory.
constexpr const char* kNoFolder = "/nonexistent/in-memory-archive";
}  // namespace

Engine::SaveDataFile& InMemoryArchive::Pending() {
    if (!pending_) {
        auto file = Engine::SaveDataFile::Open(kNoFolder, "pending");
        pending_.emplace(std::move(file).Value());
    }
    return *pending_;
}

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

void InMemoryArchive::CreateAndLoad(const std::string& name) {
    pending_.reset();
    stored_[name] = Pending().RawText();
    pending_.reset();
    Load(name);
}

void InMemoryArchive::Register(TK::Interface::IArchiveClient& client) {
    if (std::find(clients_.begin(), clients_.end(), &client) == clients_.end()) clients_.push_back(&client);
}

void InMemoryArchive::Load(const std::string& name) {
    current_ = name;
    enabled_ = true;
    ++loads_;
    Reparse();
    for (TK::Interface::IArchiveClient* client : clients_) client->OnArchiveWillLoad(*this);
}

void InMemoryArchive::Save() {
    if (!enabled_) {
        TKLog::LogWarning("[InMemoryArchive] is disabled, cannot save.");
        return;
    }
    pending_.reset();
    Pending();
    for (TK::Interface::IArchiveClient* client : clients_) client->OnArchiveWillSave(*this);
    stored_[current_] = Pending().RawText();
    pending_.reset();
    ++saves_;
    Reparse();
}

bool InMemoryArchive::LoadIntoObject(std::string_view key, const Engine::TypeInfo& staticType,
                                     TK::Interface::ArchiveObject target) {
    if (!document_ || !document_->HasKey(key)) {
        TKLog::LogWarning("[InMemoryArchive]Error trying to load into {0} with key={1}: key not exists!",
                          staticType.Name(), key);
        return false;
    }
    Engine::SaveDataStatus status = document_->LoadValue(key, *target.type, target.object);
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
    Engine::SaveDataStatus status = Pending().SaveValue(key, *value.type, value.object);
    if (!status) TKLog::LogError("[InMemoryArchive]key {0} could not be saved: {1}", key, status.Message());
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
    if (name == current_) Reparse();
    return {};
}

std::string InMemoryArchive::Export() {
    return Text(current_);
}

std::string InMemoryArchive::Text(const std::string& name) const {
    auto it = stored_.find(name);
    return it == stored_.end() ? std::string() : it->second;
}

void InMemoryArchive::SetText(const std::string& name, std::string text) {
    stored_[name] = std::move(text);
    if (name == current_) Reparse();
}

}  // namespace TK::Testing
