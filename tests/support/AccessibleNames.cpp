/*
 * Gathers the window and its descendant widgets, asks Qt's accessibility layer what each is
 * called, and returns the names that tell a listener nothing.
 */
#include "support/AccessibleNames.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QWidget>

namespace AccessibleNames {

QStringList internal(QWidget* window)
{
    static const QRegularExpression camelOrNumbered(QStringLiteral("^([A-Z][a-z]+){2,}\\d*$|^[A-Za-z]+\\d+$"));
    static const QStringList generic{QStringLiteral("Button"), QStringLiteral("Label"), QStringLiteral("Canvas"),
                                     QStringLiteral("Untitled")};
    QStringList found;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren leaves out the window itself, so it is added by hand and checked first.
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        // A widget may have no accessible interface; it has no name to judge and is passed over.
        if (!iface)
            continue;
        const QString name = iface->text(QAccessible::Name);
        if (name.isEmpty())
            continue;
        // A name equal to the object name still passes when it has a space, as "Save as" does.
        const bool isObjectName = !w->objectName().isEmpty() && name == w->objectName() && !name.contains(QLatin1Char(' '));
        if (isObjectName || generic.contains(name) || (camelOrNumbered.match(name).hasMatch() && name == w->objectName()))
            found << QStringLiteral("%1 (%2)").arg(name, QString::fromLatin1(w->metaObject()->className()));
    }
    return found;
}

} // namespace AccessibleNames
