#pragma once

namespace GlobalMethodes {

// The open dialog of the "Add Files" button: starts in the Desktop, takes several files and
// folders at once, and hands what was chosen to the batch. Cancelling starts nothing.
void AddFiles();

} // namespace GlobalMethodes
