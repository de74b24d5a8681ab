#include "kl_qvmenu.h"

#include "kl_iconlists.h"

#include <QActionEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace kl {

TqvPopupMenu::TqvPopupMenu(QWidget *parent) : QMenu(parent) {}

namespace {
// The item's picture from the list; none without a list or index.
void showItemImage(QAction *action, const TKLImageList *images)
{
    if (auto *item = qobject_cast<TqvMenuItem *>(action))
        item->setIcon(images && item->ImageIndex >= 0 ? images->icon(item->ImageIndex) : QIcon());
}
} // namespace

void TqvPopupMenu::SetImages(TKLImageList *images)
{
    m_images = images;
    for (QAction *action : actions())
        showItemImage(action, m_images);
}

void TqvPopupMenu::actionEvent(QActionEvent *event)
{
    QMenu::actionEvent(event);
    if (event->type() == QEvent::ActionAdded && m_images)
        showItemImage(event->action(), m_images);
}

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

namespace {
constexpr int kImageIndexRole = Qt::UserRole + 1;
} // namespace

void TqvComboBoxEx::SetImages(TKLImageList *images)
{
    m_images = images;
    for (int i = 0; i < count(); ++i)
        showImage(i);
}

int TqvComboBoxEx::ItemImageIndex(int index) const
{
    const QVariant value = itemData(index, kImageIndexRole);
    return value.isValid() ? value.toInt() : -1;
}

void TqvComboBoxEx::SetItemImageIndex(int index, int imageIndex)
{
    setItemData(index, imageIndex, kImageIndexRole);
    showImage(index);
}

void TqvComboBoxEx::showImage(int index)
{
    const int imageIndex = ItemImageIndex(index);
    setItemIcon(index, m_images && imageIndex >= 0 ? m_images->icon(imageIndex) : QIcon());
}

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
