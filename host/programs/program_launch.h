#pragma once
// How the host plays a started device program. In a scripted session a
// start is only reported (a "launch" event); in the interactive window the
// device file the program was started on is opened on the host with the
// command the device's "programs" entry names, as an argument vector and
// never through a shell; a command line that is no path inside the device,
// or leads out of it through a link, fails the start as a missing file.

namespace host {

// Off at start: starts are reported only. The interactive window turns it on.
void SetHostLaunches(bool open);
bool HostLaunches();

}  // namespace host
