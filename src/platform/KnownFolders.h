#pragma once

#include <QString>

// The folders the application works with, the way this desktop names them.
namespace KnownFolders {

QString bundleIdentifier();     // "com.brenmoor.quorvel"
QString preferences();          // XDG config dir (~/.config)
QString applicationSupport();   // XDG data dir (~/.local/share)
QString pictures();
QString desktop();
QString home();

// The application's private temporary folder ($XDG_CACHE_HOME/com.brenmoor.quorvel/tmp):
// Photos imports, downloads and the update skip counter live there, never in /tmp itself.
// Created with mode 0700 on first use. It is refused (empty path, error text set) when it
// already exists with another owner, wider rights, or as a symbolic link.
struct TemporaryFolder
{
    QString path;   // canonical absolute path; empty when unusable
    QString error;  // what the user is told when it is unusable
};
TemporaryFolder privateTemporary();
QString privateTemporaryPath(); // the path, or empty; reports a refusal once through qWarning

// True only for a file whose parent folder is exactly the private temporary folder
// (canonical paths, exact case). A user's file in /tmp or in a sub-folder is never "temporary".
bool liesDirectlyInPrivateTemporary(const QString& filePath);

// Canonical-path helpers with exact case and a separator-aware prefix test.
QString canonical(const QString& path); // canonical path if it exists, else cleaned absolute path
bool samePath(const QString& a, const QString& b);
bool isInside(const QString& path, const QString& folder); // path is folder itself or lies below it
bool isInsideCanonical(const QString& canonicalPath, const QString& canonicalFolder); // the same, paths already canonical

// For tests: use this folder as the cache root instead of $XDG_CACHE_HOME.
void setCacheRootForTesting(const QString& root);

} // namespace KnownFolders
