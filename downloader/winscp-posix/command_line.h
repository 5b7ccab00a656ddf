// Command line of the client: the switches fenwarp passes and nothing else.
#pragma once
#include <string>

struct ClientArgs {
    std::string scriptPath;  // "/script=PATH", required
    std::string logPath;     // "/log=PATH", optional: no log without it
};

// Reads "/ini=...", "/log=PATH" and "/script=PATH" (switch names in any
// letter case). "/ini=" is accepted and ignored: the client keeps no settings.
// Returns false with a one-line reason for anything else.
bool parseClientArgs(int argc, const char* const* argv, ClientArgs& out, std::string& error);
