#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/assets/AddressableCacheLoader.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/dialogs/UiDialogHandle.h"
#include "framework/dialogs/UiManager.h"
#include "framework/images/UIAddressableImageV2.h"
#include "framework/lists/OsaBaseListView.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "platform/assets/AssetReference.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/Text.h"

// The toolkit's test screen: one authored screen that puts the toolkit's pieces together (a dialog
// with its curtain over a recycled list whose rows load their pictures, the toolkit's toggles, the
// advanced text, all inside the safe area), for tests and for looking at. Its content is a folder
// of its own, content/toolkit/ (catalogue, templates/ToolkitTestScreen.json with its row and
// dialog templates, two row pictures, one inline picture), so the platform's tests can load every
// entry of content/samples without the framework's components.
namespace TK::Samples {

// One row: its label and its picture.
struct ToolkitTestRowModel : OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(ToolkitTestRowModel, OsaExtensions::OsaBaseModel)

    ToolkitTestRowModel(std::string text, Engine::AssetReference image)
        : label(std::move(text)), picture(std::move(image)) {}

    std::string label;
    Engine::AssetReference picture;
};

// The views of a row: "Label" (a text) and "Picture" (an addressable image through the screen's
// cache, so a recycled row shows a picture seen before at once).
class ToolkitTestRowHolder : public OsaExtensions::OsaBaseViewsHolder {
    ENGINE_TYPE(ToolkitTestRowHolder, OsaExtensions::OsaBaseViewsHolder)

public:
    void CollectViews() override;
    void UpdateViews(OsaExtensions::OsaBaseModel& model) override;
    bool CanPresentModelType(const Engine::TypeInfo& modelType) const override {
        return modelType.IsA<ToolkitTestRowModel>();
    }

    Engine::Ref<Engine::Text> label;
    Engine::Ref<Addressable::UIAddressableImageV2> picture;
};

class ToolkitTestList
    : public OsaExtensions::OsaSimpleListView<ToolkitTestRowModel, OsaExtensions::OsaSimpleListParams,
                                              ToolkitTestRowHolder> {
    ENGINE_TYPE(ToolkitTestList,
                OsaExtensions::OsaSimpleListView<ToolkitTestRowModel, OsaExtensions::OsaSimpleListParams,
                                                 ToolkitTestRowHolder>)

public:
    static void DescribeType(Engine::TypeBuilder<ToolkitTestList>& t);

    // Where the rows' pictures come from (authored): rows are copies the list makes, which no
    // container sees, so the list hands them the screen's cache.
    Engine::Ref<Addressable::AddressableCacheLoader> pictureLoader;
    // The face of the row labels (a font is not authored).
    std::shared_ptr<Engine::Font> rowFont;

protected:
    std::unique_ptr<Engine::ViewsHolder> CreateViewsHolder(int itemIndex) override;
};

// The screen's root component: fills the list and shows the dialog when it starts.
class ToolkitTestScreen : public Engine::Component {
    ENGINE_TYPE(ToolkitTestScreen, Engine::Component)

public:
    static void DescribeType(Engine::TypeBuilder<ToolkitTestScreen>& t);

    // ---- authored ----
    Engine::Ref<ToolkitTestList> list;
    Engine::Ref<GameBase::UiManager> uiManager;
    Engine::Ref<Engine::GameObject> dialogTemplate;
    GameBase::UiManager::ShowModalOption dialogOption =
        GameBase::UiManager::ShowModalOption::BlackCurtain |
        GameBase::UiManager::ShowModalOption::TransparentBlock;
    bool showDialogOnStart = true;
    int rowCount = 1000;
    // Row i shows rowPictures[i % size].
    std::vector<Engine::AssetReference> rowPictures;
    // Row i is labelled "第{i + 1}行　" and rowPhrases[i % size].
    std::vector<std::string> rowPhrases;

    // Every text below (and the rows and dialogs made later) uses this face.
    void ApplyFont(const std::shared_ptr<Engine::Font>& font);
    // Shows the authored dialog through the manager (a recycled one); null when it cannot.
    GameBase::UiDialogHandlePtr ShowDialog();
    const GameBase::UiDialogHandlePtr& DialogHandle() const { return dialog_; }

    // "第{index + 1}行　" and the row's phrase.
    std::string RowLabel(int index) const;

protected:
    void Start() override;

private:
    void FillList();

    std::shared_ptr<Engine::Font> font_;
    GameBase::UiDialogHandlePtr dialog_;
};

}  // namespace TK::Samples
