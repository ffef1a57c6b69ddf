#include "app/Preferences.h"

#include "app/BackupNameRules.h"
#include "app/GlobalMethodes.h"
#include "app/MainWindowHooks.h"
#include "app/WindowPreferences.h"
#include "platform/SafeFileWrite.h"
#include "platform/KnownFolders.h"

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

void flag(QString& out, const char* key, bool on)
{
    out += QStringLiteral("<key>") + QLatin1String(key) + QLatin1Char(' ') + (on ? QLatin1Char('1') : QLatin1Char('0'))
        + QStringLiteral("</key>") + LineEnd + QStringLiteral(" <false/>") + LineEnd;
}

void text(QString& out, const char* key, const QString& value)
{
    out += QStringLiteral("<key>") + QLatin1String(key) + QLatin1Char(' ') + PreferencesFile::encodeText(value)
        + QStringLiteral("</key>") + LineEnd;
}

// The backup name parts are kept without the blanks at their ends; only blanks, so that a part
// made of a line break or a tab is kept as it is rather than emptied.
QString withoutEndBlanks(const QString& value)
{
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && value.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && value.at(end - 1) == QLatin1Char(' '))
        --end;
    return value.mid(begin, end - begin);
}

// A character the file cannot hold as it is: line ends and other control characters, half of a
// surrogate pair (UTF-8 has no form for it), and white space at either end, which the reader
// takes off.
bool needsReference(const QString& value, qsizetype i)
{
    const QChar c = value.at(i);
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F)
        return true;
    if (c.isHighSurrogate())
        return i + 1 >= value.size() || !value.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !value.at(i - 1).isHighSurrogate();
    return c.isSpace() && (i == 0 || i == value.size() - 1);
}

} // namespace

namespace PreferencesFile {

QString path()
{
    return KnownFolders::preferences() + QLatin1Char('/') + KnownFolders::bundleIdentifier()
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
    QString out;
    out.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (needsReference(value, i))
            out += QStringLiteral("&#") + QString::number(c.unicode()) + QLatin1Char(';');
        else
            out += c;
    }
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
            // "&#" one to five digits ";": one UTF-16 unit, as the writer gives them.
            qsizetype digits = 0;
            while (rest.size() > 2 + digits && digits < 5 && rest.at(2 + digits).isDigit()
                   && rest.at(2 + digits).unicode() < 0x80)
                ++digits;
            if (rest.startsWith(QLatin1String("&#")) && digits > 0 && rest.size() > 2 + digits
                && rest.at(2 + digits) == QLatin1Char(';')) {
                const uint unit = rest.mid(2, digits).toUInt();
                if (unit <= 0xFFFF) {
                    out += QChar(char16_t(unit));
                    i += 2 + digits;
                    continue;
                }
            }
        }
        out += value.at(i);
    }
    return out;
}

QByteArray compose(const SettingsSnapshot& s, const QString& targetFolder)
{
    QString out = Header + LineEnd;
    // Written as the reader will take them, so what is read back is what was written.
    const BackupNameRules::Parts backup = BackupNameRules::effective(withoutEndBlanks(s.SwitchOptionsBackupPrefix),
                                                                     withoutEndBlanks(s.SwitchOptionsBackupSuffix));
    flag(out, "SwitchOptionsAllwaysBackup", s.SwitchOptionsAllwaysBackup);
    text(out, "SwitchOptionsBackupPrefix", backup.prefix);
    text(out, "SwitchOptionsBackupSuffix", backup.suffix);
    flag(out, "showHorizontalDottedLines", s.showHorizontalDottedLines);
    flag(out, "showMediaInfoData", s.showMediaInfoData);
    flag(out, "ChangeColorWhenEdited", s.ChangeColorWhenEdited);
    flag(out, "SwitchPreserveDates", s.SwitchPreserveDates);
    flag(out, "DisableVibrancy", s.DisableVibrancy);
    flag(out, "AnimatedMapView", s.AnimatedMapView);
    if (!targetFolder.isEmpty())
        text(out, "TextFieldSetTargetFolder", shellEscape(targetFolder));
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
    // A key counts only where the file's own layout puts it: "<key>" and the name at the start of
    // a line. Looking anywhere would let a text value that holds another key's name (a backup
    // suffix "appearanceMode 0") change that setting at the next start.
    const QStringView all(text);
    qsizetype lineStart = 0;
    while (lineStart <= all.size()) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < all.size() && all.at(lineEnd) != QLatin1Char('\r') && all.at(lineEnd) != QLatin1Char('\n'))
            ++lineEnd;
        QStringView line = all.mid(lineStart, lineEnd - lineStart);
        while (!line.isEmpty() && (line.front() == QLatin1Char(' ') || line.front() == QLatin1Char('\t')))
            line = line.mid(1);
        if (line.startsWith(QLatin1String("<key>"), Qt::CaseInsensitive)) {
            const QStringView named = line.mid(5);
            if (named.startsWith(key, Qt::CaseInsensitive)) {
                const QStringView rest = named.mid(key.size());
                // "<key>SwitchOptionsBackupPrefixes ..." is another key.
                if (rest.isEmpty() || rest.front() == QLatin1Char(' ') || rest.front() == QLatin1Char('<')) {
                    const qsizetype end = rest.indexOf(QLatin1Char('<'));
                    const QStringView value = end < 0 ? rest : rest.left(end);
                    if (value.isEmpty())
                        return std::nullopt;
                    return value.trimmed().toString();
                }
            }
        }
        lineStart = lineEnd + 1;
    }
    return std::nullopt;
}

namespace {

// A switch entry reads as on or off only when its value is exactly that digit.
bool flagIs(const QString& text, const QString& key, QChar digit)
{
    const std::optional<QString> value = textValue(text, key);
    return value && value->size() == 1 && value->at(0) == digit;
}

bool isOff(const QString& text, const char* key)
{
    return flagIs(text, QLatin1String(key), QLatin1Char('0'));
}

bool isOn(const QString& text, const char* key)
{
    return flagIs(text, QLatin1String(key), QLatin1Char('1'));
}

} // namespace

Loaded parse(const QString& t)
{
    Loaded loaded;
    SettingsSnapshot& s = loaded.settings;

    // The target folder; one that is gone or not absolute falls back to Pictures.
    if (const auto value = textValue(t, QStringLiteral("TextFieldSetTargetFolder")); value && !value->isEmpty()) {
        const QString folder = shellUnescape(decodeText(*value));
        const QFileInfo info(folder);
        if (!folder.isEmpty() && info.isAbsolute() && info.exists())
            loaded.targetFolder = info.canonicalFilePath();
        else
            loaded.targetFolder = KnownFolders::pictures();
    }

    // The destination group: the target folder, then the same folder, then asking, as the radio
    // buttons were set in that order; each one selected deselects the others.
    bool same = false, target = false, ask = false;
    if (!isOff(t, "SwitchSaveToTargetFolder")) {
        target = true;
        same = ask = false;
    }
    if (!isOff(t, "SwitchSaveToSameFolder")) {
        same = true;
        target = ask = false;
    } else {
        same = false;
    }
    if (isOn(t, "SwitchAlwaysaskfordestinationfolder")) {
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

    s.SwitchOptionsAllwaysBackup = !isOff(t, "SwitchOptionsAllwaysBackup");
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

    s.showHorizontalDottedLines = isOn(t, "showHorizontalDottedLines");
    s.showMediaInfoData = !isOff(t, "showMediaInfoData");
    s.ChangeColorWhenEdited = !isOff(t, "ChangeColorWhenEdited");
    s.SwitchPreserveDates = !isOff(t, "SwitchPreserveDates");
    s.DisableVibrancy = isOn(t, "DisableVibrancy");
    s.AnimatedMapView = !isOff(t, "AnimatedMapView");
    s.SwitchShowInFinder = !isOff(t, "SwitchShowInFinder");
    s.RadioButtonOpenOneWindow = !isOff(t, "RadioButtonOpenOneWindow");
    s.RadioButtonInfoOpenOneWindow = !isOff(t, "RadioButtonInfoOpenOneWindow");
    if (isOff(t, "appearanceMode"))
        s.appearanceMode = 0;
    else if (isOn(t, "appearanceMode"))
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

bool writeFile(const QString& filePath, const QByteArray& content, QString* why)
{
    // Not QSaveFile: it renames its temporary file over the old one even when the buffered
    // content could not be flushed (a full disk), leaving an empty preferences file.
    return SafeFileWrite::replaceFile(filePath, content, why);
}

QString failureMessage(const QString& why, bool earlierFileKept)
{
    QString text = QStringLiteral("Your preferences could not be saved.\n\n")
                   + (why.isEmpty() ? QStringLiteral("The file could not be written") : why) + QLatin1Char('.');
    if (earlierFileKept)
        text += QStringLiteral(" The preferences saved before are kept.");
    return text;
}

} // namespace PreferencesFile

namespace GlobalMethodes {

bool Save_Prefs(QString* failure)
{
    const QString file = PreferencesFile::path();
    if (file.isEmpty())
        return true;
    const bool existed = QFileInfo(file).isFile();
    QString why;
    if (!PreferencesFile::writeFile(file, PreferencesFile::compose(Settings::current(), SettargetFolder), &why)
        && failure)
        *failure = PreferencesFile::failureMessage(why, existed);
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
