#pragma once

#include <string_view>

namespace Engine {

// Asks the running application to quit: the frame loop ends after the current frame and
// the quit callbacks run (Application::RequestQuit). `reason` goes to the log. Without a
// running application the request is logged and ignored. Main thread only.
void RequestApplicationQuit(std::string_view reason);

}  // namespace Engine
