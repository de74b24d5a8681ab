// The date-range edit and the date-filter combo.
#include "kl_daterangeedit.h"

#include "guidtext.h"
#include "kl_clock.h"
#include "kl_formatsettings.h"
#include "kl_formplacement.h"
#include "kl_pickdate.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace kl {

namespace {

QComboBox *dropDownList(QWidget *parent, const char *name, int width, int rows, const QString &hint)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    // The design width, wider where the captions need it.
    combo->setMinimumWidth(ScaleByDpi(width, parent));
    combo->setMaxVisibleItems(rows);
    combo->setToolTip(hint);
    return combo;
}

// The design width of a date field, or what a full date and the calendar
// button need in the field's font when that is more.
int dateFieldWidth(QLineEdit *field)
{
    // The sample has one digit more than a full date such as 10.03.2026, so the text part has room
    // to spare; the 40 pixels are for the button.
    const int needed = field->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 40;
    return std::max(ScaleByDpi(95, field), needed);
}

QSpinBox *numberField(QWidget *parent, const char *name, int width, int min, int max, const QString &hint)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setFixedWidth(ScaleByDpi(width, parent));
    spin->setAlignment(Qt::AlignRight);
    spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    spin->setRange(min, max);
    spin->setToolTip(hint);
    return spin;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return l;
}

QToolButton *dayButton(QWidget *parent, const char *name, const QString &hint, QStyle::StandardPixmap glyph)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    // The bar is 30 high and its row has margins of 1 and 4, which leaves 25, so a button of 22
    // fits.
    b->setFixedSize(22, 22);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setIcon(parent->style()->standardIcon(glyph));
    return b;
}

} // namespace

// ---- TqvKLDateRangeEdit

TqvKLDateRangeEdit::TqvKLDateRangeEdit(QWidget *parent, TKLVisibilityEnv env)
    : QFrame(parent), m_env(std::move(env)), m_rights(KLDateRangeDefaultRights()),
      m_dateLabel(QStringLiteral("Datum"))
{
    // No controls are built here. They come with the first show or an explicit Create(), so
    // ShowRangeAll and the visibility rights can still be set until then.
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(30);
}

// Selects the kind without recomputing the dates, storing or notifying; DoOnChange() does that.
// Before the controls exist only m_range is kept, and BuildControls selects it later.
void TqvKLDateRangeEdit::SetRange(TqvKLDateRange range)
{
    m_range = range;
    if (cbRange) {
        const QSignalBlocker block(cbRange);
        // Without "Alles" the list holds 9 entries, 0 to 8, so kldrAll (9) fails the test and the
        // selection is cleared.
        cbRange->setCurrentIndex(int(range) < cbRange->count() ? int(range) : -1);
    }
    UpdateLook();
}

void TqvKLDateRangeEdit::SetDateLabel(const QString &label)
{
    m_dateLabel = label;
    if (lbDate)
        lbDate->setText(label);
}

void TqvKLDateRangeEdit::SetOptions(const TqvKLDateRangeOptions &options)
{
    m_options = options;
    UpdateLook();
}

void TqvKLDateRangeEdit::SetGUID(const QString &guid)
{
    // An empty GUID stays empty and switches reading and writing of the settings off.
    m_guid = guid == QStringLiteral(" ") ? NewGuidString() : guid;
}

TDateTime TqvKLDateRangeEdit::DateFrom() const
{
    return edDateFrom ? edDateFrom->Date() : TDateTime(0);
}

TDateTime TqvKLDateRangeEdit::DateTill() const
{
    return edDateTill ? edDateTill->Date() : TDateTime(0);
}

// Before the controls exist the value is dropped, not kept for later. Only the day counts in the
// comparison. The write is quiet: no period is computed, nothing is stored and OnDateChanged does
// not fire.
void TqvKLDateRangeEdit::SetDateFrom(TDateTime value)
{
    if (edDateFrom && edDateFrom->Date() != DateOf(value)) {
        const QScopedValueRollback<bool> quiet(m_noEvents, true);
        edDateFrom->setDate(value);
    }
}

void TqvKLDateRangeEdit::SetDateTill(TDateTime value)
{
    if (edDateTill && edDateTill->Date() != DateOf(value)) {
        const QScopedValueRollback<bool> quiet(m_noEvents, true);
        edDateTill->setDate(value);
    }
}

QString TqvKLDateRangeEdit::DateText() const
{
    return KLDateRangeText(state());
}

TqvKLVisibilityMode TqvKLDateRangeEdit::Visibilitymode() const
{
    if (!cbVisibility || cbVisibility->currentIndex() < 0)
        return klvmOwn;
    // The mode comes from the entry's data, not its index, because the entries offered depend on
    // the user's rights and the same index can mean different modes.
    return TqvKLVisibilityMode(cbVisibility->currentData().toInt());
}

bool TqvKLDateRangeEdit::hiddenByCaller() const
{
    // Not yet shown is not hidden: only an explicit hide() counts.
    return testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden);
}

void TqvKLDateRangeEdit::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    if (!m_built)
        Create();
}

// Can be called again: the controls are built once, but the stored state is read each time.
// ReadSettings returns early without a GUID, so the look is updated here as well.
void TqvKLDateRangeEdit::Create()
{
    if (!m_built)
        BuildControls();
    ReadSettings();
    UpdateLook();
}

// Builds and fills the controls first, then connects them, and sets m_built last. Until then
// RangeChanged, ApplyRange and UpdateLook return at once, so no handler meets a half-built bar.
void TqvKLDateRangeEdit::BuildControls()
{
    {
        const QScopedValueRollback<bool> quiet(m_noEvents, true);
        setUpdatesEnabled(false);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 1, 2, 4);
        row->setSpacing(4);

        lbDate = label(this, "lbDate", m_dateLabel);
        edDateFrom = new TKLPickDate(this);
        edDateFrom->setObjectName(QStringLiteral("edDateFrom"));
        edDateFrom->setFixedWidth(dateFieldWidth(edDateFrom));
        lbTill = label(this, "lbTill", QStringLiteral(" - "));
        edDateTill = new TKLPickDate(this);
        edDateTill->setObjectName(QStringLiteral("edDateTill"));
        edDateTill->setFixedWidth(dateFieldWidth(edDateTill));
        lbRange = label(this, "lbRange", QStringLiteral("Bereich"));
        cbRange = dropDownList(this, "cbRange", 90, 12, QStringLiteral("Auswertungsbereich"));
        cbMonth = dropDownList(this, "cbMonth", 82, 12, QStringLiteral("Monat"));
        edYear = numberField(this, "edYear", 55, 2000, 2999, QStringLiteral("Jahr"));
        // The upper bound is 53 because some ISO years have that many weeks, for example 2020.
        edWeek = numberField(this, "edWeek", 40, 1, 53, QStringLiteral("Woche"));
        paButtonsDay = new QFrame(this);
        paButtonsDay->setObjectName(QStringLiteral("paButtonsDay"));
        auto *days = new QHBoxLayout(paButtonsDay);
        days->setContentsMargins(0, 0, 0, 0);
        days->setSpacing(0);
        btnDaySub = dayButton(paButtonsDay, "btnDaySub", QStringLiteral("Vorheriger Tag"), QStyle::SP_ArrowLeft);
        btnDayAdd = dayButton(paButtonsDay, "btnDayAdd", QStringLiteral("Nächster Tag"), QStyle::SP_ArrowRight);
        days->addWidget(btnDaySub);
        days->addWidget(btnDayAdd);
        lbVisibility = label(this, "lbVisibility", QStringLiteral("Sichtbarkeit"));
        lbVisibility->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
        cbVisibility = dropDownList(this, "cbVisibility", 130, 8, QStringLiteral("Sichtbarkeitsbereich der Datensätze"));

        const TFormatSettings &fs = FormatSettings();
        for (int month = 1; month <= 12; ++month)
            cbMonth->addItem(fs.longMonthName(month));
        cbRange->addItems(KLDateRangeCaptions(m_showRangeAll));
        // Same rule as in SetRange: a kind that the list does not hold selects nothing.
        cbRange->setCurrentIndex(int(m_range) < cbRange->count() ? int(m_range) : -1);
        TKLDateRangeState today;
        KLDateRangeFieldsToday(today);
        edYear->setValue(today.year);
        edWeek->setValue(today.week);
        cbMonth->setCurrentIndex(today.month - 1);
        // The mode goes along as item data; Visibilitymode() and ReadSettings find the entry by
        // it.
        for (const TKLDateRangeVisibilityEntry &e : KLDateRangeVisibilityEntries(m_rights, m_env))
            cbVisibility->addItem(e.caption, int(e.mode));
        cbVisibility->setCurrentIndex(0);
        // Hidden before they join the layout: a layout shows the widgets added to a visible parent
        // unless they were hidden explicitly, and this code normally runs while the bar is being
        // shown.
        cbMonth->hide();
        edYear->hide();
        edWeek->hide();
        paButtonsDay->hide();
        lbVisibility->hide();
        cbVisibility->hide();

        for (QWidget *w : {static_cast<QWidget *>(lbDate), static_cast<QWidget *>(edDateFrom),
                           static_cast<QWidget *>(lbTill), static_cast<QWidget *>(edDateTill),
                           static_cast<QWidget *>(lbRange), static_cast<QWidget *>(cbRange),
                           static_cast<QWidget *>(paButtonsDay), static_cast<QWidget *>(cbMonth),
                           static_cast<QWidget *>(edWeek), static_cast<QWidget *>(edYear)})
            row->addWidget(w);
        row->addStretch(1);
        row->addWidget(lbVisibility);
        row->addWidget(cbVisibility);

        // Dates set by code also go through the fields, so m_noEvents tells them apart from the
        // user's input and keeps setDates from calling back into RangeChanged.
        const auto picked = [this](TKLPickDate *picker) {
            if (!m_noEvents)
                RangeChanged(picker);
        };
        edDateFrom->OnChange = picked;
        edDateTill->OnChange = picked;
        edDateFrom->installEventFilter(this);
        edDateTill->installEventFilter(this);
        // A new kind goes through RangeChanged, so the month, year and week fields first follow
        // the current from-date. The fields below go straight to ApplyRange: they are the input
        // there, and following the old from-date would undo the user's change.
        connect(cbRange, &QComboBox::currentIndexChanged, this, [this] { RangeChanged(cbRange); });
        connect(cbMonth, &QComboBox::currentIndexChanged, this, [this] { ApplyRange(cbMonth); });
        connect(cbVisibility, &QComboBox::currentIndexChanged, this, [this] { ApplyRange(cbVisibility); });
        connect(edYear, &QSpinBox::valueChanged, this, [this] { ApplyRange(edYear); });
        connect(edWeek, &QSpinBox::valueChanged, this, [this] { ApplyRange(edWeek); });
        connect(btnDaySub, &QToolButton::clicked, this, [this] { PreviousDay(); });
        connect(btnDayAdd, &QToolButton::clicked, this, [this] { NextDay(); });
        m_built = true;
        setUpdatesEnabled(true);
    }
    // Stands outside the block on purpose: UpdateLook does nothing while m_noEvents is set.
    UpdateLook();
}

bool TqvKLDateRangeEdit::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in a date field takes the typed date and computes the period
    // instead of opening the calendar.
    if (event->type() == QEvent::KeyPress && (watched == edDateFrom || watched == edDateTill)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The typed text has to become the field's date first, because RangeChanged reads the
            // date through state(). Returning true then keeps the key from the field.
            static_cast<TKLPickDate *>(watched)->CheckValidDate();
            RangeChanged(watched);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Before the controls exist this gives the defaults of the struct: kind "Alles" and both dates 0.
// With no entry selected in the range list the kind counts as free, so the dates are taken as they
// stand.
TKLDateRangeState TqvKLDateRangeEdit::state() const
{
    TKLDateRangeState s;
    if (!m_built)
        return s;
    const int index = cbRange->currentIndex();
    s.range = index < 0 ? kldrFree : TqvKLDateRange(index);
    s.from = edDateFrom->Date();
    s.till = edDateTill->Date();
    // With no month selected the index is -1 and the month becomes 0, which the period functions
    // accept as January.
    s.month = cbMonth->currentIndex() + 1;
    s.year = edYear->value();
    s.week = edWeek->value();
    return s;
}

void TqvKLDateRangeEdit::showState(const TKLDateRangeState &s)
{
    // Without the blockers each setter would run ApplyRange on a mix of old and new fields, and
    // that would overwrite the dates still to be shown.
    const QSignalBlocker blockMonth(cbMonth);
    const QSignalBlocker blockYear(edYear);
    const QSignalBlocker blockWeek(edWeek);
    cbMonth->setCurrentIndex(s.month - 1);
    edYear->setValue(s.year);
    edWeek->setValue(s.week);
    setDates(s.from, s.till);
}

// Writes both dates quietly; the caller runs ApplyRange afterwards where listeners are to know.
// The rollback restores the former value of m_noEvents, so a call from within ReadSettings leaves
// the events off.
void TqvKLDateRangeEdit::setDates(TDateTime from, TDateTime till)
{
    // Computed dates may leave the fields' range (week 53 of 2999): the
    // fields then keep the nearest date they allow.
    const QScopedValueRollback<bool> quiet(m_noEvents, true);
    for (auto [field, value] : {std::pair{edDateFrom, from}, std::pair{edDateTill, till}}) {
        // A field that already shows this day is left alone; the time of day does not count.
        if (field->Date() == DateOf(value))
            continue;
        field->setDateAutoBetween(true);
        // 0 means no date and is passed on as it is; bounding it would turn an empty field into
        // the earliest date allowed.
        field->setDate(value != 0 ? qBound(KLPickDateMinDate(), value, KLPickDateMaxDate()) : value);
        field->setDateAutoBetween(false);
    }
}

// Brings the fields in line with the from-date, then lets ApplyRange compute the period from them.
// Example: the kind changes from day to month at 15.02.2023; the fields become month 2 and year
// 2023, and the period 01.02.2023 to 28.02.2023. Coming from "Alles" there is no from-date, so the
// fields keep their values.
void TqvKLDateRangeEdit::RangeChanged(QObject *sender)
{
    if (!m_built)
        return;
    TKLDateRangeState s = state();
    KLDateRangeFromChanged(s);
    showState(s);
    ApplyRange(sender);
}

// The common end of every change: computes the dates from the kind and the fields, shows them,
// then stores and notifies. While hidden by the caller it does nothing at all.
void TqvKLDateRangeEdit::ApplyRange(QObject *sender)
{
    if (!m_built || hiddenByCaller())
        return;
    TKLDateRangeState s = state();
    KLApplyDateRange(s);
    setDates(s.from, s.till);
    // m_range follows the list here, so a kind that was set but is not listed becomes free at this
    // point.
    m_range = cbRange->currentIndex() < 0 ? kldrFree : TqvKLDateRange(cbRange->currentIndex());
    UpdateLook();
    // With events off the period is still computed and shown, but neither stored nor reported.
    // ReadSettings relies on this.
    if (m_noEvents)
        return;
    // Stored before the notification, so a handler that reads the settings finds the new state.
    WriteSettings();
    if (OnDateChanged)
        OnDateChanged(sender ? sender : this);
}

void TqvKLDateRangeEdit::UpdateLook()
{
    // Skipped while m_noEvents is set, so code that works quietly has to call this again after its
    // block.
    if (!m_built || hiddenByCaller() || m_noEvents)
        return;
    QFont font = lbDate->font();
    font.setBold(m_options.contains(kldroRenderLabelsBold));
    for (QLabel *l : {lbDate, lbRange, lbTill, lbVisibility})
        l->setFont(font);
    const TqvKLDateRange kind = m_range;
    cbMonth->setVisible(kind == kldrMonth);
    edWeek->setVisible(kind == kldrWeek);
    // Relies on the order of the enum: week, month, year and the four quarters lie next to each
    // other, and all of them need a year.
    edYear->setVisible(kind >= kldrWeek && kind <= kldrQuartal4);
    paButtonsDay->setVisible(kind == kldrDay);
    // The other kinds compute their dates, so typing is allowed only for free and day; a day takes
    // its till-date from the from-date.
    edDateFrom->setEnabled(kind == kldrFree || kind == kldrDay);
    edDateTill->setEnabled(kind == kldrFree && edDateFrom->isEnabled());
    const bool visibility = m_options.contains(kldroShowVisibilitymode);
    cbVisibility->setVisible(visibility);
    lbVisibility->setVisible(visibility);
}

TKLDateRangeStored TqvKLDateRangeEdit::stored() const
{
    TKLDateRangeStored st;
    // The raw list indices are stored, so -1 stands for no selection.
    st.visibilityIndex = cbVisibility->currentIndex();
    st.rangeIndex = cbRange->currentIndex();
    st.monthIndex = cbMonth->currentIndex();
    st.year = edYear->value();
    st.week = edWeek->value();
    st.from = edDateFrom->Date();
    st.till = edDateTill->Date();
    return st;
}

void TqvKLDateRangeEdit::selectVisibility(int index)
{
    const QSignalBlocker block(cbVisibility);
    cbVisibility->setCurrentIndex(index);
}

// Fills the defaults, lets the stored values replace them, and shows the result with events off.
// Without a GUID nothing is read and no period is computed here.
void TqvKLDateRangeEdit::ReadSettings()
{
    if (!m_built || m_guid.isEmpty())
        return;
    {
        const QScopedValueRollback<bool> quiet(m_noEvents, true);
        TKLDateRangeStored st;
        // Without a stored entry: the one of the Visibilitymode property, else the first.
        st.visibilityIndex = qMax(0, cbVisibility->findData(int(m_visibilitymode)));
        st.rangeIndex = int(m_range);
        TKLDateRangeState today;
        KLDateRangeFieldsToday(today);
        st.monthIndex = today.month - 1;
        st.year = today.year;
        st.week = today.week;
        // A free range with no stored dates therefore starts as today to today.
        st.from = st.till = Today();
        // The limit is the number of all kinds, not the length of the list, so a stored "Alles" is
        // accepted even where the list does not offer it.
        KLReadDateRangeSettings(m_guid, st, cbVisibility->count(), EnumCount<TqvKLDateRange>);
        selectVisibility(st.visibilityIndex);
        // A kind the list does not hold ("Alles" without ShowRangeAll) selects nothing.
        m_range = TqvKLDateRange(st.rangeIndex);
        {
            const QSignalBlocker block(cbRange);
            cbRange->setCurrentIndex(st.rangeIndex < cbRange->count() ? st.rangeIndex : -1);
        }
        // Read only after the kind is selected, because state() takes the kind from the list. The
        // branches then replace just the values that are stored for this kind: the fields, or for
        // free the two dates.
        TKLDateRangeState s = state();
        if (m_range != kldrFree) {
            s.month = st.monthIndex + 1;
            s.year = st.year;
            s.week = st.week;
        } else {
            s.from = st.from;
            s.till = st.till;
        }
        showState(s);
        // The period follows the stored kind without telling anybody.
        ApplyRange(nullptr);
    }
    // The second run stands outside the quiet block, so this one writes the settings and fires
    // OnDateChanged with the edit as sender.
    if (m_options.contains(kldroTriggerOnChangeAfterReadSettings))
        ApplyRange(nullptr);
    UpdateLook();
}

void TqvKLDateRangeEdit::WriteSettings()
{
    if (!m_built || m_guid.isEmpty())
        return;
    KLWriteDateRangeSettings(m_guid, stored());
}

void TqvKLDateRangeEdit::NextDay()
{
    // A TDateTime counts in days, so adding 1.0 leads from 10.03.2026 to 11.03.2026.
    const TDateTime from = DateFrom() + 1.0;
    // Both dates are set quietly and ApplyRange runs once after that, so a click gives one
    // notification, with the button as sender.
    setDates(from, from);
    ApplyRange(btnDayAdd);
}

void TqvKLDateRangeEdit::PreviousDay()
{
    const TDateTime from = DateFrom() - 1.0;
    setDates(from, from);
    ApplyRange(btnDaySub);
}

// ---- TqvKLDateRangeCombo

TqvKLDateRangeCombo::TqvKLDateRangeCombo(QWidget *parent)
    : QComboBox(parent), m_items(KLDefaultDateRangeComboItems())
{
    setMaxVisibleItems(20);
    setEditable(false);
    setMinimumWidth(ScaleByDpi(96, this));
    RebuildItems();
    // activated comes only from the user's choice, not from setCurrentIndex. It also comes when
    // the current entry is chosen again; SetFilterDate then returns early, but OnFilterDateChanged
    // still fires.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_noEvents)
            return;
        SetFilterDate(index < 0 ? klfdDateAll : TqvKLTreeFilterDate(itemData(index).toInt()));
        if (OnFilterDateChanged)
            OnFilterDateChanged(this);
    });
}

void TqvKLDateRangeCombo::SetDropdownItems(const TqvKLDateRangeComboDropdownItems &items)
{
    if (items == m_items)
        return;
    m_items = items;
    RebuildItems();
}

// The position of a preset depends on the set, so the selection is restored by its data. If the
// active preset is no longer listed nothing is selected, while m_filterDate and the dates stay.
void TqvKLDateRangeCombo::RebuildItems()
{
    const QScopedValueRollback<bool> quiet(m_noEvents, true);
    clear();
    for (TqvKLTreeFilterDate preset : KLDateRangeComboPresets(m_items))
        addItem(KLDateRangeComboCaption(preset), int(preset));
    setCurrentIndex(findData(int(m_filterDate)));
}

void TqvKLDateRangeCombo::selectPreset(TqvKLTreeFilterDate filter)
{
    // Gives -1 for a preset that is not in the list, which clears the selection although the
    // filter is in force.
    const int index = findData(int(filter));
    if (index != currentIndex())
        setCurrentIndex(index);
}

void TqvKLDateRangeCombo::SetFilterDate(TqvKLTreeFilterDate filter)
{
    // Setting the active preset again computes nothing and leaves the linked fields alone.
    if (filter == m_filterDate)
        return;
    const QScopedValueRollback<bool> quiet(m_noEvents, true);
    m_filterDate = filter;
    // Free input starts from what the fields show and leaves them so.
    if (m_editFrom)
        m_from = m_editFrom->Date();
    if (m_editTill)
        m_till = m_editTill->Date();
    // The dates go in and come out through the same variables: a preset replaces them, free input
    // keeps them. Without linked fields, free input thus keeps the period of the preset before.
    GetDateRangeFromFilterDate(filter, m_from, m_till);
    if (m_editFrom)
        m_editFrom->setDate(m_from);
    if (m_editTill)
        m_editTill->setDate(m_till);
    selectPreset(filter);
}

} // namespace kl
