#include "kl_qvmenu.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kl {

TqvPopupMenu::TqvPopupMenu(QWidget *parent) : QMenu(parent) {}

TqvMenuItem::TqvMenuItem(QObject *parent) : QAction(parent) {}

int ComboTypeAheadIndex(const QStringList &items, int current, QChar typed)
{
    const QChar wanted = typed.toUpper();
    for (int i = qMax(current + 1, 0); i < items.size(); ++i)
        if (!items[i].isEmpty() && items[i].front() == wanted)
            return i;
    return -1;
}

namespace {
// Entries keep their data as a number: an object's address or the integer.
qint64 rawOf(QObject *object) { return qint64(reinterpret_cast<quintptr>(object)); }
} // namespace

TqvComboBoxEx::TqvComboBoxEx(QWidget *parent) : QComboBox(parent) { setFixedHeight(23); }

void TqvComboBoxEx::AddItemObject(const QString &text, QObject *object) { addItem(text, rawOf(object)); }

void TqvComboBoxEx::AddItemInteger(const QString &text, qint64 value) { addItem(text, value); }

bool TqvComboBoxEx::selectLastWith(qint64 raw)
{
    for (int i = count() - 1; i >= 0; --i)
        if (itemData(i).toLongLong() == raw) {
            SetItemIndexSafe(i);
            return true;
        }
    return false;
}

bool TqvComboBoxEx::SetIndexByObject(QObject *object) { return selectLastWith(rawOf(object)); }

bool TqvComboBoxEx::SetIndexByObject(qint64 value) { return selectLastWith(value); }

QObject *TqvComboBoxEx::GetObjectOfIndex(int index) const
{
    if (currentIndex() < 0 || index < 0 || index >= count())
        return nullptr;
    return reinterpret_cast<QObject *>(quintptr(itemData(index).toLongLong()));
}

qint64 TqvComboBoxEx::GetIntegerObjectOfIndex(int index) const
{
    if (currentIndex() < 0 || index < 0 || index >= count())
        return -1;
    return itemData(index).toLongLong();
}

QObject *TqvComboBoxEx::GetObjectOfItemIndex() const { return GetObjectOfIndex(currentIndex()); }

qint64 TqvComboBoxEx::GetIntegerObjectOfItemIndex() const { return GetIntegerObjectOfIndex(currentIndex()); }

qint64 TqvComboBoxEx::GetAsInteger() const { return GetIntegerObjectOfItemIndex(); }

void TqvComboBoxEx::SetItemIndexSafe(int index)
{
    if (count() == 0)
        return;
    setCurrentIndex(qBound(0, index, count() - 1));
}

void TqvComboBoxEx::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (text.size() != 1 || !text[0].isLetterOrNumber() || isEditable()) {
        QComboBox::keyPressEvent(event);
        return;
    }
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    setCurrentIndex(ComboTypeAheadIndex(items, currentIndex(), text[0]));
    event->accept();
}

} // namespace kl
