// The date field with its calendar.
#include "kl_pickdate.h"

#include "kl_clock.h"
#include "kl_colors.h"
#include "kl_notifier.h"
#include "kl_pickericons.h"
#include "kl_sysutils.h"
#include "klfuncs_misc.h"

#include <QAction>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

namespace {

// Puts the date in double quotes, the form in which both bounds appear in the range messages.
QString quoted(TDateTime value)
{
    return u'"' + DateToStr(value) + u'"';
}

// The two year buttons beside the month buttons of the calendar's navigation
// bar, and the German hints of all four.
void addNavigationHints(QCalendarWidget *calendar)
{
    // The tool buttons are looked up by the object names Qt gives them inside QCalendarWidget. A
    // name that is not found gives nullptr, and that hint is left out.
    if (auto *prev = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth")))
        prev->setToolTip(QStringLiteral("Vorheriger Monat"));
    if (auto *next = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth")))
        next->setToolTip(QStringLiteral("Nächster Monat"));
    QWidget *bar = calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"));
    auto *layout = bar ? qobject_cast<QBoxLayout *>(bar->layout()) : nullptr;
    // Without a navigation bar that has a box layout there is no place for the year buttons, so
    // the calendar then keeps its month buttons only.
    if (!layout)
        return;
    const auto yearButton = [&](const char *name, const QString &text, const QString &hint, int years) {
        auto *button = new QToolButton(bar);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setToolTip(hint);
        button->setAutoRaise(true);
        // The calendar is the context object, so the connection ends with it and the captured
        // pointer is not used afterwards. setCurrentPage turns the page without touching the
        // selected date: from March 2024, years = -1 shows March 2023 and stores nothing in the
        // field.
        QObject::connect(button, &QToolButton::clicked, calendar, [calendar, years] {
            calendar->setCurrentPage(calendar->yearShown() + years, calendar->monthShown());
        });
        return button;
    };
    // Index 0 puts the earlier year at the far left and addWidget puts the later year at the far
    // right, outside the month buttons.
    layout->insertWidget(0, yearButton("btnPrevYear", QStringLiteral("«"), QStringLiteral("Vorheriges Jahr"), -1));
    layout->addWidget(yearButton("btnNextYear", QStringLiteral("»"), QStringLiteral("Nächstes Jahr"), 1));
}

} // namespace

TDateTime KLPickDateMinDate()
{
    return EncodeDate(1900, 1, 1);
}

TDateTime KLPickDateMaxDate()
{
    return EncodeDate(2999, 12, 31);
}

// The comparisons are strict, so a date equal to a bound passes. With a minimum of 1 January 2020
// and a maximum of 0, 31 December 2019 gives the "after" message, while 1 January 2020 gives an
// empty string. Callers take an empty string as permission to store.
QString KLPickDateRangeMessage(TDateTime value, TDateTime minDate, TDateTime maxDate)
{
    if (value == 0)
        return QString();
    const QString text = DateToStr(value);
    if (minDate != 0 && maxDate != 0) {
        if (value < minDate || value > maxDate)
            return text + QStringLiteral(" - Enter a date between ") + quoted(minDate) + QStringLiteral(" and ")
                   + quoted(maxDate);
        return QString();
    }
    if (minDate != 0 && value < minDate)
        return text + QStringLiteral(" - Enter a date after ") + quoted(minDate);
    if (maxDate != 0 && value > maxDate)
        return text + QStringLiteral(" - Enter a date before ") + quoted(maxDate);
    return QString();
}

TKLPickDate::TKLPickDate(QWidget *parent)
    : QLineEdit(parent), m_minDate(KLPickDateMinDate()), m_maxDate(KLPickDateMaxDate())
{
    // The action has to exist before InitializeImagelist runs below, because that method sets the
    // icon on m_button without a null check.
    m_button = addAction(QIcon(), QLineEdit::TrailingPosition);
    m_button->setObjectName(QStringLiteral("btnPickDate"));
    m_button->setToolTip(QStringLiteral("Datum wählen"));
    connect(m_button, &QAction::triggered, this, [this] { DoButtonClick(); });
    InitializeImagelist();
    setPlaceholderText(QString());
}

QCalendarWidget *TKLPickDate::Calendar() const
{
    return m_calendar;
}

QString TKLPickDate::ButtonHint() const
{
    return m_button->toolTip();
}

void TKLPickDate::InitializeImagelist()
{
    // Index 5 is read, so the list needs at least six icons; with fewer, or with no list, the
    // button's icon is left as it is.
    if (TKLImageList *icons = GetPickerIconList(this, false); icons && icons->count() > 5)
        m_button->setIcon(icons->icon(5));
}

void TKLPickDate::setDate(TDateTime value)
{
    // With m_dateAutoBetween on, neither this method nor CheckValidDate compares the date with the
    // bounds, and it is stored as given. Otherwise the exception leaves before storeDate, so date,
    // text and colour stay as they were.
    if (!m_dateAutoBetween) {
        const QString message = KLPickDateRangeMessage(value, m_minDate, m_maxDate);
        if (!message.isEmpty())
            throw EJVCLException(message);
    }
    storeDate(value);
}

// The one place that writes m_date; setDate, CheckValidDate and the calendar all end here. It does
// no range check of its own, so callers must have settled that.
void TKLPickDate::storeDate(TDateTime value)
{
    // The time of day is cut off before the comparison: going from 10:30 to 15:00 on the same day
    // is no change and does not fire OnChange.
    const TDateTime date = DateOf(value);
    const bool changed = date != m_date;
    m_date = date;
    // The text is written even when the date is unchanged. CheckValidDate relies on this to
    // replace rejected input by calling storeDate(m_date).
    setText(date == 0 ? QString() : DateToStr(date));
    colorize();
    // Comes last, so a handler already sees the new date, text and colour.
    if (changed && OnChange)
        OnChange(this);
}

void TKLPickDate::setColorizeWhenSet(bool on)
{
    m_colorizeWhenSet = on;
    colorize();
}

void TKLPickDate::colorize()
{
    if (!m_colorizeWhenSet)
        return;
    // An empty field needs its colour set too, since the palette would otherwise keep the one from
    // the date before.
    const QColor color = m_date == 0
                             ? KLColorFromStored(clWindow)
                             : KLColorFromStored(KLGetStyleColorDefault(false, KLStyleReplacedBaseColor, clWindow));
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
}

void TKLPickDate::CheckValidDate()
{
    const QString typed = text().trimmed();
    if (typed.isEmpty()) {
        // Clearing the text is a valid entry: it stores 0 and fires OnChange if a date was set.
        storeDate(0);
        return;
    }
    TDateTime value = 0;
    if (!TryStrToDate(typed, value)) {
        storeDate(m_date);   // unreadable: the date stays
        return;
    }
    const QString message = m_dateAutoBetween ? QString() : KLPickDateRangeMessage(value, m_minDate, m_maxDate);
    if (!message.isEmpty()) {
        TNotification note;
        note.text = message;
        note.type = TMsgDlgType::mtError;
        note.owner = window();
        Notify(note);
        storeDate(m_date);
        return;
    }
    storeDate(value);
}

void TKLPickDate::DoButtonClick()
{
    // m_calendar is a QPointer and turns null by itself once the popup is deleted, so a second
    // call while a calendar exists does nothing.
    if (m_calendar)
        return;
    // the popup: the dialog title (when set) above the calendar
    auto *popup = new QFrame(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("CalendarPopup"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(popup);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    if (!m_dialogTitle.isEmpty()) {
        auto *title = new QLabel(m_dialogTitle, popup);
        title->setObjectName(QStringLiteral("lbCalendarTitle"));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        title->setContentsMargins(6, 3, 6, 3);
        column->addWidget(title);
        popup->setWindowTitle(m_dialogTitle);
    }
    auto *calendar = new QCalendarWidget(popup);
    calendar->setObjectName(QStringLiteral("Calendar"));
    calendar->setLocale(QLocale(QLocale::German, QLocale::Germany));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setGridVisible(true);
    calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    // The bounds limit what can be clicked, which is why the pick below may call storeDate without
    // a range check.
    calendar->setDateRange(m_minDate.toQDate(), m_maxDate.toQDate());
    calendar->setSelectedDate((m_date != 0 ? m_date : Today()).toQDate());
    addNavigationHints(calendar);
    column->addWidget(calendar);
    // Qt can emit both clicked and activated for one choice. The second call then stores the same
    // date, so OnChange does not fire again.
    const auto pick = [this, popup](const QDate &date) {
        storeDate(TDateTime::fromQDate(date));
        popup->close();
        setFocus();
    };
    connect(calendar, &QCalendarWidget::clicked, this, pick);
    connect(calendar, &QCalendarWidget::activated, this, pick);
    // Set before the popup is shown, because focusOutEvent tests it to leave half-typed text alone
    // while the calendar is open.
    m_calendar = calendar;
    popup->adjustSize();
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    calendar->setFocus();
}

void TKLPickDate::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier, so that flag is masked out. The plain key is
    // not passed on to QLineEdit, which therefore does not emit returnPressed for it.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        DoButtonClick();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TKLPickDate::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    // Modifiers do not count here, unlike in keyPressEvent: Shift+Enter checks the typed text
    // without opening the calendar.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        CheckValidDate();
}

void TKLPickDate::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A popup taking the focus, such as the context menu, is not leaving the field, so the text is
    // not checked then.
    if (m_checkOnExit && event->reason() != Qt::PopupFocusReason && !m_calendar)
        CheckValidDate();
}

} // namespace kl
