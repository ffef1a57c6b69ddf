/*
 * Lets the user pick picture files in a thumbnail window and hands each one over as a temporary
 * copy. present() opens the window; when it reports its files, each path becomes a result that
 * works out its type identifiers at once but copies nothing until loadFileRepresentation() is
 * called. The copy is made on a pool thread, and the completion then runs back on the thread that
 * asked. One table of types feeds both the identifiers and the window's name filters.
 */
#include "platform/PhotosPicker.h"

#include "platform/PhotosPickerWindow.h"
#include "platform/SafeFileWrite.h"
#include "platform/KnownFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMimeDatabase>
#include <QPointer>
#include <QUuid>
#include <QtConcurrent>

namespace {

// Ties an identifier to the MIME types that select it and to the suffixes the picker lists.
// Suffixes are written in lower case, because look-ups lower the file's suffix first; they choose
// the identifier only where rawByName is set.
struct TypeEntry
{
    const char* identifier;
    QStringList mimeTypes;
    QStringList suffixes;
    bool rawByName = false; // raw files read as TIFF or as nothing; their name tells them apart
};

// Row order is visible outside: a file that matches several rows gets its identifiers in this
// order.
const QList<TypeEntry>& typeTable()
{
    static const QList<TypeEntry> table{
        {"public.heic", {QStringLiteral("image/heic"), QStringLiteral("image/heif"), QStringLiteral("image/heic-sequence"), QStringLiteral("image/heif-sequence")}, {QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("hif")}},
        {"public.png", {QStringLiteral("image/png")}, {QStringLiteral("png")}},
        {"public.jpeg", {QStringLiteral("image/jpeg")}, {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("jpe")}},
        {"public.tiff", {QStringLiteral("image/tiff")}, {QStringLiteral("tif"), QStringLiteral("tiff")}},
        {"org.webmproject.webp", {QStringLiteral("image/webp")}, {QStringLiteral("webp")}},
        {"com.microsoft.bmp", {QStringLiteral("image/bmp")}, {QStringLiteral("bmp")}},
        {"com.compuserve.gif", {QStringLiteral("image/gif")}, {QStringLiteral("gif")}},
        {"public.jpeg-2000", {QStringLiteral("image/jp2"), QStringLiteral("image/jpx")}, {QStringLiteral("jp2"), QStringLiteral("j2k"), QStringLiteral("jpf")}},
        {"com.adobe.raw-image", {QStringLiteral("image/x-adobe-dng")}, {QStringLiteral("dng")}, true},
        {"com.canon.cr2-raw-image", {QStringLiteral("image/x-canon-cr2")}, {QStringLiteral("cr2")}, true},
    };
    return table;
}

PhotosPicker::Factory& factory()
{
    static PhotosPicker::Factory f;
    return f;
}

// A copy of the picked file in a folder of its own below the private temporary folder, with
// the original's modification date; the receiver moves it out again.
struct Delivery
{
    QString file;
    QString error;
};

// Runs on a worker thread, so it takes all it needs as an argument and reports failure as text.
// Either the file or the error is filled, never both.
Delivery makeCopy(const QString& original)
{
    const QString temporary = KnownFolders::privateTemporaryPath();
    if (temporary.isEmpty())
        return {{}, QStringLiteral("The temporary folder cannot be used.")};
    // A new folder for each copy lets the copy keep its original name: two files called a.jpg from
    // different folders do not collide. It also means that deleting the folder removes this
    // delivery and no other.
    const QString folder = temporary + QStringLiteral("/.picker/") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QDir().mkpath(folder))
        return {{}, QStringLiteral("The picture could not be prepared.")};
    const QString name = QFileInfo(original).fileName();
    const QString copy = folder + QLatin1Char('/') + name;
    const SafeFileWrite::CopyOutcome copied = SafeFileWrite::copyFile(original, copy, SafeFileWrite::Writer::Existing::Keep);
    if (copied.result == SafeFileWrite::CopyOutcome::Result::SourceUnreadable) {
        // No path is returned on failure, so the receiver could not find this folder to remove it.
        QDir(folder).removeRecursively();
        return {{}, QStringLiteral("The picture \"") + name + QStringLiteral("\" could not be read.")};
    }
    if (copied.result != SafeFileWrite::CopyOutcome::Result::Copied) {
        // A full temporary folder, say: the picture itself is fine, and the user is told why.
        QDir(folder).removeRecursively();
        return {{}, QStringLiteral("The picture \"") + name + QStringLiteral("\" could not be prepared.\n\n") + copied.why
                        + QLatin1Char('.')};
    }
    QFile target(copy);
    // Setting file times needs an open file, and ReadWrite opens it without truncating, which
    // WriteOnly alone would do. If the open fails, the copy is still delivered, with its own
    // dates.
    if (target.open(QIODevice::ReadWrite)) {
        const QFileInfo info(original);
        target.setFileTime(info.lastModified(), QFileDevice::FileModificationTime);
        target.setFileTime(info.lastRead(), QFileDevice::FileAccessTime);
    }
    return {copy, {}};
}

class FileResult : public PhotosPickerResult
{
public:
    explicit FileResult(QString path) : m_path(std::move(path)), m_types(typeIdentifiersForFile(m_path)) {}

    QStringList registeredTypeIdentifiers() const override { return m_types; }

    void loadFileRepresentation(const QString& typeIdentifier, Completion completion) override
    {
        // The identifier only decides whether the request is accepted; nothing is converted.
        // Asking a PNG file for "public.image" delivers the same PNG copy as asking for
        // "public.png".
        bool offered = false;
        for (const QString& t : m_types)
            offered = offered || t.compare(typeIdentifier, Qt::CaseInsensitive) == 0;
        if (!offered) {
            const QString error = QStringLiteral("The picture cannot be delivered as ") + typeIdentifier + QLatin1Char('.');
            // Queued so that a refusal also arrives after this call has returned, as a delivered
            // file does. The lambda holds copies because the locals are gone by then.
            QMetaObject::invokeMethod(qApp, [completion, error] { completion({}, error); }, Qt::QueuedConnection);
            return;
        }
        // The watcher has no parent and the handler does not capture this, so the result object
        // may be destroyed while the copy is still being made; the completion runs all the same.
        auto* watcher = new QFutureWatcher<Delivery>();
        QObject::connect(watcher, &QFutureWatcher<Delivery>::finished, watcher, [watcher, completion] {
            const Delivery d = watcher->result();
            // The result has been copied out already, and deleteLater() waits for the event loop,
            // so the watcher is not destroyed inside its own signal.
            watcher->deleteLater();
            completion(d.file, d.error);
            // Like the system picker, the delivered copy is gone once the handler has returned.
            if (!d.file.isEmpty())
                QDir(QFileInfo(d.file).absolutePath()).removeRecursively();
        });
        watcher->setFuture(QtConcurrent::run(makeCopy, m_path));
    }

private:
    // Must stay declared before m_types: members are initialised in declaration order, and the
    // constructor works out m_types from m_path.
    QString m_path;
    QStringList m_types;
};

// The stand-in for the system photos picker: a window of picture thumbnails that starts in the
// Pictures folder and leaves the window it was opened from working.
class FilePhotosPicker : public PhotosPicker
{
public:
    ~FilePhotosPicker() override { dismiss(); }

    void present(QWidget* anchor, const PhotosPickerConfiguration& configuration, Finished finished) override
    {
        // A window still open from an earlier call is closed first, so that call's handler
        // receives its empty result before the new window appears.
        dismiss();
        QStringList filters = configuration.imagesOnly ? pickerNameFilters() : QStringList{QStringLiteral("*")};
        auto* window = new PhotosPickerWindow(anchor ? anchor->window() : nullptr, configuration.selectionLimit == 1,
                                              filters);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->resize(configuration.popoverWidth, configuration.popoverHeight);
        window->setFolder(KnownFolders::pictures());
        // The handler captures the caller's function and not the picker. An empty file list gives
        // an empty result list, which is how a cancelled picking looks to the caller.
        QObject::connect(window, &PhotosPickerWindow::finished, window, [finished](const QStringList& files) {
            PhotosPickerResults results;
            for (const QString& f : files)
                results.append(std::make_shared<FileResult>(f));
            finished(results);
        });
        m_window = window;
        window->show();
        window->raise();
        window->activateWindow();
    }

    // Closing a window that has not reported yet makes it emit an empty pick, so the caller's
    // handler can run inside this call, and from the destructor too.
    void dismiss() override
    {
        if (m_window && m_window->isVisible())
            m_window->close();
        m_window = nullptr;
    }

private:
    // The window deletes itself when closed; QPointer then turns null instead of dangling.
    QPointer<PhotosPickerWindow> m_window;
};

} // namespace

// The factory is consulted on each call, so setting one affects later pickers and not those
// already made.
std::unique_ptr<PhotosPicker> PhotosPicker::create()
{
    if (factory())
        return factory()();
    return std::make_unique<FilePhotosPicker>();
}

void PhotosPicker::setFactory(Factory f)
{
    factory() = std::move(f);
}

// Returns the specific identifiers first and "public.image" last, or an empty list for a file that
// is no picture. A PNG gives "public.png", "public.image".
QStringList typeIdentifiersForFile(const QString& path)
{
    static const QMimeDatabase db;
    // Content decides; the name only when the content says nothing.
    QMimeType mime = db.mimeTypeForFile(path, QMimeDatabase::MatchContent);
    // The default type is application/octet-stream, meaning the content was not recognised. Plain
    // text saved as a.jpg is recognised as text, so its name is not asked and it gets no
    // identifiers.
    if (mime.isDefault())
        mime = db.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    const QString suffix = QFileInfo(path).suffix().toLower();
    QStringList types;
    // Runs before the MIME match and returns at once: shot.DNG gives "com.adobe.raw-image" and
    // "public.image", whatever its content was taken for.
    for (const TypeEntry& e : typeTable()) {
        if (e.rawByName && e.suffixes.contains(suffix))
            return {QLatin1String(e.identifier), QStringLiteral("public.image")};
    }
    for (const TypeEntry& e : typeTable()) {
        bool match = false;
        // inherits() accepts parent types and aliases as well as the exact name, so one file can
        // match more than one row.
        for (const QString& m : e.mimeTypes)
            match = match || mime.inherits(m);
        if (match)
            types << QLatin1String(e.identifier);
    }
    // An image type without a row, such as SVG, still gets the general identifier alone.
    if (!types.isEmpty() || mime.name().startsWith(QLatin1String("image/")))
        types << QStringLiteral("public.image");
    return types;
}

// Each suffix gives a lower-case and an upper-case pattern, such as *.png and *.PNG. A new table
// row reaches the picker's filter through here without further changes.
QStringList pickerNameFilters()
{
    QStringList patterns;
    for (const TypeEntry& e : typeTable()) {
        for (const QString& s : e.suffixes)
            patterns << QStringLiteral("*.") + s << QStringLiteral("*.") + s.toUpper();
    }
    return patterns;
}
