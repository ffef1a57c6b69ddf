#pragma once

#include <QSize>
#include <QString>

#include <memory>

// One item of the user-metadata window's toolbar: identifier, label, picture and its fixed
// square. A click names the window operation by the item's label.
class MyNSToolbarItemMBS3
{
public:
    enum class Command { None, LoadMetadata, SaveMetadata };

    explicit MyNSToolbarItemMBS3(const QString& identifier) : m_identifier(identifier) {}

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

    Command Event_Action() const { return commandForLabel(m_label); }
    // Both items stay enabled whatever the list holds; the operations say when there is nothing to do.
    bool Event_validate() const { return true; }

    static Command commandForLabel(const QString& label);

private:
    QString m_identifier;
    QString m_label;
    QString m_pictureName;
    QSize m_minSize;
    QSize m_maxSize;
    bool m_template = false;
};

using MyNSToolbarItemMBS3Ptr = std::shared_ptr<MyNSToolbarItemMBS3>;
