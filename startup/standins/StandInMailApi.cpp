/*
 * Serves mails and notices from fixture files, with scripted answers able to replace any request
 * that reaches them. Mails are read once into a box that queries, marks and deletes then share;
 * notices are read afresh for each query and keep no state. Requests take their scripted answer
 * first, then do their work, and settle through Later so that callers see the reply on a later
 * frame. The box is changed only when a mark or delete settles, while a query notes at once which
 * mails it has handed out.
 */
#include "startup/standins/StandInMailApi.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "framework/config/IConfigGetter.h"
#include "framework/helpers/IDateTime.h"
#include "framework/logging/TKLog.h"
#include "platform/di/Container.h"
#include "platform/io/JsonValue.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/routines/Wait.h"

namespace Brevant::Installers::StandIns {

ENGINE_INJECTABLE(StandInMailApi);

using TK::TKLog;

namespace {

// The callback is taken by value because the coroutine outlives the call that starts it; a
// reference would dangle by the next frame.
Engine::Routine SettleNextFrame(std::function<void()> settle) {
    co_await Engine::Wait::NextFrame();
    settle();
}

// The array under "body"/`member` of the reply in `file`; the reply's or the file's error.
std::optional<Engine::CodedError> ReadReplyArray(const std::filesystem::path& folder, const char* file,
                                                 const char* member, Engine::JsonValue& array) {
    std::ifstream in(folder / file, std::ios::binary);
    // An empty folder would leave a bare file name and read from the working directory, so it is
    // treated as a missing file.
    if (folder.empty() || !in) return Engine::CodedError(404, std::string(file) + " not found");
    std::ostringstream text;
    text << in.rdbuf();
    auto reply = Engine::JsonValue::Parse(text.str());
    if (!reply) return Engine::CodedError(-1, std::string(file) + ": " + reply.GetError().Message());
    auto code = reply->GetInt32("code");
    if (!code) return Engine::CodedError(-1, std::string(file) + ": " + code.GetError().Message());
    // Checked before the body, so an error reply needs none: {"code":500,"message":"busy"} gives
    // error 500 with "busy", and without a message the text is empty.
    if (*code != 0) {
        auto message = reply->GetString("message");
        return Engine::CodedError(*code, message ? *message : std::string());
    }
    auto body = reply->GetObject("body");
    if (!body) return Engine::CodedError(-1, std::string(file) + ": " + body.GetError().Message());
    auto list = body->GetArray(member);
    if (!list) return Engine::CodedError(-1, std::string(file) + ": " + list.GetError().Message());
    // Written only on success; on an error the caller's array stays as it was.
    array = *list;
    return std::nullopt;
}

template <class T>
Engine::Promise<T> RejectedWith(const Engine::CodedError& error) {
    return Engine::Promise<T>::Rejected(std::make_exception_ptr(error));
}

}  // namespace

ScriptedAnswer ScriptedReplies::Next() {
    ++calls_;
    // A default answer has the kind Resolve, so an empty script means normal service.
    if (script_.empty()) return {};
    // Moved out before pop_front destroys the element.
    ScriptedAnswer answer = std::move(script_.front());
    script_.pop_front();
    return answer;
}

void ScriptedReplies::Later(std::function<void()> settle) {
    // Without a scheduler the callback runs inside this call, so the promise is already settled
    // when the caller receives it.
    if (Engine::RoutineScheduler* scheduler = Engine::RoutineScheduler::TryCurrent()) {
        scheduler->Start(SettleNextFrame(std::move(settle)));
    } else {
        settle();
    }
}

// ---- mails ----------------------------------------------------------------------------------

std::optional<Engine::CodedError> StandInMailApi::LoadBox() {
    // The first outcome is kept, failures included: a missing file is not tried again until
    // SetFolder resets the state.
    if (loaded_) return loadError_;
    loaded_ = true;
    Engine::JsonValue array;
    loadError_ = ReadReplyArray(folder_, "mails.json", "mails", array);
    if (loadError_) return loadError_;
    // Tested after the file was read, so a file error is reported ahead of a missing injection.
    if (!configGetter_ || !clock_) {
        loadError_ = Engine::CodedError(-1, "the mail stand-in was not injected");
        return loadError_;
    }
    const Defined::Mail::Factory factory(*configGetter_);
    for (const Engine::JsonValue& element : array.Elements()) {
        auto mail = factory.FromJson(element, *clock_);
        if (!mail) {
            TKLog::LogWarning("[StandInMailApi]unreadable mail skipped: {0}", mail.GetError().Message());
            continue;
        }
        box_.push_back(std::shared_ptr<Defined::Mail>(std::move(*mail)));
    }
    return std::nullopt;
}

const StandInMailApi::MailList& StandInMailApi::Box() {
    LoadBox();
    return box_;
}

Engine::Promise<StandInMailApi::MailList> StandInMailApi::Query(std::size_t limit, bool onlyNew) {
    // Taken before the box is loaded, so a scripted rejection neither reads the fixture nor marks
    // a mail as handed out.
    const ScriptedAnswer answer = Next();
    Engine::Promise<MailList> promise;
    if (answer.kind == ScriptedAnswer::Kind::Never) return promise;
    if (answer.kind == ScriptedAnswer::Kind::Reject) {
        Later([promise, error = Engine::CodedError(answer.code, answer.message)] { promise.Reject(error); });
        return promise;
    }
    if (auto error = LoadBox()) {
        Later([promise, error = *error] { promise.Reject(error); });
        return promise;
    }
    MailList list;
    for (const auto& mail : box_) {
        // The limit counts mails listed, not mails looked at. With a box of A, B and C,
        // QueryAllMails(2) returns A and B; QueryNewMails then skips those two and returns C, and
        // a further call returns an empty list.
        if (list.size() >= limit) break;
        const bool seen = std::find(handedOut_.begin(), handedOut_.end(), mail.get()) != handedOut_.end();
        if (onlyNew && seen) continue;
        list.push_back(mail);
        // Noted at the time of the call, so a second query in the same frame does not treat the
        // mail as new. Full queries note their mails too.
        if (!seen) handedOut_.push_back(mail.get());
    }
    // The list shares the box's mail objects, so a later mark also shows in lists handed out
    // earlier.
    Later([promise, list = std::move(list)] { promise.Resolve(list); });
    return promise;
}

Engine::Promise<StandInMailApi::MailList> StandInMailApi::QueryAllMails(std::int32_t size) {
    // A negative size becomes 0, since the cast alone would turn -1 into a huge limit. The request
    // still counts and resolves with an empty list.
    return Query(size < 0 ? 0 : static_cast<std::size_t>(size), false);
}

Engine::Promise<StandInMailApi::MailList> StandInMailApi::QueryNewMails() {
    // The size is taken before Query loads the box: on a first call it is 0 and the limit 1000,
    // later the limit is above the size of the box.
    return Query(box_.size() + 1000, true);
}

Engine::Promise<void> StandInMailApi::Change(MailList mails, void (*change)(Defined::Mail&), bool removes) {
    // An empty list is no request, as with the service.
    if (mails.empty()) return Engine::Promise<void>::Resolved();
    // Taken after the empty check, so an empty list is not counted and leaves the script for the
    // next real request.
    const ScriptedAnswer answer = Next();
    Engine::Promise<void> promise;
    if (answer.kind == ScriptedAnswer::Kind::Never) return promise;
    if (answer.kind == ScriptedAnswer::Kind::Reject) {
        Later([promise, error = Engine::CodedError(answer.code, answer.message)] { promise.Reject(error); });
        return promise;
    }
    Later([this, promise, mails = std::move(mails), change, removes] {
        for (const auto& mail : mails) {
            if (!mail) continue;
            if (change) change(*mail);
            // Compares pointers, so a mail that is no longer in the box is passed over without an
            // error.
            if (removes) std::erase(box_, mail);
        }
        promise.Resolve();
    });
    return promise;
}

Engine::Promise<void> StandInMailApi::MarkMailAsRead(const std::shared_ptr<Defined::Mail>& mail) {
    // A mail already read resolves at once, without counting a call or using a scripted answer. A
    // null mail goes on as a list of one, which counts as a request and changes nothing.
    if (mail && mail->HasRead) return Engine::Promise<void>::Resolved();
    return MarkMailAsRead(MailList{mail});
}

Engine::Promise<void> StandInMailApi::MarkMailAsRead(const MailList& mails) {
    // The list form does not filter: mails already read are marked again and the request counts.
    return Change(mails, [](Defined::Mail& m) { m.MarkAsRead(); }, false);
}

Engine::Promise<void> StandInMailApi::MarkMailAsClaimed(const MailList& mails) {
    return Change(mails, [](Defined::Mail& m) { m.MarkAsClaimed(); }, false);
}

Engine::Promise<void> StandInMailApi::MarkMailAsClaimed(const std::shared_ptr<Defined::Mail>& mail) {
    // The same shortcut as for reading, tested on the claimed flag alone.
    if (mail && mail->HasClaimed) return Engine::Promise<void>::Resolved();
    return MarkMailAsClaimed(MailList{mail});
}

// No change function is passed, so the mails themselves stay untouched: they leave the box, and
// others holding them keep them valid.
Engine::Promise<void> StandInMailApi::DeleteMails(const MailList& mails) { return Change(mails, nullptr, true); }

Engine::Promise<void> StandInMailApi::DeleteMail(const std::shared_ptr<Defined::Mail>& mail) {
    return DeleteMails(MailList{mail});
}

// ---- notices --------------------------------------------------------------------------------

Engine::Promise<std::vector<Defined::Notice>> StandInNoticeApi::QueryNotices() {
    const ScriptedAnswer answer = Next();
    Engine::Promise<std::vector<Defined::Notice>> promise;
    if (answer.kind == ScriptedAnswer::Kind::Never) return promise;
    if (answer.kind == ScriptedAnswer::Kind::Reject) {
        Later([promise, error = Engine::CodedError(answer.code, answer.message)] { promise.Reject(error); });
        return promise;
    }
    Engine::JsonValue array;
    // Read on every query, so a changed file or a new folder takes effect with the next call.
    if (auto error = ReadReplyArray(folder_, "notices.json", "notices", array)) {
        Later([promise, error = *error] { promise.Reject(error); });
        return promise;
    }
    std::vector<Defined::Notice> notices;
    for (const Engine::JsonValue& element : array.Elements()) {
        auto notice = Defined::Notice::FromJson(element);
        // One bad element does not fail the query; if none can be read, it resolves with an empty
        // list.
        if (!notice) {
            TKLog::LogWarning("[StandInNoticeApi]unreadable notice skipped: {0}", notice.GetError().Message());
            continue;
        }
        notices.push_back(std::move(*notice));
    }
    Later([promise, notices = std::move(notices)] { promise.Resolve(notices); });
    return promise;
}

}  // namespace Brevant::Installers::StandIns
