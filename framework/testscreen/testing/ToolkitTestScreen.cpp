/*
 * Runs a screen made of a recycled list and a modal dialog. Start hands the list a callback that
 * leads to FillList, which builds the row models and gives them to the list; the list then makes
 * row holders through CreateViewsHolder and fills them through UpdateViews. The dialog is shown
 * from Start without waiting for that callback. The font is shared state: ApplyFont stores it for
 * the list's later rows and for later dialogs.
 */
#include "framework/testscreen/testing/ToolkitTestScreen.h"

#include <utility>

#include "framework/logging/TKLog.h"
#include "platform/content/ValueTypes.h"
#include "platform/scene/GameObject.h"

ENGINE_REGISTER_TYPE(TK::Samples::ToolkitTestList);
ENGINE_INJECTABLE(TK::Samples::ToolkitTestList);
ENGINE_REGISTER_TYPE(TK::Samples::ToolkitTestScreen);

namespace TK::Samples {

// ---- rows ----

void ToolkitTestRowHolder::CollectViews() {
    // A missing root or child leaves its Ref unset; UpdateViews and CreateViewsHolder test each
    // Ref, so a template without a picture still gives a usable row.
    OsaBaseViewsHolder::CollectViews();
    Engine::RectTransform* rootRect = Root();
    if (!rootRect) return;
    Engine::GameObject& go = rootRect->GetGameObject();
    if (Engine::GameObject* l = go.FindChild("Label")) label = l->GetComponent<Engine::Text>();
    if (Engine::GameObject* p = go.FindChild("Picture"))
        picture = p->GetComponent<Addressable::UIAddressableImageV2>();
}

void ToolkitTestRowHolder::UpdateViews(OsaExtensions::OsaBaseModel& model) {
    OsaBaseViewsHolder::UpdateViews(model);
    // The cast holds because CanPresentModelType accepts only ToolkitTestRowModel types.
    auto& row = static_cast<ToolkitTestRowModel&>(model);
    if (Engine::Text* text = label.Get()) text->SetText(row.label);
    if (Addressable::UIAddressableImageV2* image = picture.Get()) image->LoadAsync(row.picture, false);
}

void ToolkitTestList::DescribeType(Engine::TypeBuilder<ToolkitTestList>& t) {
    t.Field("pictureLoader", &ToolkitTestList::pictureLoader);
}

// The loader and the font are set as soon as the holder exists, before the caller can bind a model
// to it, so the first LoadAsync of a row already has its loader.
std::unique_ptr<Engine::ViewsHolder> ToolkitTestList::CreateViewsHolder(int itemIndex) {
    std::unique_ptr<Engine::ViewsHolder> vh = OsaSimpleListView::CreateViewsHolder(itemIndex);
    auto& row = static_cast<ToolkitTestRowHolder&>(*vh);
    if (Addressable::UIAddressableImageV2* image = row.picture.Get()) image->loader = pictureLoader;
    if (Engine::Text* text = row.label.Get(); text && rowFont) text->SetFont(rowFont);
    return vh;
}

// ---- the screen ----

void ToolkitTestScreen::DescribeType(Engine::TypeBuilder<ToolkitTestScreen>& t) {
    t.Field("list", &ToolkitTestScreen::list)
        .Field("uiManager", &ToolkitTestScreen::uiManager)
        .Field("dialogTemplate", &ToolkitTestScreen::dialogTemplate)
        .Field("dialogOption", &ToolkitTestScreen::dialogOption)
        .Field("showDialogOnStart", &ToolkitTestScreen::showDialogOnStart)
        .Field("rowCount", &ToolkitTestScreen::rowCount)
        .Field("rowPictures", &ToolkitTestScreen::rowPictures)
        .Field("rowPhrases", &ToolkitTestScreen::rowPhrases);
}

void ToolkitTestScreen::ApplyFont(const std::shared_ptr<Engine::Font>& font) {
    font_ = font;
    for (Engine::Text* text : GetGameObject().GetComponentsInChildren<Engine::Text>(true))
        text->SetFont(font);
    // Rows made after this call take the face from rowFont; the loop above reaches only texts that
    // exist now.
    if (ToolkitTestList* l = list.Get()) l->rowFont = font;
    if (dialog_) {
        if (GameBase::UiDialog* d = dialog_->Dialog.Get()) {
            for (Engine::Text* text : d->GetGameObject().GetComponentsInChildren<Engine::Text>(true))
                text->SetFont(font);
        }
    }
}

std::string ToolkitTestScreen::RowLabel(int index) const {
    std::string text = "第" + std::to_string(index + 1) + "行　";
    if (!rowPhrases.empty()) text += rowPhrases[std::size_t(index) % rowPhrases.size()];
    return text;
}

void ToolkitTestScreen::Start() {
    if (ToolkitTestList* l = list.Get()) {
        // The callback holds a Ref and looks the screen up when it runs, so it does nothing if the
        // screen is gone by then.
        l->Initialize([self = Engine::Ref<ToolkitTestScreen>(this)] {
            if (ToolkitTestScreen* screen = self.Get()) screen->FillList();
        });
    } else {
        TKLog::LogError(this, "[ToolkitTestScreen]No list; the rows stay empty");
    }
    if (showDialogOnStart) ShowDialog();
}

void ToolkitTestScreen::FillList() {
    ToolkitTestList* l = list.Get();
    if (!l) return;
    ToolkitTestList::ModelList models;
    // A negative rowCount would turn into a huge size here, so it counts as zero; the loop then
    // adds nothing and the list is refreshed with no rows.
    models.reserve(std::size_t(rowCount > 0 ? rowCount : 0));
    for (int i = 0; i < rowCount; ++i) {
        Engine::AssetReference picture;
        if (!rowPictures.empty()) picture = rowPictures[std::size_t(i) % rowPictures.size()];
        models.push_back(std::make_shared<ToolkitTestRowModel>(RowLabel(i), std::move(picture)));
    }
    l->RefreshItems(models);
}

GameBase::UiDialogHandlePtr ToolkitTestScreen::ShowDialog() {
    GameBase::UiManager* manager = uiManager.Get();
    const Engine::GameObject* source = dialogTemplate.Get();
    if (!manager || !source) {
        TKLog::LogError(this, "[ToolkitTestScreen]No dialog manager or dialog template; no dialog is shown");
        return nullptr;
    }
    dialog_ = manager->ShowModalPrefab(*source, true, std::any{}, dialogOption);
    // A dialog made after ApplyFont still carries its template's face, so the stored font is
    // applied again now that dialog_ is set. On the failure path above, dialog_ keeps its earlier
    // handle.
    if (font_) ApplyFont(font_);
    return dialog_;
}

}  // namespace TK::Samples
