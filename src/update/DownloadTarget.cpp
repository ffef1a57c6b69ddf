/*
 * Derives a local file name from a download address and decides by its ending whether a file may
 * be opened.
 */
#include "update/DownloadTarget.h"

#include <QStringList>

namespace DownloadTarget {

QString safeFileName(const QUrl& address)
{
    const QString segment = address.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).fileName(QUrl::FullyDecoded);
    QString name;
    name.reserve(segment.size());
    for (const QChar c : segment) {
        // The ASCII test is needed because isLetterOrNumber also accepts letters and digits of
        // other scripts.
        const bool plain = c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'));
        if (c == QLatin1Char('.')) {
            // A dot is kept only after another kind of character: "..a b..c.zip" becomes
            // "a_b.c.zip".
            if (!name.isEmpty() && !name.endsWith(QLatin1Char('.')))
                name.append(c);
        } else {
            name.append(plain ? c : QLatin1Char('_'));
        }
    }
    // Since runs are already reduced, at most one dot is left to remove.
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("update") : name;
}

bool isOpenableType(const QString& fileName)
{
    static const QStringList kinds{QStringLiteral(".deb"),    QStringLiteral(".rpm"),    QStringLiteral(".appimage"),
                                   QStringLiteral(".tar.gz"), QStringLiteral(".tar.xz"), QStringLiteral(".zip"),
                                   QStringLiteral(".dmg"),    QStringLiteral(".pkg")};
    const QString lower = fileName.toLower();
    // The name must be longer than the ending, so a bare ".zip" does not count.
    for (const QString& kind : kinds)
        if (lower.endsWith(kind) && lower.size() > kind.size())
            return true;
    return false;
}

} // namespace DownloadTarget
