/*
 * Builds a main window for a test and replaces the calls it makes into other subsystems with
 * lambdas that count or store their arguments. SetUp resets the shared global state, points the
 * settings at a member, installs the lambdas and only then creates and opens the window, so calls
 * made during its start are recorded too. A test acts on the window and reads the recorded lists.
 * TearDown undoes this, because the lambdas refer to the fixture and must not outlive it.
 */
#pragma once

#include "app/GlobalMethodes.h"
#include "app/GlobalProperties.h"
#include "app/Settings.h"
#include "main_window/MainWindowServices.h"
#include "main_window/Window1.h"

#include <QStackedWidget>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

// A main window whose calls into other subsystems are recorded instead of carried out.
class MainWindowTest : public ::testing::Test
{
protected:
    struct Batch
    {
        QStringList items;
        int page;
    };

    void SetUp() override
    {
        GlobalMethodes::resetModuleState();
        MainWindowServices::reset();
        Settings::setSource([this] { return settings; });
        MainWindowServices& s = MainWindowServices::current();
        s.initiateBatch = [this](const QStringList& items) {
            // The page is read at the moment of the call, so a test can tell which mode was shown
            // then. While the window is still being constructed the pointer is null and -1 is
            // stored.
            batches.append({items, window ? window->PagePanelViews()->currentIndex() : -1});
        };
        s.addFiles = [this] { ++addFilesCalls; };
        s.showMessage = [this](const QString& text) { messages << text; };
        s.systemLog = [this](const QString& line) { logLines << line; };
        s.showPreferences = [this] { ++preferencesShown; };
        s.showInformation = [this](const QString& text) { informationShown << text; };
        s.getSourceInfo = [this](const QString& file) {
            sourceInfoAsked << file;
            return sourceInfoText;
        };
        s.quitApplication = [this] { ++quits; };
        // A silent check with url u is stored as "1 u", one that is not silent as "0 u".
        s.startUpdateCheck = [this](bool silent, const QString& url) { updateChecks << QStringLiteral("%1 %2").arg(silent).arg(url); };
        s.gpsSetWhichWindow = [this](const QString& receiver) { gpsCalls << QStringLiteral("WhichWindow=") + receiver; };
        s.gpsShowPosition = [this](const QString& lat, const QString& lon, const QString& latRef, const QString& lonRef, int mode) {
            gpsCalls << QStringList{lat, lon, latRef, lonRef, QString::number(mode)}.join(QLatin1Char('|'));
        };
        s.gpsShow = [this] { gpsCalls << QStringLiteral("show"); };
        window = std::make_unique<Window1>();
        window->Event_Open();
    }

    void TearDown() override
    {
        // The window goes first, while the lambdas it may still call are in place.
        window.reset();
        MainWindowServices::reset();
        Settings::setSource({});
        GlobalMethodes::resetModuleState();
    }

    SettingsSnapshot settings;
    std::unique_ptr<Window1> window;
    QList<Batch> batches;
    QStringList messages;
    QStringList logLines;
    QStringList informationShown;
    QStringList sourceInfoAsked;
    QString sourceInfoText = QStringLiteral("---- ExifTool ----\nExifTool Version Number : 12.57");
    QStringList updateChecks;
    QStringList gpsCalls;
    int addFilesCalls = 0;
    int preferencesShown = 0;
    int quits = 0;
};
