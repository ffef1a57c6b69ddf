#pragma once

class Window1;

// Makes this window the source of the batch's options: the mode page, the option controls of
// every page, the edit page's radio pair, and the parent of the progress sheet.
void installBatchOptionsSource(Window1* window);
