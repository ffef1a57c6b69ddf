#include "app/WindowMessages.h"

#include <QMessageBox>

void WindowMessages::show(const QString& text) const
{
    if (m_sink) {
        m_sink(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quorvel"), text, QMessageBox::Ok);
    box.exec();
}
