#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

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

} // namespace TestSupport
