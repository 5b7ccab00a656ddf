// The whole fenwarp run inside its one error handler.
#pragma once

namespace fenwarp {

// Gives the process exit status; every raised error becomes a
// "Fatal error: " line on standard error and status 1.
int runFenwarp(int argc, const char* const argv[]);

}  // namespace fenwarp
