// Whether a name that came from the server may become a local file name.
#pragma once
#include <string>

// A server decides the names in its listings, so a name is used only when it
// is one plain component: not empty, not "." or "..", and without "/", "\",
// ":" or control characters. The local path is then always folder + name.
bool isSafeLocalName(const std::string& name);
