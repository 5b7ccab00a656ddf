#pragma once
// Empties one folder and reports the result on standard output.
#include <ostream>
#include <string>

// Writes the report line for `folder` after its clearing gave `value`:
// 0 is success, anything else a warning that shows the value.
void report_delete(std::ostream& out, const std::string& folder, int value);

// Empties `folder`, reports it and returns what the platform returned; a
// folder that holds the current folder is left as it is and gives 1.
int run_delete(const std::string& folder);
