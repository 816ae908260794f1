/*
 * Ties login, save and backup to the archive and keeps the first-login flag in step with it. Each
 * operation finishes its archive work before it reports success.
 */
#include "logic/requests/RequestLocal.h"

#include <utility>

#include "framework/logging/TKLog.h"

namespace Brevant::BusinessLogic::Request {

void RequestLocal::FastLogin(const std::string& name, OnSucc onSucc, OnFail onFail) {
    if (archive->ArchiveExists(name)) return Login(name, std::move(onSucc), std::move(onFail));
    Register(name, std::move(onSucc), std::move(onFail));
}

void RequestLocal::Register(const std::string& name, OnSucc onSucc, OnFail) {
    archive->CreateAndLoad(name);
    // Set before Succeed, so that onSucc already sees the flag.
    gameFirstLoginState->Set(true);
    Succeed(onSucc);
}

void RequestLocal::Login(const std::string& name, OnSucc onSucc, OnFail) {
    archive->Load(name);
    // An archive that could not be read was set aside: the player starts as a new one.
    gameFirstLoginState->Set(archive->IsNewArchive());
    Succeed(onSucc);
}

void RequestLocal::Save(OnSucc onSucc, OnFail) {
    archive->Save();
    Succeed(onSucc);
}

void RequestLocal::Backup(const std::string& name, OnSucc onSucc, OnFail) {
    TK::TKLog::LogInfo("Request::Backup " + name);
    // Called without callbacks, so onSucc runs once, after the copy. With saving switched off, the
    // copy and onSucc still follow.
    Save();
    archive->Backup(name);
    Succeed(onSucc);
}

}  // namespace Brevant::BusinessLogic::Request
