/*
 * Gives tests their files, their tools and their checks. The recording class talks to the fake
 * tool through environment variables and a record file, which it reads back as lists of arguments.
 * The ExifTool helpers run the real program and wait for it; the tag functions build on them, from
 * a listing to a map, from two maps to their changes, and from a map to text. The rest changes the
 * conditions a test runs under, as another user or with a file size limit, or compares what a
 * label paints. Several of these touch state of the whole process, so they suit one test at a
 * time.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QPalette>
#include <QProcess>
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

namespace TestSupport {

QString fakeToolPath()
{
    return QStringLiteral(QUORVEL_FAKE_TOOL);
}

FakeToolRecording::FakeToolRecording(const QString& folder)
    : m_record(QDir(folder).filePath(QStringLiteral("fake-tool.record"))),
      m_stdoutFile(QDir(folder).filePath(QStringLiteral("fake-tool.stdout")))
{
    // The fake tool appends to its record, so calls left by an earlier recording in the same
    // folder would be counted with the new ones.
    QFile::remove(m_record);
    qputenv("QUORVEL_FAKE_RECORD", QFile::encodeName(m_record));
    qunsetenv("QUORVEL_FAKE_STDOUT");
    qunsetenv("QUORVEL_FAKE_STDERR");
    qunsetenv("QUORVEL_FAKE_EXIT");
}

// The variables belong to the process, not to the object: they are unset even if another recording
// is still alive. The files stay in the folder.
FakeToolRecording::~FakeToolRecording()
{
    qunsetenv("QUORVEL_FAKE_RECORD");
    qunsetenv("QUORVEL_FAKE_STDOUT");
    qunsetenv("QUORVEL_FAKE_STDERR");
    qunsetenv("QUORVEL_FAKE_EXIT");
}

void FakeToolRecording::setStdout(const QByteArray& text)
{
    QFile f(m_stdoutFile);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
    // The variable carries the path and not the text, so the output may hold NUL bytes, which an
    // environment value cannot.
    qputenv("QUORVEL_FAKE_STDOUT", QFile::encodeName(m_stdoutFile));
}

void FakeToolRecording::setStderr(const QByteArray& text)
{
    qputenv("QUORVEL_FAKE_STDERR", text);
}

void FakeToolRecording::setExitCode(int code)
{
    qputenv("QUORVEL_FAKE_EXIT", QByteArray::number(code));
}

QList<QStringList> FakeToolRecording::calls() const
{
    QFile f(m_record);
    QList<QStringList> result;
    // The tool creates the record at its first call, so a record that cannot be opened reads as no
    // calls.
    if (!f.open(QIODevice::ReadOnly))
        return result;
    const QByteArray data = f.readAll();
    QStringList current;
    qsizetype start = 0;
    // Each NUL closes the element that began at `start`. The bytes "-a", NUL, "x", NUL, NUL give
    // "-a" at i = 2 and "x" at i = 4; at i = 5 nothing lies between `start` and the NUL, so {"-a",
    // "x"} is added as a call. A call without arguments is a single NUL and gives an empty list.
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data.at(i) != '\0')
            continue;
        if (i == start) { // an empty element ends a call
            result.append(current);
            current.clear();
        } else {
            current.append(QString::fromUtf8(data.mid(start, i - start)));
        }
        start = i + 1;
    }
    return result;
}

QString makeImage(const QString& path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    // The top left quarter is white, 32 by 24 pixels at the default size, so a picture turned by
    // 90 or 180 degrees differs from the upright one.
    painter.fillRect(0, 0, size.width() / 2, size.height() / 2, Qt::white);
    painter.end();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path))
        return {};
    return QFileInfo(path).absoluteFilePath();
}

static QString exiftoolProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("exiftool"));
}

bool hasRealExifTool()
{
    return !exiftoolProgram().isEmpty();
}

bool hasRealMediaInfo()
{
    return !QStandardPaths::findExecutable(QStringLiteral("mediainfo")).isEmpty();
}

int exiftoolWrite(const QString& path, const QStringList& assignments)
{
    QProcess p;
    // Without -overwrite_original ExifTool would leave a backup copy beside the file. The "--"
    // ends the options, so a path that begins with a dash is still read as a file.
    p.start(exiftoolProgram(), QStringList{QStringLiteral("-overwrite_original")} + assignments +
                                   QStringList{QStringLiteral("--"), path});
    p.waitForFinished(-1);
    // An exit code means something only after a normal exit; a crash is reported as -1.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString exiftoolRead(const QString& path, const QStringList& arguments)
{
    QProcess p;
    p.start(exiftoolProgram(), arguments + QStringList{QStringLiteral("--"), path});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QMap<QString, QString> exiftoolTags(const QString& path)
{
    // Takes "[IFD0] Artist : Ann" apart into group, tag name and value. The name has no spaces
    // because of -s, and the value may be empty.
    static const QRegularExpression line(QStringLiteral("^\\[([^\\]]+)\\]\\s+(\\S+)\\s*: ?(.*)$"));
    QMap<QString, QString> tags;
    const QString text =
        exiftoolRead(path, {QStringLiteral("-a"), QStringLiteral("-G1"), QStringLiteral("-s"), QStringLiteral("-sep"),
                            QStringLiteral(" | ")});
    for (const QString& row : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(row);
        if (!m.hasMatch())
            continue;
        const QString group = m.captured(1);
        if (group == QLatin1String("ExifTool") || group == QLatin1String("System") || group == QLatin1String("File"))
            continue;
        const QString key = group + QLatin1Char(':') + m.captured(2);
        if (key == QLatin1String("QuickTime:MediaDataOffset")) // where a rewrite put the media data
            continue;
        const QString value = m.captured(3).trimmed();
        // A plain insert would replace the earlier value and hide that the tag is there twice. The
        // values keep the order of the listing.
        tags.insert(key, tags.contains(key) ? tags.value(key) + QStringLiteral(" || ") + value : value);
    }
    return tags;
}

QMap<QString, QString> tagChanges(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    QMap<QString, QString> changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!before.contains(it.key()) || before.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    // The first pass walks `after` and cannot meet a tag that is gone, so a second one looks for
    // keys that only `before` has. From {A=1, B=2} to {A=3, C=4} the result is A=3, B=(removed),
    // C=4.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()))
            changed.insert(it.key(), QStringLiteral("(removed)"));
    }
    return changed;
}

std::string tagsText(const QMap<QString, QString>& tags)
{
    std::string text;
    // QMap goes through its keys in sorted order, so equal listings give equal text.
    for (auto it = tags.cbegin(); it != tags.cend(); ++it)
        text += QString(it.key() + QStringLiteral(" = ") + it.value()).toStdString() + '\n';
    return text;
}

QString makeVideo(const QString& path)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return {};
    QDir().mkpath(QFileInfo(path).absolutePath());
    QProcess p;
    // ffmpeg's own colour source supplies the picture, so no input file is needed. With -y it
    // replaces an existing file instead of stopping to ask.
    p.start(ffmpeg, {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                     QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("color=green:s=32x32:d=1:r=5"), QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
                     QStringLiteral("-y"), path});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QFileInfo(path).absoluteFilePath();
}

QString realFixturesDir()
{
    const QString dir = QStringLiteral(QUORVEL_REAL_FIXTURES);
    return QFileInfo(dir).isDir() ? QFileInfo(dir).canonicalFilePath() : QString();
}

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

bool rerunAsOrdinaryUser(const QList<QPair<QString, QString>>& environment)
{
    // This also ends the recursion: the child is no longer root, gets false here and runs the body
    // of the test.
    if (!runningAsRoot())
        return false;
    // There is a current test only while one is running, so this must be called from inside a
    // test. Its full name, "Suite.Name", limits the child to that one test.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(test->name());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment)
        env.insert(name, value);
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(QDir::tempPath());
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Runs in the child before the test executable is loaded. The groups go first, then the gid
    // and last the uid, since a process that has given up root may no longer change the other two.
    // Should a step fail, _exit ends the child at once with 97, and the exit code check below
    // reports it.
    child.setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(OrdinaryGid) != 0 || ::setuid(OrdinaryUid) != 0)
            ::_exit(97);
    });
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    EXPECT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // The exit code alone is not enough: googletest also returns 0 when the filter matches nothing
    // or the test skips itself. This line appears only when one test ran and passed.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    return true;
}

void underFileSizeLimit(qint64 bytes, const std::function<void()>& fn)
{
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered. The hard one stays, because an ordinary process could not
    // raise it again afterwards.
    small.rlim_cur = rlim_t(bytes);
    // A failed ASSERT_EQ leaves the function, so fn never runs without the limit in force.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    fn();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldSignal);
}

bool showsTextAsWritten(const QLabel* label)
{
    QLabel plain;
    QPalette palette = label->palette();
    // A palette hands on only the colours marked as set; the others would come from the
    // application when `plain` takes it. Marking them all keeps a difference in colour from
    // passing for a difference in text.
    palette.setResolveMask(~QPalette::ResolveMask(0)); // every colour as the label has it
    plain.setPalette(palette);
    plain.setFont(label->font());
    plain.setAlignment(label->alignment());
    plain.setWordWrap(label->wordWrap());
    plain.setTextFormat(Qt::PlainText);
    plain.setText(label->text());
    // The same size gives the same line breaks and alignment, and makes both images equal in
    // extent, without which they could not compare equal.
    plain.resize(label->size());
    // The text alone, over the same background.
    QImage shown(label->size(), QImage::Format_RGB32);
    QImage expected(label->size(), QImage::Format_RGB32);
    shown.fill(Qt::white);
    expected.fill(Qt::white);
    // DrawChildren alone leaves out the window background, so the white fill stays behind the
    // text. render is not a const method, hence the cast.
    const_cast<QLabel*>(label)->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
    plain.render(&expected, QPoint(), QRegion(), QWidget::DrawChildren);
    // Compares pixel by pixel. For "a<b>c</b>" a label that reads markup paints "ac", while
    // `plain` paints the tags too, and the images differ.
    return shown == expected;
}

} // namespace TestSupport
