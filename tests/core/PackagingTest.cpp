/*
 * Checks that the desktop packaging offers what the application can open. The test pulls types and
 * glob patterns out of the MIME description with regular expressions, compares the globs with the
 * extension list in the code, then looks for each declared type in the desktop entry.
 */
#include "app/FileTypes.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString readSource(const QString& relative)
{
    // The folder macro joins the slash at compile time; a file that cannot be opened gives an
    // empty string, which the asserts catch.
    QFile f(QStringLiteral(QUORVEL_SOURCE_DIR "/") + relative);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(Packaging, TheDesktopIsOfferedEveryMediaExtensionAndFolders)
{
    const QString mime = readSource(QStringLiteral("packaging/com.brenmoor.quorvel.xml"));
    const QString desktop = readSource(QStringLiteral("packaging/com.brenmoor.quorvel.desktop"));
    ASSERT_FALSE(mime.isEmpty());
    ASSERT_FALSE(desktop.isEmpty());

    QSet<QString> declared;
    QSet<QString> globs;
    // The lazy match ends each block at its own closing tag, even across lines.
    const QRegularExpression typeBlock(QStringLiteral("<mime-type type=\"([^\"]+)\">(.*?)</mime-type>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    for (auto it = typeBlock.globalMatch(mime); it.hasNext();) {
        const auto m = it.next();
        declared.insert(m.captured(1));
        // The star stays outside the capture: *.abc yields .abc.
        const QRegularExpression glob(QStringLiteral("<glob pattern=\"\\*(\\.[^\"]+)\" case-sensitive=\"false\"/>"));
        for (auto g = glob.globalMatch(m.captured(2)); g.hasNext();)
            globs.insert(g.next().captured(1));
    }
    const QStringList media = FileTypeGroup1::Images().extensionList();
    // Sets must match both ways; order and duplicates do not count.
    EXPECT_EQ(globs, QSet<QString>(media.begin(), media.end()));

    const QRegularExpression line(QStringLiteral("^MimeType=(.*)$"), QRegularExpression::MultilineOption);
    const QStringList offered = line.match(desktop).captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& type : std::as_const(declared))
        EXPECT_TRUE(offered.contains(type)) << type.toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("inode/directory")));
    EXPECT_TRUE(desktop.contains(QStringLiteral("\nExec=quorvel %F\n")));
}

} // namespace
