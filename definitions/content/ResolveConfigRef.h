#pragma once

// The record a reference names: the one the content loader bound, or else the record of its
// id (dialogue trees and graphs are read apart from the records, so their references keep
// only the id until a reader looks it up). Null for none, or for a record of another class.

#include "definitions/content/ConfigRef.h"
#include "framework/config/IConfigGetter.h"

namespace Brevant::Content {

template <class T>
const T* ResolveConfigRef(const TK::Interface::IConfigGetter* configs, const ConfigRef<T>& ref) {
    if (const T* bound = ref.Get()) return bound;
    return configs && ref.IsSet() ? configs->GetConfig<T>(ref.Id) : nullptr;
}

}  // namespace Brevant::Content
