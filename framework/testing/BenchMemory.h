#pragma once

// Resident memory of a bench executable, read from /proc (Linux only).

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace TK::Testing {

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM"), or -1.
inline long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return -1;
}

// Lowers the peak resident size to what is resident now ("5" to clear_refs). The heap gives its
// free pages back first: memory an earlier run freed and a later one reuses would otherwise
// stay resident and never show in the later run's peak.
inline bool ResetPeakRss() {
    ::malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

}  // namespace TK::Testing
