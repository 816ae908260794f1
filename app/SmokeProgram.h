#pragma once

// The engine smoke program, behind "game --smoke": its own options, its own usage text.
int RunSmokeProgram(int argc, char** argv);
const char* SmokeProgramUsage();
