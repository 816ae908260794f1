#pragma once

#include "definitions/content/ConfigRef.h"
#include "framework/config/BaseConfig.h"

namespace Brevant::Defined::Condition {

// A reference from a condition or command record to another record: the content's one kind
// of record reference (an id in content, bound to the record once all content has loaded).
template <class T = TK::GameBase::BaseConfig>
using RecordRef = Content::ConfigRef<T>;

}  // namespace Brevant::Defined::Condition
