#pragma once
// The date field of the desktop dialogs: a line edit for a date with a
// calendar button. The date stays within 01.01.1900 to 31.12.2999; a date
// outside its range set from code raises EJVCLException, one typed by the
// user is reported through the notifier and the earlier date comes back.
// Enter opens the calendar.

#include "kl_datetime.h"
#include "kl_exceptions.h"

#include <QLineEdit>
#include <QPointer>

#include <functional>

class QCalendarWidget;

namespace kl {

// A date outside the range of a date field.
class EJVCLException : public Exception {
public:
    using Exception::Exception;
};

// The fixed range of every date field.
TDateTime KLPickDateMinDate();
TDateTime KLPickDateMaxDate();

// The message for a date outside the range, empty when the date may be set:
// 0 always may, and a bound of 0 takes no part. Both bounds set: "between";
// else "after" the minimum or "before" the maximum.
QString KLPickDateRangeMessage(TDateTime value, TDateTime minDate, TDateTime maxDate);

class TKLPickDate : public QLineEdit {
public:
    explicit TKLPickDate(QWidget *parent = nullptr);

    TDateTime Date() const { return m_date; }
    // Raises EJVCLException for a date outside the range (unless
    // DateAutoBetween); the date then stays.
    void setDate(TDateTime value);
    TDateTime MinDate() const { return m_minDate; }
    void setMinDate(TDateTime value) { m_minDate = value; }
    TDateTime MaxDate() const { return m_maxDate; }
    void setMaxDate(TDateTime value) { m_maxDate = value; }
    bool DateAutoBetween() const { return m_dateAutoBetween; }
    void setDateAutoBetween(bool on) { m_dateAutoBetween = on; }
    // A set date shows the highlight colour of the style, none the window colour.
    bool ColorizeWhenSet() const { return m_colorizeWhenSet; }
    void setColorizeWhenSet(bool on);
    bool CheckOnExit() const { return m_checkOnExit; }
    void setCheckOnExit(bool on) { m_checkOnExit = on; }
    QString ButtonHint() const;
    // The title above the calendar (none while empty).
    QString DialogTitle() const { return m_dialogTitle; }
    void setDialogTitle(const QString &title) { m_dialogTitle = title; }

    // Fired when the date changes.
    std::function<void(TKLPickDate *)> OnChange;

    // Opens the calendar below the field, under the dialog title when there is one.
    void DoButtonClick();
    // Takes a typed date: empty is 0, a date in range is set, one outside is
    // reported through the notifier and unreadable text gives the date back.
    void CheckValidDate();
    // The calendar while it is open (nullptr otherwise).
    QCalendarWidget *Calendar() const;
    // The button's picture from the picker icons.
    void InitializeImagelist();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void storeDate(TDateTime value);
    void colorize();

    TDateTime m_date = 0;
    TDateTime m_minDate;
    TDateTime m_maxDate;
    bool m_dateAutoBetween = false;
    bool m_colorizeWhenSet = false;
    bool m_checkOnExit = true;
    QAction *m_button = nullptr;
    QString m_dialogTitle;
    QPointer<QCalendarWidget> m_calendar;
};

} // namespace kl
