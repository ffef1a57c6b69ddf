#pragma once

#include <QSize>
#include <QString>

#include <memory>

// One item of the single-view editor's toolbar: identifier, label, picture (or the control it
// carries) and its fixed size. A click names the editor operation by the item's label.
class MyNSToolbarItemMBS1
{
public:
    enum class Command { None, Save, RemoveMode, Add };
    enum class Content { Picture, PullDown, SearchField };

    explicit MyNSToolbarItemMBS1(const QString& identifier) : m_identifier(identifier) {}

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
    Content content() const { return m_content; }
    void setContent(Content content) { m_content = content; }

    Command Event_Action() const { return commandForLabel(m_label); }
    // Every item stays enabled; the operations say when there is nothing to do.
    bool Event_validate() const { return true; }

    // "Save Changes", "Remove Mode", "Add" (letter case ignored); anything else does nothing.
    static Command commandForLabel(const QString& label);

private:
    QString m_identifier;
    QString m_label;
    QString m_pictureName;
    QSize m_minSize;
    QSize m_maxSize;
    bool m_template = false;
    Content m_content = Content::Picture;
};

using MyNSToolbarItemMBS1Ptr = std::shared_ptr<MyNSToolbarItemMBS1>;
