/*
 * Reads fixture files whole, in binary mode so that their bytes arrive unchanged.
 */
#include "config/testing/RemoteConfigFakes.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Brevant::Config::Testing {

std::string ReadRemoteFixture(const std::string& name) {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/content/testdata/remote/" + name, std::ios::binary);
    // Empty text would be ignored silently by RemoteConfig, so a missing file has to stop the test
    // here.
    if (!in) throw std::runtime_error("missing fixture " + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace Brevant::Config::Testing
