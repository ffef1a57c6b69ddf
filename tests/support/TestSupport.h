#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace TestSupport {

// Absolute path of the recording fake tool built with the tests.
QString fakeToolPath();

// Records every call of the fake tool made while it lives; installs the environment the fake
// tool reads. Output file and exit code are optional.
class FakeToolRecording
{
public:
    explicit FakeToolRecording(const QString& folder);
    ~FakeToolRecording();
    void setStdout(const QByteArray& text);
    void setStderr(const QByteArray& text);
    void setExitCode(int code);
    QList<QStringList> calls() const; // one list of arguments per call, in order
private:
    QString m_record;
    QString m_stdoutFile;
};

// A small picture made at test time. Format from the suffix (jpg, png, tif...).
QString makeImage(const QString& path, QSize size = QSize(64, 48), QColor colour = QColor(200, 80, 40));

// Tags a file with the real exiftool; arguments like "-EXIF:Artist=Me". Returns exiftool's exit code.
int exiftoolWrite(const QString& path, const QStringList& assignments);
// exiftool's output for the given arguments and file (e.g. {"-s3", "-EXIF:Artist"}).
QString exiftoolRead(const QString& path, const QStringList& arguments);
bool hasRealExifTool();
bool hasRealMediaInfo();

// The folder of real camera and media files shared by the workplace; empty when it is absent.
QString realFixturesDir();

// Rights are only what they seem for an ordinary user: root may write any file. Run as root,
// this starts the current test again in a new process of this executable as the user nobody,
// with the extra environment given, checks that it passed, and returns true: the caller's own
// run is then over. Run as an ordinary user it returns false and the caller goes on.
bool rerunAsOrdinaryUser(const QList<QPair<QString, QString>>& environment = {});
bool runningAsRoot();
// Runs fn while no file of this process may grow past `bytes`, as a full disk or a quota stops
// a write; SIGXFSZ is ignored meanwhile, so the write fails (EFBIG) instead of the test.
void underFileSizeLimit(qint64 bytes, const std::function<void()>& fn);

// The uid and gid rerunAsOrdinaryUser uses.
constexpr unsigned OrdinaryUid = 65534;
constexpr unsigned OrdinaryGid = 65534;

} // namespace TestSupport
