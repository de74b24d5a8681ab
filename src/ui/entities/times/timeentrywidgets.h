#pragma once
// The small building blocks of the time-entry dialogs: named controls, a
// caption row, tool buttons and the time and duration edits as these dialogs
// size them.

#include "kl_durationedit.h"

#include <QList>
#include <QString>

class QToolButton;
class QWidget;

namespace kl {

class TqvKLDateTimeEdit;

namespace timeentrywidgets {

template <class W> W *addNamed(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A row of a caption and its controls, the caption a buddy of the first.
QWidget *captionRow(QWidget *parent, const char *name, const QString &caption, const QList<QWidget *> &widgets,
                    int captionWidth = 110);
QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, const QString &hint);
TqvKLEditDuration *durationEdit(QWidget *parent, const char *name, TqvKLEditDurationDisplaymode mode);
// A time-of-day edit that shows 0 as empty.
TqvKLDateTimeEdit *timeEdit(QWidget *parent, const char *name);
// A missing value's highlight colour as the control's base (property
// "klMissing" tells it), or the normal window colour.
void paintMissing(QWidget *control, bool missing);

} // namespace timeentrywidgets
} // namespace kl
