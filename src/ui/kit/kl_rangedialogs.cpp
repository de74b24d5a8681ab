// The time-range dialog and the layout of the range dialogs.
#include "kl_rangedialogs.h"

#include "kl_datetimeedit.h"
#include "kl_inputdialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <array>

namespace kl {

namespace {

void addEntry(TFrmKLBaseInputDialog *dialog, const QString &labelName, const QString &text, QWidget *entry)
{
    auto *label = new QLabel(text, dialog);
    label->setObjectName(labelName);
    label->setWordWrap(true);
    label->setContentsMargins(12, 8, 12, 0);
    label->setBuddy(entry);
    dialog->body()->addWidget(label);
    auto *row = new QVBoxLayout;
    row->setContentsMargins(12, 3, 12, 0);
    row->addWidget(entry);
    dialog->body()->addLayout(row);
}

} // namespace

void KLLayOutRangeDialog(TFrmKLBaseInputDialog *dialog, const QString &kind, const QString &prompt,
                         QWidget *first, const QString &secondLabel, QWidget *second)
{
    dialog->resize(250, 100);
    first->setObjectName(QStringLiteral("ed") + kind + QStringLiteral("1"));
    second->setObjectName(QStringLiteral("ed") + kind + QStringLiteral("2"));
    addEntry(dialog, QStringLiteral("lb") + kind + QStringLiteral("1"), prompt, first);
    addEntry(dialog, QStringLiteral("lb") + kind + QStringLiteral("2"), secondLabel, second);
    dialog->addButtonRow(12, 10, 12, 8);
    KLAutoSizeInputDialog(dialog);
    first->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(first))
        edit->selectAll();
}

namespace desktop {

bool InputTimeRangeDialog(QWidget *owner, const QString &caption, const QString &prompt,
                          const QString &secondLabel, TDateTime &first, TDateTime &second)
{
    TFrmKLBaseInputDialog *dialog = CreateInputDialog(owner, false);
    dialog->setWindowTitle(caption);
    const auto edits = std::array{new TqvKLDateTimeEdit(dialog), new TqvKLDateTimeEdit(dialog)};
    const std::array values{first, second};
    for (size_t i = 0; i < edits.size(); ++i) {
        edits[i]->setDataType(dtTime);
        edits[i]->setDatetime(TimeOf(values[i]));
    }
    KLLayOutRangeDialog(dialog, QStringLiteral("Time"), prompt, edits[0], secondLabel, edits[1]);
    std::array entered = values;
    QObject::connect(dialog, &QDialog::accepted, dialog, [&entered, edits] {
        for (size_t i = 0; i < edits.size(); ++i) {
            edits[i]->FinishEntry();
            entered[i] = TimeOf(edits[i]->Datetime());
        }
    });
    if (!KLExecAndFreeDialog(dialog))
        return false;
    first = entered[0];
    second = entered[1];
    return true;
}

} // namespace desktop

} // namespace kl
