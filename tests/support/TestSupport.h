#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <thread>

class QLabel;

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
// Every tag of a file as `exiftool -a -G1 -s` lists it, keyed "Group:Tag", the items of a list
// tag apart ("cat | dog"); the ExifTool, System and File groups and QuickTime's media data
// offset, which change with every write, are left out. A tag listed twice in one group holds both values joined by " || ".
QMap<QString, QString> exiftoolTags(const QString& path);
// What changed from one such listing to another: new and changed tags with their values,
// removed ones as "(removed)".
QMap<QString, QString> tagChanges(const QMap<QString, QString>& before, const QMap<QString, QString>& after);
// Such a listing one tag a line, "Group:Tag = value", for comparisons that print what differs.
std::string tagsText(const QMap<QString, QString>& tags);
// A one-second MP4 made by the real ffmpeg; empty when ffmpeg is missing or fails.
QString makeVideo(const QString& path);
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

// Whether the label shows its text as written: it looks exactly as a plain-text label of the
// same text, font, alignment and size does (a file name holding "<b>" or "<!--" is no markup).
bool showsTextAsWritten(const QLabel* label);

// What fn returns, run on a thread of its own while the caller waits. A thread pool's future is
// no such thread: waiting for one whose task has not started yet runs the task on the waiting
// thread itself (the GUI thread, as a rule, where ExifTool and thumbnails take other roads).
template <typename Function> auto onWorkerThread(Function fn)
{
    std::optional<decltype(fn())> result;
    std::thread worker([&] { result.emplace(fn()); });
    worker.join();
    return std::move(*result);
}

// The uid and gid rerunAsOrdinaryUser uses.
constexpr unsigned OrdinaryUid = 65534;
constexpr unsigned OrdinaryGid = 65534;

} // namespace TestSupport
