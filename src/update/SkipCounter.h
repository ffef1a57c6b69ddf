#pragma once

#include <QString>

// How often the user skipped an update offer, kept between runs in one small file per user: in
// the application's data folder (never a temporary folder others can write to), named after the
// running executable ("quorvelSparkle.txt"), holding the count as decimal digits and nothing else.
namespace SkipCounter {

QString filePath(); // empty when the data folder cannot be formed

// The stored count; 1 when there is no file, and also when the file cannot be read or is not a
// regular file, as if the user had never skipped.
int read();
// Replaces the file atomically (a half-written count is never seen, and a write that fails, a
// full disk included, keeps the count that was there); false with the reason when it failed.
bool write(int count, QString* error = nullptr);
// Deletes the file so that counting starts anew; true when no file is left.
bool remove();

} // namespace SkipCounter
