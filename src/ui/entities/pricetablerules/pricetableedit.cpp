/*
 * Carries a price table between the stored object and the dialog's values, and saves it. A session
 * works on an object of its own or a borrowed one; Load or SetNewDefaults prepares it and takes a
 * snapshot, against which later changes are measured. KLPricetableEditSave then runs checks,
 * right, transfer of values, write, new snapshot, standard rate and broadcast in this order, and
 * stops at the first failure up to the write. The page change and control functions work on plain
 * values alone.
 */
#include "pricetableedit.h"

#include "cachereload.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "kllogbook.h"
#include "pricetablerights.h"
#include "pricetables.h"
#include "rights.h"
#include "textformat.h"

#include <QtGlobal>

#include <algorithm>

namespace kl {

TKLPricetableEditValues KLPricetableEditValuesOf(const TKLPricetableData &t)
{
    TKLPricetableEditValues v;
    v.pricetablename = t.pricetablename;
    v.active = t.active;
    v.date_valid_from = t.date_valid_from;
    v.date_valid_to = t.date_valid_to;
    v.dayfactorsactive = t.dayfactorsactive;
    v.comment = t.comment;
    v.discountpercentage = t.discountpercentage;
    v.currency_lcid = t.currency_lcid;
    return v;
}

// Normalises on the way in, so the table can differ from the values handed over: a name is cut to
// 120 characters and a discount of 150 becomes 100. Keys, creator and stamps are not touched.
void KLPricetableApplyValues(TKLPricetableData &t, const TKLPricetableEditValues &v)
{
    t.pricetablename = v.pricetablename.left(kPricetableNameMaxLength);
    t.active = v.active;
    t.date_valid_from = v.date_valid_from;
    t.date_valid_to = v.date_valid_to;
    t.dayfactorsactive = v.dayfactorsactive;
    t.comment = TrimTrailingLineBreaks(v.comment);
    t.discountpercentage = KLPricetableClampDiscount(v.discountpercentage);
    t.currency_lcid = v.currency_lcid;
}

double KLPricetableClampDiscount(double discount)
{
    return std::clamp(discount, -100.0, 100.0);
}

TKLPricetableSaveCheck KLPricetableCheckSave(const TKLPricetableEditValues &values, const QString &pricetable_id_nr,
                                             TKLADConnection *adc)
{
    // Blank names are turned away first, which spares the name query. Trimming serves the test
    // only; the name itself keeps its blanks.
    if (values.pricetablename.trimmed().isEmpty())
        return {false, kPricetableNameMissing, kPricetableNameMissingCaption};
    if (IsPricetableNameUsed(values.pricetablename, pricetable_id_nr, adc))
        return {false, kPricetableNameUsed.arg(values.pricetablename), kPricetableNameUsedCaption};
    return {};
}

// m_object takes its pointer from m_owned, which works because m_owned is declared first in the
// class and so is initialised first.
TKLPricetableEditSession::TKLPricetableEditSession(TKLADConnection *adc)
    : m_owned(std::make_unique<TKLObjectPricetableDB>(KLDBConnectionOrMain(adc))), m_object(m_owned.get())
{
}

// m_owned stays empty; the object has to outlive the session.
TKLPricetableEditSession::TKLPricetableEditSession(TKLObjectPricetableDB &object) : m_object(&object) {}

bool TKLPricetableEditSession::Load(const QString &pricetable_nr)
{
    if (!KLIsGuidKeyText(pricetable_nr) || m_object->ReadFromDB(pricetable_nr) != KLObjResultOk)
        return false;
    m_object->TakeSnapshot();
    return true;
}

void TKLPricetableEditSession::SetNewDefaults(const QString &pricetable_nr)
{
    m_object->Clear();
    TKLPricetableData &t = m_object->fields;
    t.pricetable_nr = pricetable_nr;
    t.pricetable_id_nr = NewGuidString();
    t.creator_nr = KLCurrentUserNr();
    t.active = true;
    t.dayfactorsactive = false;
    // Taken last, so the defaults themselves do not count as a change. lastchange is not set
    // above, since IsNew() tells a new table by its 0.
    m_object->TakeSnapshot();
}

bool TKLPricetableEditSession::ApplyValues(const TKLPricetableEditValues &values)
{
    KLPricetableApplyValues(m_object->fields, values);
    // Compared after normalising: a discount of 150 typed over a stored 100 is no change.
    return m_object->HasChanged();
}

bool KLPricetableInsertStandardRate(const QString &pricetable_nr, QString *error, TKLADConnection *adc)
{
    // A bad key returns without touching *error; the text is set only when the statement itself
    // fails.
    if (!KLIsGuidKeyText(pricetable_nr))
        return false;
    QStringList log;
    const bool ok = KLDBExecSQLValues(
        QStringLiteral("insert into pricegrouprates (pricegrouprate_nr, pricetable_nr, pricegroup_nr, priceperunit, "
                       "billingunit, priceperday, lastchange, date_created, creator_nr) "
                       "values (?, ?, ?, 0, 60, 0, :utcnow, :now, :emptyguid)"),
        {NewGuidString(), pricetable_nr, QString::fromUtf16(KLStandardPricegroupNr)}, false, &log, adc);
    if (!ok && error)
        *error = log.join(QStringLiteral("\n")).trimmed();
    return ok;
}

TKLPricetableSaveResult KLPricetableEditSave(TKLPricetableEditSession &session, const TKLPricetableEditValues &values,
                                             const TKLItemChangedReceiver *sender)
{
    TKLPricetableSaveResult result;
    TKLObjectPricetableDB &object = session.Object();
    result.check = KLPricetableCheckSave(values, object.fields.pricetable_id_nr, object.adc);
    if (!result.check.ok) {
        result.failure = TKLPricetableSaveFailure::Check;
        return result;
    }
    // Has to be read before the write: IsNew() looks for a lastchange of 0, and the write brings
    // the change stamp. It decides which right is needed and later whether the standard rate is
    // added.
    const bool wasNew = session.IsNew();
    if (!KLPricetableHasRight(wasNew ? pricetablerights::Create : pricetablerights::Edit)) {
        result.failure = TKLPricetableSaveFailure::NoRight;
        return result;
    }
    // Values enter the table only after checks and right have passed. If the write is refused they
    // stay in it, while the snapshot keeps the last saved state.
    session.ApplyValues(values);
    result.writeResult = KLWriteKeepingStampOnFailure(object);
    if (result.writeResult != KLObjResultOk) {
        result.failure = TKLPricetableSaveFailure::WriteRefused;
        return result;
    }
    object.TakeSnapshot();
    result.ok = true;
    if (wasNew) {
        result.standardRateAdded =
            KLPricetableInsertStandardRate(object.fields.pricetable_nr, &result.standardRateError, object.adc);
        if (!result.standardRateAdded) {
            const QString entry = QStringLiteral("Preisliste \"%1\" %2: der Abrechnungssatz der Preisgruppe "
                                                 "\"Standard\" konnte nicht angelegt werden.\n%3")
                                      .arg(object.fields.pricetablename, object.fields.pricetable_nr,
                                           result.standardRateError);
            qWarning("%s", qPrintable(entry));
            LogbookAddEntry(entry, etError);
        }
    }
    // Comes after the standard rate, so that lists reading again now can find it. A change to an
    // already stored table is announced with klicsNew too.
    KLItemChanged(klitPricetable, klicsNew, object.fields.pricetable_nr, QString(), sender);
    return result;
}

bool KLPricetableEditClosed(TKLADConnection *adc)
{
    return KLReadPricetables(adc);
}

TKLPricetablePageChange KLPricetablePageChange(const QString &pricetablename, bool isNew)
{
    // The name goes first: a new table with a blank name gives NameMissing, and AskSave only once
    // a name is there.
    if (pricetablename.trimmed().isEmpty())
        return TKLPricetablePageChange::NameMissing;
    return isNew ? TKLPricetablePageChange::AskSave : TKLPricetablePageChange::Allow;
}

TKLPricetableEditState KLPricetableEditControls(const TKLPricetableEditValues &values, bool changed, bool isNew,
                                                bool rightEdit)
{
    TKLPricetableEditState s;
    s.modifiedMark = changed;
    s.editable = rightEdit;
    s.dayPageEnabled = values.dayfactorsactive;
    s.highlightName = values.pricetablename.trimmed().isEmpty();
    s.cancelCaption = changed ? QStringLiteral("Abbruch") : QStringLiteral("Schließen");
    s.caption = isNew ? QStringLiteral("Preisliste anlegen") : QStringLiteral("Preisliste bearbeiten");
    return s;
}

bool KLPricetableRightEdit()
{
    return KLPricetableHasRight(pricetablerights::Edit);
}

bool KLPricetableRightView()
{
    return KLPricetableHasRight(pricetablerights::View);
}

} // namespace kl
