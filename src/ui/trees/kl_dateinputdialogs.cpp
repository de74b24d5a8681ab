// The date and date-time input dialogs.
#include "kl_dateinputdialogs.h"

#include "kl_datetimeedit.h"
#include "kl_desktopnotifier.h"
#include "kl_inputdialogs.h"
#include "kl_pickdate.h"
#include "kl_taskstatedialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace kl::desktop {

// Works on a copy: the accepted handler fills entered, and date is overwritten only after the
// dialog has reported success. If setDate raises, the unique_ptr frees the half-built dialog and
// date is unchanged.
bool InputDateDialog(QWidget *owner, const QString &caption, const QString &prompt, TDateTime &date)
{
    std::unique_ptr<TFrmKLBaseInputDialog> dialog(CreateInputDialog(owner, true));
    dialog->setWindowTitle(caption);
    dialog->resize(200, 100);
    dialog->addPrompt(prompt, 3, 3, 3, 3);
    auto *picker = new TKLPickDate(dialog.get());
    picker->setObjectName(QStringLiteral("edDate"));
    picker->setDate(date);   // raises for a date out of range
    picker->setContentsMargins(3, 3, 3, 3);
    dialog->body()->addWidget(picker);
    dialog->pressOkOnEnter(picker);
    picker->setFocus();
    picker->selectAll();
    TDateTime entered = date;
    // The reference to entered stays valid because the dialog runs inside this function. The check
    // comes before the read, so a date it rejects by raising is not taken over.
    QObject::connect(dialog.get(), &QDialog::accepted, picker, [&entered, picker] {
        picker->CheckValidDate();
        entered = picker->Date();
    });
    // release() gives up ownership here, so neither the dialog nor the picker may be touched
    // afterwards. This is why the result was copied out in the handler.
    if (!KLExecAndFreeDialog(dialog.release()))
        return false;
    date = entered;
    return true;
}

// Splits the value over two fields and joins it again on OK: 14:30 on some day appears as that day
// in the date field and 14:30 in the time edit.
bool InputDateTimeDialog(QWidget *owner, const QString &caption, const QString &prompt, TDateTime &value,
                         const QString &info)
{
    std::unique_ptr<TFrmKLBaseInputDialog> dialog(CreateInputDialog(owner, false));
    dialog->setWindowTitle(caption);
    dialog->resize(180, 100);
    dialog->addPrompt(prompt, 12, 8, 12, 0);
    auto *picker = new TKLPickDate(dialog.get());
    picker->setObjectName(QStringLiteral("edDate"));
    picker->setDate(DateOf(value));   // raises for a date out of range
    auto *time = new TqvKLDateTimeEdit(dialog.get());
    time->setObjectName(QStringLiteral("edTime"));
    time->setDataType(dtTime);
    time->setDatetime(TimeOf(value));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(12, 3, 12, 3);
    row->setSpacing(6);
    row->addWidget(picker, 1);
    row->addWidget(time);
    dialog->body()->addLayout(row);
    if (!info.isEmpty()) {
        QLabel *label = KLInputInfoLabel(info, dialog.get());
        label->setContentsMargins(12, 3, 12, 3);
        dialog->body()->addWidget(label);
    }
    dialog->addButtonRow(12, 10, 12, 8);
    dialog->pressOkOnEnter(time);
    // Comes after all rows are added, so that the info line and the buttons are there when the
    // size is worked out.
    KLAutoSizeInputDialog(dialog.get());
    picker->setFocus();
    picker->selectAll();
    TDateTime entered = value;
    QObject::connect(dialog.get(), &QDialog::accepted, picker, [&entered, picker, time] {
        picker->CheckValidDate();
        // Completes text still being typed before Datetime() is read; Enter in this field presses
        // OK while it has the focus.
        time->FinishEntry();
        entered = CombineDateTime(picker->Date(), TimeOf(time->Datetime()));
    });
    if (!KLExecAndFreeDialog(dialog.release()))
        return false;
    value = entered;
    return true;
}

} // namespace kl::desktop

namespace kl {

void KLInstallDateInputDialogs()
{
    // The owner is cast without a check, so whoever fills the query must put a QWidget there.
    KLDesktopDateTimeInputHook().set([](const TDateTimeQuery &query, TDateTime &value) {
        if (query.dateOnly)
            return desktop::InputDateDialog(static_cast<QWidget *>(query.owner), query.caption, query.label, value);
        return desktop::InputDateTimeDialog(static_cast<QWidget *>(query.owner), query.caption, query.label, value,
                                            query.prompt);
    });
    // The task-state dialog is installed here, not with the kit's hooks: its date field is this library's.
    KLDesktopTaskStateInputHook().set(DesktopInputTaskState);
}

} // namespace kl
