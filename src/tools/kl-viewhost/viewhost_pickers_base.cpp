// The search field and the employee picker of kl-viewhost.
#include "viewhost_pickers_base.h"

#include "kl_pickuser.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>

namespace kl::viewhost {

// The dialog lives on the stack and exec() blocks until it is closed, so no window is left to
// return. Its fields are children of the form and go with it.
QWidget *OpenPickerUserForm(const TViewhostContext &context, QWidget *owner)
{
    QDialog form(owner);
    form.setWindowTitle(QStringLiteral("Auswahlfelder"));
    auto *layout = new QFormLayout(&form);
    auto *search = new TKLSearchEdit(&form);
    search->SetEmptyText(QStringLiteral("Suchen"));
    search->setMinimumWidth(260);
    layout->addRow(QStringLiteral("&Suche:"), search);
    auto *picker = new TKLPickUser(&form);
    picker->setMinimumWidth(260);
    layout->addRow(QStringLiteral("&Mitarbeiter:"), picker);
    // This second picker gets no user, so that its own empty text can be seen beside the filled
    // one.
    auto *empty = new TKLPickUser(&form);
    empty->SetEmptyText(QStringLiteral("Mitarbeiter suchen"));
    layout->addRow(QStringLiteral("&Vertretung:"), empty);
    if (!context.key.isEmpty()) {
        picker->setUser_nr(context.key);
    } else {
        // what a user does: type a name and press Enter (one hit is taken)
        picker->SetSearchtext(QStringLiteral("Berger"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key press before it returns, so the picker has handled Enter by
        // the time its tooltip is read below.
        QCoreApplication::sendEvent(picker, &enter);
    }
    // The label takes the tooltip's text once; a user picked later in the open dialog does not
    // change it.
    auto *hint = new QLabel(picker->toolTip(), &form);
    layout->addRow(QString(), hint);
    form.resize(420, form.sizeHint().height());
    form.exec();
    return nullptr;
}

} // namespace kl::viewhost
