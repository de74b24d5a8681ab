// The task-state input dialog.
#include "kl_taskstatedialog.h"

#include "kl_clock.h"
#include "kl_inputdialogs.h"
#include "kl_mrucombobox.h"
#include "kl_mruinputdialogs.h"
#include "kl_pickdate.h"
#include "kl_statecombos.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <memory>

namespace kl {

bool KLTaskStateDateVisible(int state) { return state == KLTaskStateDoneState; }

TDateTime KLTaskStateDialogDate(int state, TDateTime entered)
{
    return KLTaskStateDateVisible(state) ? entered : TDateTime(0);
}

namespace desktop {

bool InputTaskStateDialog(QWidget *owner, const QString &caption, const QString &stateLabel,
                          const QString &commentLabel, const QString &dateLabel, TDateTime &date, QString &comment,
                          int &state, const QString &section)
{
    std::unique_ptr<TFrmKLBaseInputDialog> dialog(CreateInputDialog(owner, false));
    TFrmKLBaseInputDialog *form = dialog.get();
    form->setWindowTitle(caption);
    form->resize(250, 100);

    KLAddInputLabel(form, QStringLiteral("lbTaskstate"), stateLabel);
    auto *states = new QComboBox(form);
    states->setObjectName(QStringLiteral("cbTaskstate"));
    states->setMaxVisibleItems(20);
    KLFillTaskstateCombo(states);
    states->setCurrentIndex(states->findData(state));
    KLAddInputEntry(form, states);

    QLabel *dateCaption = KLAddInputLabel(form, QStringLiteral("lbDate"), dateLabel);
    auto *picker = new TKLPickDate(form);
    picker->setObjectName(QStringLiteral("edDate"));
    picker->setDate(date > 0 ? date : Today());   // raises for a date out of range
    KLAddInputEntry(form, picker);

    KLAddInputLabel(form, QStringLiteral("lbComment"), commentLabel);
    TqvKLMRUComboBox *text = KLInputMRUCombo(form, section, comment);
    KLAddInputEntry(form, text);
    form->addButtonRow(12, 10, 12, 8);

    // Each state keeps its own list of recent comments.
    const auto stateChanged = [=] {
        const int chosen = states->currentData().isValid() ? states->currentData().toInt() : -1;
        dateCaption->setVisible(KLTaskStateDateVisible(chosen));
        picker->setVisible(KLTaskStateDateVisible(chosen));
        text->SetSection(KLMRUStateSection(text->Section(), chosen));
        text->Open(true);
        // Auto-size: the height follows the shown rows, the width stays at least the design width.
        form->resize(std::max(form->width(), form->sizeHint().width()), form->sizeHint().height());
    };
    stateChanged();
    QObject::connect(states, &QComboBox::currentIndexChanged, form, stateChanged);
    KLFocusInputCombo(text);

    int chosenState = state;
    QString entered;
    TDateTime enteredDate;
    QObject::connect(form, &QDialog::accepted, form, [&, states, picker, text] {
        chosenState = states->currentData().isValid() ? states->currentData().toInt() : state;
        entered = text->currentText();
        text->SaveTextToMRU(true);
        if (KLTaskStateDateVisible(chosenState))
            picker->CheckValidDate();
        enteredDate = KLTaskStateDialogDate(chosenState, picker->Date());
    });
    if (!KLExecAndFreeDialog(dialog.release()))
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

} // namespace kl
