/*
 * Defines the messages for trying out and saving a desktop background, line, portrait box and
 * portrait, plus one for hiding the editor. Each of the four kinds has a preview and a save signal
 * with the same payload type, so only the signal type tells the two apart. The payload is a raw
 * pointer to a const config, which the signal neither owns nor checks. Built without arguments, a
 * payload signal holds null.
 */
#pragma once

// Signals of the rules, story and shell: desktop dress-up.
// One class per event, its members the payload in order, given to the constructor. The bus
// hands every listener the same const instance, so listeners never change a payload; one
// that keeps a payload copies it.

#include "platform/reflection/Type.h"

namespace Brevant::Config {
// Forward declarations are enough because the signals store only pointers; code that reads a
// config's fields has to include that config's own header.
class DesktopBackgroundConfig;
class DesktopLineConfig;
class PortraitBoxConfig;
class PortraitConfig;
}  // namespace Brevant::Config

namespace Brevant::BusinessLogic::Signals {

struct OnPreviewDesktopBackgroundSignal {
    ENGINE_STRUCT(OnPreviewDesktopBackgroundSignal)
    explicit OnPreviewDesktopBackgroundSignal(
        const Brevant::Config::DesktopBackgroundConfig* desktopBackgroundConfig = {})
        : DesktopBackgroundConfig(desktopBackgroundConfig) {}
    // The member has the same name as its type, so inside the struct the bare name means the
    // pointer and the type is written with its namespace.
    const Brevant::Config::DesktopBackgroundConfig* DesktopBackgroundConfig = nullptr;
};

struct OnPreviewDesktopLineSignal {
    ENGINE_STRUCT(OnPreviewDesktopLineSignal)
    explicit OnPreviewDesktopLineSignal(const Brevant::Config::DesktopLineConfig* desktopLineConfig = {})
        : DesktopLineConfig(desktopLineConfig) {}
    const Brevant::Config::DesktopLineConfig* DesktopLineConfig = nullptr;
};

struct OnPreviewDesktopPortraitBoxSignal {
    ENGINE_STRUCT(OnPreviewDesktopPortraitBoxSignal)
    explicit OnPreviewDesktopPortraitBoxSignal(
        const Brevant::Config::PortraitBoxConfig* portraitBoxConfig = {})
        : PortraitBoxConfig(portraitBoxConfig) {}
    const Brevant::Config::PortraitBoxConfig* PortraitBoxConfig = nullptr;
};

struct OnPreviewDesktopPortraitSignal {
    ENGINE_STRUCT(OnPreviewDesktopPortraitSignal)
    explicit OnPreviewDesktopPortraitSignal(const Brevant::Config::PortraitConfig* portraitConfig = {})
        : PortraitConfig(portraitConfig) {}
    const Brevant::Config::PortraitConfig* PortraitConfig = nullptr;
};

// The explicit constructor keeps a bare config pointer from turning into a signal, so the sender
// has to name preview or save.
struct OnSaveDesktopBackgroundSignal {
    ENGINE_STRUCT(OnSaveDesktopBackgroundSignal)
    explicit OnSaveDesktopBackgroundSignal(
        const Brevant::Config::DesktopBackgroundConfig* desktopBackgroundConfig = {})
        : DesktopBackgroundConfig(desktopBackgroundConfig) {}
    const Brevant::Config::DesktopBackgroundConfig* DesktopBackgroundConfig = nullptr;
};

struct OnSaveDesktopLineSignal {
    ENGINE_STRUCT(OnSaveDesktopLineSignal)
    explicit OnSaveDesktopLineSignal(const Brevant::Config::DesktopLineConfig* desktopLineConfig = {})
        : DesktopLineConfig(desktopLineConfig) {}
    const Brevant::Config::DesktopLineConfig* DesktopLineConfig = nullptr;
};

struct OnSaveDesktopPortraitBoxSignal {
    ENGINE_STRUCT(OnSaveDesktopPortraitBoxSignal)
    explicit OnSaveDesktopPortraitBoxSignal(const Brevant::Config::PortraitBoxConfig* portraitBox = {})
        : PortraitBox(portraitBox) {}
    // Named without the Config suffix that the preview signal's member has, so one template cannot
    // read both by the same member name.
    const Brevant::Config::PortraitBoxConfig* PortraitBox = nullptr;
};

struct OnSaveDesktopPortraitSignal {
    ENGINE_STRUCT(OnSaveDesktopPortraitSignal)
    explicit OnSaveDesktopPortraitSignal(const Brevant::Config::PortraitConfig* portrait = {})
        : Portrait(portrait) {}
    const Brevant::Config::PortraitConfig* Portrait = nullptr;
};

struct OnHideEditDesktopDressUpSignal {
    ENGINE_STRUCT(OnHideEditDesktopDressUpSignal)
};

}  // namespace Brevant::BusinessLogic::Signals
