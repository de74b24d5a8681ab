// The time and duration input dialogs.
#include "kl_kitinputdialogs.h"

#include "kl_datetimeedit.h"
#include "kl_inputdialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kl::desktop {

namespace {

// The body layout takes ownership of the row, so the caller only fills it.
QHBoxLayout *entryRow(TFrmKLBaseInputDialog *dialog, int left, int top, int right, int bottom)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(left, top, right, bottom);
    row->setSpacing(0);
    dialog->body()->addLayout(row);
    return row;
}

void addInfoLine(TFrmKLBaseInputDialog *dialog, const QString &info, int top)
{
    if (info.isEmpty())
        return;
    QLabel *label = KLInputInfoLabel(info, dialog);
    label->setContentsMargins(12, top, 12, 3);
    dialog->body()->addWidget(label);
}

} // namespace

// The edit starts with the caller's value, and the result passes through a local copy that the
// accepted handler fills. The caller's variable is written only after the dialog has reported
// success.
bool InputTimeDialog(QWidget *owner, const QString &caption, const QString &prompt, TDateTime &value,
                     const QString &info)
{
    TFrmKLBaseInputDialog *dialog = CreateInputDialog(owner, false);
    dialog->setWindowTitle(caption);
    KLResizeInDialogUnits(dialog, 180, 63);
    dialog->addPrompt(prompt, 12, 8, 12, 0);
    auto *edit = new TqvKLDateTimeEdit(dialog);
    edit->setObjectName(QStringLiteral("edTime"));
    edit->setDataType(dtTime);
    edit->setShowZeroAsEmptyString(true);
    edit->setDatetime(value);
    QHBoxLayout *row = entryRow(dialog, 12, 3, 12, 3);
    row->addWidget(edit);
    row->addStretch(1);
    addInfoLine(dialog, info, 3);
    dialog->addButtonRow(12, 10, 12, 8);
    dialog->pressOkOnEnter(edit);
    KLAutoSizeInputDialog(dialog);
    edit->setFocus();
    edit->selectAll();
    TDateTime entered = value;
    // The edit is read here, while it still exists, since it belongs to the dialog that
    // KLExecAndFreeDialog disposes of. Capturing the local by reference works because the dialog
    // runs within this call.
    QObject::connect(dialog, &QDialog::accepted, edit, [&entered, edit] {
        // Has to come before Datetime(), so that the value is read from a finished entry.
        edit->FinishEntry();
        entered = edit->Datetime();
    });
    if (!KLExecAndFreeDialog(dialog))
        return false;
    value = entered;
    return true;
}

QString KLInputDurationHint()
{
    return QStringLiteral("Anzahl Minuten/Stunden z.B. \"30m\", \"1.5h\" , \"8h 20m\" oder \"2:25\"");
}

QString KLInputDurationDefaultInfo()
{
    return QStringLiteral("Minuten/Stunden z.B. \"30m\",\"1.5h\"");
}

// Builds the duration entry and, if asked for, a time edit coupled to it, then fills in the
// minutes and runs the dialog. As in InputTimeDialog, the result goes through a local that reaches
// the caller only on success.
bool InputDurationDialog(QWidget *owner, const QString &caption, const QString &prompt, int &minutes,
                         int minimumMinutes, int maximumMinutes, TqvKLEditDurationDisplaymode displaymode,
                         TqvKLEditDurationListmode listmode, TqvKLEditDurationEntrymode entrymode,
                         const QString &info, TqvKLEditDurationShowTimeMode timeControlMode)
{
    TFrmKLBaseInputDialog *dialog = CreateInputDialog(owner, false);
    dialog->setWindowTitle(caption);
    KLResizeInDialogUnits(dialog, 180, 63);
    dialog->addPrompt(prompt, 12, 8, 12, 0);

    auto *panel = new QWidget(dialog);
    panel->setObjectName(QStringLiteral("paDuration"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(0);
    auto *duration = new TqvKLEditDuration(panel);
    duration->setObjectName(QStringLiteral("edDuration"));
    duration->setToolTip(KLInputDurationHint());
    // A limit of 0 or less is not passed on, so the control keeps its own.
    if (minimumMinutes > 0)
        duration->setMinutesMinimum(minimumMinutes);
    if (maximumMinutes > 0)
        duration->setMinutesMaximum(maximumMinutes);
    duration->setDisplaymode(displaymode);
    duration->setEntrymode(entrymode);
    duration->setListmode(listmode);
    row->addWidget(duration, 1);
    TqvKLDateTimeEdit *time = nullptr;
    if (timeControlMode != klstmNone) {
        auto *equals = new QLabel(QStringLiteral(" = "), panel);
        equals->setObjectName(QStringLiteral("lbEquals"));
        equals->setAlignment(Qt::AlignVCenter);
        row->addSpacing(6);
        row->addWidget(equals);
        time = new TqvKLDateTimeEdit(panel);
        time->setObjectName(QStringLiteral("edTime"));
        time->setDataType(dtTime);
        row->addWidget(time);
        // The two edits are introduced to each other in both directions and with the same mode.
        // This comes before setMinutesTotal, so the time edit is already coupled when the starting
        // value arrives.
        duration->setDateTimeControl(time);
        duration->setDateTimeControlMode(timeControlMode);
        time->setDurationControl(duration);
        time->setDurationControlMode(timeControlMode);
    }
    duration->setMinutesTotal(minutes);
    QHBoxLayout *panelRow = entryRow(dialog, 6, 3, 6, 4);
    panelRow->addWidget(panel);
    // An empty text is replaced by the default, so this dialog has an info line in every case,
    // unlike the time dialog.
    addInfoLine(dialog, info.isEmpty() ? KLInputDurationDefaultInfo() : info, 0);
    dialog->addButtonRow(12, 10, 12, 8);
    KLAutoSizeInputDialog(dialog);
    duration->setFocus();
    // A combo box that is not editable has no line edit, hence the check.
    if (duration->lineEdit())
        duration->lineEdit()->selectAll();
    int entered = minutes;
    QObject::connect(dialog, &QDialog::accepted, duration, [&entered, duration] {
        // Normalising comes first, so that the minutes are taken from the text in its final form.
        duration->NormalizeText();
        entered = duration->MinutesTotal();
    });
    if (!KLExecAndFreeDialog(dialog))
        return false;
    minutes = entered;
    return true;
}

} // namespace kl::desktop
