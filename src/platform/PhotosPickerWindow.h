#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class ThumbnailBrowser;

// The window of the photos picker stand-in: the pictures of one folder as a grid of
// thumbnails, with a button to look in another folder. It is an ordinary window beside the main
// window, never modal: the main window keeps working while it is open. "Add" (or a double click,
// or Return) ends the picking with the chosen pictures; "Cancel" or closing the window ends it
// with none. Either way `finished` is emitted once.
class PhotosPickerWindow : public QWidget
{
    Q_OBJECT
public:
    PhotosPickerWindow(QWidget* parent, bool singlePicture, const QStringList& nameFilters);

    void setFolder(const QString& folder);
    QString folder() const { return m_folder; }
    // The pictures listed from the folder, in the grid's order.
    QStringList files() const { return m_files; }
    void selectFiles(const QStringList& files);
    QStringList selectedFiles() const;

    ThumbnailBrowser* browser() const { return m_browser; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* cancelButton() const { return m_cancel; }

    void add();
    void cancel();

signals:
    void finished(const QStringList& files);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void chooseFolder();
    void updateAddButton();
    void finish(const QStringList& files);

    QStringList m_nameFilters;
    QString m_folder;
    QStringList m_files;
    QLabel* m_folderLabel;
    QPushButton* m_chooseFolder;
    ThumbnailBrowser* m_browser;
    QPushButton* m_cancel;
    QPushButton* m_add;
    bool m_finished = false;
};
