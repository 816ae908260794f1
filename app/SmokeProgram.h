#pragma once

#include <string_view>

// The engine smoke program, behind "game --smoke": its own options, its own usage text.
int RunSmokeProgram(int argc, char** argv);
const char* SmokeProgramUsage();
// A frame count for --frames: a whole positive number and nothing else.
bool ParseFrames(std::string_view text, long long& out);
