#pragma once
// --startup-report: on the first frame of each visit of the main interface that takes the
// pointer (started, drawn, no loading screen over it), prints one line with the seconds since
// the process started, the same less the logo movie's length (the start-up's own cost) and
// the process's resident memory now and at its peak:
//   Interface interactive: 3.85 s since the process started, 0.25 s besides the logo (3.60 s); VmRSS 74.1 MiB, VmHWM 141.6 MiB
// The figures of bench/process/startup.sh.

namespace platform {
class SceneManager;
}

void installStartupReport(platform::SceneManager& scenes);
