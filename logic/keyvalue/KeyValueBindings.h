#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// The project installer's step 5 ("timer and stores"), right after the timer service: the
// stored-flag map KeyValueMap<int, bool> and the found-clue map KeyValueMap<long, bool> (both
// single, under their interfaces), the KeyValueMap<string, bool> made here under "KvStrBool"
// (as getter and setter), and the IntOrGate factory.
void InstallKeyValueBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic
