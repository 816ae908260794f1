/*
 * Runs a reply's publish commands when the item is picked and builds the items' log texts. The
 * shared steps sit in the ItemReplyOf template, and the concrete kinds add only their own text.
 */
#include "logic/timeline/ReplyItems.h"

#include "logic/unioncommands/IUnionCommandExecutor.h"
#include "platform/di/Container.h"
#include "platform/core/Format.h"

namespace Brevant::BusinessLogic::VornChat::Timeline {

namespace Reply {

ENGINE_REGISTER_TYPE(ItemReplyChoice);
ENGINE_REGISTER_TYPE(ItemReplyText);
ENGINE_REGISTER_TYPE(ItemReplyImage);
ENGINE_INJECTABLE(ItemReplyChoice);
ENGINE_INJECTABLE(ItemReplyText);
ENGINE_INJECTABLE(ItemReplyImage);

template <class T>
void ItemReplyOf<T>::OnPicked() {
    ItemReply::OnPicked();
    const T* config = Config();
    if (!config || config->CommandsOnPublish.empty() || !commandFactory) return;
    UnionCommands::IUnionCommandExecutor* executor = commandFactory->Create(config->CommandsOnPublish);
    if (!executor) return;
    struct Disposer {
        UnionCommands::IUnionCommandExecutor* e;
        ~Disposer() { e->Dispose(); }
    } disposer{executor};
    executor->Execute();
}

template <class T>
std::string ItemReplyOf<T>::ToString() const {
    return "[ItemReply " + ItemReply::ToString() + "]";
}

// The template's bodies are visible only in this source, so the three kinds are instantiated here
// for other sources to link against; a new kind of reply needs its line too.
template class ItemReplyOf<Config::ReplyChoiceConfig>;
template class ItemReplyOf<Config::ReplyTextConfig>;
template class ItemReplyOf<Config::ReplyImageConfig>;

std::string ItemReplyChoice::ToString() const {
    // The qualified call fetches the generic text and does not come back to this override. Choice
    // 1 logs as "[ItemReplyChoice [ItemReply ...]|choice=1".
    return Engine::Format("[ItemReplyChoice {0}|choice={1}", ItemReplyOf::ToString(), choiceMade);
}

std::string ItemReplyText::ToString() const {
    const Config::ReplyTextConfig* config = Config();
    // A missing config gives an empty text, so logging works for such an item as well.
    return "[ItemReplyText " + ItemReplyOf::ToString() + "|text=" + (config ? config->Comment.Text : std::string()) +
           "]";
}

std::string ItemReplyImage::ToString() const {
    const Config::ReplyImageConfig* config = Config();
    return "[ItemReplyImage " + ItemReplyOf::ToString() + "|image=" + (config ? config->Pic.ImageRef : std::string()) +
           "]";
}

}  // namespace Reply

namespace ReplyForest {
ENGINE_REGISTER_TYPE(ItemReplyForest);
}

}  // namespace Brevant::BusinessLogic::VornChat::Timeline
