#pragma once
// What the host's telephony has handed out and not yet taken back, so that
// tests can see every line closed and every library use shut down.

namespace host {

struct TelephonyCounters {
  int openApps = 0;   // initialised, not shut down
  int openLines = 0;  // opened, not closed
};

TelephonyCounters& Telephony();

}  // namespace host
