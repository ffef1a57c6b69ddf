#pragma once

#include <QString>

// The widget side of the writers' hooks: kept apart so the writers' logic stays free of
// widget code.
namespace WriterDialogs {

// Brings the main window to the front and asks for a folder; "" when cancelled.
// The prompt, when given, is shown above the folder list.
QString askDestinationFolder(const QString& startFolder, const QString& prompt = {});
void showMessage(const QString& message, const QString& explanation);

} // namespace WriterDialogs
