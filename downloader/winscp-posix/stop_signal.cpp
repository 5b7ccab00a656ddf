#include "stop_signal.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t caught = 0;

void onStop(int number) {
    if (caught == 0) caught = number;
}

}  // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    // Interrupted writes go on; the transfer loop wakes at least once a second.
    action.sa_flags = SA_RESTART;
    for (int number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before {};
        // A signal ignored from the start (as under nohup) stays ignored.
        if (sigaction(number, nullptr, &before) == 0 && (before.sa_flags & SA_SIGINFO) == 0 &&
            before.sa_handler == SIG_IGN)
            continue;
        sigaction(number, &action, nullptr);
    }
}

int stopSignal() {
    return caught;
}
