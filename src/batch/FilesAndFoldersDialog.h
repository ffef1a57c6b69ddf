#pragma once

#include <QFileDialog>
#include <QStringList>

// An open dialog in which files and folders can be chosen together, several at a time: Qt's
// own (non-native) file dialog with its views in extended selection, whose Open takes what is
// selected in the view, folders included, instead of entering a selected folder. A double
// click on a folder still opens it for browsing.
class FilesAndFoldersDialog : public QFileDialog
{
    Q_OBJECT
public:
    explicit FilesAndFoldersDialog(QWidget* parent, const QString& startFolder);

    QStringList chosen() const { return m_chosen; }

    // Shows the dialog modally; the chosen items in their order, [] when cancelled.
    static QStringList choose(const QString& startFolder);

public slots:
    void accept() override;

private:
    QStringList m_chosen;
};
