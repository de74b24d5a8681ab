#pragma once
// The period chooser of the time lists, charts and reports, and the
// date-filter combo.
//
// TqvKLDateRangeEdit: a bar with a from-date and a till-date, the kind of
// range (free, day, week, month, year, a quarter, all) with the month, year
// and week fields that kind needs, and optionally the record visibility the
// user may choose. It computes the two dates from the kind, keeps its state
// per user under its GUID and fires OnDateChanged after every change. The
// rules are the plain functions of kl_daterange.h.
//
// TqvKLDateRangeCombo: a drop-down list of date-filter presets ("Heute",
// "Letzte Woche", ...); a choice computes the period and writes it into two
// linked date fields.

#include "kl_daterange.h"
#include "kl_toolbuttons.h"

#include <QComboBox>
#include <QFrame>
#include <QPointer>

class QLabel;
class QSpinBox;
class QToolButton;

namespace kl {

class TKLPickDate;

class TqvKLDateRangeEdit : public QFrame {
public:
    // Kind "Alles", label "Datum", "Alles" listed, the rights of the time
    // lists. The answers about the user come from env (default: the signed-in user).
    explicit TqvKLDateRangeEdit(QWidget *parent = nullptr, TKLVisibilityEnv env = KLCurrentVisibilityEnv());

    TqvKLDateRange Range() const { return m_range; }
    // Selects the kind in the range list (nothing when it is not listed).
    void SetRange(TqvKLDateRange range);
    QString DateLabel() const { return m_dateLabel; }
    void SetDateLabel(const QString &label);
    bool ShowRangeAll() const { return m_showRangeAll; }
    // Takes effect when the controls are built.
    void SetShowRangeAll(bool on) { m_showRangeAll = on; }
    TqvKLDateRangeOptions Options() const { return m_options; }
    void SetOptions(const TqvKLDateRangeOptions &options);
    // The section of the per-user settings; a single blank stores a new GUID
    // instead. Without a GUID nothing is stored.
    QString GUID() const { return m_guid; }
    void SetGUID(const QString &guid);
    // The rights that decide which visibility entries are offered; they take
    // effect when the controls are built.
    const TKLVisibilityRights &VisibilityCheckRights() const { return m_rights; }
    void SetVisibilityCheckRights(const TKLVisibilityRights &rights) { m_rights = rights; }

    // The dates of the two fields (0 before the controls exist). Writing sets
    // a field only when the value differs.
    TDateTime DateFrom() const;
    void SetDateFrom(TDateTime value);
    TDateTime DateTill() const;
    void SetDateTill(TDateTime value);
    // The text of the period ("KW 11/2026", "März 2026", "ab 05.03.2026").
    QString DateText() const;
    // The mode of the chosen visibility entry (klvmOwn when none). Writing
    // only sets the entry chosen when nothing is stored.
    TqvKLVisibilityMode Visibilitymode() const;
    void SetVisibilitymode(TqvKLVisibilityMode mode) { m_visibilitymode = mode; }

    // Fired after the period (or the visibility) changed; the sender is the
    // control that caused it, or the edit itself.
    TKLNotifyEvent OnDateChanged;

    // Builds the controls (once), reads the stored state and updates the
    // look; runs by itself when the edit is first shown.
    void Create();
    void ReadSettings();
    void WriteSettings();
    // Computes the period again from the kind and the fields.
    void DoOnChange() { ApplyRange(nullptr); }
    // The day buttons: from one day back or ahead, till = from.
    void NextDay();
    void PreviousDay();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    bool hiddenByCaller() const;
    void UpdateLook();
    // After the from-date (or the kind) changed.
    void RangeChanged(QObject *sender);
    void ApplyRange(QObject *sender);
    TKLDateRangeState state() const;
    void showState(const TKLDateRangeState &state);
    void setDates(TDateTime from, TDateTime till);
    TKLDateRangeStored stored() const;
    void selectVisibility(int index);

    TKLVisibilityEnv m_env;
    TKLVisibilityRights m_rights;
    TqvKLDateRange m_range = kldrAll;
    QString m_dateLabel;
    bool m_showRangeAll = true;
    TqvKLDateRangeOptions m_options;
    QString m_guid;
    TqvKLVisibilityMode m_visibilitymode = klvmNotInitialized;
    bool m_noEvents = false;
    bool m_built = false;

    QLabel *lbDate = nullptr;
    TKLPickDate *edDateFrom = nullptr;
    QLabel *lbTill = nullptr;
    TKLPickDate *edDateTill = nullptr;
    QLabel *lbRange = nullptr;
    QComboBox *cbRange = nullptr;
    QComboBox *cbMonth = nullptr;
    QSpinBox *edYear = nullptr;
    QSpinBox *edWeek = nullptr;
    QFrame *paButtonsDay = nullptr;
    QToolButton *btnDaySub = nullptr;
    QToolButton *btnDayAdd = nullptr;
    QLabel *lbVisibility = nullptr;
    QComboBox *cbVisibility = nullptr;
};

class TqvKLDateRangeCombo : public QComboBox {
public:
    // Preset "all", the default presets listed, 20 rows, width 96.
    explicit TqvKLDateRangeCombo(QWidget *parent = nullptr);

    TqvKLDateRangeComboDropdownItems DropdownItems() const { return m_items; }
    // Lists these presets (rebuilt when the set differs).
    void SetDropdownItems(const TqvKLDateRangeComboDropdownItems &items);
    TqvKLTreeFilterDate FilterDate() const { return m_filterDate; }
    // Computes the preset's period and writes it into the linked fields; free
    // input keeps the period the fields have. Fires nothing.
    void SetFilterDate(TqvKLTreeFilterDate filter);
    TDateTime FilterDateFrom() const { return m_from; }
    TDateTime FilterDateTill() const { return m_till; }

    // The linked date fields (forgotten when they are destroyed).
    TKLPickDate *DateEditFrom() const { return m_editFrom; }
    void SetDateEditFrom(TKLPickDate *edit) { m_editFrom = edit; }
    TKLPickDate *DateEditTill() const { return m_editTill; }
    void SetDateEditTill(TKLPickDate *edit) { m_editTill = edit; }

    // Fired after the user chose an entry.
    TKLNotifyEvent OnFilterDateChanged;

private:
    void RebuildItems();
    void selectPreset(TqvKLTreeFilterDate filter);

    TqvKLDateRangeComboDropdownItems m_items;
    TqvKLTreeFilterDate m_filterDate = klfdDateAll;
    TDateTime m_from = 0;
    TDateTime m_till = 0;
    QPointer<TKLPickDate> m_editFrom;
    QPointer<TKLPickDate> m_editTill;
    bool m_noEvents = false;
};

} // namespace kl
