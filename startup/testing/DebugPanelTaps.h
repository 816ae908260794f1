#pragma once

// A tester's taps on the debug console's options panel (developer builds): the column dragged
// through the real input until the option's row shows whole, then its control tapped.

#include <string>

#include "platform/debugconsole/DebugOptionsPanel.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/testing/PointerDriver.h"

namespace Brevant::Installers::Testing {

// Drags the column until the option's control shows whole; false when the panel has no such option
// or the row never came into view.
inline bool DragDebugOptionIntoView(Engine::DebugOptionsPanel& panel, const std::string& category,
                                    const std::string& label, Engine::Testing::PointerDriver& pointer) {
    Engine::GameObject* control = panel.ControlOf(category, label);
    Engine::GameObject* viewport = panel.GetGameObject().FindByPath("Window/Viewport");
    if (!control || !viewport) return false;
    using Engine::Testing::PointerDriver;
    for (int i = 0; i < 20; ++i) {
        const float y = PointerDriver::ScreenCenterOf(*control).y;  // from the bottom
        const auto view = viewport->GetRectTransform()->GetRect();
        const float middle = PointerDriver::ScreenCenterOf(*viewport).y;
        const float bottom = middle - view.height / 2, top = middle + view.height / 2;
        const float half = control->GetRectTransform()->GetRect().height / 2;
        if (y - half >= bottom && y + half <= top) return true;  // the column's last row ends at its bottom
        pointer.Drag(*viewport, {0, 0}, {0, y - half < bottom ? 600.0f : -600.0f}, 12);
        for (int f = 0; f < 30; ++f) pointer.Frame();  // the column's coasting ends
    }
    return false;
}

// The row brought into view, then its control tapped.
inline bool TapDebugOption(Engine::DebugOptionsPanel& panel, const std::string& category, const std::string& label,
                           Engine::Testing::PointerDriver& pointer) {
    if (!DragDebugOptionIntoView(panel, category, label, pointer)) return false;
    pointer.Tap(*panel.ControlOf(category, label));
    return true;
}

}  // namespace Brevant::Installers::Testing
