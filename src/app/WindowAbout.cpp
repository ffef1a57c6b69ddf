/*
 * Builds the about box with fixed geometry and hands out its one living instance through a guarded
 * pointer. instance() creates the window but leaves it hidden, so the caller has to show it, while
 * existing() just looks it up. The constructor calls Label2_Opening() after the second label has
 * been made, since that method writes into it.
 */
#include "app/WindowAbout.h"

#include "app/App.h"
#include "app/NamedPictures.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace {

// A QPointer turns null by itself when the window is deleted on close, so instance() then builds a
// new window instead of returning a dangling pointer.
QPointer<WindowAbout>& shared()
{
    static QPointer<WindowAbout> w;
    return w;
}

// Draws the whole 256 x 256 application picture into its 128 x 128 area.
class PictureCanvas : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        NamedPictures::drawMapped(p, NamedPictures::Quorvel256(), QRectF(0, 0, 128, 128), QRectF(0, 0, 256, 256));
    }
};

} // namespace

WindowAbout* WindowAbout::instance()
{
    if (!shared())
        shared() = new WindowAbout();
    return shared();
}

WindowAbout* WindowAbout::existing()
{
    return shared();
}

WindowAbout::WindowAbout() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("WindowAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint drops the default title bar hints, which leaves the title and the close
    // button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("About"));
    setAccessibleName(QStringLiteral("About"));
    setFixedSize(264, 218);

    m_canvas1 = new PictureCanvas(this);
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_canvas1->setAccessibleName(QStringLiteral("Quorvel"));
    m_canvas1->setFocusPolicy(Qt::NoFocus);
    m_canvas1->setAttribute(Qt::WA_TranslucentBackground);
    m_canvas1->setGeometry(64, 3, 128, 128);

    auto label = [this](const char* name, const QString& text, QRect geometry) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(geometry);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        l->setTextInteractionFlags(Qt::NoTextInteraction);
        l->setWordWrap(false);
        return l;
    };
    m_label1 = label("Label1", QStringLiteral("Quorvel"), QRect(64, 135, 136, 22));
    // The label's own font is the starting point, so its family stays and just size and weight
    // change.
    QFont bold = m_label1->font();
    bold.setPointSize(15);
    bold.setBold(true);
    m_label1->setFont(bold);
    m_label1->setAccessibleName(m_label1->text());

    m_label2 = label("Label2", QString(), QRect(35, 160, 194, 16));
    QFont small = m_label2->font();
    small.setPointSize(11);
    m_label2->setFont(small);
    Label2_Opening();

    m_label3 = label("Label3", QStringLiteral("Written by Brenmoor"), QRect(64, 178, 136, 20));
    m_label3->setAccessibleName(m_label3->text());
}

// The accessible name is copied from the finished text, so a screen reader reads the same version
// that is drawn.
void WindowAbout::Label2_Opening()
{
    m_label2->setText(QStringLiteral("Version ") + App::versionText());
    m_label2->setAccessibleName(m_label2->text());
}
