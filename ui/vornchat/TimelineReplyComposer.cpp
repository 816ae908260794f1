/*
 * Builds a reply's header, two coloured names with fixed text between and after them, in a pooled
 * UTF-16 buffer. Factory::Create must come first, as it supplies the services and the buffer;
 * Compose and Append then add text in call order, and ToString converts it to UTF-8 without
 * consuming it. Dispose ends the use.
 */
#include "ui/vornchat/TimelineReplyComposer.h"

#include <cstdio>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/chat/ChatSessionBase.h"
#include "logic/contact/ItemContact.h"
#include "platform/core/Utf16.h"
#include "ui/vornchat/Theme.h"

namespace Brevant::BusinessLogic::VornChat::Timeline {

using Contact::ItemContact;

namespace {
// A starting size in UTF-16 units, not a limit: push_back grows the buffer beyond it.
constexpr int kBuilderCapacity = 128;
}

UITimelineReplyComposer* UITimelineReplyComposer::Factory::Create() {
    // A claimed composer may have served another reply, so every field it works from is set anew.
    UITimelineReplyComposer* composer = TK::GameBase::ObjectPool<UITimelineReplyComposer>::Claim();
    composer->getter = &getter;
    composer->player = &player;
    composer->setting = setting;
    composer->builder = TK::GameBase::ListPool<char16_t>::Claim(kBuilderCapacity);
    return composer;
}

void UITimelineReplyComposer::Append(std::string_view text) {
    if (!builder) return;
    for (Engine::Utf16::CodePoint cp : Engine::Utf16::CodePoints(text)) {
        // Code points above U+FFFF need two units. U+1F600 gives v = 0xF600, hence 0xD83D and
        // 0xDE00.
        if (cp.value > 0xFFFF) {
            const char32_t v = cp.value - 0x10000;
            builder->push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            builder->push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            builder->push_back(static_cast<char16_t>(cp.value));
        }
    }
}

void UITimelineReplyComposer::AppendColorizedText(std::string_view text) {
    const Engine::Color colour = setting ? setting->GetContactNameColor() : Engine::Color::Black();
    const Engine::Color32 c = Engine::Color32::From(colour);
    // The tag takes 17 characters plus the terminator, as in "<color=#FF0000FF>". snprintf would
    // cut it without notice if colourTag were smaller than 18 bytes.
    std::snprintf(colourTag, sizeof colourTag, "<color=#%02X%02X%02X%02X>", c.r, c.g, c.b, c.a);
    Append(colourTag);
    Append(text);
    Append("</color>");
}

// Writes the player's anonymous name when the post's publisher or the other party is followed
// anonymously. If player 1 replies to such a contact 7, the call (1, 7) writes the anonymous name
// and (7, 1) the contact's usual one. Id 0 is not looked up and yields an empty name.
void UITimelineReplyComposer::AppendName(const Config::TimelineConfig* post, std::int32_t contactId,
                                         std::int32_t otherId) {
    const Config::PlayerConfig* me = player ? player->Player() : nullptr;
    const ItemContact* contact = getter && contactId ? getter->GetOrUnlockItem<ItemContact>(contactId) : nullptr;
    if (me && contactId == me->Id) {
        const ItemContact* publisher =
            getter && post && post->Publisher.Id ? getter->GetOrUnlockItem<ItemContact>(post->Publisher.Id) : nullptr;
        const ItemContact* other = getter && otherId ? getter->GetOrUnlockItem<ItemContact>(otherId) : nullptr;
        if ((publisher && publisher->IsFollowingAnonymously) || (other && other->IsFollowingAnonymously)) {
            AppendColorizedText(AnonymousPrefix);
            AppendColorizedText(me->AnonymousName);
            return;
        }
    }
    const Config::ContactConfig* config = contact ? contact->Config() : nullptr;
    AppendColorizedText(config ? std::string_view(config->Name) : std::string_view());
}

void UITimelineReplyComposer::Compose(const Config::TimelineConfig* post, const Config::ReplyConfig* reply) {
    if (!reply) return;
    AppendName(post, reply->Sender.Id, reply->Receiver.Id);
    Append(ReplyTo);
    // The ids are swapped, so that each name is judged against the opposite party.
    AppendName(post, reply->Receiver.Id, reply->Sender.Id);
    Append(Colon);
}

void UITimelineReplyComposer::ToString(std::string& out) const {
    out.clear();
    if (!builder) return;
    const std::vector<char16_t>& units = *builder;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        // Joins a surrogate pair, so 0xD83D 0xDE00 becomes U+1F600 again. The bound on i + 1 stops
        // a high surrogate at the end from reading past the buffer.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        Engine::Utf16::AppendUtf8(out, cp);
    }
}

std::string UITimelineReplyComposer::ToString() const {
    std::string text;
    ToString(text);
    return text;
}

// Drops the borrowed pointers too, so an idle composer keeps no link to a theme component that may
// be destroyed meanwhile.
void UITimelineReplyComposer::OnEnterPool() {
    builder.Release();
    getter = nullptr;
    player = nullptr;
    setting = nullptr;
}

// The pointer must not be used afterwards: a later Create may hand the same object to another
// reply.
void UITimelineReplyComposer::Dispose() {
    UITimelineReplyComposer* self = this;
    TK::GameBase::ObjectPool<UITimelineReplyComposer>::Release(self);
}

}  // namespace Brevant::BusinessLogic::VornChat::Timeline
