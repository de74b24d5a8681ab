/*
 * Decides who may open and change a workgroup, prepares a new one, saves it and looks up its
 * members. A new object carries a zero lastchange until it is stored, and that mark selects both
 * the right that applies and whether the page change has to save first. Saving runs from the name,
 * key and right checks through one transaction to a re-read and a broadcast. Member lookups work
 * on stored rows, which is why assignments wait for the first save.
 */
#include "workgroupeditrules.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_faultpoint.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "modelsql.h"
#include "rights.h"
#include "rightsfilters.h"

namespace kl {

// Any one of the three rights is enough to open; whether the user may also save is settled
// separately by WorkgroupEditMayChange.
bool WorkgroupEditMayOpen()
{
    return KLHasAnyRight({QString(kWorkgroupEditRightCreate), QString(kWorkgroupEditRightEdit),
                          QString(kWorkgroupEditRightView)});
}

void WorkgroupEditPrepareNew(TKLObjectWorkgroupDB &workgroup, const QString &workgroup_nr)
{
    workgroup.Clear();
    workgroup.fields.workgroup_nr = workgroup_nr.isEmpty() ? NewGuidString() : workgroup_nr;
    workgroup.fields.creator_nr = KLCurrentUserNr();
    // The first workgroup of an installation becomes the default on its own, as long as no other
    // holds that mark.
    workgroup.fields.isDefault = GetDefaultWorkgroupNr().isEmpty();
    // Copied after the prefilled values are in place, so that both field sets start out equal.
    workgroup.fields_unmodified = workgroup.fields;
    workgroup.TakeSnapshot();
}

bool WorkgroupEditIsNew(const TKLObjectWorkgroupDB &workgroup)
{
    return workgroup.fields.lastchange.days() == 0.0;
}

// The edit right covers new and stored workgroups. Without it a new one needs the create right,
// and being entered as person in charge does not help there; a stored one may be changed by its
// person in charge.
bool WorkgroupEditMayChange(const TKLObjectWorkgroupDB &workgroup)
{
    if (KLHasRight(QString(kWorkgroupEditRightEdit)))
        return true;
    if (WorkgroupEditIsNew(workgroup))
        return KLHasRight(QString(kWorkgroupEditRightCreate));
    // the person in charge as stored, not as just typed into the dialog
    const QString me = KLCurrentUserNr();
    // Without the IsGUIDSet test, an empty user key would equal the empty person in charge of a
    // workgroup that has none and grant the change.
    return IsGUIDSet(me) && workgroup.fields_unmodified.incharge_nr.compare(me, Qt::CaseInsensitive) == 0;
}

namespace {

// A blank name: tells the user and answers false.
bool workgroupEditNameGiven(void *owner, const TKLObjectWorkgroupDB &workgroup)
{
    // Trimming serves the test alone: a name of blanks is refused, but surrounding blanks of a
    // real name stay in the object.
    if (!workgroup.fields.groupname.trimmed().isEmpty())
        return true;
    ShowMessageOwner(owner, QStringLiteral("Bitte geben Sie erst einen Gruppennamen ein."),
                     QStringLiteral("Pflichteingabe"), TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
    return false;
}

} // namespace

// The refusals for a bad key, a missing right or no connection come without a message from this
// method; just the blank name tells the user.
bool WorkgroupEditSave(void *owner, TKLObjectWorkgroupDB &workgroup)
{
    if (!workgroupEditNameGiven(owner, workgroup))
        return false;
    const QString key = workgroup.fields.workgroup_nr;
    if (!KLIsGuidKeyText(key) || !WorkgroupEditMayChange(workgroup))
        return false;
    TKLADConnection *adc = KLDBMainConnection();
    if (!adc)
        return false;
    // Clearing the other marks and writing the object belong together: a
    // failed write must not leave the database without its default.
    const bool saved = KLDBRunInTransaction(*adc, [&] {
        // Leaves the workgroup's own row out and touches just live rows that hold the mark, so
        // other workgroups keep their lastchange.
        if (workgroup.fields.isDefault
            && !KLModelExec(nullptr,
                            QStringLiteral("update workgroups set lastchange = :utcnow, isdefault = 0 where "
                                           "workgroup_nr <> ? and isdefault = 1 and storniert is null"),
                            {key}))
            return false;
        KLFaultPoint("workgroup-edit-defaults-cleared");
        return workgroup.WriteToDB() == KLObjResultOk;
    });
    if (!saved)
        return false;
    // Re-reading brings in the values as stored, and the snapshot taken after it makes them the
    // new base for comparison. The broadcast comes last so that listeners who read the database
    // find the committed row; it reports klicsNew for changed workgroups as well.
    workgroup.ReadFromDB(key);
    workgroup.TakeSnapshot();
    KLItemChanged(klitWorkgroup, klicsNew, key);
    return true;
}

// A stored workgroup passes with unsaved changes still in the dialog, provided its name is not
// blank. A new one passes only after a yes and a successful save, because assignments need its
// row.
bool WorkgroupEditMayChangePage(void *owner, TKLObjectWorkgroupDB &workgroup)
{
    if (!workgroupEditNameGiven(owner, workgroup))
        return false;
    if (!WorkgroupEditIsNew(workgroup))
        return true;
    if (!AskYesNoQuestion(owner,
                          QStringLiteral("Sie müssen die Arbeitsgruppe erst speichern bevor Sie Zuweisungen vornehmen "
                                         "können.\r\n\r\nWollen Sie die Änderungen nun speichern?"),
                          QStringLiteral("Änderungen speichern"), TMsgDlgType::mtConfirmation, QStringLiteral("icoSave"),
                          mrYes, QStringLiteral("{50BCE943-951B-4AA2-93B8-BA246F9A2BB6}")))
        return false;
    return WorkgroupEditSave(owner, workgroup);
}

// Empty both for a key of the wrong form and when the user is no live member, so the result also
// serves as a membership test.
QString WorkgroupEditMembershipNr(const QString &workgroup_nr, const QString &user_nr)
{
    if (!KLIsGuidKeyText(workgroup_nr) || !KLIsGuidKeyText(user_nr))
        return QString();
    return KLModelFirstValue(nullptr,
                             QStringLiteral("select workgroupuser_nr from workgroupusers where workgroup_nr = :wgnr "
                                            "and user_nr = :unr and storniert is null"),
                             {{QStringLiteral("wgnr"), workgroup_nr}, {QStringLiteral("unr"), user_nr}});
}

QStringList WorkgroupEditMemberNrs(const QString &workgroup_nr)
{
    if (!KLIsGuidKeyText(workgroup_nr))
        return {};
    return KLModelFirstColumn(nullptr,
                              QStringLiteral("select user_nr from workgroupusers where workgroup_nr = :wgnr and "
                                             "storniert is null"),
                              {{QStringLiteral("wgnr"), workgroup_nr}});
}

QString WorkgroupEditUserCountText(int rows, int selected)
{
    return QStringLiteral("Anzahl Mitarbeiter: %1 / Ausgewählt: %2").arg(rows).arg(selected);
}

} // namespace kl
