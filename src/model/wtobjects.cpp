/*
 * Carries the write, insert, cancel and read work of the work-time entities in one class template,
 * where each entity's description supplies the checks and defaults at compile time. A full write
 * goes through prepareWrite, which first refuses a bad key or missing values, then stamps the
 * record and fills defaults, and only after that does the row get written, by key or into the
 * caller's open dataset. AddToDB takes a shorter path: it checks just the key and posts a skeleton
 * row, so the remaining values need a later write.
 */
#include "wtobjects.h"

#include "datefunc.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "sqlbuilders.h"
#include "wtincludes.h"

namespace kl {

namespace {

QString noneKey()
{
    return KLNoneKeyText();
}

void noneWhenEmpty(QString &key)
{
    KLNoneWhenEmpty(key);
}

// The result points into the table passed in, so that table must outlive it; null when no column
// matches, compared without regard to case.
const TKLFieldDesc *findField(const TKLFieldTable &table, const QString &name)
{
    for (const TKLFieldDesc &f : table)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

} // namespace

// ---- entity rules

namespace wtentity {

bool Vacationaccount::HasRequiredValues(const Record &r)
{
    // Only years from 2021 on are kept; an earlier or unset year is refused.
    return r.year > 2020 && !r.user_nr.isEmpty();
}

void Vacationaccount::SetWriteDefaults(Record &r)
{
    // Dates the caller set are kept. With year 2024 and both dates unset the account runs from 1
    // January 2024, 00:00, to 31 December 2024, 23:59:59.999.
    if (r.date_begin == 0)
        r.date_begin = EncodeDate(r.year, 1, 1);
    if (r.date_end == 0)
        r.date_end = EncodeDateTime(r.year, 12, 31, 23, 59, 59, 999);
}

bool Vacationrequest::HasRequiredValues(const Record &r)
{
    // Emptiness is all that is tested for the keys, so a none key counts as a value here.
    return r.date_begin != 0 && r.date_end != 0 && !r.user_nr.isEmpty() && !r.absencetype_nr.isEmpty() &&
           !r.supervisor_nr.isEmpty();
}

void Vacationrequest::SetWriteDefaults(Record &r)
{
    // These three references are optional in a request; the first supervisor is not, and has been
    // checked before this runs.
    noneWhenEmpty(r.supervisor2_nr);
    noneWhenEmpty(r.substitute_nr);
    noneWhenEmpty(r.department_nr);
}

void Overtime::SetDefaults(Record &r)
{
    r.manualentry = false;
}

bool Overtime::HasRequiredValues(const Record &r)
{
    // Stricter than a test for empty text: the account key must have GUID form, though whether
    // such an account exists is not looked up.
    return KLIsGuidKeyText(r.overtimeaccount_nr);
}

void Overtimerule::SetDefaults(Record &r)
{
    r.active = true;
    r.factor_saturday = 100;
    r.factor_sunday = 100;
    r.factor_holiday = 100;
}

void Breaktimerule::SetDefaults(Record &r)
{
    r.active = true;
    r.breakrulemode = wtbrmAuto;
}

void Worktimetotal::SetWriteDefaults(Record &r)
{
    // The loop holds pointers so that the assignment changes the record's own fields and not
    // copies of them.
    for (QString *key : {&r.workmodelweek_nr, &r.absencetype_nr, &r.monthtotalrequest_nr})
        if (IsGUIDEmpty(*key))
            *key = noneKey();
}

void Absenceday::SetDefaults(Record &r)
{
    r.absencetype_nr = noneKey();
}

void Absenceblock::SetDefaults(Record &r)
{
    r.date_from = 0;
    r.date_till = 0;
    r.absencetype_nr = noneKey();
}

void Absenceblock::SetWriteDefaults(Record &r)
{
    // Relies on prepareWrite having filled datecreated already; a block written without a request
    // date then counts as requested when it was created.
    if (r.date_requested == 0)
        r.date_requested = r.datecreated;
}

void WorkmodelDay::SetDefaults(Record &r)
{
    r.active = true;
    r.flexibreakhours = 0;
}

void WorkmodelWeek::SetDefaults(Record &r)
{
    r.overtimerule_nr = kWTStandardOvertimeRuleNr.toString();
    r.breaktimerule_nr = kWTGermanBreaktimeRuleNr.toString();
    r.vacationvalueactive = true;
}

void Employment::SetWriteDefaults(Record &r)
{
    // Just these two references are normalised; the supervisor, work model and calendar keys are
    // written as the caller left them.
    noneWhenEmpty(r.department_nr);
    noneWhenEmpty(r.companysite_nr);
}

void CompanySite::SetDefaults(Record &r)
{
    r.active = true;
}

void Department::SetDefaults(Record &r)
{
    // This is also the parent column, so a new department without a site puts the none key into
    // its skeleton row.
    r.companysite_nr = noneKey();
    r.active = true;
}

void Department::SetWriteDefaults(Record &r)
{
    noneWhenEmpty(r.companysite_nr);
}

void Workplace::SetDefaults(Record &r)
{
    r.companysite_nr = noneKey();
    r.department_nr = noneKey();
    r.active = true;
}

void Workplace::SetWriteDefaults(Record &r)
{
    // Repeated at write time because a caller may have set the references back to empty text since
    // the object was created.
    noneWhenEmpty(r.companysite_nr);
    noneWhenEmpty(r.department_nr);
}

} // namespace wtentity

// ---- persistence class

template <typename Data>
QString TWTObjectDB<Data>::AddToDB()
{
    // Has to come before the key is read: it supplies a GUID for an empty key, so the test below
    // concerns texts the caller chose.
    this->EnsureKey();
    const QString key = this->ReadUUID();
    // A key the caller set must still be a key: nothing is inserted under anything else.
    if (!KLIsGuidKeyText(key))
        return QString();
    const QString keyColumn = this->ReadPrimaryKey();
    const QString sql = KLDBAddWhereCondition(this->GetObjectSQL(), KLObjectKeyCondition(keyColumn));
    std::unique_ptr<TKLADQuery> q = detail::KLObjectOpenQuery(sql, nullptr, KLObjectKeyValues(key));
    q->Append();
    q->FieldByName(keyColumn).SetAsString(key);
    // Entities without a parent column drop this block at compile time. For the others the value
    // comes from the record, so user_nr or its counterpart must be set before AddToDB is called.
    if constexpr (Entity::parentColumn != nullptr) {
        const QString column = QLatin1String(Entity::parentColumn);
        const TKLFieldDesc *parent = findField(Record::FieldTable(), column);
        KLDBSetFieldString(&q->FieldByName(column), parent ? parent->get(&this->fields).toString() : QString());
    }
    // UTC, while date_created below comes from Now or Today; the two stamps are not directly
    // comparable.
    q->FieldByName(QStringLiteral("lastchange")).SetAsDateTime(NowUtc());
    // The skeleton row names the signed-in user as it is, empty when nobody is.
    const QString user = KLCurrentUserNr();
    KLDBSetFieldString(&q->FieldByName(QStringLiteral("lastchangeby_nr")), user);
    KLDBSetFieldString(&q->FieldByName(QStringLiteral("creator_nr")), user);
    q->FieldByName(QStringLiteral("date_created")).SetAsDateTime(Entity::createdDateOnly ? Today() : Now());
    q->Post();
    return key;
}

template <typename Data>
bool TWTObjectDB<Data>::DeleteFromDB(const QString &AUUid, TKLADConnection *adc)
{
    // Decided at compile time: for such an entity no statement runs and the caller gets false.
    if constexpr (Entity::cascade == TWTDeleteCascade::Never) {
        return false;
    } else {
        const TKLSoftDeleteStep row{QLatin1String(Entity::table), RttiGetPrimaryKeyName(Record::FieldTable())};
        if constexpr (Entity::cascade == TWTDeleteCascade::RowAndReminders)
            return KLSoftDeleteChain(AUUid, {row, {QStringLiteral("reminders"), QStringLiteral("object_nr")}}, adc);
        return KLSoftDeleteChain(AUUid, {row}, adc);
    }
}

template <typename Data>
bool TWTObjectDB<Data>::DeleteFromDBDirect(const QString &AUUid)
{
    // Leaves the cascade setting aside, so reminders of the key stay live and entities marked
    // Never are cancelled too.
    return SoftDeleteByKey(AUUid, this->ReadDBTablename(), this->ReadPrimaryKey(), this->adc);
}

template <typename Data>
int TWTObjectDB<Data>::prepareWrite(bool UpdateLastChange)
{
    const QString key = this->ReadUUID();
    if (!KLIsGuidKeyText(key))
        return KLObjResultInvalidKey;
    Record &r = this->fields;
    if (!Entity::HasRequiredValues(r))
        return KLObjResultMissingValue;
    // Stamping starts after both checks, so a refused record keeps its values. The entity defaults
    // come last because they may build on the stamps, as date_requested does on datecreated.
    this->StampLastChange(UpdateLastChange);
    // Creator and creation time are filled only when missing, so writing an existing row again
    // keeps its first values.
    if (r.creator_nr.isEmpty())
        r.creator_nr = KLStampUser();
    if (r.datecreated == 0)
        r.datecreated = Now();
    // A cancelled record must name someone; an empty name on a live record is left alone.
    if (r.canceled != 0 && r.canceledby_nr.isEmpty())
        r.canceledby_nr = noneKey();
    Entity::SetWriteDefaults(r);
    return KLObjResultOk;
}

template <typename Data>
int TWTObjectDB<Data>::WriteToDB(bool UpdateLastChange)
{
    const int prepared = prepareWrite(UpdateLastChange);
    if (prepared != KLObjResultOk)
        return prepared;
    return this->WriteRow();
}

template <typename Data>
int TWTObjectDB<Data>::ReadFromOpenDataset(TKLADQuery *ds)
{
    // Clears first, so that after a failed read the record does not still show the previous row.
    this->ResetRecord();
    const int result = ds && ds->Active() && !ds->IsEmpty()
                           ? RttiReadFieldsFromDataset(ds, Record::FieldTable(), &this->fields)
                           : KLObjResultNoRow;
    Entity::AfterRead(this->fields);
    // The copy is taken after AfterRead, so adjustments made there do not look like changes by the
    // user.
    if (result == KLObjResultOk)
        this->KeepUnmodified();
    return result;
}

template <typename Data>
int TWTObjectDB<Data>::WriteToOpenDataset(TKLADQuery *ds, bool UpdateLastChange)
{
    // Checked before prepareWrite, so the record is still unstamped when this throws; faults in
    // the record itself come back as result codes.
    if (!ds || !ds->Active())
        throw Exception(QStringLiteral("Keine Datenbankverbindung"));
    const int prepared = prepareWrite(UpdateLastChange);
    if (prepared != KLObjResultOk)
        return prepared;
    return RttiWriteFieldsToDataset(ds, Record::FieldTable(), &this->fields);
}

// ---- the sixteen entities

#define KL_WT_INSTANTIATE_PAIR(Name, EntityInfo) KL_ENTITY_INSTANTIATE_PAIR(Name, wtentity::EntityInfo, TWTObjectDB)

// A pair declared in the header needs its line here, or its users fail at link time because the
// header declares the templates extern.
KL_WT_INSTANTIATE_PAIR(TWTObjectVacationaccount, Vacationaccount)
KL_WT_INSTANTIATE_PAIR(TWTObjectVacationrequest, Vacationrequest)
KL_WT_INSTANTIATE_PAIR(TWTObjectOvertimeaccount, Overtimeaccount)
KL_WT_INSTANTIATE_PAIR(TWTObjectOvertime, Overtime)
KL_WT_INSTANTIATE_PAIR(TWTObjectOvertimerule, Overtimerule)
KL_WT_INSTANTIATE_PAIR(TWTObjectBreaktimerule, Breaktimerule)
KL_WT_INSTANTIATE_PAIR(TWTObjectWorktimestamp, Worktimestamp)
KL_WT_INSTANTIATE_PAIR(TWTObjectWorktimetotal, Worktimetotal)
KL_WT_INSTANTIATE_PAIR(TWTObjectAbsenceday, Absenceday)
KL_WT_INSTANTIATE_PAIR(TWTObjectAbsenceblock, Absenceblock)
KL_WT_INSTANTIATE_PAIR(TWTObjectWorkmodelDay, WorkmodelDay)
KL_WT_INSTANTIATE_PAIR(TWTObjectWorkmodelWeek, WorkmodelWeek)
KL_WT_INSTANTIATE_PAIR(TWTObjectEmployment, Employment)
KL_WT_INSTANTIATE_PAIR(TWTObjectCompanySite, CompanySite)
KL_WT_INSTANTIATE_PAIR(TWTObjectDepartment, Department)
KL_WT_INSTANTIATE_PAIR(TWTObjectWorkplace, Workplace)

#undef KL_WT_INSTANTIATE_PAIR

} // namespace kl
