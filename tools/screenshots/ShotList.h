#pragma once

#include <QString>
#include <QStringList>

class QImage;
class QWidget;

// What one scene of the screenshot tool saved, and what went wrong on the way. A scene goes on
// after a problem where it can, so one missing picture does not hide the others.
class ShotList
{
public:
    void save(QWidget* widget, const QString& name, int settleMs = 0);
    void save(const QImage& image, const QString& name);
    // Notes the problem when condition is false; returns condition.
    bool check(bool condition, const QString& problem);
    void fail(const QString& problem) { m_problems << problem; }
    // Notes that ExifTool is missing; true when it is there.
    bool needsExifTool();

    QStringList saved() const { return m_saved; }
    QStringList problems() const { return m_problems; }

private:
    QStringList m_saved;
    QStringList m_problems;
};
