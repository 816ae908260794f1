#pragma once

#include "platform/scene/Component.h"

namespace Engine {
class SignalBus;
template <class C>
class FieldInjection;
}  // namespace Engine

namespace TK::OsaExtensions {

class OsaBaseViewsHolder;

// Sits on the root of an item or cell template: knows the index of the item it shows and lets the
// item ask the lists to measure it again.
class OsaBaseCell : public Engine::Component {
    ENGINE_TYPE(OsaBaseCell, Engine::Component)

public:
    static void InjectFields(Engine::FieldInjection<OsaBaseCell>& f);

    int ItemIndex() const { return itemIndex; }
    void SetItemIndex(int index) { itemIndex = index; }

    // The holder that shows this item now; cleared when that holder goes.
    OsaBaseViewsHolder* ViewsHolder = nullptr;

    // Asks every list on the bus to measure the item shown by this cell's holder again. Without the
    // signal declared on the bus it warns and does nothing.
    void RequestSizeChange(float newSize);

    Engine::SignalBus* signalBus = nullptr;

private:
    int itemIndex = 0;
};

}  // namespace TK::OsaExtensions
