// The small building blocks of the project dialog's sections.

#include "projecteditsectionwidgets.h"

#include "kl_controlstate.h"
#include "projecteditfieldrules.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QChildEvent>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>

namespace kl::projecteditsectionwidgets {

QDoubleSpinBox *moneyEdit(QWidget *parent, const char *name)
{
    auto *e = named(new QDoubleSpinBox(parent), name);
    e->setLocale(QLocale(QLocale::German));
    e->setDecimals(2);
    // setValue clamps to this range and rounds to the two decimals, so the edit can hold something
    // other than the amount put in. keptMoney makes up for that when reading back.
    e->setRange(-999999999.0, 999999999.0);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setGroupSeparatorShown(true);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(100);
    return e;
}

QSpinBox *minutesEdit(QWidget *parent, const char *name, int minimum, int maximum)
{
    auto *e = named(new QSpinBox(parent), name);
    e->setRange(minimum, maximum);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(70);
    return e;
}

QLabel *caption(QWidget *parent, const char *name, const QString &text, QWidget *buddy)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setBuddy(buddy);
    return label;
}

QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *b = named(new QToolButton(parent), name);
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

Currency moneyOf(const QDoubleSpinBox *edit)
{
    return CurrencyFromDouble(edit->value());
}

void setMoney(QDoubleSpinBox *edit, Currency value)
{
    edit->setValue(CurrencyToDouble(value));
}

// Compares both amounts as whole numbers at the edit's precision. A loaded 12.3456 becomes 1235
// and the shown 12.35 becomes 1235 too, so 12.3456 is returned; after typing 12.40 it is 1240
// against 1235, and the edit's amount counts.
Currency keptMoney(const QDoubleSpinBox *edit, Currency loaded)
{
    const double scale = std::pow(10.0, edit->decimals());
    if (std::llround(CurrencyToDouble(loaded) * scale) == std::llround(edit->value() * scale))
        return loaded;
    return CurrencyFromDouble(edit->value());
}

int keptNumber(const QSpinBox *edit, int loaded)
{
    // Repeats the clamping the edit applied when the number was put in; if the result still
    // matches, nothing visible was changed.
    if (edit->value() == qBound(edit->minimum(), loaded, edit->maximum()))
        return loaded;
    return edit->value();
}

void checkOnly(QButtonGroup *group, int id)
{
    QAbstractButton *target = group->button(id);
    const bool exclusive = group->exclusive();
    // An exclusive group does not let its checked button be unchecked, so clearing all buttons for
    // an unknown id works only with exclusivity off. The group gets its former setting back
    // afterwards.
    group->setExclusive(false);
    for (QAbstractButton *b : group->buttons())
        b->setChecked(b == target);
    group->setExclusive(exclusive);
}

void apply(QWidget *control, const TKLCtl &state)
{
    KLApplyCtl(control, state);
}

void applyChildren(QWidget *box, const TKLCtl &state, bool also)
{
    box->setVisible(state.visible);
    // The box itself is never disabled, only its direct children; deeper widgets follow their
    // parents.
    for (QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setEnabled(state.enabled && also);
}

namespace {

class TKLSectionAreaWatcher : public QObject {
public:
    // The area is the parent and deletes the watcher. The box is only pointed to and must exist as
    // long as the area can receive children.
    TKLSectionAreaWatcher(QWidget *area, QWidget *box) : QObject(area), m_box(box) { area->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // ChildAdded also arrives for objects that are not widgets, such as layouts, and these
        // must not show the box. The event is passed on, not consumed.
        if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent *>(event)->child()->isWidgetType())
            m_box->show();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_box;
};

} // namespace

void showWhenFilled(QWidget *area, QWidget *box)
{
    new TKLSectionAreaWatcher(area, box);
}

} // namespace kl::projecteditsectionwidgets
