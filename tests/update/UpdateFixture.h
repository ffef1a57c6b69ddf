/*
 * Gives each update test a private world: a listening HTTPS server, module state and a skip
 * counter set back to their start, and services replaced by lambdas that write into the fields
 * below. SetUp keeps the previous services in saved and TearDown puts them back. A test registers
 * its answers, starts a check, lets waitFor run the event loop and then compares the recorded
 * fields.
 */
#pragma once

#include "LoopbackFeed.h"
#include "LoopbackHttpsServer.h"

#include "update/PropsandMethods.h"
#include "update/SkipCounter.h"
#include "update/UpdateServices.h"
#include "update/WindowSparkleDownloading.h"
#include "update/WindowSparkleShowUpdate.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

// An update check against a loopback HTTPS server whose authority only these tests trust, with
// every dialog, browser, opened file and quit recorded instead of carried out.
class UpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const TestAuthority& ca = TestAuthority::shared();
        ASSERT_TRUE(ca.error.isEmpty()) << ca.error.toStdString();
        ASSERT_TRUE(server.listen());
        // The copy has to be taken before the first change below, or TearDown would restore the
        // recording lambdas.
        saved = updateServices();
        PropsandMethods::resetModuleState();
        SkipCounter::remove();
        UpdateServices& s = updateServices();
        pointUpdatesAt(s, server, ca);
        s.showMessage = [this](const QString& text) { messages << text; };
        s.showUpToDate = [this](const QString& message, const QString& explanation) {
            // Both texts become one entry joined by a bar, so a test can compare them in one step.
            upToDate << message + QLatin1Char('|') + explanation;
            return chooseVersionHistory;
        };
        s.openInBrowser = [this](const QUrl& address) { browsed << address.toString(); };
        s.openWithSystem = [this](const QString& file) {
            opened << file;
            QFile f(file);
            // The content is read during the call, so it shows what the system would have found
            // then, whatever happens to the file later. A file that cannot be read gives an empty
            // array.
            openedContent = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            return openSucceeds;
        };
        s.quit = [this] { ++quits; };
        s.launchPauseMs = 0;
        server.answer(QStringLiteral("/"), QByteArray("<html>maker</html>"));
    }

    // Windows are closed and their deletions delivered while the recording services are still in
    // place. Those lambdas hold this fixture's address, so they must be replaced before it is
    // destroyed.
    void TearDown() override
    {
        WindowSparkleShowUpdate::closeIfOpen();
        WindowSparkleDownloading::closeIfOpen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        updateServices() = saved;
        PropsandMethods::resetModuleState();
        SkipCounter::remove();
    }

    // A feed with the given version and whatever else the test adds.
    static QByteArray feed(const QString& version, const QString& more = QString())
    {
        return (QStringLiteral("<rss><item><Version>") + version + QStringLiteral("</Version>") + more
                + QStringLiteral("</item></rss>"))
            .toUtf8();
    }

    // Does two things: it registers the notes page on the server and returns the tag that points
    // to it, ready to be passed on to feed().
    QString notesAt(const QString& path = QStringLiteral("/notes.html"))
    {
        server.answer(path, QByteArray("<html><body><h1>What is new</h1><p>Faster lists.</p></body></html>"));
        return QStringLiteral("<releaseurl>") + server.url(path) + QStringLiteral("</releaseurl>");
    }

    // Processes events while waiting and returns as soon as the condition holds; false means that
    // the time ran out.
    static bool waitFor(const std::function<bool()>& condition, int ms = 8000)
    {
        return QTest::qWaitFor(condition, ms);
    }

    // Lets a check run to its end when nothing visible is expected to happen.
    void settle(int ms = 400) { QTest::qWait(ms); }

    LoopbackHttpsServer server;
    UpdateServices saved;
    QStringList messages;
    QStringList upToDate;
    QStringList browsed;
    QStringList opened;
    QByteArray openedContent;
    // The reply showUpToDate gives to its caller; set it before the check starts.
    bool chooseVersionHistory = false;
    bool openSucceeds = true;
    int quits = 0;
};
