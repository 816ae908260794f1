/*
 * Defines the messages for choosing things in the interaction room and for dressing up a contact.
 * The pick signals carry only the chosen config, while the background, cloth, expression and line
 * dress-up signals also carry the contact concerned. Payloads are raw pointers to const configs
 * that the signals do not own, and an argument left out becomes null. Seven of the fourteen
 * signals are declared on the bus with an optional subscriber; the other seven are declared
 * without that mark.
 */
#pragma once

// Signals of the rules, story and shell: interaction room and contact dress-up.
// One class per event, its members the payload in order, given to the constructor. The bus
// hands every listener the same const instance, so listeners never change a payload; one
// that keeps a payload copies it.

#include "platform/reflection/Type.h"

namespace Brevant::Config {
// A signal with a new config type needs a line here; the full class is needed only where a
// listener reads through the pointer.
class ClothConfig;
class ContactBackgroundConfig;
class ContactConfig;
class DressUpItemConfig;
class ExpressionConfig;
class LineConfig;
class PropConfig;
class RecordedUtteranceConfig;
class VentPropConfig;
}  // namespace Brevant::Config

namespace Brevant::BusinessLogic::Signals {

struct OnAllStaffSelectContactSignal {
    ENGINE_STRUCT(OnAllStaffSelectContactSignal)
    explicit OnAllStaffSelectContactSignal(const Brevant::Config::ContactConfig* contactConfig = {})
        : ContactConfig(contactConfig) {}
    const Brevant::Config::ContactConfig* ContactConfig = nullptr;
};

// Has the same payload type as OnAllStaffSelectContactSignal, but as a separate struct it can be
// subscribed to on its own.
struct OnHideInteractionContactSubUISignal {
    ENGINE_STRUCT(OnHideInteractionContactSubUISignal)
    explicit OnHideInteractionContactSubUISignal(const Brevant::Config::ContactConfig* contactConfig = {})
        : ContactConfig(contactConfig) {}
    const Brevant::Config::ContactConfig* ContactConfig = nullptr;
};

// Says which cloth was picked but not for whom; OnDressUpClothSignal is the one that carries the
// contact as well.
struct OnClothPickedSignal {
    ENGINE_STRUCT(OnClothPickedSignal)
    explicit OnClothPickedSignal(const Brevant::Config::ClothConfig* clothConfig = {})
        : ClothConfig(clothConfig) {}
    const Brevant::Config::ClothConfig* ClothConfig = nullptr;
};

struct OnLinePickedSignal {
    ENGINE_STRUCT(OnLinePickedSignal)
    explicit OnLinePickedSignal(const Brevant::Config::LineConfig* lineConfig = {})
        : LineConfig(lineConfig) {}
    // LineConfig is a different class from the DesktopLineConfig in the desktop signals, so the
    // two kinds of line do not share a payload type.
    const Brevant::Config::LineConfig* LineConfig = nullptr;
};

struct OnPropPickedSignal {
    ENGINE_STRUCT(OnPropPickedSignal)
    explicit OnPropPickedSignal(const Brevant::Config::PropConfig* propConfig = {})
        : PropConfig(propConfig) {}
    const Brevant::Config::PropConfig* PropConfig = nullptr;
};

// Uses its own config class and signal, so a listener on OnPropPickedSignal is not told about vent
// props through this one.
struct OnUseVentPropSignal {
    ENGINE_STRUCT(OnUseVentPropSignal)
    explicit OnUseVentPropSignal(const Brevant::Config::VentPropConfig* ventPropConfig = {})
        : VentPropConfig(ventPropConfig) {}
    const Brevant::Config::VentPropConfig* VentPropConfig = nullptr;
};

struct OnSendFlowerSignal {
    ENGINE_STRUCT(OnSendFlowerSignal)
    explicit OnSendFlowerSignal(const Brevant::Config::ContactConfig* config = {}) : Config(config) {}
    // Config is a contact here but a recorded utterance in OnRecordedUtterancePlayedSignal; go by
    // the type, not the member name.
    const Brevant::Config::ContactConfig* Config = nullptr;
};

struct OnRecordedUtterancePlayedSignal {
    ENGINE_STRUCT(OnRecordedUtterancePlayedSignal)
    explicit OnRecordedUtterancePlayedSignal(const Brevant::Config::RecordedUtteranceConfig* config = {})
        : Config(config) {}
    const Brevant::Config::RecordedUtteranceConfig* Config = nullptr;
};

// Carries no contact, unlike the dress-up signals below, and is declared on the bus without the
// optional mark that those four have.
struct OnDressUpItemPickedSignal {
    ENGINE_STRUCT(OnDressUpItemPickedSignal)
    explicit OnDressUpItemPickedSignal(const Brevant::Config::DressUpItemConfig* dressUpItemConfig = {})
        : DressUpItemConfig(dressUpItemConfig) {}
    const Brevant::Config::DressUpItemConfig* DressUpItemConfig = nullptr;
};

// The contact comes first in all four contact dress-up signals. Arguments are positional, so a
// change of order here would have to be matched at every place that builds one.
struct OnDressUpBackgroundSignal {
    ENGINE_STRUCT(OnDressUpBackgroundSignal)
    explicit OnDressUpBackgroundSignal(const Brevant::Config::ContactConfig* contactConfig = {},
                                       const Brevant::Config::ContactBackgroundConfig* backgroundConfig = {})
        : ContactConfig(contactConfig), BackgroundConfig(backgroundConfig) {}
    const Brevant::Config::ContactConfig* ContactConfig = nullptr;
    const Brevant::Config::ContactBackgroundConfig* BackgroundConfig = nullptr;
};

// The constructor does not check that the pair is complete: OnDressUpClothSignal(contact) compiles
// and leaves ClothConfig null, so the sender has to pass both.
struct OnDressUpClothSignal {
    ENGINE_STRUCT(OnDressUpClothSignal)
    explicit OnDressUpClothSignal(const Brevant::Config::ContactConfig* contactConfig = {},
                                  const Brevant::Config::ClothConfig* clothConfig = {})
        : ContactConfig(contactConfig), ClothConfig(clothConfig) {}
    const Brevant::Config::ContactConfig* ContactConfig = nullptr;
    const Brevant::Config::ClothConfig* ClothConfig = nullptr;
};

struct OnDressUpExpressionSignal {
    ENGINE_STRUCT(OnDressUpExpressionSignal)
    explicit OnDressUpExpressionSignal(const Brevant::Config::ContactConfig* contactConfig = {},
                                       const Brevant::Config::ExpressionConfig* expressionConfig = {})
        : ContactConfig(contactConfig), ExpressionConfig(expressionConfig) {}
    const Brevant::Config::ContactConfig* ContactConfig = nullptr;
    // A null here has no meaning defined by the signal, such as taking the expression off.
    const Brevant::Config::ExpressionConfig* ExpressionConfig = nullptr;
};

// Differs from OnLinePickedSignal by its contact, so it says whose line is meant as well as which
// line.
struct OnDressUpLineSignal {
    ENGINE_STRUCT(OnDressUpLineSignal)
    explicit OnDressUpLineSignal(const Brevant::Config::ContactConfig* contactConfig = {},
                                 const Brevant::Config::LineConfig* lineConfig = {})
        : ContactConfig(contactConfig), LineConfig(lineConfig) {}
    const Brevant::Config::ContactConfig* ContactConfig = nullptr;
    const Brevant::Config::LineConfig* LineConfig = nullptr;
};

// Has no payload, so a listener learns only that the event happened.
struct OnClickDesktopCatSignal {
    ENGINE_STRUCT(OnClickDesktopCatSignal)
};

}  // namespace Brevant::BusinessLogic::Signals
