#pragma once

#include <any>
#include <string>
#include <vector>

#include "definitions/dialogs/Uri.h"
#include "ui/shell/UIApp.h"

namespace Brevant::UI::Testing {

// A phone app that notes what it was shown with: the argument list of each showing, the
// links it was handed, and its name label after each showing.
class StubApp : public App::UIApp {
    ENGINE_TYPE(StubApp, App::UIApp)
public:
    void OnWillShow(const std::any& param) override;
    void HandleUri(const Defined::Uri& uri) override { links.push_back(uri.original); }

    std::vector<std::vector<std::any>> shownWith;  // one list per showing ({} for none)
    std::vector<std::string> links;
    std::vector<std::string> names;
};

}  // namespace Brevant::UI::Testing
