/*
 * Parses each argument after the program name as NAME=VALUE, with the name lower-cased and one
 * pair of surrounding quotes taken off the value. Only /ini, /log and /script are accepted, and
 * parsing stops at the first other argument. A later /log or /script replaces an earlier one.
 */
#include "command_line.h"

#include <cctype>

namespace {

std::string lowerAscii(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A caller that quotes the value inside the argument (as on a Windows
// command line) gets the quotes taken off, so both spellings name one file.
std::string unquote(const std::string& value) {
    // A lone '"' is kept as it is; '""' becomes empty and is then refused as an empty value.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

bool parseClientArgs(int argc, const char* const* argv, ClientArgs& out, std::string& error) {
    // Cleared first, so nothing is left over from an earlier call.
    out = ClientArgs{};
    bool haveScript = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The first '=' splits, so the value may itself hold '='.
        const auto eq = arg.find('=');
        // Without '=', the whole argument becomes the name and ends in the error below.
        const std::string name = lowerAscii(arg.substr(0, eq));
        const std::string value =
            eq == std::string::npos ? std::string() : unquote(arg.substr(eq + 1));
        // Any value, even an empty one, is skipped.
        if (eq != std::string::npos && name == "/ini") continue;
        // "/log=" with nothing after it is refused, not taken as "no log".
        if (eq != std::string::npos && name == "/log" && !value.empty()) {
            out.logPath = value;
        } else if (eq != std::string::npos && name == "/script" && !value.empty()) {
            out.scriptPath = value;
            haveScript = true;
        } else {
            error = "Unknown command-line argument: " + arg;
            return false;
        }
    }
    if (!haveScript) {
        error = "No script given (expected /script=PATH)";
        return false;
    }
    return true;
}
