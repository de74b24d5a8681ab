/*
 * Runs the dialog that records a whole day for one employee: come, go, break, workplace and
 * comment. LoadEntry fills the controls, Entry copies them back out, and RefreshModifiedState
 * passes that copy with the day state in m_day to the rules, then applies the answer to the
 * controls. OK and save-and-new both go through OkClicked, and SaveObject hands the entry to
 * SaveWTAddFull. While m_noEvents is set RefreshModifiedState returns at once, so code that sets
 * several controls raises the flag first and refreshes once at the end.
 */
#include "wtaddfull.h"

#include "guidkeys.h"
#include "kl_dialogicons.h"
#include "kl_datetimeedit.h"
#include "kl_durationedit.h"
#include "kl_label.h"
#include "kl_pickdate.h"
#include "kl_pickuser.h"
#include "kl_sqlcombobox.h"
#include "kl_wizardheader.h"
#include "klcurrentuser.h"
#include "qvKLRichViewEdit.h"
#include "rights.h"
#include "wtentryrules.h"
#include "wtpairrecords.h"
#include "wtstampsui.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kl {

bool ShowWorktimestampAddFull(QWidget *owner, QString &worktimetotal_nr, const QString &user_nr, TDateTime date,
                              TDateTime fromtime, TDateTime tilltime, const QString &workplace_nr,
                              const QString &comment)
{
    if (!KLHasAnyRight({QString::fromUtf16(kWTRightCreate)}))
        return false;
    TfrmWorktimestampAddFull form(owner);
    // The break is passed as 0, so the dialog opens without one; callers can preset only the come,
    // the go, the workplace and the comment.
    form.LoadEntry(user_nr, workplace_nr, date, fromtime, tilltime, 0, 0, comment);
    // The caller's key goes in first, so the dialog starts with it and a successful save replaces
    // it. On the false return below the caller's string stays untouched.
    form.worktimetotal_nr = worktimetotal_nr;
    const bool closedbysave = form.exec() != QDialog::Rejected;
    // Days saved with save-and-new count even when the dialog is cancelled afterwards.
    if (!closedbysave && !form.saved)
        return false;
    worktimetotal_nr = form.worktimetotal_nr;
    return true;
}

TfrmWorktimestampAddFull::TfrmWorktimestampAddFull(QWidget *owner)
    : TfrmWTStampEntry(owner, QStringLiteral("frmWorktimestampAddFull"))
{
    setWindowTitle(QStringLiteral("Nachtrag Kommt/Geht"));
    dialogheader->hide();
    // Creates the shared entry controls in w. The code below needs w.paEdit as parent and
    // w.editRow as layout, so the break controls can only be built after this call.
    w = BuildWTEntryWidgets(paMain, WTDayLockedText(TWTStampCaller::AddFull));
    btnSave->hide();
    SetHelpTopic(QStringLiteral("worktimestamp_edit.htm"));

    // The break between the go time and the duration, the standard times last.
    edBreakFrom = MakeWTTimeEdit(w.paEdit, QStringLiteral("edBreakFrom"));
    edBreakTill = MakeWTTimeEdit(w.paEdit, QStringLiteral("edBreakTill"));
    lbBreak = new QLabel(QStringLiteral("Pause Von/Bis"), w.paEdit);
    lbBreak->setObjectName(QStringLiteral("lbBreak"));
    // The position is looked up rather than fixed, so the break follows the go field wherever the
    // shared row puts it. With the go field at index 5, the label lands at 6 and the two time
    // fields at 7 and 8.
    const int at = w.editRow->indexOf(w.edStamptimeTill) + 1;
    w.editRow->insertWidget(at, lbBreak);
    w.editRow->insertWidget(at + 1, edBreakFrom);
    w.editRow->insertWidget(at + 2, edBreakTill);
    btnFillTime = new TqvButton(w.paEdit);
    btnFillTime->setObjectName(QStringLiteral("btnFillTime"));
    btnFillTime->SetButtonMode(bmDropdown);
    btnFillTime->DropDownOnArrowClick = true;
    // FillTimeCommand receives the position in this list counted from 1, with the separator taking
    // 2, which is why the edit commands are 3 and 4. Adding or moving an entry means changing the
    // tags there too.
    btnFillTime->SetDropDownItems({QStringLiteral("Standardzeit eintragen"), QStringLiteral("-"),
                                   QStringLiteral("Standardzeit bearbeiten"),
                                   QStringLiteral("Standardpause bearbeiten")});
    if (QImage glyph; KLLoadNamedPicture(QStringLiteral("clock_arrow_left.png"), glyph))
        btnFillTime->setIcon(QIcon(QPixmap::fromImage(glyph)));
    btnFillTime->setFixedSize(40, 24);
    btnFillTime->OnPopupClick = [this](int tag, const QString &, const QString &) { FillTimeCommand(tag); };
    // A click on the button itself does the same as the first menu entry.
    connect(btnFillTime, &QPushButton::clicked, this, [this] { FillTimeCommand(1); });
    w.editRow->addWidget(btnFillTime);
    w.editRow->addStretch();
    // The row carries the break as well: room for all of it.
    resize(860, 400);
    setMinimumSize(840, 340);

    // Drops the earlier connections from this button's click to the dialog. Otherwise a handler
    // connected before this point would run as well as OkClicked.
    disconnect(btnOk, &QPushButton::clicked, this, nullptr);
    connect(btnOk, &QPushButton::clicked, this, [this] { OkClicked(false); });
    connect(btnSaveAndNew, &QPushButton::clicked, this, [this] { OkClicked(true); });

    // Has to follow the creation of both break fields, since their pointers are null until then.
    ConnectEntryEvents({edBreakFrom, edBreakTill});
}

void TfrmWorktimestampAddFull::LoadEntry(const QString &user_nr, const QString &workplace_nr, TDateTime date,
                                         TDateTime fromtime, TDateTime tilltime, TDateTime breakfrom,
                                         TDateTime breaktill, const QString &comment)
{
    // The previous value is restored instead of plain false, so a caller that has already silenced
    // the events keeps them silenced after LoadEntry.
    const bool saved_noevents = m_noEvents;
    m_noEvents = true;
    // An empty employee means the current user.
    w.cbUser->setUser_nr(user_nr.isEmpty() ? KLCurrentUserNr() : user_nr);
    w.edDate->setDate(DateOf(date));
    w.edStamptimeFrom->setTime(TimeOf(fromtime));
    w.edStamptimeTill->setTime(TimeOf(tilltime));
    edBreakFrom->setTime(TimeOf(breakfrom));
    edBreakTill->setTime(TimeOf(breaktill));
    // Without a workplace the first one (id 1) is proposed.
    w.cbWorkplace->SetGUID_Nr(workplace_nr.isEmpty() ? QStringLiteral("{00000000-0000-0000-0000-000000000001}")
                                                     : workplace_nr);
    w.edRichViewText->clear();
    w.edRichViewText->setPlainText(comment);
    w.edRichViewText->JumpToEndOfText();
    m_noEvents = saved_noevents;
    // The order matters: m_noEvents is restored first because RefreshModifiedState does nothing
    // while it is set, and the day is read before the refresh because the entry is judged against
    // m_day.
    ReadWorktimetotalState(true);
    RefreshModifiedState();
}

TWTAddFullEntry TfrmWorktimestampAddFull::Entry() const
{
    TWTAddFullEntry entry;
    FillEntryValues(entry);
    entry.breakfrom = edBreakFrom->Time();
    entry.breaktill = edBreakTill->Time();
    return entry;
}

void TfrmWorktimestampAddFull::RefreshModifiedState()
{
    if (m_noEvents)
        return;
    const TWTAddFullState state =
        RefreshWTAddFullState(Entry(), m_day, ReadWTAddFullRights(), KLCurrentUserNr());
    ApplyEntryState(state);
    lbBreak->setEnabled(state.breakEnabled);
    edBreakFrom->setEnabled(state.breakEnabled);
    edBreakTill->setEnabled(state.breakEnabled);
    // Under fixed breaks, times still standing in the disabled fields would reach the save through
    // Entry(), so they are emptied. The flag keeps the two setTime calls from starting another
    // refresh; it can go back to plain false because this method has returned early if it was set.
    if (!state.breakEnabled && (edBreakFrom->Time() > 0 || edBreakTill->Time() > 0)) {
        m_noEvents = true;
        edBreakFrom->setTime(0);
        edBreakTill->setTime(0);
        m_noEvents = false;
    }
    // The standard times are read again at each refresh, so the hint follows an edit made through
    // the drop-down.
    btnFillTime->setToolTip(WTStandardTimesHint(ReadWTStandardTimes()));
    SetWTRequiredColour(edBreakFrom, state.breakFromValid);
    SetWTRequiredColour(edBreakTill, state.breakTillValid);
}

bool TfrmWorktimestampAddFull::SaveObject()
{
    // A local receives the key, so a refused or failed save leaves worktimetotal_nr with the key
    // of the last successful one.
    QString total;
    if (!SaveWTAddFull(this, Entry(), m_day, total))
        return false;
    saved = true;
    worktimetotal_nr = total;
    return true;
}

void TfrmWorktimestampAddFull::PrepareNewObject()
{
    // The same times again for the next day; the comment starts empty.
    const TWTAddFullEntry entry = Entry();
    // Going through LoadEntry also forces a new read of the day, so the next entry is checked
    // against the state after the save.
    LoadEntry(entry.user_nr, entry.workplace_nr, entry.date, entry.fromtime, entry.tilltime, entry.breakfrom,
              entry.breaktill, QString());
}

void TfrmWorktimestampAddFull::FillTimeCommand(int tag)
{
    // Both lambdas capture this copy by reference: what is typed into the range prompts is stored
    // for the user and is also what the fill below puts into the fields.
    TWTStandardTimes times = ReadWTStandardTimes();
    const auto editWorktime = [&] {
        if (!WTStampsUi().inputTimeRange(this, QStringLiteral("Arbeitszeit eingeben"), QStringLiteral("Anfang"),
                                         QStringLiteral("Ende"), times.fromtime, times.tilltime))
            return;
        WriteWTStandardWorktime(times.fromtime, times.tilltime);
    };
    const auto editBreak = [&] {
        if (!WTStampsUi().inputTimeRange(this, QStringLiteral("Pause eingeben"), QStringLiteral("Anfang"),
                                         QStringLiteral("Ende"), times.breakfrom, times.breaktill))
            return;
        // Work time and break are stored by separate calls, so editing one leaves the stored other
        // one alone.
        WriteWTStandardBreak(times.breakfrom, times.breaktill);
    };
    if (tag == 1) {
        // Only a user with neither a standard come nor a standard go is asked first. The fill
        // follows in either case and overwrites all four fields, so a standard time of 0 empties
        // its field.
        if (times.fromtime <= 0 && times.tilltime <= 0) {
            editWorktime();
            editBreak();
        }
        // Without the flag each of the four setTime calls could trigger a refresh on a half-filled
        // entry. The single refresh at the end of the method sees all the times together.
        m_noEvents = true;
        w.edStamptimeFrom->setTime(TimeOf(times.fromtime));
        w.edStamptimeTill->setTime(TimeOf(times.tilltime));
        edBreakFrom->setTime(TimeOf(times.breakfrom));
        edBreakTill->setTime(TimeOf(times.breaktill));
        m_noEvents = false;
    } else if (tag == 3) {
        editWorktime();
    } else if (tag == 4) {
        editBreak();
    }
    RefreshModifiedState();
}

} // namespace kl
