#pragma once
// The small building blocks of the project dialog's sections: named
// controls, money and minute edits as the billing page sizes them, values
// kept through a round trip the edit cannot show exactly, and the computed
// shown/usable state put onto a control.

#include "conversions.h"

#include <QString>

class QAbstractButton;
class QButtonGroup;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QToolButton;
class QWidget;

namespace kl {

struct TKLCtl;

namespace projecteditsectionwidgets {

template <class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A money edit with two decimals in the German format.
QDoubleSpinBox *moneyEdit(QWidget *parent, const char *name);
// A whole-number edit (minutes, percent) from minimum to maximum.
QSpinBox *minutesEdit(QWidget *parent, const char *name, int minimum, int maximum);
// A caption, the buddy of the control.
QLabel *caption(QWidget *parent, const char *name, const QString &text, QWidget *buddy);
QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, const QString &hint);

Currency moneyOf(const QDoubleSpinBox *edit);
void setMoney(QDoubleSpinBox *edit, Currency value);
// The edit's amount; the loaded amount itself while the edit still shows it
// (the edit shows cents, the field keeps four decimals).
Currency keptMoney(const QDoubleSpinBox *edit, Currency loaded);
// The edit's number; the loaded number itself while the edit still shows
// what became of it (a loaded 0 in an edit from 1 shows 1).
int keptNumber(const QSpinBox *edit, int loaded);
// Checks the group's button of the id, or none when no button has it.
void checkOnly(QButtonGroup *group, int id);

// The computed state on the control.
void apply(QWidget *control, const TKLCtl &state);
// Shown as computed; the control's children usable as computed and `also`.
void applyChildren(QWidget *box, const TKLCtl &state, bool also);

// Shows the box as soon as a widget is put into the area (an area a later
// view's list fills).
void showWhenFilled(QWidget *area, QWidget *box);

} // namespace projecteditsectionwidgets
} // namespace kl
