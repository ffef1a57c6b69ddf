#include "batch/Thumbnail.h"
#include "platform/PlatformThumbnailer.h"
#include "platform/ProcessStop.h"
#include "platform/ToolLocator.h"
#include "platform/TimeLimitedDecode.h"
#include "support/DngMaker.h"
#include "support/HeifMaker.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <semaphore>

#include <sys/stat.h>

using Kind = PlatformThumbnailer::Kind;
using namespace std::chrono_literals;

namespace {

// Left half red, right half blue: where the red half ends up tells how the picture was turned.
QImage halves(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    return image;
}

// The wide margins allow for the colour shifts of JPEG and video compression. White fails because
// its blue is high, and a middle grey such as 128, 128, 128 because its red is too low.
bool isRed(QColor c) { return c.red() > 180 && c.blue() < 90; }
bool isBlue(QColor c) { return c.blue() > 180 && c.red() < 90; }

// "left", "top", "right" or "bottom": the side the red half of `halves` is on; "?" otherwise.
QString redSide(const QImage& image)
{
    // Samples the middle of each half. In a 256 x 128 picture these are (64, 64), (192, 64), (128,
    // 32) and (128, 96). When the halves lie side by side, the top and bottom samples fall on the
    // seam, so left and right are asked first. Both colours must be found, so a picture of one
    // colour gives "?".
    const int w = image.width();
    const int h = image.height();
    const QColor left = image.pixelColor(w / 4, h / 2);
    const QColor right = image.pixelColor(w * 3 / 4, h / 2);
    const QColor top = image.pixelColor(w / 2, h / 4);
    const QColor bottom = image.pixelColor(w / 2, h * 3 / 4);
    if (isRed(left) && isBlue(right))
        return QStringLiteral("left");
    if (isRed(right) && isBlue(left))
        return QStringLiteral("right");
    if (isRed(top) && isBlue(bottom))
        return QStringLiteral("top");
    if (isRed(bottom) && isBlue(top))
        return QStringLiteral("bottom");
    return QStringLiteral("?");
}

QString writeText(const QString& path, const QByteArray& text)
{
    // WriteOnly empties a file that is already there, and without the Text flag the bytes are
    // stored unchanged, so this also writes cut JPEGs and raws.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

QString program(const char* name)
{
    // The result is empty when the program is not on the PATH, and the tests take that as not
    // installed.
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

bool run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // waitForFinished is false when the program could not be started or ran longer than a minute.
    // The exit status is asked before the exit code, because the code means nothing after a crash.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A two-second video of `halves` through the real ffmpeg; rotation (degrees clockwise, as the
// QuickTime matrix records it) written with the real exiftool.
QString makeVideo(const QString& path, int rotation = 0)
{
    // Two colour sources of 160 x 160 are joined by hstack into frames of 320 x 160, red on the
    // left. Ten frames a second for two seconds make 20 frames. The mpeg4 encoder is ffmpeg's own,
    // so no extra codec library is needed.
    const QStringList arguments{
        QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
        QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("color=red:s=160x160:d=2:r=10"),
        QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("color=blue:s=160x160:d=2:r=10"),
        QStringLiteral("-filter_complex"), QStringLiteral("hstack"), QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
        QStringLiteral("-q:v"), QStringLiteral("3"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
        QStringLiteral("-y"), path};
    if (!run(program("ffmpeg"), arguments))
        return {};
    if (rotation != 0 && TestSupport::exiftoolWrite(path, {QStringLiteral("-Rotation=%1").arg(rotation)}) != 0)
        return {};
    return path;
}

// A one-page A4 PDF whose upper half is red, drawn by Qt's own PDF writer.
QString makePdf(const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    const QRect page = painter.viewport();
    // Red ends at half the page height and the text sits around the middle. Tests that sample
    // colours should stay clear of that middle, as PdfShowsItsFirstPage does with 1/4 and 7/8 of
    // the height.
    painter.fillRect(QRect(page.topLeft(), QSize(page.width(), page.height() / 2)), Qt::red);
    painter.drawText(page, Qt::AlignCenter, QStringLiteral("Quorvel"));
    painter.end();
    return path;
}

class PlatformThumbnailerTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(PlatformThumbnailerTest, KindsComeFromTheFileType)
{
    const struct { const char* name; Kind kind; } cases[] = {
        {"a.cr2", Kind::Raw}, {"b.NEF", Kind::Raw}, {"c.dng", Kind::Raw}, {"d.arw", Kind::Raw},
        {"e.orf", Kind::Raw}, {"f.rw2", Kind::Raw}, {"g.raf", Kind::Raw},
        {"h.heic", Kind::Heif}, {"i.heif", Kind::Heif}, {"j.avif", Kind::Heif},
        {"k.pdf", Kind::Pdf},
        {"l.mov", Kind::Video}, {"m.mp4", Kind::Video}, {"n.mkv", Kind::Video}, {"o.avi", Kind::Video},
        {"p.jpg", Kind::Other}, {"q.txt", Kind::Other}, {"r.mp3", Kind::Other}, {"s.png", Kind::Other},
    };
    for (const auto& c : cases) {
        // The content is the same single letter in each case, so the differing kinds can only come
        // from the names. "b.NEF" shows that upper case counts too.
        const QString path = writeText(file(c.name), "x");
        EXPECT_EQ(PlatformThumbnailer::kindOf(path), c.kind) << c.name;
    }
    // The name alone is not enough: a raw's name without a file behind it is Other, so no decoder
    // is chosen for it.
    EXPECT_EQ(PlatformThumbnailer::kindOf(file("missing.cr2")), Kind::Other);
}

TEST_F(PlatformThumbnailerTest, RawPreviewIsShownUprightAtTheSizeAsked)
{
    // The numbers are EXIF orientations. 6 asks for a quarter turn clockwise, which brings the red
    // left half to the top and makes 256 x 128 into 128 x 256. 8 turns the other way and brings it
    // to the bottom, and 3 is a half turn that keeps the size.
    const struct { int orientation; QSize size; const char* red; } cases[] = {
        {1, {256, 128}, "left"}, {3, {256, 128}, "right"}, {6, {128, 256}, "top"}, {8, {128, 256}, "bottom"},
    };
    for (const auto& c : cases) {
        const QString path = file("raw.dng");
        // The same path is written again in each round, so the picture has to follow the file as
        // it is now and not an earlier result for that path.
        ASSERT_TRUE(DngMaker::write(path, halves({800, 400}), c.orientation));
        const QImage picture = PlatformThumbnailer::standard().pictureOf(path, 256);
        ASSERT_FALSE(picture.isNull()) << c.orientation;
        EXPECT_EQ(picture.size(), c.size) << c.orientation;
        EXPECT_EQ(redSide(picture), QString::fromLatin1(c.red)) << c.orientation;
    }
}

TEST_F(PlatformThumbnailerTest, SmallRawPreviewIsNotEnlarged)
{
    const QString path = file("small.nef");
    ASSERT_TRUE(DngMaker::write(path, halves({160, 120})));
    EXPECT_EQ(PlatformThumbnailer::standard().pictureOf(path, 1024).size(), QSize(160, 120));
}

TEST_F(PlatformThumbnailerTest, DamagedOrFalseRawGivesNoPicture)
{
    const QByteArray whole = DngMaker::bytes(halves({800, 400}));
    // The rows fail at different depths: a file that ends halfway, one with little more than a
    // TIFF header, plain text under a raw's name, and no bytes at all. Each has to end in a null
    // picture.
    const struct { const char* name; QByteArray bytes; } cases[] = {
        {"truncated.dng", whole.left(whole.size() / 2)},
        {"header-only.dng", whole.left(16)},
        {"notes.cr2", "These are my notes, not a Canon raw file.\n"},
        {"empty.nef", {}},
    };
    for (const auto& c : cases) {
        const QString path = writeText(file(c.name), c.bytes);
        EXPECT_TRUE(PlatformThumbnailer::standard().pictureOf(path, 256).isNull()) << c.name;
    }
}

TEST_F(PlatformThumbnailerTest, HeifGivesItsThumbnailOrItsPrimaryImage)
{
    // A thumbnail coloured otherwise than the primary image tells which of the two was shown.
    const struct { int thumbnailSide; int asked; QSize size; } cases[] = {
        {0, 256, {256, 128}},   // no thumbnail: the primary image, scaled
        {200, 256, {200, 100}}, // a thumbnail near the size asked for
        {64, 256, {256, 128}},  // a thumbnail far too small: the primary image
    };
    for (const auto& c : cases) {
        const QString path = file("photo.heic");
        ASSERT_TRUE(HeifMaker::write(path, halves({640, 320}), c.thumbnailSide)) << c.thumbnailSide;
        const QImage picture = PlatformThumbnailer::standard().pictureOf(path, c.asked);
        ASSERT_FALSE(picture.isNull()) << c.thumbnailSide;
        // The size also tells the source. A thumbnail with side 200 made from 640 x 320 is 200 x
        // 100 and is shown as it is, while the primary image scaled to 256 gives 256 x 128. The 64
        // x 32 thumbnail is passed over.
        EXPECT_EQ(picture.size(), c.size) << c.thumbnailSide;
        EXPECT_EQ(redSide(picture), QStringLiteral("left")) << c.thumbnailSide;
    }
}

TEST_F(PlatformThumbnailerTest, HeifOrientationIsApplied)
{
    const QString path = file("turned.heic");
    // As for raws, orientation 6 turns the picture a quarter clockwise: 640 x 320 is scaled to 256
    // x 128 and shown as 128 x 256 with red on top.
    ASSERT_TRUE(HeifMaker::write(path, halves({640, 320}), 0, 6));
    const QImage picture = PlatformThumbnailer::standard().pictureOf(path, 256);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(128, 256));
    EXPECT_EQ(redSide(picture), QStringLiteral("top"));
}

TEST_F(PlatformThumbnailerTest, PdfShowsItsFirstPage)
{
    const QString path = makePdf(file("letter.pdf"));
    const QImage picture = PlatformThumbnailer::standard().pictureOf(path, 256);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.height(), 256);
    // The page fills the 256 asked for with its height, so the width is 256 / 1.414, about 181.
    // The tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(picture.width(), 181, 2); // A4 is 1 : 1.414
    EXPECT_TRUE(isRed(picture.pixelColor(picture.width() / 2, picture.height() / 4)));
    // At a height of 256 this samples row 224, below both the red half, which ends near row 128,
    // and the line of text in the middle.
    const QColor lower = picture.pixelColor(picture.width() / 2, picture.height() * 7 / 8);
    EXPECT_GT(lower.red(), 240);
    EXPECT_GT(lower.blue(), 240); // the paper is white
}

TEST_F(PlatformThumbnailerTest, LockedOrFalsePdfGivesNoPicture)
{
    EXPECT_TRUE(PlatformThumbnailer::standard().pictureOf(writeText(file("fake.pdf"), "%PDF-1.4\nnothing more\n"), 256).isNull());
    EXPECT_TRUE(PlatformThumbnailer::standard().pictureOf(writeText(file("text.pdf"), "hello"), 256).isNull());

    // The skip stands after the first two checks so that those still run on a machine without
    // qpdf.
    if (program("qpdf").isEmpty())
        GTEST_SKIP() << "qpdf is not installed";
    const QString plain = makePdf(file("plain.pdf"));
    const QString locked = file("locked.pdf");
    // qpdf takes the user password, the owner password and the key length in this order, and "--"
    // ends the encryption options. The user password is the one needed to open the file.
    ASSERT_TRUE(run(program("qpdf"), {QStringLiteral("--encrypt"), QStringLiteral("secret"), QStringLiteral("owner"),
                                      QStringLiteral("256"), QStringLiteral("--"), plain, locked}));
    // The control: the unlocked file gives a picture, so the null result for its encrypted copy
    // comes from the lock and not from a bad page.
    EXPECT_FALSE(PlatformThumbnailer::standard().pictureOf(plain, 256).isNull());
    EXPECT_TRUE(PlatformThumbnailer::standard().pictureOf(locked, 256).isNull());
}

TEST_F(PlatformThumbnailerTest, VideoFrameIsShownWithTheFilesRotation)
{
    if (program("ffmpeg").isEmpty() || !TestSupport::hasRealExifTool())
        GTEST_SKIP() << "ffmpeg or exiftool is not installed";
    // The 320 x 160 frames fit into 256 as 256 x 128. A quarter turn clockwise makes that 128 x
    // 256 with the red left half on top, and 270 degrees puts red at the bottom.
    const struct { int rotation; QSize size; const char* red; } cases[] = {
        {0, {256, 128}, "left"}, {90, {128, 256}, "top"}, {180, {256, 128}, "right"}, {270, {128, 256}, "bottom"},
    };
    for (const auto& c : cases) {
        const QString path = makeVideo(file(qPrintable(QStringLiteral("clip%1.mp4").arg(c.rotation))), c.rotation);
        ASSERT_FALSE(path.isEmpty()) << c.rotation;
        const QImage picture = PlatformThumbnailer::standard().pictureOf(path, 256);
        ASSERT_FALSE(picture.isNull()) << c.rotation;
        EXPECT_EQ(picture.size(), c.size) << c.rotation;
        EXPECT_EQ(redSide(picture), QString::fromLatin1(c.red)) << c.rotation;
    }
}

TEST_F(PlatformThumbnailerTest, VideoWithoutPicturesGivesNone)
{
    if (program("ffmpeg").isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    const QString sound = file("sound.mov");
    // One second of a tone in a container with no video track. The .mov name still makes it a
    // video, so the video decoder is asked and has to find no frame.
    ASSERT_TRUE(run(program("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                                        QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                        QStringLiteral("sine=frequency=440:duration=1"), QStringLiteral("-c:a"),
                                        QStringLiteral("pcm_s16le"), QStringLiteral("-y"), sound}));
    EXPECT_TRUE(PlatformThumbnailer::standard().pictureOf(sound, 256).isNull());
    EXPECT_TRUE(PlatformThumbnailer::standard().pictureOf(writeText(file("broken.mp4"), "ftypisom but nothing"), 256).isNull());
}

TEST_F(PlatformThumbnailerTest, DecoderThatNeverReturnsIsAbandonedAtTheTimeLimit)
{
    // The decoder below uses these two locals by reference and may still run after pictureOf has
    // returned. The test therefore has to let it go and wait for its thread before the locals
    // disappear.
    std::binary_semaphore release(0);
    std::atomic<int> started{0};
    PlatformThumbnailer thumbnailer;
    thumbnailer.setTimeLimit(150ms);
    thumbnailer.setDecoder(Kind::Pdf, [&](const QString&, int) {
        ++started;
        release.acquire();
        return halves({32, 32});
    });
    const QString path = makePdf(file("stuck.pdf"));
    // Counted first because the number covers the whole process; the checks below compare with it
    // instead of with zero.
    const int before = TimeLimitedDecode::abandonedStillRunning();

    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(thumbnailer.pictureOf(path, 256).isNull());
    // The limit is 150 ms, and 10 ms are allowed for the coarseness of the clocks. The upper bound
    // shows that the caller gave up and did not wait for the decoder.
    EXPECT_GE(clock.elapsed(), 140);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(started.load(), 1);
    EXPECT_EQ(TimeLimitedDecode::abandonedStillRunning(), before + 1);

    // What the stuck decoder makes once it comes back is thrown away, and its thread ends.
    release.release();
    // Waits at most 200 times 10 ms, two seconds in all, and stops as soon as the abandoned thread
    // is gone.
    for (int i = 0; i < 200 && TimeLimitedDecode::abandonedStillRunning() > before; ++i)
        QThread::msleep(10);
    EXPECT_EQ(TimeLimitedDecode::abandonedStillRunning(), before);
}

TEST_F(PlatformThumbnailerTest, TooManyStuckDecodersRefuseNewOnes)
{
    std::counting_semaphore<64> release(0);
    std::atomic<int> started{0};
    PlatformThumbnailer thumbnailer;
    thumbnailer.setTimeLimit(20ms);
    thumbnailer.setDecoder(Kind::Video, [&](const QString&, int) {
        ++started;
        release.acquire();
        return QImage();
    });
    const QString path = writeText(file("stuck.mp4"), "x");
    const int before = TimeLimitedDecode::abandonedStillRunning();
    // Each call runs into the 20 ms limit and leaves one more decoder stuck. Starting at the count
    // found before fills the allowance exactly, even if an earlier decode is still running.
    for (int i = before; i < TimeLimitedDecode::MaxAbandoned; ++i)
        EXPECT_TRUE(thumbnailer.thumbnail(path, 64).isNull());
    EXPECT_EQ(TimeLimitedDecode::abandonedStillRunning(), TimeLimitedDecode::MaxAbandoned);
    const int tried = started.load();

    // A null picture alone would also come from a further timeout, so the unchanged start count is
    // what proves the refusal.
    EXPECT_TRUE(thumbnailer.thumbnail(path, 64).isNull());
    EXPECT_EQ(started.load(), tried); // refused without starting

    // Each stuck decoder takes one permit, and at most MaxAbandoned of them can be waiting. The
    // semaphore is declared with room for 64 permits, so raising MaxAbandoned above that means
    // changing the declaration too.
    release.release(TimeLimitedDecode::MaxAbandoned);
    for (int i = 0; i < 200 && TimeLimitedDecode::abandonedStillRunning() > 0; ++i)
        QThread::msleep(10);
    EXPECT_EQ(TimeLimitedDecode::abandonedStillRunning(), 0);
}

TEST_F(PlatformThumbnailerTest, DecoderWithinTheLimitIsWaitedFor)
{
    PlatformThumbnailer thumbnailer;
    thumbnailer.setTimeLimit(2000ms);
    thumbnailer.setDecoder(Kind::Raw, [](const QString&, int side) {
        // 50 ms is well inside the limit of 2000 ms, so the result must be waited for and handed
        // on. The decoder is given the side asked for, 100, and so makes a picture of 100 x 50.
        QThread::msleep(50);
        return halves({side, side / 2});
    });
    const QImage picture = thumbnailer.pictureOf(writeText(file("slow.cr2"), "x"), 100);
    EXPECT_EQ(picture.size(), QSize(100, 50));
}

TEST_F(PlatformThumbnailerTest, OnlyRegularFilesReachADecoder)
{
    std::atomic<int> calls{0};
    PlatformThumbnailer thumbnailer;
    // Every kind that has a decoder gets a counting one, so a call is noticed whichever kind a
    // name below leads to.
    for (const Kind kind : {Kind::Raw, Kind::Heif, Kind::Pdf, Kind::Video}) {
        thumbnailer.setDecoder(kind, [&](const QString&, int) {
            ++calls;
            return halves({8, 8});
        });
    }
    const QString fifo = file("pipe.cr2");
    // Opening a pipe for reading blocks until somebody opens it for writing, and nobody does here.
    // Code that opened the path before checking its type would hang, which the bound of one second
    // would show.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir().mkpath(file("folder.pdf"));

    QElapsedTimer clock;
    clock.start();
    for (const char* name : {"pipe.cr2", "folder.pdf", "missing.mov"})
        EXPECT_TRUE(thumbnailer.pictureOf(file(name), 64).isNull()) << name;
    EXPECT_EQ(calls.load(), 0);
    EXPECT_LT(clock.elapsed(), 1000);
    // The standard decoders ask the same before they open anything.
    EXPECT_TRUE(PlatformThumbnailer::standard().thumbnail(fifo, 64).isNull());
}

TEST_F(PlatformThumbnailerTest, GetThumbnailShowsThePlatformThumbnailAndTheIconWhenThereIsNone)
{
    const QString raw = file("shot.dng");
    ASSERT_TRUE(DngMaker::write(raw, halves({800, 400}), 6));
    const QImage picture =
        TestSupport::onWorkerThread([raw] { return GlobalMethodes::getThumbnail(raw, 200); });
    // 800 x 400 turned by orientation 6 is 400 x 800, and fitted into 200 that is 100 x 200.
    EXPECT_EQ(picture.size(), QSize(100, 200));
    EXPECT_EQ(redSide(picture), QStringLiteral("top"));

    const QString fake = writeText(file("fake.cr2"), "not a raw");
    const QImage icon = GlobalMethodes::getThumbnail(fake, 64);
    EXPECT_EQ(icon.size(), QSize(64, 64));
    // Comparing the pixels with getFileIcon shows that the fallback is this file's icon and not
    // just some picture of the same size.
    EXPECT_EQ(icon, GlobalMethodes::getFileIcon(fake, 64));
}

TEST_F(PlatformThumbnailerTest, RealFixturesEndInAPictureOrNothingWithinTheLimit)
{
    const QString real = TestSupport::realFixturesDir();
    if (real.isEmpty())
        GTEST_SKIP() << "no real fixtures";
    // These are the metadata test files of ExifTool: their tags are complete, but most of their
    // pictures were cut out, so only some give one. None may crash, hang or take long.
    const QStringList names = QDir(real).entryList(QDir::Files);
    for (const QString& name : names) {
        QElapsedTimer clock;
        clock.start();
        const QImage picture = PlatformThumbnailer::standard().pictureOf(QDir(real).filePath(name), 256);
        // The extra 500 ms cover the work around the decode. A null picture is accepted from these
        // files; a slow answer is not.
        EXPECT_LT(clock.elapsed(), PlatformThumbnailer::DefaultTimeLimit.count() + 500) << name.toStdString();
        if (!picture.isNull()) {
            EXPECT_LE(qMax(picture.width(), picture.height()), 256) << name.toStdString();
        }
    }
    const QImage pdf = PlatformThumbnailer::standard().pictureOf(QDir(real).filePath(QStringLiteral("PDF.pdf")), 256);
    ASSERT_FALSE(pdf.isNull());
    EXPECT_EQ(qMax(pdf.width(), pdf.height()), 256);
}

TEST_F(PlatformThumbnailerTest, RealRawsWithAPreviewWrittenByExifToolShowIt)
{
    const QString real = TestSupport::realFixturesDir();
    if (real.isEmpty() || !TestSupport::hasRealExifTool())
        GTEST_SKIP() << "no real fixtures or exiftool";
    const QString preview = file("preview.jpg");
    ASSERT_TRUE(halves({640, 480}).save(preview, "JPEG", 90));
    // The first 300 bytes still begin like a JPEG but are far too few to hold the picture.
    const QString stub = writeText(file("stub.jpg"), DngMaker::jpeg(halves({640, 480})).left(300));
    // The test files' previews were cut out; ExifTool puts one back where the camera had it.
    const struct { const char* name; QStringList tags; QSize size; const char* red; } cases[] = {
        {"Nikon.nef", {QStringLiteral("-JpgFromRaw<=") + preview}, {256, 192}, "left"},
        {"DNG.dng", {QStringLiteral("-JpgFromRaw<=") + preview, QStringLiteral("-IFD0:Orientation#=6")}, {192, 256}, "top"},
        // LibRaw does not open this one at all: ExifTool's reading of its preview is the only road.
        {"CanonRaw.cr2", {QStringLiteral("-PreviewImage<=") + preview, QStringLiteral("-IFD0:Orientation#=8")}, {192, 256}, "bottom"},
        // LibRaw takes the full-size JPEG, here a stub cut short; the preview beside it is sound.
        {"DNG.dng", {QStringLiteral("-JpgFromRaw<=") + stub, QStringLiteral("-PreviewImage<=") + preview}, {256, 192}, "left"},
    };
    for (const auto& c : cases) {
        const QString raw = file(c.name);
        // QFile::copy does not overwrite, and DNG.dng appears twice in the table, so the copy of
        // an earlier round has to go first.
        QFile::remove(raw);
        ASSERT_TRUE(QFile::copy(QDir(real).filePath(QString::fromLatin1(c.name)), raw)) << c.name;
        // A copy takes over the rights of its source. ExifTool has to write to this one, so it is
        // made writable even if the fixtures are read-only.
        QFile::setPermissions(raw, QFile::ReadOwner | QFile::WriteOwner);
        // -m lets ExifTool write in spite of minor errors. In the tags, "<=" takes the value from
        // a file and "#" gives the orientation as a number.
        ASSERT_EQ(TestSupport::exiftoolWrite(raw, QStringList{QStringLiteral("-m")} + c.tags), 0) << c.name;
        const QImage picture = PlatformThumbnailer::standard().pictureOf(raw, 256);
        ASSERT_FALSE(picture.isNull()) << c.name;
        EXPECT_EQ(picture.size(), c.size) << c.name;
        EXPECT_EQ(redSide(picture), QString::fromLatin1(c.red)) << c.name;
    }
}

namespace {

// A picture of one colour, to tell which of a file's previews was shown.
QImage plain(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The limits on red and blue keep out grey and white, whose green is just as high as their other
// channels.
bool isGreen(QColor c) { return c.green() > 150 && c.red() < 90 && c.blue() < 90; }

// A thumbnailer that has only the raw library: what a raw shows without ExifTool's help.
PlatformThumbnailer rawLibraryAlone()
{
    PlatformThumbnailer thumbnailer;
    thumbnailer.setPreviewReader({});
    return thumbnailer;
}

} // namespace

TEST_F(PlatformThumbnailerTest, RawTheRawLibraryRejectsShowsThePreviewExifToolReads)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    // A TIFF by its bytes, a Canon raw by its name: LibRaw refuses it, ExifTool writes and reads
    // previews in it as in a camera's file.
    const struct { int orientation; QSize size; const char* red; } cases[] = {
        {1, {256, 192}, "left"}, {6, {192, 256}, "top"}, {3, {256, 192}, "right"}, {8, {192, 256}, "bottom"},
    };
    const QString preview = file("preview.jpg");
    ASSERT_TRUE(halves({640, 480}).save(preview, "JPEG", 90));
    for (const auto& c : cases) {
        const QString raw = file(qPrintable(QStringLiteral("shot%1.cr2").arg(c.orientation)));
        // The TIFF's own image is plain grey, which counts as neither red nor blue. Should it be
        // shown instead of the embedded preview, redSide would answer "?".
        ASSERT_TRUE(plain({320, 240}, Qt::gray).save(raw, "TIFF")) << c.orientation;
        ASSERT_EQ(TestSupport::exiftoolWrite(raw, {QStringLiteral("-PreviewImage<=") + preview,
                                                   QStringLiteral("-IFD0:Orientation#=%1").arg(c.orientation)}),
                  0)
            << c.orientation;
        // The control: without ExifTool's previews there is no picture, so the one below cannot
        // have come from LibRaw.
        EXPECT_TRUE(rawLibraryAlone().pictureOf(raw, 256).isNull()) << c.orientation;

        const QImage picture = TestSupport::onWorkerThread(
            [raw] { return PlatformThumbnailer::standard().pictureOf(raw, 256); });
        ASSERT_FALSE(picture.isNull()) << c.orientation;
        EXPECT_EQ(picture.size(), c.size) << c.orientation;
        EXPECT_EQ(redSide(picture), QString::fromLatin1(c.red)) << c.orientation;
    }
}

TEST_F(PlatformThumbnailerTest, RawWhosePreviewTheRawLibraryPicksIsBrokenShowsASoundOne)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    // A DNG with a small green preview in its main directory, a larger one beside the raw image
    // and a full-size JPEG that LibRaw prefers, which ExifTool cuts short: it writes a stub of
    // 300 bytes in its place.
    const QString stub = writeText(file("stub.jpg"), DngMaker::jpeg(halves({3000, 1500})).left(300));
    const QList<DngMaker::SubImage> subImages{{DngMaker::jpeg(halves({1200, 600}), 90), {1200, 600}},
                                              {DngMaker::jpeg(halves({3000, 1500})), {3000, 1500}}};
    // Asked for less than the small preview: that one is enough. Asked for more than the large
    // one holds: it is shown at its own size, never enlarged.
    const struct { int asked; int orientation; QSize size; const char* shown; } cases[] = {
        {256, 1, {256, 128}, "left"},  {256, 6, {128, 256}, "top"},  {100, 1, {100, 50}, "green"},
        {2000, 1, {1200, 600}, "left"}, {1024, 8, {512, 1024}, "bottom"},
    };
    // Asked for 256, the green 160 x 80 is too small, so the 1200 x 600 preview is scaled to 256 x
    // 128. Asked for 100, green is enough and gives 100 x 50. Asked for 2000, the larger one stays
    // at 1200 x 600. Asked for 1024 with orientation 8, it becomes 1024 x 512 and is turned to 512
    // x 1024.
    for (const auto& c : cases) {
        const QString raw = file("converted.dng");
        ASSERT_TRUE(DngMaker::write(raw, plain({160, 80}, Qt::green), c.orientation, 85, subImages));
        ASSERT_EQ(TestSupport::exiftoolWrite(raw, {QStringLiteral("-SubIFD2:JpgFromRaw<=") + stub}), 0);
        // Without -b ExifTool prints the size of binary data instead of the data. The 300 bytes
        // prove that the stub really took the place of the full-size JPEG; otherwise the test
        // would be looking at an intact file.
        ASSERT_EQ(TestSupport::exiftoolRead(raw, {QStringLiteral("-s3"), QStringLiteral("-SubIFD2:JpgFromRaw")}).trimmed(),
                  QStringLiteral("(Binary data 300 bytes, use -b option to extract)"));
        EXPECT_TRUE(rawLibraryAlone().pictureOf(raw, c.asked).isNull()) << c.asked;

        const QImage picture = TestSupport::onWorkerThread(
            [raw, asked = c.asked] { return PlatformThumbnailer::standard().pictureOf(raw, asked); });
        ASSERT_FALSE(picture.isNull()) << c.asked;
        EXPECT_EQ(picture.size(), c.size) << c.asked;
        // The green preview has no halves for redSide to find, so its middle pixel is checked
        // instead.
        if (QByteArray(c.shown) == "green")
            EXPECT_TRUE(isGreen(picture.pixelColor(picture.width() / 2, picture.height() / 2))) << c.asked;
        else
            EXPECT_EQ(redSide(picture), QString::fromLatin1(c.shown)) << c.asked;
    }
}

TEST_F(PlatformThumbnailerTest, PreviewCutShortInItsPictureDataIsNotShown)
{
    if (!TestSupport::hasRealExifTool())
        GTEST_SKIP() << "exiftool is not installed";
    // Cut after its picture data began, a JPEG still decodes: the part that is missing comes out
    // grey. LibRaw's choice cut so must not be shown, nor taken from ExifTool's previews: the
    // sound preview beside it is.
    const QByteArray whole = DngMaker::jpeg(halves({3000, 1500}));
    // Three fifths of the bytes reach well past the header into the picture data, unlike the stub
    // of 300 bytes in the test before. This one decodes to something, so a check for a null image
    // would not be enough to reject it.
    const QString cut = writeText(file("cut.jpg"), whole.left(whole.size() * 3 / 5));
    const QList<DngMaker::SubImage> subImages{{DngMaker::jpeg(halves({1200, 600}), 90), {1200, 600}},
                                              {whole, {3000, 1500}}};
    const QString raw = file("converted.dng");
    ASSERT_TRUE(DngMaker::write(raw, plain({160, 80}, Qt::green), 1, 85, subImages));
    ASSERT_EQ(TestSupport::exiftoolWrite(raw, {QStringLiteral("-SubIFD2:JpgFromRaw<=") + cut}), 0);
    EXPECT_TRUE(rawLibraryAlone().pictureOf(raw, 256).isNull());
    const QImage picture =
        TestSupport::onWorkerThread([raw] { return PlatformThumbnailer::standard().pictureOf(raw, 256); });
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(256, 128));
    EXPECT_EQ(redSide(picture), QStringLiteral("left"));
    // Grey nowhere: the lower half of the cut one would be.
    EXPECT_TRUE(isBlue(picture.pixelColor(picture.width() * 3 / 4, picture.height() * 7 / 8)));
}

TEST_F(PlatformThumbnailerTest, ExifToolThatHangsOnARawIsGivenUpAtTheTimeLimit)
{
    // A stand-in that never answers, and says who it is so we can look for it afterwards.
    const QString pidFile = file("hung.pid");
    // The script writes down its process number and then replaces itself with sleep through exec,
    // so the number stays that of the sleeping process. Without exec, sleep would be a child with
    // another number, and the check at the end would watch the wrong process.
    const QString standIn = writeText(file("hanging-exiftool"),
                                      "#!/bin/sh\necho $$ > \"" + QFile::encodeName(pidFile) + "\"\nexec sleep 30\n");
    QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ToolLocator::setPath(Tool::ExifTool, standIn);
    struct Restore { ~Restore() { ToolLocator::reset(); } } restore;

    PlatformThumbnailer thumbnailer;
    thumbnailer.setTimeLimit(400ms);
    const QString raw = writeText(file("mute.cr2"), "no raw LibRaw knows");
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(TestSupport::onWorkerThread([&] { return thumbnailer.pictureOf(raw, 256); }).isNull());
    EXPECT_GE(clock.elapsed(), 390);
    EXPECT_LT(clock.elapsed(), 2000);

    // It was stopped, not left to sleep on.
    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const QString proc = QStringLiteral("/proc/") + QString::fromLatin1(pid.readAll().trimmed());
    // The entry in /proc stays until the ended process has been collected by its parent, so its
    // disappearance is given up to a second.
    for (int i = 0; i < 100 && QFileInfo::exists(proc); ++i)
        QThread::msleep(10);
    EXPECT_FALSE(QFileInfo::exists(proc));
}
