#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file with new content so that it is either the old file or the whole new one,
// never a part or an empty file. The content goes into a hidden file beside it; every write,
// the flush to disk and the close are checked, and only then does the new file take the name.
// A full disk, a quota or any other failure leaves the old file as it was.
namespace SafeFileWrite {

// error (optional) receives the system's reason on failure.
bool replaceFile(const QString& path, const QByteArray& content, QString* error = nullptr);

} // namespace SafeFileWrite
