#include "wtpairdialog.h"

#include "guidkeys.h"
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
#include <QPushButton>

#include <algorithm>

namespace kl {

bool ShowWorktimestampEditPair(QWidget *owner, const QString &user_nr, const QString &come_nr,
                               const QString &go_nr, TDateTime date)
{
    if (!KLHasAnyRight({QString::fromUtf16(kWTRightCreate)}) || !IsGUIDSet(come_nr))
        return false;
    TfrmWorktimestampEditPair form(owner);
    form.LoadPair(user_nr, come_nr, go_nr, date);
    return form.exec() != QDialog::Rejected;
}

TfrmWorktimestampEditPair::TfrmWorktimestampEditPair(QWidget *owner)
    : TfrmWTStampEntry(owner, QStringLiteral("frmWorktimestampEditPair"))
{
    setWindowTitle(QStringLiteral("Ändern Kommt/Geht"));
    dialogheader->hide();
    w = BuildWTEntryWidgets(paMain, WTDayLockedText(TWTStampCaller::EditPair));
    // The date and time row decides the least width: its edits never overlap.
    const int rowwidth = minimumSizeHint().width();
    resize(std::max(492 + 58, rowwidth), 334);
    setMinimumSize(std::max(300, rowwidth), 300);
    btnSaveAndNew->hide();
    btnSave->hide();
    SetHelpTopic(QStringLiteral("worktimestamp_edit.htm"));
    // OK and save-and-new run the pair's own save.
    disconnect(btnOk, &QPushButton::clicked, this, nullptr);
    connect(btnOk, &QPushButton::clicked, this, [this] { OkClicked(false); });
    connect(btnSaveAndNew, &QPushButton::clicked, this, [this] { OkClicked(true); });

    ConnectEntryEvents({});
}

bool TfrmWorktimestampEditPair::LoadPair(const QString &user_nr, const QString &come_nr, const QString &go_nr,
                                         TDateTime date)
{
    m_noEvents = true;
    m_loaded = LoadWTEditPair(come_nr, go_nr);
    QString user = user_nr;
    TDateTime day = DateOf(date);
    TDateTime from = 0, till = 0;
    QString workplace, comment;
    if (!m_loaded.come.worktimestamp_nr.isEmpty()) {
        user = m_loaded.come.user_nr;
        day = DateOf(m_loaded.come.stamptime);
        from = TimeOf(m_loaded.come.stamptime);
        workplace = m_loaded.come.workplace_nr;
        comment = m_loaded.come.comment;
    }
    if (!m_loaded.go.worktimestamp_nr.isEmpty()) {
        till = TimeOf(m_loaded.go.stamptime);
        if (!IsGUIDSet(workplace))
            workplace = m_loaded.go.workplace_nr;
        if (comment.trimmed().isEmpty())
            comment = m_loaded.go.comment;
    }
    w.cbUser->setUser_nr(user.isEmpty() ? KLCurrentUserNr() : user);
    w.edDate->setDate(day);
    w.edStamptimeFrom->setTime(from);
    w.edStamptimeTill->setTime(till);
    w.cbWorkplace->SetGUID_Nr(IsGUIDSet(workplace) ? workplace : QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
    w.edRichViewText->clear();
    w.edRichViewText->setPlainText(comment);
    w.edRichViewText->JumpToEndOfText();
    m_noEvents = false;
    LoadDayTotal(true);
    RefreshModifiedState();
    return true;
}

TWTEditPairEntry TfrmWorktimestampEditPair::Entry() const
{
    TWTEditPairEntry entry;
    FillEntryValues(entry);
    return entry;
}

void TfrmWorktimestampEditPair::RefreshModifiedState()
{
    if (m_noEvents)
        return;
    const TWTEditPairState state =
        RefreshWTEditPairState(Entry(), m_loaded, m_day, ReadWTEditPairRights(), KLCurrentUserNr());
    ApplyEntryState(state);
    for (QWidget *control : {static_cast<QWidget *>(w.edDate), static_cast<QWidget *>(w.edStamptimeFrom),
                             static_cast<QWidget *>(w.edStamptimeTill), static_cast<QWidget *>(w.btnDateBack),
                             static_cast<QWidget *>(w.btnDateNext), static_cast<QWidget *>(w.paWorkplace)})
        control->setEnabled(!state.accounted);
}

bool TfrmWorktimestampEditPair::SaveObject()
{
    QString worktimetotal_nr;
    return SaveWTEditPair(this, Entry(), m_loaded, worktimetotal_nr);
}

void TfrmWorktimestampEditPair::PrepareNewObject()
{
    // The next pair of the same employee and day.
    LoadPair(w.cbUser->user_nr(), QString(), QString(), w.edDate->Date());
}

} // namespace kl
