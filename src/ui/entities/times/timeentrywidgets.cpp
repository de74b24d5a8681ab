// The building blocks of the time-entry dialogs.

#include "timeentrywidgets.h"

#include "kl_colors.h"
#include "kl_datetimeedit.h"
#include "klfuncs_misc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace kl::timeentrywidgets {


// The row's layout makes each control a child of the row, whatever parent it was created with, so
// hiding the row hides its caption and controls together.
QWidget *captionRow(QWidget *parent, const char *name, const QString &caption, const QList<QWidget *> &widgets,
                    int captionWidth)
{
    auto *row = addNamed(new QWidget(parent), name);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(caption, row);
    label->setMinimumWidth(captionWidth);
    // first() needs a non-empty list, so a row without controls gets a caption without a buddy.
    if (!widgets.isEmpty())
        label->setBuddy(widgets.first());
    l->addWidget(label);
    // Only the inputs without a fixed width take the room left; a row of
    // fixed inputs keeps them together at its start.
    bool stretched = false;
    for (QWidget *w : widgets) {
        // A line edit without a maximum width gets stretch 1 and the tool button beside it 0. Two
        // edits fixed at 100 and 64 pixels both get 0, so the stretch added below takes the rest.
        // Duration edits have just a minimum width here and are therefore excluded by type.
        const bool grows = !qobject_cast<QToolButton *>(w) && !qobject_cast<QLabel *>(w) &&
                           w->maximumWidth() >= QWIDGETSIZE_MAX && !dynamic_cast<TqvKLEditDuration *>(w);
        l->addWidget(w, grows ? 1 : 0);
        stretched = stretched || grows;
    }
    if (!stretched)
        l->addStretch();
    return row;
}

QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *b = addNamed(new QToolButton(parent), name);
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

TqvKLEditDuration *durationEdit(QWidget *parent, const char *name, TqvKLEditDurationDisplaymode mode)
{
    auto *e = addNamed(new TqvKLEditDuration(parent), name);
    e->setDisplaymode(mode);
    e->setMinimumWidth(100);
    return e;
}

TqvKLDateTimeEdit *timeEdit(QWidget *parent, const char *name)
{
    auto *e = addNamed(new TqvKLDateTimeEdit(parent), name);
    e->setDataType(dtTime);
    // Midnight is 0 as well, so 00:00 looks the same as no time entered.
    e->setShowZeroAsEmptyString(true);
    e->setFixedWidth(64);
    return e;
}

void paintMissing(QWidget *control, bool missing)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, KLColorFromStored(KLGetStyleColor(!missing, clWindow, 0)));
    control->setPalette(palette);
    control->setProperty("klMissing", missing);
}

} // namespace kl::timeentrywidgets
