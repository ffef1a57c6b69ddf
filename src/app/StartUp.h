#pragma once

// From the process entry to the running event loop.
namespace StartUp {
int run(int argc, char** argv);
}
