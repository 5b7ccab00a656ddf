// skellit: empties the working folders Games, Rosters and Old beneath the
// current folder. Takes no arguments and always ends with status 0: a folder
// that could not be cleared is reported, and the next one is still done.
#include <iostream>

#include "run_delete.h"

int main() {
    run_delete("Games");
    run_delete("Rosters");
    run_delete("Old");
    std::cout << "\nDone.\n";
    return 0;
}
