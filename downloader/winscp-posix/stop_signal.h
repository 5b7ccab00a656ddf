// SIGINT, SIGTERM and SIGHUP stop the client. The handler only records the
// signal; the FTP session's transfer loop sees the record and abandons its
// request, the partial download is removed as after any failed transfer,
// and no later command reaches the server.
#pragma once

// Catches the three signals, except one that was ignored from the start.
void catchStopSignals();

// The first stop signal caught, 0 while none has come.
int stopSignal();
