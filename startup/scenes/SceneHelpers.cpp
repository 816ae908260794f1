/*
 * Fills in missing text fonts once, when the object wakes, and pushes the scene loader's smoothed
 * progress into a label on each update.
 */
#include "startup/scenes/SceneHelpers.h"

#include <memory>

#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/SystemFonts.h"
#include "platform/ui/text/Text.h"
#include "startup/begingame/StartMenu.h"
#include "startup/scenes/BrevantSceneLoader.h"

namespace Brevant::UI::Common {

void SystemFontFiller::Awake() {
    std::shared_ptr<Engine::Font> face;
    for (Engine::Text* text : GetGameObject().GetComponentsInChildren<Engine::Text>(true)) {
        if (text->GetFont()) continue;
        // Fetched at the first text without a font and then shared by the rest, so a tree whose
        // texts all have fonts never asks for it.
        if (!face) face = Engine::SystemFonts::SharedUiFont();
        text->SetFont(face);
    }
}

void SceneSwitchProgress::Update() {
    // A frame with no label or no loader is skipped.
    if (StartMenu::UIIntProgressText* label = text.Get(); label && loader_) {
        // Turns the fraction into a percentage: 0.25 is shown from the value 25.
        label->SetValue(loader_->InterpolatedLoadProgress() * 100);
    }
}

}  // namespace Brevant::UI::Common

ENGINE_REGISTER_TYPE(Brevant::UI::Common::InvokeOnStart);
ENGINE_REGISTER_TYPE(Brevant::UI::Common::SystemFontFiller);
ENGINE_REGISTER_TYPE(Brevant::UI::Common::SceneSwitchProgress);
ENGINE_INJECTABLE(Brevant::UI::Common::SceneSwitchProgress);
