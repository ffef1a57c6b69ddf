#pragma once

#include <QWidget>

class QPlainTextEdit;

// A plain text window, "Metadata Information", that shows a listing someone else puts into
// LabelData. One at most; closing destroys it with its text.
class WindowInformation : public QWidget
{
    Q_OBJECT
public:
    // The shared instance; a newly created one is shown at once.
    static WindowInformation* instance();
    static WindowInformation* existing();

    QPlainTextEdit* LabelData() const { return m_labelData; }

    void Event_Open();

    static constexpr int TopBand = 35;

private:
    WindowInformation();
    QPlainTextEdit* m_labelData = nullptr;
};
