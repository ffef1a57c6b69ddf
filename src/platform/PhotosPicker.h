#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

// A picker of pictures with the shape of the system photos picker: it is presented and returns
// at once; when the user ends the picking it hands back one result per picked item (none when
// cancelled); each result names the image types it can deliver and, on request, delivers a
// file of one type later, on the main thread. A delivered file is the picker's own copy, which
// the receiver may move away; it is never the user's original.

struct PhotosPickerConfiguration
{
    bool imagesOnly = true;
    int selectionLimit = 0;                    // 0: no limit
    int mode = 0;
    int selection = 0;
    int disabledCapabilities = 8;              // no selection actions
    int preferredAssetRepresentationMode = 2;  // compatible
    int popoverWidth = 600;
    int popoverHeight = 800;
};

class PhotosPickerResult
{
public:
    virtual ~PhotosPickerResult() = default;
    virtual QStringList registeredTypeIdentifiers() const = 0;
    // The handler runs once, on the main thread, with the delivered file ("" when none) and an
    // error description ("" when none).
    using Completion = std::function<void(const QString& file, const QString& error)>;
    virtual void loadFileRepresentation(const QString& typeIdentifier, Completion completion) = 0;
};
using PhotosPickerResultPtr = std::shared_ptr<PhotosPickerResult>;
using PhotosPickerResults = QList<PhotosPickerResultPtr>;

class PhotosPicker
{
public:
    virtual ~PhotosPicker() = default;
    using Finished = std::function<void(const PhotosPickerResults& results)>;
    virtual void present(QWidget* anchor, const PhotosPickerConfiguration& configuration, Finished finished) = 0;
    virtual void dismiss() = 0;

    // Makes the picker the application uses; tests install their own.
    using Factory = std::function<std::unique_ptr<PhotosPicker>()>;
    static std::unique_ptr<PhotosPicker> create();
    static void setFactory(Factory factory); // empty: the file picker below
};

// The type identifiers a file can be delivered as, worked out from its content and name
// (for example "public.jpeg" and "public.image" for a JPEG picture).
QStringList typeIdentifiersForFile(const QString& path);
// The file-name patterns of the preferred picture types, for the picker's filter.
QStringList pickerNameFilters();
