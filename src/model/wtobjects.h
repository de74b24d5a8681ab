#pragma once
// The persistent objects of the work-time tables. Every entity is a pair of
// classes on TKLObject: a data class (TWTObjectWorktimestamp, ...) owning its
// record `fields` and the copy `fields_unmodified` as last read, and a
// persistence class of the same name plus DB (TWTObjectWorktimestampDB) that
// lists, inserts, reads, writes and cancels rows.
//
// The sixteen pairs share one implementation; what sets an entity apart (its
// table, list order, the parent column an inserted skeleton row gets, the
// defaults of a new object, the values a write requires or fills in, the
// rows a cancel takes along) is the entity description in namespace wtentity.
//
// Rows are never deleted: DeleteFromDB and DeleteFromDBDirect set
// "storniert". Reading by key also reads a cancelled row; lists skip them.

#include "klentity.h"
#include "wtrecords.h"

#include <QString>

#include <memory>

namespace kl {

// The rows a class-level DeleteFromDB cancels.
enum class TWTDeleteCascade {
    Row,              // the entity's live row
    RowAndReminders,  // the row and, when one was found, the live reminders of the key
    Never,            // nothing (vacation requests are cancelled by their own procedures)
};

namespace wtentity {

// The defaults every entity description starts from; a description hides
// what it changes.
template <typename Rec>
struct Base : klentitykit::Description<Rec> {
    static constexpr const char *parentColumn = nullptr;
    static constexpr TWTDeleteCascade cascade = TWTDeleteCascade::Row;
    static constexpr bool objectSqlTrailingBlank = true;
    // A new or cleared object names the signed-in user as creator and now as creation time.
    static constexpr bool creatorDefaults = true;
    // AddToDB stamps date_created with the date only instead of the moment.
    static constexpr bool createdDateOnly = false;
    // False when a value the row needs is missing (WriteToDB then gives 4).
    static bool HasRequiredValues(const Rec &) { return true; }
    // Values WriteToDB fills in after the stamps.
    static void SetWriteDefaults(Rec &) {}
};

struct Vacationaccount : Base<TWTVacationAccountData> {
    static constexpr const char *objectname = "vacationaccount";
    static constexpr const char *table = "vacationaccounts";
    static constexpr const char *orderColumn = "date_created";
    static constexpr const char *parentColumn = "user_nr";
    static bool HasRequiredValues(const Record &r);
    static void SetWriteDefaults(Record &r);
};

struct Vacationrequest : Base<TWTVacationRequestData> {
    static constexpr const char *objectname = "vacationrequest";
    static constexpr const char *table = "vacationrequests";
    static constexpr const char *orderColumn = "date_created";
    static constexpr const char *parentColumn = "user_nr";
    static constexpr TWTDeleteCascade cascade = TWTDeleteCascade::Never;
    static constexpr bool createdDateOnly = true;
    static bool HasRequiredValues(const Record &r);
    static void SetWriteDefaults(Record &r);
};

struct Overtimeaccount : Base<TWTOvertimeaccountData> {
    static constexpr const char *objectname = "overtimeaccount";
    static constexpr const char *table = "overtimeaccounts";
    static constexpr const char *orderColumn = "date_created";
    static constexpr const char *parentColumn = "user_nr";
};

struct Overtime : Base<TWTOvertimeData> {
    static constexpr const char *objectname = "overtime";
    static constexpr const char *table = "overtimes";
    static constexpr const char *orderColumn = "date_created";
    static void SetDefaults(Record &r);
    static bool HasRequiredValues(const Record &r);
};

struct Overtimerule : Base<TWTOvertimeruleData> {
    static constexpr const char *objectname = "overtimerule";
    static constexpr const char *table = "overtimerules";
    static constexpr const char *orderColumn = "rulename";
    static void SetDefaults(Record &r);
};

struct Breaktimerule : Base<TWTBreaktimeruleData> {
    static constexpr const char *objectname = "breaktimerule";
    static constexpr const char *table = "breaktimerules";
    static constexpr const char *orderColumn = "breakrulename";
    static void SetDefaults(Record &r);
};

struct Worktimestamp : Base<TWTWorktimestampData> {
    static constexpr const char *objectname = "worktimestamp";
    static constexpr const char *table = "worktimestamps";
    static constexpr const char *orderColumn = "stamptime";
    static constexpr const char *parentColumn = "user_nr";
};

struct Worktimetotal : Base<TWTWorktimetotalData> {
    static constexpr const char *objectname = "worktimetotal";
    static constexpr const char *table = "worktimetotals";
    static constexpr const char *orderColumn = "fromtime";
    static constexpr const char *parentColumn = "user_nr";
    static void SetWriteDefaults(Record &r);
};

struct Absenceday : Base<TWTAbsencedayData> {
    static constexpr const char *objectname = "absenceday";
    static constexpr const char *table = "absencedays";
    static constexpr const char *orderColumn = "date_created";
    static constexpr const char *parentColumn = "user_nr";
    static void SetDefaults(Record &r);
};

struct Absenceblock : Base<TWTAbsenceblockData> {
    static constexpr const char *objectname = "absenceblock";
    static constexpr const char *table = "absenceblocks";
    static constexpr const char *orderColumn = "date_from";
    static constexpr const char *parentColumn = "user_nr";
    static constexpr TWTDeleteCascade cascade = TWTDeleteCascade::RowAndReminders;
    static void SetDefaults(Record &r);
    static void SetWriteDefaults(Record &r);
};

struct WorkmodelDay : Base<TWTWorkmodelDayData> {
    static constexpr const char *objectname = "workmodelday";
    static constexpr const char *table = "workmodeldays";
    static constexpr const char *orderColumn = "date_created";
    static constexpr TWTDeleteCascade cascade = TWTDeleteCascade::RowAndReminders;
    static void SetDefaults(Record &r);
};

struct WorkmodelWeek : Base<TWTWorkmodelWeekData> {
    static constexpr const char *objectname = "workmodelweek";
    static constexpr const char *table = "workmodelweeks";
    static constexpr const char *orderColumn = "date_created";
    static void SetDefaults(Record &r);
};

struct Employment : Base<TWTEmploymentData> {
    static constexpr const char *objectname = "employment";
    static constexpr const char *table = "employments";
    static constexpr const char *orderColumn = "date_created";
    static constexpr const char *parentColumn = "user_nr";
    static constexpr TWTDeleteCascade cascade = TWTDeleteCascade::RowAndReminders;
    static void SetWriteDefaults(Record &r);
};

struct CompanySite : Base<TWTCompanySiteData> {
    static constexpr const char *objectname = "companysite";
    static constexpr const char *table = "companysites";
    static constexpr const char *orderColumn = "date_created";
    static constexpr TWTDeleteCascade cascade = TWTDeleteCascade::RowAndReminders;
    static void SetDefaults(Record &r);
};

struct Department : Base<TWTDepartmentData> {
    static constexpr const char *objectname = "department";
    static constexpr const char *table = "departments";
    static constexpr const char *orderColumn = "date_created";
    static constexpr const char *parentColumn = "companysite_nr";
    static constexpr TWTDeleteCascade cascade = TWTDeleteCascade::RowAndReminders;
    static void SetDefaults(Record &r);
    static void SetWriteDefaults(Record &r);
};

struct Workplace : Base<TWTWorkplaceData> {
    static constexpr const char *objectname = "workplace";
    static constexpr const char *table = "workplaces";
    static constexpr const char *orderColumn = "date_created";
    static constexpr const char *parentColumn = "department_nr";
    static constexpr TWTDeleteCascade cascade = TWTDeleteCascade::RowAndReminders;
    static void SetDefaults(Record &r);
    static void SetWriteDefaults(Record &r);
};

} // namespace wtentity

// The built-in rules a new week model points to (rows of the default data).
inline constexpr QStringView kWTStandardOvertimeRuleNr = u"{5CA94272-97A3-4345-BF19-731339D1289E}";
inline constexpr QStringView kWTGermanBreaktimeRuleNr = u"{2AEDD884-7A28-423B-B654-59D8289B2404}";

// The data class of an entity: the record, its defaults and names.
template <typename Entity>
class TWTObjectData : public TKLEntityData<Entity> {
public:
    using TKLEntityData<Entity>::TKLEntityData;
    // The entity's table (asked for by the vacation-request class only).
    QString ReadDBTablename() const override { return QLatin1String(Entity::table); }
};

// The persistence class of an entity, derived from its data class.
template <typename Data>
class TWTObjectDB : public TKLEntityDBBase<Data> {
public:
    using Entity = typename Data::EntityInfo;
    using Record = typename Data::Record;
    using TKLEntityDBBase<Data>::TKLEntityDBBase;

    // Inserts a skeleton row (key, parent column, change and creation stamps)
    // on a connection of its own; an empty key gets a new GUID first. The key.
    QString AddToDB() override;
    // Cancels the row of the key (and what hangs off it) on adc. True when the
    // cancel found every row it looks for.
    static bool DeleteFromDB(const QString &AUUid, TKLADConnection *adc);
    // Cancels the row of the key in the entity's own table on the object's connection.
    bool DeleteFromDBDirect(const QString &AUUid) override;
    // 6 for a key that is not GUID text, 4 when a value the entity needs is
    // missing (nothing changed), else stamps, fills the entity's defaults and
    // inserts or updates the row: 0. fields_unmodified is left as last read.
    int WriteToDB(bool UpdateLastChange = true) override;
    // ReadFromDB from the current row of a dataset the caller opened with
    // GetObjectSQL (and a condition of its own): 0, or 1 when it has no row.
    int ReadFromOpenDataset(TKLADQuery *ds);
    // WriteToDB into a dataset the caller opened with GetObjectSQL: its
    // current row is updated, or a row is appended when it has none. Saves
    // the second read when the caller has just looked the row up.
    int WriteToOpenDataset(TKLADQuery *ds, bool UpdateLastChange = true);

private:
    // WriteToDB's checks, stamps and defaults: 0 when the record may be written.
    int prepareWrite(bool UpdateLastChange);
};

// The object created from JSON text, with the snapshot HasChanged compares with.
template <typename T>
std::unique_ptr<T> WTObjectCreateFromJSON(const QString &sJSON)
{
    auto object = std::make_unique<T>();
    object->FromJSONString(sJSON);
    object->TakeSnapshot();
    return object;
}

// The member definitions live in wtobjects.cpp, instantiated there for the
// sixteen entities; every use elsewhere refers to those.
#define KL_WT_OBJECT_PAIR(Name, EntityInfo)                                                                         \
    extern template class TKLEntityData<wtentity::EntityInfo>;                                                     \
    class Name : public TWTObjectData<wtentity::EntityInfo> {                                                      \
    public:                                                                                                         \
        using TWTObjectData::TWTObjectData;                                                                         \
    };                                                                                                              \
    extern template class TKLEntityDBBase<Name>;                                                                    \
    extern template class TWTObjectDB<Name>;                                                                        \
    class Name##DB : public TWTObjectDB<Name> {                                                                     \
    public:                                                                                                         \
        using TWTObjectDB::TWTObjectDB;                                                                             \
    };

KL_WT_OBJECT_PAIR(TWTObjectVacationaccount, Vacationaccount)
KL_WT_OBJECT_PAIR(TWTObjectVacationrequest, Vacationrequest)
KL_WT_OBJECT_PAIR(TWTObjectOvertimeaccount, Overtimeaccount)
KL_WT_OBJECT_PAIR(TWTObjectOvertime, Overtime)
KL_WT_OBJECT_PAIR(TWTObjectOvertimerule, Overtimerule)
KL_WT_OBJECT_PAIR(TWTObjectBreaktimerule, Breaktimerule)
KL_WT_OBJECT_PAIR(TWTObjectWorktimestamp, Worktimestamp)
KL_WT_OBJECT_PAIR(TWTObjectWorktimetotal, Worktimetotal)
KL_WT_OBJECT_PAIR(TWTObjectAbsenceday, Absenceday)
KL_WT_OBJECT_PAIR(TWTObjectAbsenceblock, Absenceblock)
KL_WT_OBJECT_PAIR(TWTObjectWorkmodelDay, WorkmodelDay)
KL_WT_OBJECT_PAIR(TWTObjectWorkmodelWeek, WorkmodelWeek)
KL_WT_OBJECT_PAIR(TWTObjectEmployment, Employment)
KL_WT_OBJECT_PAIR(TWTObjectCompanySite, CompanySite)
KL_WT_OBJECT_PAIR(TWTObjectDepartment, Department)
KL_WT_OBJECT_PAIR(TWTObjectWorkplace, Workplace)

#undef KL_WT_OBJECT_PAIR

} // namespace kl
