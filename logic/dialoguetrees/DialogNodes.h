#pragma once

// Dialogue nodes that open a dialog of the phone shell and wait until it has hidden. The
// contact, file-picture and file-item introductions go through the dialog launcher; the
// arrived-order list is shown directly on the dialog stack.
//
// A launch that shows nothing (no template) would never call the quit callback and the tree
// would wait for good: the node logs a warning naming the dialog and goes on at once instead.

#include <cstdint>
#include <string>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/config/IConfigGetter.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/dialogue/DialogueNode.h"

namespace Engine {
class GameObject;
}
namespace TK::GameBase {
class UiManager;
}

namespace Brevant::BusinessLogic::DialogueTrees {

// Shared steps of the three launcher nodes.
class DialogLaunchNode : public Engine::Dialogue::DialogueNode {
    ENGINE_TYPE(DialogLaunchNode, Engine::Dialogue::DialogueNode)
public:
    std::string ItemName;  // editor label

    void Construct(Defined::Interfaces::IUIDialogLauncher& launcher, TK::Interface::IConfigGetter& configs) {
        launcher_ = &launcher;
        configs_ = &configs;
    }
    Engine::Dialogue::Status Execute(Engine::Dialogue::DialogueRun& run) override;
    int MaxOutConnections() const override { return 1; }

    static void DescribeType(Engine::TypeBuilder<DialogLaunchNode>& t) {
        t.Field("ItemName", &DialogLaunchNode::ItemName);
    }

protected:
    DialogLaunchNode() = default;
    virtual const char* DialogName() const = 0;
    virtual std::int32_t ShowOption() const = 0;
    // The dialog's one argument: the node's record.
    virtual const TK::GameBase::BaseConfig* Argument() const = 0;
    TK::Interface::IConfigGetter* configs_ = nullptr;

private:
    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
};

class ShowContactIntro : public DialogLaunchNode {
    ENGINE_TYPE(ShowContactIntro, DialogLaunchNode)
public:
    Content::ConfigRef<Config::ContactConfig> ContactConfig;
    static void DescribeType(Engine::TypeBuilder<ShowContactIntro>& t) {
        t.Field("ContactConfig", &ShowContactIntro::ContactConfig);
    }

protected:
    const char* DialogName() const override { return "UIContactIntro"; }
    std::int32_t ShowOption() const override { return 0x1000; }  // TransparentBlock
    const TK::GameBase::BaseConfig* Argument() const override;
};

class ShowFileImage : public DialogLaunchNode {
    ENGINE_TYPE(ShowFileImage, DialogLaunchNode)
public:
    Content::ConfigRef<Config::FileImageConfig> ImageConfig;
    static void DescribeType(Engine::TypeBuilder<ShowFileImage>& t) {
        t.Field("ImageConfig", &ShowFileImage::ImageConfig);
    }

protected:
    const char* DialogName() const override { return "UIShowFileImage"; }
    std::int32_t ShowOption() const override { return 0x110; }  // BlackCurtain | HideEnabled
    const TK::GameBase::BaseConfig* Argument() const override;
};

class ShowFileItemIntro : public DialogLaunchNode {
    ENGINE_TYPE(ShowFileItemIntro, DialogLaunchNode)
public:
    Content::ConfigRef<Config::FileItemConfig> ItemConfig;
    static void DescribeType(Engine::TypeBuilder<ShowFileItemIntro>& t) {
        t.Field("ItemConfig", &ShowFileItemIntro::ItemConfig);
    }

protected:
    const char* DialogName() const override { return "UIFileItemIntro"; }
    std::int32_t ShowOption() const override { return 0x1000; }  // TransparentBlock
    const TK::GameBase::BaseConfig* Argument() const override;
};

// Shows the arrived-order list (template bound as "UIArrivedList") on the dialog stack,
// temporary, with a black curtain; goes on once it has hidden.
class ShowArrivedOrderList : public Engine::Dialogue::DialogueNode {
    ENGINE_TYPE(ShowArrivedOrderList, Engine::Dialogue::DialogueNode)
public:
    void Construct(Engine::Id<Engine::Ref<Engine::GameObject>, "UIArrivedList"> dialogTemplate,
                   Engine::Ref<TK::GameBase::UiManager> uiManager);
    Engine::Dialogue::Status Execute(Engine::Dialogue::DialogueRun& run) override;
    int MaxOutConnections() const override { return 1; }

    static void DescribeType(Engine::TypeBuilder<ShowArrivedOrderList>&) {}

private:
    Engine::Ref<Engine::GameObject> template_;
    Engine::Ref<TK::GameBase::UiManager> uiManager_;
};

}  // namespace Brevant::BusinessLogic::DialogueTrees
