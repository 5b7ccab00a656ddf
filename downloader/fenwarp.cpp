// fenwarp: downloads a cup competition's rosters and team sheets through the
// console FTP client, one generated script per job.
#include "run.h"

int main(int argc, char* argv[]) {
    return fenwarp::runFenwarp(argc, argv);
}
