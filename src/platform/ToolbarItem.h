#pragma once

#include <QSize>
#include <QString>

// What every toolbar item of ours carries: its identifier, label, the named picture it shows and
// the fixed size it is drawn in. Each window's item class adds what a click on it means; the
// widget side turns the item into an action.
class ToolbarItem
{
public:
    explicit ToolbarItem(const QString& identifier) : m_identifier(identifier) {}

    QString identifier() const { return m_identifier; }
    QString label() const { return m_label; }
    void setLabel(const QString& label) { m_label = label; }
    QSize minSize() const { return m_minSize; }
    QSize maxSize() const { return m_maxSize; }
    void setMinSize(QSize size) { m_minSize = size; }
    void setMaxSize(QSize size) { m_maxSize = size; }
    QString pictureName() const { return m_pictureName; }
    void setPictureName(const QString& name) { m_pictureName = name; }
    bool isTemplateImage() const { return m_template; }
    void setTemplateImage(bool on) { m_template = on; }

    // Items are never disabled; the operations themselves say when there is nothing to do.
    bool Event_validate() const { return true; }

private:
    QString m_identifier;
    QString m_label;
    QString m_pictureName;
    QSize m_minSize;
    QSize m_maxSize;
    bool m_template = false;
};
