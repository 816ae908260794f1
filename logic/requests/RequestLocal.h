#pragma once

#include <string>

#include "framework/persistence/IArchive.h"
#include "logic/gameinit/GameFirstLoginState.h"
#include "logic/requests/RequestMem.h"

namespace Brevant::BusinessLogic::Request {

// The request layer over the user's archive: login, save and backup.
class RequestLocal : public RequestMem {
    ENGINE_TYPE(RequestLocal, RequestMem)

    void Construct(TK::GameBase::Inventory& inventory, TK::Interface::IItemFactory& itemFactory,
                   TK::Notification::ISendNotification& notifications, TK::Interface::IArchive& userArchive,
                   GameInit::GameFirstLoginState& firstLoginState) {
        RequestMem::Construct(inventory, itemFactory, notifications);
        archive = &userArchive;
        gameFirstLoginState = &firstLoginState;
    }

    // Login when the archive knows an archive for the user id, else Register. The id is
    // handed on unchanged; the archive checks it.
    void FastLogin(const std::string& name, OnSucc onSucc = {}, OnFail onFail = {}) override;
    // Creates and loads the user's archive; a first login.
    void Register(const std::string& name, OnSucc onSucc = {}, OnFail onFail = {}) override;
    // Loads the user's archive; a first login only when it started anew (its file could not
    // be read and was set aside).
    void Login(const std::string& name, OnSucc onSucc = {}, OnFail onFail = {}) override;
    void Save(OnSucc onSucc = {}, OnFail onFail = {}) override;
    // Saves through this layer's own Save (so a switch that turns saving off applies), then
    // has the archive copy itself under the name (it makes the name a safe file name).
    void Backup(const std::string& name, OnSucc onSucc = {}, OnFail onFail = {}) override;

protected:
    TK::Interface::IArchive* archive = nullptr;
    GameInit::GameFirstLoginState* gameFirstLoginState = nullptr;
};

}  // namespace Brevant::BusinessLogic::Request
