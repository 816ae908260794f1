#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "definitions/defined/Mail.h"
#include "platform/di/Promise.h"
#include "platform/reflection/Type.h"

namespace Brevant::Defined::Interfaces {

// The player's mail box on the publisher's service. Mails are shared between the box and the
// screens, so they travel as shared pointers. A mark sets the flag on each given mail once the
// server accepts it; an empty list resolves at once without a request; a refusal rejects with
// the server's code and message.
class IMailApi {
    ENGINE_TYPE(IMailApi)
    using MailList = std::vector<std::shared_ptr<Mail>>;
    virtual ~IMailApi() = default;
    virtual Engine::Promise<MailList> QueryAllMails(std::int32_t size) = 0;
    virtual Engine::Promise<MailList> QueryNewMails() = 0;
    virtual Engine::Promise<void> MarkMailAsRead(const std::shared_ptr<Mail>& mail) = 0;
    virtual Engine::Promise<void> MarkMailAsRead(const MailList& mails) = 0;
    virtual Engine::Promise<void> MarkMailAsClaimed(const MailList& mails) = 0;
    virtual Engine::Promise<void> MarkMailAsClaimed(const std::shared_ptr<Mail>& mail) = 0;
    virtual Engine::Promise<void> DeleteMails(const MailList& mails) = 0;
    virtual Engine::Promise<void> DeleteMail(const std::shared_ptr<Mail>& mail) = 0;
};

}  // namespace Brevant::Defined::Interfaces
