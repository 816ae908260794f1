#pragma once

// Templates and scenes name config records as {"record": id}. The service statics install
// this resolver over the project's config getter while the project container runs.

#include "framework/config/IConfigGetter.h"
#include "platform/content/ContentValueReader.h"

namespace Brevant::Content {

// Fills a field from the record of that id in `configs` (which must outlive the
// resolver): a ConfigRef points at the record (of a class the reference allows), a
// ConfigHolder and an integer field keep its id. An id without record, a record of
// another class and a field of any other kind are errors.
Engine::RecordResolver MakeRecordResolver(const TK::Interface::IConfigGetter& configs);

}  // namespace Brevant::Content
