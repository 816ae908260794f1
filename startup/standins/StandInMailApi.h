#pragma once

// Stand in for the publisher's mail box and notices until the online services answer them:
// replies in the service's own form ({"code":0,"body":{"mails":[...]}}, {"code":0,"body":
// {"notices":[...]}}) are read from "mails.json" and "notices.json" in the fixture folder and
// answered on a later frame. Unreadable elements are skipped with a warning; a non-zero code
// rejects with that code and the reply's "message"; a missing file rejects with 404. Marks and
// deletes change the stand-in's copy of the box for the run.
//
// Tests script the next calls: each scripted answer is used by one call, in order (resolve
// from the fixture, reject with a code, or never answer); with none left, calls resolve.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "definitions/interfaces/IMailApi.h"
#include "definitions/interfaces/IQueryNoticeApi.h"
#include "platform/di/CodedError.h"

namespace TK::Interface {
class IConfigGetter;
}
namespace TK::Date {
class IDateTime;
}

namespace Brevant::Installers::StandIns {

// One scripted answer.
struct ScriptedAnswer {
    enum class Kind { Resolve, Reject, Never };
    Kind kind = Kind::Resolve;
    int code = 0;
    std::string message;
    static ScriptedAnswer Rejecting(int code, std::string message) { return {Kind::Reject, code, std::move(message)}; }
    static ScriptedAnswer Silent() { return {Kind::Never, 0, {}}; }
};

// The scripted answers of one stand-in and the settling of its promises on a later frame.
class ScriptedReplies {
public:
    void Script(ScriptedAnswer answer) { script_.push_back(std::move(answer)); }
    int Calls() const { return calls_; }

protected:
    // The next answer (Resolve when nothing is scripted); counts the call.
    ScriptedAnswer Next();
    // Runs `settle` on the next frame (at once without a routine scheduler).
    static void Later(std::function<void()> settle);

private:
    std::deque<ScriptedAnswer> script_;
    int calls_ = 0;
};

class StandInMailApi final : public Defined::Interfaces::IMailApi, public ScriptedReplies {
    ENGINE_TYPE(StandInMailApi, Defined::Interfaces::IMailApi)
public:
    explicit StandInMailApi(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}
    void Construct(TK::Interface::IConfigGetter& configGetter, TK::Date::IDateTime& clock) {
        configGetter_ = &configGetter;
        clock_ = &clock;
    }

    Engine::Promise<MailList> QueryAllMails(std::int32_t size) override;
    // The mails of the box not yet handed out by a query.
    Engine::Promise<MailList> QueryNewMails() override;
    Engine::Promise<void> MarkMailAsRead(const std::shared_ptr<Defined::Mail>& mail) override;
    Engine::Promise<void> MarkMailAsRead(const MailList& mails) override;
    Engine::Promise<void> MarkMailAsClaimed(const MailList& mails) override;
    Engine::Promise<void> MarkMailAsClaimed(const std::shared_ptr<Defined::Mail>& mail) override;
    Engine::Promise<void> DeleteMails(const MailList& mails) override;
    Engine::Promise<void> DeleteMail(const std::shared_ptr<Defined::Mail>& mail) override;

    // Another fixture folder (tests); the box is read again from it on next use.
    void SetFolder(std::filesystem::path folder) {
        folder_ = std::move(folder);
        loaded_ = false;
        loadError_.reset();
        box_.clear();
        handedOut_.clear();
    }
    // The box as the stand-in holds it (read from the fixture on first use).
    const MailList& Box();

private:
    // Reads the fixture once; an error (code, message) when it cannot be used.
    std::optional<Engine::CodedError> LoadBox();
    Engine::Promise<MailList> Query(std::size_t limit, bool onlyNew);
    Engine::Promise<void> Change(MailList mails, void (*change)(Defined::Mail&), bool removes);

    std::filesystem::path folder_;
    TK::Interface::IConfigGetter* configGetter_ = nullptr;
    TK::Date::IDateTime* clock_ = nullptr;
    bool loaded_ = false;
    std::optional<Engine::CodedError> loadError_;
    MailList box_;
    std::vector<const Defined::Mail*> handedOut_;
};

class StandInNoticeApi final : public Defined::Interfaces::IQueryNoticeApi, public ScriptedReplies {
    ENGINE_TYPE(StandInNoticeApi, Defined::Interfaces::IQueryNoticeApi)
public:
    explicit StandInNoticeApi(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}
    Engine::Promise<std::vector<Defined::Notice>> QueryNotices() override;
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

private:
    std::filesystem::path folder_;
};

}  // namespace Brevant::Installers::StandIns
