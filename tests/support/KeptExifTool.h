#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace TestSupport {

// One ExifTool kept running for the many small commands of a check that writes and reads a
// photo over and over. Its argument lines take no "--" (the rest of the lines would be file
// names, "-execute" among them), so every path given is absolute. Only Qt Core, so that a fuzz
// target can hold one too.
class KeptExifTool
{
public:
    explicit KeptExifTool(const QString& program)
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(program, {QStringLiteral("-stay_open"), QStringLiteral("True"), QStringLiteral("-@"),
                                  QStringLiteral("-")});
        m_process.waitForStarted();
    }
    ~KeptExifTool()
    {
        m_process.write("-stay_open\nFalse\n");
        if (!m_process.waitForFinished(2000))
            m_process.kill();
    }
    KeptExifTool(const KeptExifTool&) = delete;
    KeptExifTool& operator=(const KeptExifTool&) = delete;

    // What ExifTool said, up to and with its "{ready}".
    QString run(const QStringList& arguments)
    {
        for (const QString& a : arguments)
            m_process.write(a.toUtf8() + '\n');
        m_process.write("-execute\n");
        QByteArray out = m_process.readAll();
        while (!out.contains("{ready}\n") && m_process.waitForReadyRead(30000))
            out += m_process.readAll();
        return QString::fromUtf8(out);
    }

private:
    QProcess m_process;
};

} // namespace TestSupport
