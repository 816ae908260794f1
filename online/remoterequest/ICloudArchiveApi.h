#pragma once

#include <string>
#include <vector>

#include "framework/items/ItemParams.h"
#include "platform/di/Promise.h"
#include "platform/reflection/Type.h"

namespace Brevant::Support::RemoteRequest {

// The cloud copy of the save and the configuration files.
//
// The archive travels enciphered with the save-text cipher (Base64). The download resolves
// with the deciphered text, or with the received text when it is not the cipher's output, or
// with "" when nothing is stored (or "body" is not a string).
//
// Configuration files are stored as received in the persistent folder (atomically: a failed
// download keeps the old file and the old parse), read back through the save-text cipher and,
// when that gives nothing, as plain text. Relative paths are checked pieces that cannot leave
// the persistent folder.
class ICloudArchiveApi {
    ENGINE_TYPE(ICloudArchiveApi)
    virtual ~ICloudArchiveApi() = default;
    virtual Engine::Promise<void> UploadArchive(const std::string& archiveText) = 0;
    virtual Engine::Promise<std::string> DownloadArchive() = 0;
    // The channel file, then RemoteConfig::Initialize; the common file, then InitializeCommon.
    virtual Engine::Promise<void> DownloadConfiguration() = 0;
    virtual Engine::Promise<void> DownloadCommonConfiguration() = 0;
    // <config base>/<relative path>: resolves with the file's text.
    virtual Engine::Promise<std::string> DownloadConfig(const std::string& relativePath) = 0;
};

// Redeem codes. A code is a bearer voucher: it is never logged whole.
class IExchangeRewardApi {
    ENGINE_TYPE(IExchangeRewardApi)
    virtual ~IExchangeRewardApi() = default;
    // The rewards of an accepted code, equal item ids merged (counts added), in reply order;
    // a refused code rejects with the service's own code and message.
    virtual Engine::Promise<std::vector<TK::GameBase::ItemData>> ExchangeReward(const std::string& code) = 0;
};

}  // namespace Brevant::Support::RemoteRequest
