#pragma once

// The top floor: every table by which a lower room reaches a higher one gets its real calls
// here (the application's hooks, the batch's handlers, the main window's, the editors' and the
// set windows' services, the editors' rows request). Start-up installs them before the first
// window; so do the test main and the benchmarks that run without start-up.
namespace Wiring {
void install();
}
