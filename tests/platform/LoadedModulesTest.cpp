/*
 * Checks that decoder libraries and the city database enter the process on first use, and that the
 * program copes when their modules are absent or wrong. The tests ask for a picture or a city and
 * then look at the process's memory map or at DecoderModules::isLoaded. The folders searched for
 * modules are state of the whole process: tests replace them through LoadedModules::setFolders,
 * and TearDown clears that again. The first test depends on what ran before it in the same process
 * and skips when a decoder is already open.
 */
#include "batch/Thumbnail.h"
#include "platform/DecoderModules.h"
#include "platform/GeoNamesCities.h"
#include "platform/LoadedModules.h"
#include "platform/PlatformThumbnailer.h"
#include "support/DngMaker.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using DecoderModules::Library;

namespace {

// Whether a shared library whose file name starts so is mapped into this process.
bool mapped(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    // The slash ties the match to the start of a file name: "/libraw_r.so" is found in a path
    // ending in "/libraw_r.so.23", but not in one ending in "/otherlibraw_r.so".
    const QByteArray name = QByteArray("/") + library;
    return maps.readAll().contains(name);
}

QString makePdf(const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.fillRect(painter.viewport(), Qt::red);
    // Ending the painter completes the document, so the file can be read as soon as the path is
    // returned.
    painter.end();
    return path;
}

QImage pictureOnAWorker(const QString& path, int side)
{
    return TestSupport::onWorkerThread(
        [path, side] { return PlatformThumbnailer::standard().pictureOf(path, side); });
}

class LoadedModulesTest : public ::testing::Test
{
protected:
    void TearDown() override { LoadedModules::setFolders({}); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(LoadedModulesTest, EachLibraryIsOpenedWithTheFirstFileThatNeedsIt)
{
    // The checks below that a library is not mapped mean something only in a process that has not
    // opened it yet, so an earlier use makes this test skip instead of fail.
    for (const Library library : {Library::LibRaw, Library::LibHeif, Library::Poppler, Library::FFmpeg})
        if (DecoderModules::isLoaded(library))
            GTEST_SKIP() << "an earlier test of this process opened " << DecoderModules::fileName(library).toStdString();
    // Nothing links them at start (the tests' own helpers link libheif, so that one is not asked).
    for (const char* library : {"libraw_r.so", "libpoppler.so", "libffmpegthumbnailer.so", "libgeonames.so"})
        EXPECT_FALSE(mapped(library)) << library;

    // A PDF opens Poppler and nothing else.
    const QImage page = pictureOnAWorker(makePdf(dir.filePath(QStringLiteral("page.pdf"))), 128);
    // An A4 page stands upright, so its height is the longer side and takes the whole 128.
    EXPECT_EQ(page.height(), 128);
    EXPECT_TRUE(DecoderModules::isLoaded(Library::Poppler));
    EXPECT_TRUE(mapped("libpoppler.so"));
    EXPECT_FALSE(mapped("libraw_r.so"));
    EXPECT_FALSE(mapped("libffmpegthumbnailer.so"));
    EXPECT_FALSE(mapped("libgeonames.so"));

    // A raw opens LibRaw.
    QImage preview(160, 120, QImage::Format_RGB32);
    preview.fill(Qt::blue);
    const QString raw = dir.filePath(QStringLiteral("shot.dng"));
    ASSERT_TRUE(DngMaker::write(raw, preview));
    // The 160 x 120 preview is scaled by 128 / 160 = 0.8, which gives 128 x 96.
    EXPECT_EQ(pictureOnAWorker(raw, 128).size(), QSize(128, 96));
    EXPECT_TRUE(mapped("libraw_r.so"));
    EXPECT_FALSE(mapped("libffmpegthumbnailer.so"));

    // The first suggestion asked for opens the city database.
    EXPECT_FALSE(GeoNamesCities::query(QStringLiteral("Paris")).isEmpty());
    EXPECT_TRUE(mapped("libgeonames.so"));
    EXPECT_FALSE(mapped("libffmpegthumbnailer.so"));
}

TEST_F(LoadedModulesTest, WithoutTheModulesFilesShowTheirIconAndRawsExifToolsPreview)
{
    const QString empty = dir.filePath(QStringLiteral("no modules here"));
    ASSERT_TRUE(QDir().mkpath(empty));
    LoadedModules::setFolders({empty});

    const QString pdf = makePdf(dir.filePath(QStringLiteral("letter.pdf")));
    EXPECT_TRUE(pictureOnAWorker(pdf, 256).isNull());
    EXPECT_FALSE(DecoderModules::isLoaded(Library::Poppler));
    // The square size tells the icon from a page: an A4 page fitted into 64 would be about 45 x
    // 64.
    const QImage shown = TestSupport::onWorkerThread([pdf] { return GlobalMethodes::getThumbnail(pdf, 64); });
    EXPECT_EQ(shown.size(), QSize(64, 64));
    EXPECT_EQ(GlobalMethodes::getFileIcon(pdf, 64).size(), QSize(64, 64));

    EXPECT_TRUE(GeoNamesCities::query(QStringLiteral("Paris")).isEmpty());
    EXPECT_EQ(GeoNamesCities::cityCount(), 0);

    // A raw still shows the preview ExifTool reads from it.
    if (TestSupport::hasRealExifTool()) {
        QImage preview(320, 160, QImage::Format_RGB32);
        preview.fill(Qt::green);
        const QString raw = dir.filePath(QStringLiteral("shot.dng"));
        ASSERT_TRUE(DngMaker::write(raw, preview));
        EXPECT_EQ(pictureOnAWorker(raw, 128).size(), QSize(128, 64));
        // With LibRaw still not loaded, the 320 x 160 preview shown at 128 x 64 must have come by
        // way of ExifTool.
        EXPECT_FALSE(DecoderModules::isLoaded(Library::LibRaw));
    }

    // Found again once they are back.
    LoadedModules::setFolders({});
    // This is the same PDF that gave no picture above, so a failed search for a module must not be
    // remembered once the folders change.
    EXPECT_EQ(pictureOnAWorker(pdf, 128).height(), 128);
    EXPECT_TRUE(DecoderModules::isLoaded(Library::Poppler));
    EXPECT_GT(GeoNamesCities::cityCount(), 20000);
}

TEST_F(LoadedModulesTest, FilesThatAreNoModuleOfOursAreRefused)
{
    const QString folder = dir.filePath(QStringLiteral("strange"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString raw;
    // The build's own module has to be found before setFolders below, since from then on the
    // strange folder is the one searched.
    for (const QString& candidate : LoadedModules::folders())
        if (QFile::exists(QDir(candidate).filePath(DecoderModules::fileName(Library::LibRaw))))
            raw = QDir(candidate).filePath(DecoderModules::fileName(Library::LibRaw));
    ASSERT_FALSE(raw.isEmpty()) << "the build's modules are not found";
    // Text under a module's name; a decoder where the city database belongs; a library of the
    // system without our entry.
    QFile text(QDir(folder).filePath(DecoderModules::fileName(Library::Poppler)));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a shared library\n");
    text.close();
    // This copy is a genuine module that can be loaded, so its refusal as the city database has to
    // come from its kind and not from a damaged file.
    ASSERT_TRUE(QFile::copy(raw, QDir(folder).filePath(QStringLiteral("quorvel-geonames.so"))));
    const QString system = QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1");
    if (QFile::exists(system)) {
        ASSERT_TRUE(QFile::copy(system, QDir(folder).filePath(DecoderModules::fileName(Library::FFmpeg))));
    }
    LoadedModules::setFolders({folder});

    EXPECT_FALSE(LoadedModules::open(DecoderModules::fileName(Library::Poppler), DecoderModuleKind));
    EXPECT_FALSE(LoadedModules::open(QStringLiteral("quorvel-geonames.so"), CitiesModuleKind));
    EXPECT_FALSE(LoadedModules::open(DecoderModules::fileName(Library::FFmpeg), DecoderModuleKind));
    EXPECT_TRUE(pictureOnAWorker(makePdf(dir.filePath(QStringLiteral("a.pdf"))), 64).isNull());
    EXPECT_TRUE(GeoNamesCities::query(QStringLiteral("Paris")).isEmpty());
    // The right kind under the right name is taken.
    ASSERT_TRUE(QFile::copy(raw, QDir(folder).filePath(QStringLiteral("quorvel-raw.so"))));
    // The same bytes were refused above when CitiesModuleKind was asked for. The copy is also made
    // after setFolders, so a module that appears later in a folder already set is still found.
    EXPECT_TRUE(LoadedModules::open(QStringLiteral("quorvel-raw.so"), DecoderModuleKind));
}
