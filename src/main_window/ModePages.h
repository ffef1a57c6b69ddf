#pragma once

// The pages of the main window's option panel; the page index is the mode every list of files
// is processed in.
namespace ModePages {
constexpr int Edit = 0;
constexpr int Remove = 1;
constexpr int Copy = 2;
constexpr int Information = 3;
constexpr int AddUserMetadata = 4;
constexpr int Change = 5;
constexpr int Count = 6;
} // namespace ModePages
