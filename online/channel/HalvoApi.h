#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::Support::Channel {

// The publisher SDK's native helper, one static call per operation. Answers come back only
// through the receiver (HalvoCallback). A native exception is the returned error; no answer
// follows it. No log line carries a token or a save text.
class HalvoApi {
    ENGINE_TYPE(HalvoApi)
    static constexpr const char* kJavaClass = "com.tovarek.brevant.helper.HalvoApi";

    virtual ~HalvoApi() = default;
    void Construct(Engine::SignalBus& signalBus) { signalBus_ = &signalBus; }

    Engine::Status Login();
    Engine::Status RefreshToken(std::string_view refreshToken);
    Engine::Status DownloadArchive();
    Engine::Status UploadArchive(std::string_view saveText);

    // Answers that write the session ("login", "refreshToken") are taken only while a call of
    // this bridge waits for one: a repeated or unasked answer is refused. True when one waited
    // (and is now answered).
    bool TakeAwaitedAnswer(std::string_view callbackType);

protected:
    // Makes a handle of the helper class on the current bridge, calls `method`, releases it.
    static Engine::Status CallSdk(std::string_view method);
    static Engine::Status CallSdk(std::string_view method, std::string_view argument);

    // Counts a call that an answer of `callbackType` will end (when the call went out).
    Engine::Status Awaiting(std::string_view callbackType, Engine::Status sent);

    Engine::SignalBus* signalBus_ = nullptr;

private:
    std::map<std::string, int, std::less<>> awaited_;
};

// This build's bridge: the publisher login takes the channel's access token.
class HalvoHmsApi : public HalvoApi {
    ENGINE_TYPE(HalvoHmsApi, HalvoApi)
    // Java "login" with the token; the token is passed on and kept nowhere.
    Engine::Status LoginByHms(std::string_view accessToken);
};

}  // namespace Brevant::Support::Channel
