#include "app/Preferences.h"

#include "app/BackupNameRules.h"
#include "app/GlobalMethodes.h"
#include "app/MainWindowHooks.h"
#include "app/WindowPreferences.h"
#include "platform/SafeFileWrite.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString Header = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"
    "<plist version=\"1.0\"><dict>");

constexpr QChar LineEnd = QChar(13);

// Characters a shell would take for something else; each gets a backslash.
const QString ShellSpecial = QStringLiteral(" \t!\"#$&'()*;<>?[\\]`{|}~");

bool contains(const QString& text, const QString& piece)
{
    return text.contains(piece, Qt::CaseInsensitive);
}

void flag(QString& out, const char* key, bool on)
{
    out += QStringLiteral("<key>") + QLatin1String(key) + QLatin1Char(' ') + (on ? QLatin1Char('1') : QLatin1Char('0'))
        + QStringLiteral("</key>") + LineEnd + QStringLiteral(" <false/>") + LineEnd;
}

void text(QString& out, const char* key, const QString& value)
{
    out += QStringLiteral("<key>") + QLatin1String(key) + QLatin1Char(' ') + PreferencesFile::encodeText(value.trimmed())
        + QStringLiteral("</key>") + LineEnd;
}

} // namespace

namespace PreferencesFile {

QString path()
{
    return SpecialFolders::preferences() + QLatin1Char('/') + SpecialFolders::bundleIdentifier()
        + QStringLiteral("1.plist");
}

QString shellEscape(const QString& path)
{
    QString out;
    out.reserve(path.size() + 8);
    for (QChar c : path) {
        if (ShellSpecial.contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString shellUnescape(const QString& escaped)
{
    QString out;
    out.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        if (escaped.at(i) == QLatin1Char('\\')) {
            if (i + 1 < escaped.size())
                out += escaped.at(++i);
            continue;
        }
        out += escaped.at(i);
    }
    return out;
}

QString encodeText(const QString& value)
{
    QString out = value;
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    return out;
}

QString decodeText(const QString& value)
{
    if (!value.contains(QLatin1Char('&')))
        return value;
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('&')) {
            const QStringView rest = QStringView(value).mid(i);
            if (rest.startsWith(QLatin1String("&amp;"), Qt::CaseInsensitive)) {
                out += QLatin1Char('&');
                i += 4;
                continue;
            }
            if (rest.startsWith(QLatin1String("&lt;"), Qt::CaseInsensitive)) {
                out += QLatin1Char('<');
                i += 3;
                continue;
            }
        }
        out += value.at(i);
    }
    return out;
}

QByteArray compose(const SettingsSnapshot& s, const QString& targetFolder)
{
    QString out = Header + LineEnd;
    flag(out, "SwitchOptionsAllwaysBackup", s.SwitchOptionsAllwaysBackup);
    text(out, "SwitchOptionsBackupPrefix", s.SwitchOptionsBackupPrefix);
    text(out, "SwitchOptionsBackupSuffix", s.SwitchOptionsBackupSuffix);
    flag(out, "showHorizontalDottedLines", s.showHorizontalDottedLines);
    flag(out, "showMediaInfoData", s.showMediaInfoData);
    flag(out, "ChangeColorWhenEdited", s.ChangeColorWhenEdited);
    flag(out, "SwitchPreserveDates", s.SwitchPreserveDates);
    flag(out, "DisableVibrancy", s.DisableVibrancy);
    flag(out, "AnimatedMapView", s.AnimatedMapView);
    if (!targetFolder.isEmpty())
        text(out, "TextFieldSetTargetFolder", shellEscape(targetFolder).trimmed());
    flag(out, "SwitchSaveToSameFolder", s.SwitchSaveToSameSolder);
    flag(out, "SwitchSaveToTargetFolder", s.SwitchSaveToTargetFolder);
    flag(out, "SwitchAlwaysaskfordestinationfolder", s.SwitchAlwaysaskfordestinationfolder);
    flag(out, "SwitchShowInFinder", s.SwitchShowInFinder);
    flag(out, "RadioButtonOpenOneWindow", s.RadioButtonOpenOneWindow);
    flag(out, "RadioButtonOpenSeperateWindows", !s.RadioButtonOpenOneWindow);
    flag(out, "RadioButtonInfoOpenOneWindow", s.RadioButtonInfoOpenOneWindow);
    out += QStringLiteral("<key>appearanceMode ") + QString::number(s.appearanceMode) + QStringLiteral("</key>")
        + LineEnd + QStringLiteral(" <false/>") + LineEnd;
    out += QStringLiteral("</dict>") + LineEnd + QStringLiteral("</plist>") + LineEnd;
    return out.toUtf8();
}

std::optional<QString> textValue(const QString& text, const QString& key)
{
    const qsizetype at = text.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + key.size();
    qsizetype end = text.indexOf(QLatin1Char('<'), at);
    if (end < 0)
        end = text.size();
    if (end <= start)
        return std::nullopt;
    return text.mid(start, end - start).trimmed();
}

Loaded parse(const QString& t)
{
    Loaded loaded;
    SettingsSnapshot& s = loaded.settings;

    // 1. The target folder.
    if (const auto value = textValue(t, QStringLiteral("TextFieldSetTargetFolder")); value && !value->isEmpty()) {
        const QString folder = shellUnescape(decodeText(*value));
        const QFileInfo info(folder);
        if (!folder.isEmpty() && info.isAbsolute() && info.exists())
            loaded.targetFolder = info.canonicalFilePath();
        else
            loaded.targetFolder = SpecialFolders::pictures();
    }

    // 2, 3, 13: the destination group, applied in that order; selecting one deselects the others.
    bool same = false, target = false, ask = false;
    if (!contains(t, QStringLiteral("SwitchSaveToTargetFolder 0"))) {
        target = true;
        same = ask = false;
    }
    if (!contains(t, QStringLiteral("SwitchSaveToSameFolder 0"))) {
        same = true;
        target = ask = false;
    } else {
        same = false;
    }
    if (contains(t, QStringLiteral("SwitchAlwaysaskfordestinationfolder 1"))) {
        ask = true;
        same = target = false;
    } else {
        ask = false;
    }
    if (!same && !target && !ask)
        same = true; // a group of radio buttons always has one selected
    s.SwitchSaveToSameSolder = same;
    s.SwitchSaveToTargetFolder = target;
    s.SwitchAlwaysaskfordestinationfolder = ask;

    s.SwitchOptionsAllwaysBackup = !contains(t, QStringLiteral("SwitchOptionsAllwaysBackup 0"));
    s.SwitchOptionsBackupPrefix = BackupNameRules::DefaultPrefix;
    if (const auto v = textValue(t, QStringLiteral("SwitchOptionsBackupPrefix")))
        s.SwitchOptionsBackupPrefix = decodeText(*v);
    s.SwitchOptionsBackupSuffix.clear();
    if (const auto v = textValue(t, QStringLiteral("SwitchOptionsBackupSuffix")))
        s.SwitchOptionsBackupSuffix = decodeText(*v);
    // Both parts empty would make the backup the file itself.
    const BackupNameRules::Parts parts =
        BackupNameRules::effective(s.SwitchOptionsBackupPrefix, s.SwitchOptionsBackupSuffix);
    s.SwitchOptionsBackupPrefix = parts.prefix;
    s.SwitchOptionsBackupSuffix = parts.suffix;

    s.showHorizontalDottedLines = contains(t, QStringLiteral("showHorizontalDottedLines 1"));
    s.showMediaInfoData = !contains(t, QStringLiteral("showMediaInfoData 0"));
    s.ChangeColorWhenEdited = !contains(t, QStringLiteral("ChangeColorWhenEdited 0"));
    s.SwitchPreserveDates = !contains(t, QStringLiteral("SwitchPreserveDates 0"));
    s.DisableVibrancy = contains(t, QStringLiteral("DisableVibrancy 1"));
    s.AnimatedMapView = !contains(t, QStringLiteral("AnimatedMapView 0"));
    s.SwitchShowInFinder = !contains(t, QStringLiteral("SwitchShowInFinder 0"));
    s.RadioButtonOpenOneWindow = !contains(t, QStringLiteral("RadioButtonOpenOneWindow 0"));
    s.RadioButtonInfoOpenOneWindow = !contains(t, QStringLiteral("RadioButtonInfoOpenOneWindow 0"));
    if (contains(t, QStringLiteral("appearanceMode 0")))
        s.appearanceMode = 0;
    else if (contains(t, QStringLiteral("appearanceMode 1")))
        s.appearanceMode = 1;
    else
        s.appearanceMode = 2;
    return loaded;
}

std::optional<QString> readText(const QString& filePath)
{
    if (!QFileInfo(filePath).isFile())
        return std::nullopt;
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(f.read(MaxReadBytes));
}

bool writeFile(const QString& filePath, const QByteArray& content)
{
    // Not QSaveFile: it renames its temporary file over the old one even when the buffered
    // content could not be flushed (a full disk), leaving an empty preferences file.
    return SafeFileWrite::replaceFile(filePath, content);
}

} // namespace PreferencesFile

namespace GlobalMethodes {

bool Save_Prefs()
{
    const QString file = PreferencesFile::path();
    if (file.isEmpty())
        return true;
    PreferencesFile::writeFile(file, PreferencesFile::compose(Settings::current(), SettargetFolder));
    return true;
}

bool Load_Prefs()
{
    WindowPreferences* w = WindowPreferences::instance();
    QString text;
    const QString file = PreferencesFile::path();
    if (QFileInfo::exists(file)) {
        const std::optional<QString> read = PreferencesFile::readText(file);
        if (!read)
            return true; // unreadable: every control keeps its own default
        text = *read;
    }
    const PreferencesFile::Loaded loaded = PreferencesFile::parse(text);
    if (loaded.targetFolder)
        w->setTargetFolder(*loaded.targetFolder);
    w->applySnapshot(loaded.settings);
    MainWindowHooks::setVibrancy(!loaded.settings.DisableVibrancy);
    MainWindowHooks::setRadioPairs({loaded.settings.RadioButtonOpenOneWindow, loaded.settings.RadioButtonInfoOpenOneWindow});
    return true;
}

} // namespace GlobalMethodes
