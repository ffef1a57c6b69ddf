#include "user_sets/UserSetsServices.h"

#include "app/GlobalMethodes.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

UserSetsServices defaults()
{
    UserSetsServices s;
    s.chooseSaveFile = [](QWidget* parent, const QString& startPath) {
        return QFileDialog::getSaveFileName(parent, QString(), startPath);
    };
    s.chooseOpenFile = [](QWidget* parent, const QString& startFolder) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Select xml metadata file"), startFolder,
                                            QStringLiteral("XML (*.xml *.XML)"));
    };
    s.showMessage = [](QWidget* parent, const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quorvel"), text, QMessageBox::Ok, parent);
        box.setAccessibleName(QStringLiteral("Message"));
        box.exec();
    };
    // Until a date dialog exists no date can be picked.
    s.pickDate = [](QWidget*) {
        GlobalMethodes::PickedDate.clear();
        return GlobalMethodes::PickedDate;
    };
    return s;
}

} // namespace

UserSetsServices& userSetsServices()
{
    static UserSetsServices services = defaults();
    return services;
}

void resetUserSetsServices()
{
    userSetsServices() = defaults();
}
