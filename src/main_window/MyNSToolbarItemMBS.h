#pragma once

#include <QSize>
#include <QString>

#include <memory>

// What a click on a toolbar item asks the main window to do.
struct ToolbarCommand
{
    enum class Kind { None, ShowPage, ShowSettings };
    Kind kind = Kind::None;
    int page = -1; // for ShowPage
};

// One item of the main window's mode toolbar: its identifier (which is also its label), the
// named picture it shows and the fixed square it is drawn in. The widget side turns it into an
// action; the item itself decides what a click means.
class MyNSToolbarItemMBS
{
public:
    explicit MyNSToolbarItemMBS(const QString& identifier);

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

    // A click: the command for the item's label, letter case ignored.
    ToolbarCommand Event_Action() const { return commandForLabel(m_label); }
    // Items are never disabled.
    bool Event_validate() const { return true; }

    static ToolbarCommand commandForLabel(const QString& label);

private:
    QString m_identifier;
    QString m_label;
    QString m_pictureName;
    QSize m_minSize;
    QSize m_maxSize;
    bool m_template = false;
};

using MyNSToolbarItemMBSPtr = std::shared_ptr<MyNSToolbarItemMBS>;
