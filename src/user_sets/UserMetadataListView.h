#pragma once

#include "user_sets/ContainerCellAddMetadata.h"

#include <QListView>

// The user-metadata window's list: one column of rows drawn by ContainerCellAddMetadata. It
// turns presses on a row's parts into requests; the trash and the clock act on the release,
// wherever the pointer is then, as a button that claimed the press would.
class UserMetadataListView : public QListView
{
    Q_OBJECT
public:
    explicit UserMetadataListView(QWidget* parent = nullptr);

    ContainerCellAddMetadata* cell() const { return m_cell; }
    // Where a part of a row lies, in viewport coordinates; for tests that click like a user.
    QRect partRect(int row, ContainerCellAddMetadata::Part part) const;

signals:
    void placeholderClicked(int row);
    void removeRequested(int row);
    void clockRequested(int row);
    void popupRequested(int row, const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The same requests from the keyboard: Return or Space on the placeholder adds a tag, on a
    // tag row opens its value; Delete removes a tag row.
    void keyPressEvent(QKeyEvent* event) override;

private:
    ContainerCellAddMetadata* m_cell = nullptr;
    ContainerCellAddMetadata::Part m_armedPart = ContainerCellAddMetadata::Part::None;
    int m_armedRow = -1;
};
