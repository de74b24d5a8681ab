#include "kl_mruinputdialogs.h"

#include "kl_clock.h"
#include "kl_desktopnotifier.h"
#include "kl_inputdialogs.h"
#include "kl_mrucombobox.h"
#include "kl_statecombos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kl {

bool KLTaskStateDateVisible(int state) { return state == KLTaskStateDoneState; }

TDateTime KLTaskStateDialogDate(int state, TDateTime entered)
{
    return KLTaskStateDateVisible(state) ? entered : TDateTime(0);
}

namespace desktop {

namespace {

QLabel *addLabel(TFrmKLBaseInputDialog *dialog, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, dialog);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setContentsMargins(12, 8, 12, 0);
    dialog->body()->addWidget(label);
    return label;
}

void addEntry(TFrmKLBaseInputDialog *dialog, QWidget *entry)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(12, 3, 12, 0);
    row->addWidget(entry);
    dialog->body()->addLayout(row);
}

TqvKLMRUComboBox *mruCombo(TFrmKLBaseInputDialog *dialog, const QString &section, const QString &text)
{
    auto *combo = new TqvKLMRUComboBox(dialog);
    combo->setObjectName(QStringLiteral("EditText"));
    combo->setMaxVisibleItems(20);
    combo->SetSection(section);
    combo->Open(true);
    combo->setEditText(text);
    return combo;
}

void focusCombo(QComboBox *combo)
{
    combo->setFocus();
    if (combo->lineEdit())
        combo->lineEdit()->selectAll();
}

} // namespace

bool InputMRUTextDialog(QWidget *owner, const QString &caption, const QString &prompt, QString &text,
                        const QString &section)
{
    TFrmKLBaseInputDialog *dialog = CreateInputDialog(owner, false);
    dialog->setWindowTitle(caption);
    dialog->resize(350, 100);
    addLabel(dialog, QStringLiteral("lbPrompt"), prompt);
    TqvKLMRUComboBox *combo = mruCombo(dialog, section, text);
    addEntry(dialog, combo);
    dialog->addButtonRow(12, 10, 12, 8);
    focusCombo(combo);
    QString entered;
    QObject::connect(dialog, &QDialog::accepted, combo, [combo, &entered] {
        entered = combo->currentText();
        combo->SaveTextToMRU(true);
    });
    if (!KLExecAndFreeDialog(dialog))
        return false;
    text = entered;
    return true;
}

bool InputTaskStateDialog(QWidget *owner, const QString &caption, const QString &stateLabel,
                          const QString &commentLabel, const QString &dateLabel, TDateTime &date, QString &comment,
                          int &state, const QString &section)
{
    TFrmKLBaseInputDialog *dialog = CreateInputDialog(owner, false);
    dialog->setWindowTitle(caption);
    dialog->resize(250, 100);

    addLabel(dialog, QStringLiteral("lbTaskstate"), stateLabel);
    auto *states = new QComboBox(dialog);
    states->setObjectName(QStringLiteral("cbTaskstate"));
    states->setMaxVisibleItems(20);
    KLFillTaskstateCombo(states);
    states->setCurrentIndex(states->findData(state));
    addEntry(dialog, states);

    QLabel *dateCaption = addLabel(dialog, QStringLiteral("lbDate"), dateLabel);
    auto *dateEdit = new QDateEdit(dialog);
    dateEdit->setObjectName(QStringLiteral("edDate"));
    dateEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dateEdit->setCalendarPopup(true);
    dateEdit->setDate(date > 0 ? date.toQDate() : Today().toQDate());
    addEntry(dialog, dateEdit);

    addLabel(dialog, QStringLiteral("lbComment"), commentLabel);
    TqvKLMRUComboBox *text = mruCombo(dialog, section, comment);
    addEntry(dialog, text);
    dialog->addButtonRow(12, 10, 12, 8);

    // Each state keeps its own list of recent comments.
    const auto stateChanged = [=] {
        const int chosen = states->currentData().isValid() ? states->currentData().toInt() : -1;
        dateCaption->setVisible(KLTaskStateDateVisible(chosen));
        dateEdit->setVisible(KLTaskStateDateVisible(chosen));
        text->SetSection(KLMRUStateSection(text->Section(), chosen));
        text->Open(true);
        // Auto-size: the height follows the shown rows, the width stays at least the design width.
        dialog->resize(std::max(dialog->width(), dialog->sizeHint().width()), dialog->sizeHint().height());
    };
    stateChanged();
    QObject::connect(states, &QComboBox::currentIndexChanged, dialog, stateChanged);
    focusCombo(text);

    int chosenState = state;
    QString entered;
    TDateTime enteredDate;
    QObject::connect(dialog, &QDialog::accepted, dialog, [&, states, dateEdit, text] {
        chosenState = states->currentData().isValid() ? states->currentData().toInt() : state;
        entered = text->currentText();
        text->SaveTextToMRU(true);
        enteredDate = KLTaskStateDialogDate(chosenState, TDateTime::fromQDate(dateEdit->date()));
    });
    if (!KLExecAndFreeDialog(dialog))
        return false;
    state = chosenState;
    comment = entered;
    date = enteredDate;
    return true;
}

} // namespace desktop

bool DesktopInputTaskState(const TTaskStateQuery &query, int &state, QString &comment, TDateTime &date)
{
    return desktop::InputTaskStateDialog(static_cast<QWidget *>(query.owner), query.caption, query.stateLabel,
                                         query.commentLabel, query.dateLabel, date, comment, state,
                                         query.recentEntriesKey);
}

void KLInstallTaskStateInputDialog() { KLDesktopTaskStateInputHook().set(DesktopInputTaskState); }

} // namespace kl
