// The tree-node records: every record with its fields in the stored order,
// each field's kind as the record layout gives it, pointer types, zero-filled
// new records, accessors bound to their own members, the embedded absence type
// and the day slots of the team absence plan.
#include "treerecords_clients.h"
#include "treerecords_projects.h"
#include "treerecords_worktime.h"

#include "kl_qstringprint.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>

using namespace kl;

namespace {

// ---- the kinds the record layout names ("name:CODE"; no code: text)

struct ExpectedKind {
    // Several codes can share a kind, as COL does with I, so the kind alone does not tell every
    // code apart.
    TKLFieldKind kind;
    // Narrows the check where the kind is too coarse: FS and SET are both Set and differ only in
    // the C++ type. It stays null for a code such as E, which stands for a different enumeration
    // from one field to the next, so there the table test checks the kind alone.
    const std::type_info *type; // null: not checked
};

// Turns a code from the field lists in kRecords into what the field table must report. A new kind
// of field needs an entry here before a list can use its code, because the test looks codes up
// with at(), which throws for an unknown one.
const std::map<QString, ExpectedKind> &kindCodes()
{
    static const std::map<QString, ExpectedKind> codes = {
        {QStringLiteral("S"), {TKLFieldKind::String, &typeid(QString)}},
        {QStringLiteral("I"), {TKLFieldKind::Integer, &typeid(int32_t)}},
        {QStringLiteral("U"), {TKLFieldKind::Unsigned, &typeid(uint32_t)}},
        {QStringLiteral("I64"), {TKLFieldKind::Int64, &typeid(int64_t)}},
        {QStringLiteral("B"), {TKLFieldKind::Boolean, &typeid(bool)}},
        {QStringLiteral("SGL"), {TKLFieldKind::Single, &typeid(float)}},
        {QStringLiteral("F"), {TKLFieldKind::Float, &typeid(double)}},
        {QStringLiteral("DT"), {TKLFieldKind::DateTime, &typeid(TDateTime)}},
        {QStringLiteral("CUR"), {TKLFieldKind::Currency, &typeid(TKLCurrency)}},
        {QStringLiteral("COL"), {TKLFieldKind::Integer, &typeid(qint32)}},
        {QStringLiteral("FS"), {TKLFieldKind::Set, &typeid(TFontStyles)}},
        {QStringLiteral("SET"), {TKLFieldKind::Set, &typeid(TWTWarningTypes)}},
        {QStringLiteral("NODE"), {TKLFieldKind::Node, &typeid(PVirtualNode)}},
        {QStringLiteral("FORM"), {TKLFieldKind::Form, nullptr}},
        {QStringLiteral("BYTE"), {TKLFieldKind::Byte, &typeid(quint8)}},
        {QStringLiteral("TEXT10"), {TKLFieldKind::TextArray, nullptr}},
        {QStringLiteral("REC"), {TKLFieldKind::Record, &typeid(TWTAbsencetypeRec)}},
        {QStringLiteral("DAYS"), {TKLFieldKind::RecordArray, nullptr}},
        {QStringLiteral("E"), {TKLFieldKind::Enum, nullptr}},
    };
    return codes;
}

// ---- generic checks over a field table

QVariant sampleValue(const TKLFieldDesc &f)
{
    // checkRecord relies on two properties of these samples. Each must differ from the value a new
    // record holds, or setting the field would count as no change; and each must survive storing
    // and reading exactly, because the value read back is compared with EXPECT_EQ and no
    // tolerance. The function is called anew for every comparison, so it must also give the same
    // value each time for the same field.
    switch (f.kind) {
    // The field name inside the text makes a failed comparison show which member the value was
    // meant for.
    case TKLFieldKind::String: return QStringLiteral("Wert %1").arg(f.name);
    case TKLFieldKind::Integer: return -7;
    // Needs more than 32 bits, whose unsigned maximum is 4,294,967,295. An accessor that passed
    // through a 32-bit integer would give back 705,032,704 and fail the comparison.
    case TKLFieldKind::Int64: return qint64(5'000'000'000);
    // Lies above the signed maximum of 2,147,483,647 but fits 32 unsigned bits. Read through a
    // signed integer it would come back as -1,294,967,296, so this sample separates the Unsigned
    // kind from Integer.
    case TKLFieldKind::Unsigned: return uint(3'000'000'000u);
    // Above 127, so a byte treated as signed on the way would come back as -56.
    case TKLFieldKind::Byte: return 200;
    // 2.5 is a sum of powers of two and so exact in a float. A value like 0.1 would change when
    // stored as float and compared as double, and the exact comparison would fail for a correct
    // accessor.
    case TKLFieldKind::Single: return 2.5;
    case TKLFieldKind::Float: return 7.25;
    // The fraction .75 is exact in binary as well, so date and time travel through the accessor as
    // one number without rounding.
    case TKLFieldKind::DateTime: return 45321.75;
    // Passed as a whole 64-bit number and not as a fraction, so money is compared without
    // floating-point steps.
    case TKLFieldKind::Currency: return qint64(123456);
    case TKLFieldKind::Boolean: return true;
    // Enumerations are set and read by number here; 1 is used because 0 is what a new record
    // already holds.
    case TKLFieldKind::Enum: return 1;
    // Binary 101 is 5, two members with a gap between them. A set that kept only its lowest member
    // would read back as 1, and one that took the number for a single member could not give 5
    // either.
    case TKLFieldKind::Set: return qulonglong(0b101);
    // The list has exactly as many texts as the field has places, and each text is different: for
    // a count of 10 they run from Text 1 to Text 10. Two places exchanged, or one text copied into
    // all of them, therefore make the lists unequal.
    case TKLFieldKind::TextArray: {
        QStringList texts;
        for (int i = 0; i < f.count; ++i)
            texts << QStringLiteral("Text %1").arg(i + 1);
        return texts;
    }
    case TKLFieldKind::Node:
    // An address that is not null and is only carried and compared. Nothing may follow the
    // pointer, since no object lives there.
    case TKLFieldKind::Form: return QVariant::fromValue(reinterpret_cast<void *>(quintptr(0x1000)));
    // Reached by the Record and RecordArray kinds, which have no single value to set. checkRecord
    // passes over those fields before it asks for a sample.
    default: return {};
    }
}

// Every field of a record in a comparable form; an embedded record adds its
// own fields, a record list its first and last element.
void dump(const TKLFieldTable &table, void *record, QVariantList &out)
{
    // Flattens a record depth first in table order, so two dumps of the same record type can be
    // compared position by position. A TAbsenceRec with 31 fields gives 54 values: 30 of its own
    // and the 24 of the absence type that replaces its last field. The results are appended to
    // out, which lets the recursive calls share one list; the caller passes it in empty.
    for (const TKLFieldDesc &f : table) {
        // An embedded record counts as a list with one element at index 0, so element() serves
        // both kinds. Its fields are added in place of the record itself, which makes a stray
        // write into the embedded part visible to the caller.
        if (f.kind == TKLFieldKind::Record) {
            dump(f.elementTable(), f.element(record, 0), out);
        } else if (f.kind == TKLFieldKind::RecordArray) {
            // For the team plan this reads day 1 and day 1 + 366 - 1 = 366, the two ends where a
            // setter with a wrong offset would most easily spill over. The team record then gives
            // 16 + 2 * 49 = 114 values; with all days it would be 17,950 for each dump, and
            // checkRecord makes a dump for every field it sets.
            dump(f.elementTable(), f.element(record, f.firstIndex), out);
            dump(f.elementTable(), f.element(record, f.firstIndex + f.count - 1), out);
        } else if (f.kind == TKLFieldKind::Node || f.kind == TKLFieldKind::Form) {
            // Pointers are turned into plain numbers, so that comparing two entries compares the
            // addresses and does not depend on how QVariant treats pointer types.
            out << QVariant(quintptr(f.get(record).value<void *>()));
        } else {
            out << f.get(record);
        }
    }
}

// Every value of a record is empty, zero or false; every element of a record list too.
void expectZero(const TKLFieldTable &table, void *record, const QString &where)
{
    // Walks the same tree of tables as dump but judges each value where it stands, so a failure
    // can name the exact field. It uses EXPECT throughout and no ASSERT: one wrong field does not
    // hide the others of the same record.
    for (const TKLFieldDesc &f : table) {
        // The path grows with the depth. Starting from an empty text, the first field of the
        // absence type in the first day slot is reported as .Absences[1].absencetype.guid_nr.
        const QString at = where + QLatin1Char('.') + f.name;
        // get runs for every kind, including Record and RecordArray, where the result is not
        // looked at. The accessors of those kinds therefore have to cope with the call too.
        const QVariant v = f.get(record);
        switch (f.kind) {
        case TKLFieldKind::Record:
            expectZero(f.elementTable(), f.element(record, 0), at);
            break;
        case TKLFieldKind::RecordArray:
            // Unlike dump this visits all elements, 1 to 366 for the team plan, since a slot in
            // the middle could be left unfilled while both ends are zero. The index starts at
            // firstIndex because element() counts the way the field does.
            for (int i = f.firstIndex; i < f.firstIndex + f.count; ++i)
                expectZero(f.elementTable(), f.element(record, i), at + QStringLiteral("[%1]").arg(i));
            break;
        case TKLFieldKind::String:
            EXPECT_TRUE(v.toString().isEmpty()) << at.toStdString();
            break;
        case TKLFieldKind::TextArray:
            // Each text of the list is judged on its own; one place that is filled is enough to
            // fail.
            for (const QString &s : v.toStringList())
                EXPECT_TRUE(s.isEmpty()) << at.toStdString();
            break;
        case TKLFieldKind::Node:
        // Both pointer kinds must start as null, so that code can tell a row without a node or
        // form from one that has it.
        case TKLFieldKind::Form:
            EXPECT_EQ(v.value<void *>(), nullptr) << at.toStdString();
            break;
        case TKLFieldKind::Boolean:
            EXPECT_FALSE(v.toBool()) << at.toStdString();
            break;
        // A set travels as a bit mask, so no member set means 0. It is read as a 64-bit number to
        // leave no high bit unchecked.
        case TKLFieldKind::Set:
            EXPECT_EQ(v.toULongLong(), 0u) << at.toStdString();
            break;
        // Takes the kinds that have a number for a value: the integers of every width,
        // floating-point values, currency, dates and enumerations. For an enumeration this demands
        // that a new record holds the value numbered 0, and for a date the number 0.0.
        default:
            EXPECT_EQ(v.toDouble(), 0.0) << at.toStdString();
        }
    }
}

// A record created the way a tree creates it (no initialiser list) over
// memory full of garbage is zero-filled throughout; and each field set alone
// reads back its value and changes no other field.
template <typename Rec>
void checkRecord()
{
    // Instantiated once per record type and stored as a plain function pointer in kRecords, so the
    // test can run it without knowing the type. It works through the table alone, so a member
    // without an entry in the table is outside its view; the field count and names are compared
    // separately in the test.
    const TKLFieldTable &table = Rec::FieldTable();
    {
        // Allocated by hand because the memory has to be spoiled before the object exists. The
        // aligned form of operator new respects whatever alignment the record asks for, and the
        // delete below must name the same alignment.
        void *raw = ::operator new(sizeof(Rec), std::align_val_t(alignof(Rec)));
        // Fresh heap memory is often zero by chance, and a member left without an initial value
        // would then pass. With every byte set to 0xA5 a forgotten 32-bit integer reads as
        // -1,515,870,811 and a forgotten pointer is not null.
        std::memset(raw, 0xA5, sizeof(Rec));
        // The missing parentheses matter. This form leaves members without an initialiser as they
        // are, so the zeroes must come from the record itself. Written as Rec(), a class without a
        // constructor of its own would be cleared first, and a forgotten initialiser would stay
        // hidden.
        Rec *r = new (raw) Rec;
        expectZero(table, r, QString());
        // Objects made with placement new are not destroyed by operator delete, which only returns
        // the memory. Without this explicit call the strings inside the record would not be
        // released.
        r->~Rec();
        ::operator delete(raw, std::align_val_t(alignof(Rec)));
    }
    // The reference state for the second half: what an untouched record gives. It is dumped once
    // and compared with the dump after each single change.
    auto fresh = std::make_unique<Rec>();
    QVariantList before;
    dump(table, fresh.get(), before);
    // Goes through the fields by turns, with a single set call for each.
    for (size_t i = 0; i < table.size(); ++i) {
        const TKLFieldDesc &f = table[i];
        // Embedded records and lists are not set as a whole. Their fields still appear in the
        // dumps, so a neighbour's setter that writes into them is noticed, and the embedded types
        // have their own rows in kRecords where each of their fields is set.
        if (f.kind == TKLFieldKind::Record || f.kind == TKLFieldKind::RecordArray)
            continue;
        // A new record for every field keeps the changes apart. With one record used throughout,
        // the second field would already show two differences from the reference and the count
        // below would lose its meaning.
        auto r = std::make_unique<Rec>();
        f.set(r.get(), sampleValue(f));
        // Reading back through the same entry proves that the pair of accessors fits together, but
        // not that it belongs to the right member: if get and set were both bound to a neighbour,
        // this check would still pass. The count of changed values below covers that case.
        const QVariant read = f.get(r.get());
        // Pointers are compared as void pointers, the form in which the sample was built, instead
        // of comparing the two variants directly.
        if (f.kind == TKLFieldKind::Node || f.kind == TKLFieldKind::Form)
            EXPECT_EQ(read.value<void *>(), sampleValue(f).value<void *>()) << f.name.toStdString();
        else
            EXPECT_EQ(read, sampleValue(f)) << f.name.toStdString();
        QVariantList after;
        dump(table, r.get(), after);
        // Stops here on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(after.size(), before.size());
        // Exactly one is wanted. 0 would mean that the write did not reach anything the table
        // reads. 2 would mean that two entries share a member: if lastname were bound by mistake
        // to firstname, setting firstname would change both places in the dump.
        int changed = 0;
        for (int j = 0; j < after.size(); ++j)
            changed += after[j] != before[j] ? 1 : 0;
        EXPECT_EQ(changed, 1) << "setting " << f.name.toStdString();
    }
}

// One row of the table below, tying a record's expected layout to the functions that give the real
// one. Adding a record means adding a row here and raising the number of rows the test expects.
struct RecordCase {
    const char *record;
    // Written down in addition to the list, so that it guards the list itself. If a name is lost
    // from the text, the count no longer agrees with it and the test stops, even when the record
    // has lost the same field.
    int count;                                 // the number of fields the layout states
    // A pointer to the function and not the table itself, so no table is needed while the globals
    // of the program are still being initialised.
    const TKLFieldTable &(*table)();
    void (*check)();
    // The compiler joins the adjacent literals into one text without adding anything between them.
    // That is why every piece ends in a space: without it the last name of one piece and the first
    // of the next would become a single word, and the count would be one short.
    const char *fields;                        // "name[:CODE] ..." in the stored order
};

// Written from the record layouts: every record, the count it states and its fields in order.
const RecordCase kRecords[] = {
    {"TWorktimestampPairRec", 33, &TWorktimestampPairRec::FieldTable, &checkRecord<TWorktimestampPairRec>,
         "node:NODE nodetext nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E groupby groupbytext totalcount:I worktimestamp_pair_nr worktimestamp_from_Nr "
         "worktimestamp_till_Nr itemdate:DT fromtime:DT tilltime:DT stampmode:E stampmodename "
         "stampdevice:E workplacename workplace_nr duration:F total:F username user_nr comment "
         "warningtags ismanualentry:B hasnoemployment:B isvirtual_from:B isvirtual_till:B "
         "iscurrenttimestamp:B nodeblinking:B "},
    {"TWorktimetotalRec", 60, &TWorktimetotalRec::FieldTable, &checkRecord<TWorktimetotalRec>,
         "node:NODE nodetext nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E groupby groupbytext totalcount:I worktimetotal_nr fromtime:DT tilltime:DT "
         "weekday itemdate:DT actualhours:F targethours:F overtimehours:F breakhours:F "
         "shortworkhours:F vacationhours:F sickhours:F surchargehours:F absencehours:F "
         "presencehours:F timestampcount:I hasmanualentries:B workmodelname workmodelweek_nr "
         "absencetypename absencetype_nr username user_nr firstname lastname comment overtime_nr "
         "monthtotalrequest_nr warningtags warningstext warnings:SET date_ignore_errors:DT "
         "ignoredby_nr isweekend:B isholiday:B isholidayhalfday:B hasnoemployment:B holidayname "
         "mtr_year:I mtr_month:I mtr_approvalstate:E mtr_confirmedbyuser_nr "
         "mtr_approvedbysupervisor_nr mtr_accountedby_nr mtr_rejectedby_nr "
         "mtr_date_confirmedbyuser:DT mtr_date_approvedbysupervisor:DT mtr_date_accounted:DT "
         "mtr_date_rejected:DT mtr_rejectioncomment "},
    {"TWTAbsencetypeRec", 24, &TWTAbsencetypeRec::FieldTable, &checkRecord<TWTAbsencetypeRec>,
         "guid_nr nodetext node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E noParent:B nodeblinking:B groupby groupbytext totalcount:I absencetype_nr "
         "shortcut absencetypename category:E substituteneeded:B approvalneeded:B comment "
         "color:COL halfday:B active:B colorindex:I "},
    {"THolidayCalendarRec", 25, &THolidayCalendarRec::FieldTable, &checkRecord<THolidayCalendarRec>,
         "guid_nr nodetext node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E noParent:B nodeblinking:B totalcount:I totalcheckcount:I holidaycalendar_nr "
         "calendarname state active:B countrycode holidaytemplate_nr holidayname date_holiday:DT "
         "halfday:B holidaytype:BYTE holiday_nr storniert:DT year:I "},
    {"TWorkmodelWeekRec", 73, &TWorkmodelWeekRec::FieldTable, &checkRecord<TWorkmodelWeekRec>,
         "guid_nr nodetext node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E noParent:B nodeblinking:B totalcount:I TotalHours:F ShortWorkTotalHours:F "
         "workmodelweek_nr weekmodelname weekmodelshortcut active:B hoursweek:F hoursmonth:F "
         "hoursmode:E isfixedworkday1:B isfixedworkday2:B isfixedworkday3:B isfixedworkday4:B "
         "isfixedworkday5:B isfixedworkday6:B isfixedworkday7:B daymode:E flextimeactive:B "
         "coretimeactive:B frametimeactive:B shortworkactive:B breakmode:E roundmode:E "
         "vacationvalue:F vacationvalueactive:B workmodelday1_nr workmodelday2_nr "
         "workmodelday3_nr workmodelday4_nr workmodelday5_nr workmodelday6_nr workmodelday7_nr "
         "overtimerule_nr breaktimerule_nr wmd_workmodelday_nr wmd_daymodelname "
         "wmd_daymodelshortcut wmd_hoursday:F wmd_shortworkhoursday:F wmd_weekday:I "
         "wmd_weekdayname wmd_coretime_from:DT wmd_coretime_till:DT wmd_frametime_from:DT "
         "wmd_frametime_till:DT wmd_counttime_from:DT wmd_counttime_till:DT "
         "wmd_presencemandatory:B wmd_shiftnumber:I wmd_flexibreakhours:F wmd_fixedbreak1_from:DT "
         "wmd_fixedbreak1_till:DT wmd_fixedbreak1_type:I wmd_fixedbreak1_hours:F "
         "wmd_fixedbreak2_from:DT wmd_fixedbreak2_till:DT wmd_fixedbreak2_type:I "
         "wmd_fixedbreak2_hours:F wmd_fixedbreak3_from:DT wmd_fixedbreak3_till:DT "
         "wmd_fixedbreak3_type:I wmd_fixedbreak3_hours:F "},
    {"TWorkmodelDayRec", 42, &TWorkmodelDayRec::FieldTable, &checkRecord<TWorkmodelDayRec>,
         "guid_nr nodetext node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E noParent:B nodeblinking:B totalcount:I isduplicate:B workmodelweek_nr "
         "weekmodelname weekmodelshortcut active:B workmodelday_nr daymodelname daymodelshortcut "
         "hoursday:F shortworkhoursday:F coretime_from:DT coretime_till:DT frametime_from:DT "
         "frametime_till:DT counttime_from:DT counttime_till:DT presencemandatory:B shiftnumber:I "
         "flexibreakhours:F fixedbreak1_from:DT fixedbreak1_till:DT fixedbreak1_type:I "
         "fixedbreak1_hours:F fixedbreak2_from:DT fixedbreak2_till:DT fixedbreak2_type:I "
         "fixedbreak2_hours:F fixedbreak3_from:DT fixedbreak3_till:DT fixedbreak3_type:I "
         "fixedbreak3_hours:F "},
    {"TCompanysiteRec", 20, &TCompanysiteRec::FieldTable, &checkRecord<TCompanysiteRec>,
         "guid_nr nodetext node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E noParent:B companysite_nr sitename active:B date_opened:DT date_closed:DT "
         "holidaycalendar_nr holidaycalendarname supervisor_nr supervisor2_nr supervisorname "
         "supervisor2name "},
    {"TDepartmentRec", 27, &TDepartmentRec::FieldTable, &checkRecord<TDepartmentRec>,
         "guid_nr nodetext node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E noParent:B totalcount:I groupby groupbytext department_nr departmentname "
         "companysite_nr sitename supervisor_nr supervisorname supervisor2_nr supervisor2name "
         "comment active:B date_opened:DT date_closed:DT usercount:I user_nr username "},
    {"TWorkplaceRec", 23, &TWorkplaceRec::FieldTable, &checkRecord<TWorkplaceRec>,
         "guid_nr nodetext node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E noParent:B totalcount:I groupby groupbytext workplace_nr workplacename "
         "department_nr departmentname companysite_nr sitename active:B comment shortcut "
         "date_opened:DT date_closed:DT "},
    {"TBreaktimeRuleRec", 26, &TBreaktimeRuleRec::FieldTable, &checkRecord<TBreaktimeRuleRec>,
         "guid_nr nodetext node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E noParent:B totalcount:I breaktimerule_nr breakrulename breakruleshortcut "
         "active:B maximumworkhoursday:SGL minimumbreakminutes:I minimumbreakshowhint:B "
         "rule1_workhours:F rule1_breakminutes:I rule2_workhours:F rule2_breakminutes:I "
         "rule3_workhours:F rule3_breakminutes:I breakrulemode:E inactivebutinuse:B "
         "activebutnotinuse:B "},
    {"TOvertimeRuleRec", 31, &TOvertimeRuleRec::FieldTable, &checkRecord<TOvertimeRuleRec>,
         "guid_nr nodetext node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E noParent:B totalcount:I overtimerule_nr rulename shortcut "
         "compensatedhoursday:F compensatedhoursmonth:F cuthours:F cuthoursmode:E notifyhours:F "
         "notifyhoursmode:E active:B factor_saturday:I factor_sunday:I factor_holiday:I "
         "factor_extracharge50:I factor_extracharge100:I extracharge50_from:DT "
         "extracharge50_till:DT extracharge100_from:DT extracharge100_till:DT inactivebutinuse:B "
         "activebutnotinuse:B "},
    {"TStampcardRec", 19, &TStampcardRec::FieldTable, &checkRecord<TStampcardRec>,
         "node:NODE nodetext nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E groupby groupbytext totalcount:I stampcard_nr stampcardname cardnumber "
         "comment cardid:I date_created:DT creatorname creator_nr active:B "},
    {"TEmploymentRec", 42, &TEmploymentRec::FieldTable, &checkRecord<TEmploymentRec>,
         "guid_nr nodetext node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E noParent:B nodeblinking:B totalcount:I groupby groupbytext employment_nr "
         "positionname user_nr username firstname lastname employmenttype:E date_start:DT "
         "date_end:DT vacationdaysentitlement:SGL vacationdaysentitlementfirstyear:SGL "
         "department_nr companysite_nr supervisor_nr supervisor2_nr workmodelweek_nr "
         "holidaycalendar_nr departmentname workmodelweekname holidaycalendarname supervisorname "
         "supervisor2name companysitename shiftmode:E evenworkmodelweek_nr oddworkmodelweek_nr "
         "supervisormode:E vacationleft:SGL overtimehours:SGL "},
    {"TOvertimeRec", 25, &TOvertimeRec::FieldTable, &checkRecord<TOvertimeRec>,
         "guid_nr nodetext node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E noParent:B nodeblinking:B totalcount:I groupby groupbytext overtime_nr "
         "comment user_nr username date_begin:DT date_end:DT totalhours:F manualentry:B "
         "date_created:DT overtimeaccounttype:E overtimeaccount_nr overtimeaccountname "},
    {"TOvertimeaccountRec", 21, &TOvertimeaccountRec::FieldTable, &checkRecord<TOvertimeaccountRec>,
         "guid_nr nodetext node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E noParent:B nodeblinking:B totalcount:I groupby groupbytext "
         "overtimeaccount_nr overtime_nr accounttype:E user_nr username date_lastbooked:DT "
         "date_closed:DT totalhours:F "},
    {"TVacationaccountRec", 32, &TVacationaccountRec::FieldTable, &checkRecord<TVacationaccountRec>,
         "guid_nr nodetext node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E noParent:B nodeblinking:B totalcount:I groupby groupbytext "
         "vacationaccount_nr accounttype:E user_nr username year:I date_begin:DT date_end:DT "
         "date_closed:DT daystaken:F daysleft:F daysentitlement:F dayslastyear:F hourstaken:F "
         "hoursleft:F hoursentitlement:F hourslastyear:F bonusdaysadditional:F bonusdaysspecial:F "
         "bonusdayseducational:F "},
    {"TVacationrequestRec", 47, &TVacationrequestRec::FieldTable, &checkRecord<TVacationrequestRec>,
         "guid_nr nodetext node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E noParent:B nodeblinking:B totalcount:I groupby groupbytext "
         "vacationrequest_nr approvementstate:E approvementstatename user_nr department_nr "
         "approver_nr supervisor_nr supervisor2_nr substitute_nr absencetype_nr comment username "
         "date_begin:DT date_end:DT daystotal:SGL daysneeded:SGL checkedby_nr date_checked:DT "
         "approvedby_nr date_approved:DT rejectedby_nr date_rejected:DT rejectedcomment "
         "companysite_nr companysitename departmentname supervisorname substitutename creatorname "
         "approvername date_created:DT creator_nr lastchange:DT lastchangeby_nr "},
    {"TAbsenceRec", 31, &TAbsenceRec::FieldTable, &checkRecord<TAbsenceRec>,
         "guid_nr nodetext node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E noParent:B nodeblinking:B groupby groupbytext totalcount:I Absenceday_Nr "
         "absenceblock_nr absencetype_nr itemdate:DT hours:F daytime:I absencetext "
         "isabsencehalfday:B isholiday:B holidayname isholidayhalfday:B hasnoemployment:B "
         "isworkday:B daymodelname user_nr username persnr:I absencetype:REC "},
    {"TAbsenceDayRec", 26, &TAbsenceDayRec::FieldTable, &checkRecord<TAbsenceDayRec>,
         "absenceday_nr absenceblock_nr absencetype_nr itemdate:DT hours:F daytime:I absencetext "
         "isabsencehalfday:B isholiday:B holidayname isholidayhalfday:B isworkday:B "
         "isworkdayfixed:B isworkdayvariable:B daymodelname isweekend:B hasnoemployment:B "
         "isvacationrequest:B vacationrequest_nr vacationrequestapprovementstate:E "
         "isvacationrequesthalfday_begin:B actualworkhours:F user_nr username persnr:I "
         "absencetype:REC "},
    {"TAbsenceTeamRec", 17, &TAbsenceTeamRec::FieldTable, &checkRecord<TAbsenceTeamRec>,
         "guid_nr nodetext node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E noParent:B nodeblinking:B totalcount:I user_nr username persnr:I "
         "rowsumvacation:F rowsumsick:F Absences:DAYS "},
    {"TTodoRec", 67, &TTodoRec::FieldTable, &checkRecord<TTodoRec>,
         "node:NODE nodecomment nodeimageindex:I Nodetype:E groupby groupbycategory groupbytext "
         "duecount:I totalcount:I nodeblinking:B nodecolor:COL todo_nr subject text "
         "date_created:DT startdate:DT duedate:DT donedate:DT Readdate:DT lastchange:DT "
         "priority:E project_nr parent_project_nr client_nr creatorname creator_nr username "
         "user_nr inchargename incharge_nr client_color:COL project_color:COL color:COL "
         "categorycolor:COL TaskState:BYTE TaskStateComment Progress:I Notecount:I "
         "attachmentcount:I todonumber:I todogroup_nr todogroupname todocategory_nr categoryname "
         "textformat:E todotype:E activetodo_nr minutesestimated:I minutesneeded:I "
         "minutesneededFromTimes:I dependsontodo_nr clientname projectname mainprojectname "
         "fullprojectname projectnumber mainprojectnumber clientid:I clientnamePrint "
         "projectnamePrint mainprojectnamePrint emaildocument_nr userdef1 userdef2 userdef3 "
         "userdef4 userdef5 "},
    {"THistoryRec", 13, &THistoryRec::FieldTable, &checkRecord<THistoryRec>,
         "node:NODE nodetype:E groupby nodeImageIndex:I Text Project_Nr User_Nr History_Nr "
         "Projectname clientname Username itemdate:DT location "},
    {"TTimestampRec", 104, &TTimestampRec::FieldTable, &checkRecord<TTimestampRec>,
         "node:NODE nodecomment nodeimageindex:I nodetype:E groupby groupbytext groupbyuser "
         "groupbyticketnumber nodeblinking:B user_nr times_nr username persnr:I LastChangeBy_Nr "
         "LastChange:DT storniert:DT manualentry:B FromTime:DT TillTime:DT itemdate:DT "
         "TillTimeBeforeRounding:DT PausedSince:DT MinutesNeeded:I MinutesPause:I "
         "fulltimestampmode:E currency_lcid:I IsSameCurrency:B project_nr parent_project_nr "
         "client_nr todo_nr fullprojectname projectname mainprojectname clientname projectnumber "
         "mainprojectnumber projecttypename projecttype_nr todosubject fulltodosubject clientid:I "
         "todonumber:I ticketnumber workarea_nr workprocess_nr workareaname workprocessname "
         "client_color:COL project_color:COL timestampstate:E location archived:DT timezonebias:I "
         "timezonename projectitem_nr invoiceitem_nr invoice_nr invoicenumber invoicedate:DT "
         "projectstate:BYTE GetPriceFrom:E Accountmode:E BillingUnit:I BillingUnitIntern:I "
         "PricePerBillingUnitExtern:CUR PricePerBillingUnitIntern:CUR PricePerHourExtern:CUR "
         "PricePerHourIntern:CUR PriceIntern:CUR PriceExtern:CUR Flatrateprice:CUR "
         "client_pricetable_id_nr project_pricetable_id_nr parentproject_pricetable_id_nr "
         "Pricetable_id_nr Pricegroup_nr Pricetablename pricetablenameextended Pricegroupname "
         "PricetabledayFactor:SGL Activity_nr Activityname Activityshortcut Activitycolor:COL "
         "roundmode:E GetPriceFromP:E GetPriceFromMP:E BillingUnitP:I BillingUnitMP:I "
         "BillingUnitUser:I PricePerBillingUnitP:CUR PricePerBillingUnitMP:CUR "
         "PricePerBillingUnitUser:CUR PricePerBillingUnitInternalUser:CUR Marker:B "
         "bookingarchive_nr ba_totalprice_extern:CUR ba_totalprice_intern:CUR "
         "ba_currency_lcid_extern:I ba_priceperunit_intern:CUR ba_priceperunit_extern:CUR "
         "ba_billingunit_extern:I ba_billingunit_intern:I "},
    {"TUserRec", 40, &TUserRec::FieldTable, &checkRecord<TUserRec>,
         "node:NODE nodecomment nodetype:E totalcount:I groupby groupbytext user_nr username "
         "firstname lastname email costcenter nickname title admin:B persnr:I date_created:DT "
         "LastLogin:DT SecurityLevel:I HoursPerDay:SGL PlannedHoursPerDay:SGL DaysPerWeek:SGL "
         "Active:B HasCTI:B HasReporting:B HasOutlook:B HasWorktime:B HasProjecttime:B extensions "
         "applicationversion IsLoggedIn:B Loginmode:E Accessmode:BYTE MainWorkgroupname "
         "MainWorkgroup_Nr AssignedProjectsNotvisibleInWorkgroups "
         "ProjectsInchargeWithoutUserproject pricegroupname pricegroup_nr cardnumber "},
    {"TUserProjectRec", 25, &TUserProjectRec::FieldTable, &checkRecord<TUserProjectRec>,
         "node:NODE nodecomment nodetype:E groupby groupbytext userproject_nr user_nr firstname "
         "lastname email nickname title persnr:I date_created:DT progress:I HoursPerDay:SGL "
         "PlannedHoursPerDay:SGL DaysPerWeek:SGL Active:B MainWorkgroupname MainWorkgroup_Nr "
         "pricegroupname pricegroup_nr minutesneeded:I minutesestimated:I "},
    {"TUsergroupRec", 18, &TUsergroupRec::FieldTable, &checkRecord<TUsergroupRec>,
         "node:NODE nodetype:E groupby nodeImageIndex:I Groupname usergroup_nr description "
         "IsDefault:B user_nr userusergroup_nr username right_nr usergroupright_nr rightname "
         "rightsgroup:I rightsgroupname totalcount:I TotalCheckCount:I "},
    {"TWorkgroupRec", 29, &TWorkgroupRec::FieldTable, &checkRecord<TWorkgroupRec>,
         "node:NODE nodetype:E groupby nodeImageIndex:I Groupname workgroup_nr workgroupuser_nr "
         "workgroupproject_nr description IsDefault:B IsMainWorkgroup:B costcenter shortcut "
         "incharge_nr secondincharge_nr secondincharge_active:B secondincharge_active_from:DT "
         "secondincharge_active_till:DT username_incharge username_secondincharge user_nr "
         "username project_nr projectname projecttype_nr workgroupprojecttype_nr projecttypename "
         "projecttypeactive:B projecttypeicon:I "},
    {"TSyncClientRec", 30, &TSyncClientRec::FieldTable, &checkRecord<TSyncClientRec>,
         "node:NODE nodetype:E nodehint groupby nodeImageIndex:I SyncClient_nr SyncRun_Nr "
         "LastSyncDate:DT user_nr email lastname firstname title nickname loginname persnr:I "
         "activationcode isActive:B Loginmode:E syncrun_TimeStart:DT syncrun_TimeEnd:DT "
         "syncrun_SyncRangeStart:DT syncrun_SyncRangeEnd:DT syncrun_appname syncrun_appversion "
         "syncrun_warnings:I syncrun_errors:I syncrun_received:I syncrun_sent:I totalcount:I "},
    {"TProjectRec", 102, &TProjectRec::FieldTable, &checkRecord<TProjectRec>,
         "guid_nr nodetext node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E groupby groupbytext groupbytotalcount:I noParent:B nodeblinking:B project_nr "
         "parent_project_nr client_nr clientname clientid:I clientactive:B parentprojectname "
         "parentprojectnumber projectname projectnameoriginal projectnumber projecttypename "
         "projecttype_nr accountmode:E projectstate:BYTE priority:E progress:I ProgressTarget:I "
         "MinutesNeededWithEstimateTeam:I MinutesNeededTeam:I MinutesEstimatedTeam:I "
         "MinutesLeftTeam:I MinutesLeftUser:I date_created:DT StartDate:DT EndDate:DT "
         "StartDateOrig:DT EndDateOrig:DT DateFinished:DT PricePerBillingUnit:CUR "
         "FlatratePrice:CUR FlatratePriceMP:CUR BillingUnit:U GetPriceFrom:E Timeaccount:B "
         "description teamproject:B hasflatrate:B quickaccessshortcut:I archived:DT "
         "subprojectorder:I storniertuser:DT storniert:DT Securitylevel:I escalationstate:E "
         "escalationstate_comment clientsecuritylevel:I created_workgroup_Nr "
         "created_workgroup_name cti_phonenumbers Color:COL currency_lcid:I storniertvon_nr "
         "storniertvon_username mainworkgroup_nr mainworkgroupname client_mainworkgroup_nr "
         "client_mainworkgroupname maincontact_nr contactname pricetablename "
         "client_pricetable_id_nr project_pricetable_id_nr parentproject_pricetable_id_nr "
         "pricetable_id_nr userdef1 userdef2 userdef3 userdef4 userdef5 userdef6 userdef7 "
         "userdef8 userdef9 userdef10 useractive:B user_nr username userproject_nr "
         "minutesneededuser:I minutesestimateduser:I username_incharge incharge_nr "
         "username_secondincharge secondincharge_nr user_pricegroup_nr user_pricegroupname "
         "SubProjectOrder_min:I SubProjectOrder_max:I "},
    {"TReportItemRec", 106, &TReportItemRec::FieldTable, &checkRecord<TReportItemRec>,
         "guid_nr nodetext node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E GroupByProjecttype groupby groupbytext groupbytotalcount:I noParent:B "
         "nodeblinking:B totalcount:I reportItem_nr reportitemname reportitemname_additional "
         "location todo_nr todosubject todonumber:I project_nr parent_project_nr client_nr "
         "clientname clientid:I mainprojectname projectname projectnumber mainprojectnumber "
         "projecttypename projecttype_nr projectnamefull projectstate:BYTE subprojectorder:I "
         "Color:COL currency_lcid:I percentage:SGL issamecurrency:B itemdate:DT fromtime:DT "
         "tilltime:DT Timeaccount:B accountmode:E timestampstate:E PricePerBillingUnit:CUR "
         "FlatratePrice:CUR FlatratePriceMP:CUR BillingUnit:I BillingUnitMin:I BillingUnitMax:I "
         "PricePerBillingUnitMin:CUR PricePerBillingUnitMax:CUR GetPriceFrom:E accountable:B "
         "HasFlatrate:B FlatRate:CUR daterange_min:DT daterange_max:DT client_color:COL "
         "project_color:COL userdefined1 userdefined2 userdefined3 userdefined4 userdefined5 "
         "bookingarchive_nr ba_totalprice_extern:CUR ba_totalprice_intern:CUR "
         "ba_currency_lcid_extern:I ba_priceperunit_intern:CUR ba_priceperunit_extern:CUR "
         "ba_billingunit_extern:I ba_billingunit_intern:I client_pricetable_id_nr "
         "project_pricetable_id_nr parentproject_pricetable_id_nr Pricetable_id_nr Pricegroup_nr "
         "Pricetablename Pricegroupname PricetabledayFactor:SGL workareaname workprocessname "
         "workareashortcut workprocessshortcut workarea_nr workprocess_nr workareacolor:COL "
         "workprocesscolor:COL included_timestamps activity_nr activityname activitycolor:COL "
         "incharge_nr inchargename user_nr username created_workgroup_nr created_workgroupname "
         "userdefined:TEXT10 TotalMinutesNeeded:I TotalPriceExtern:CUR TotalPriceIntern:CUR "
         "TotalFlatrate:CUR "},
    {"TReportItemAnalyticsRec", 95, &TReportItemAnalyticsRec::FieldTable, &checkRecord<TReportItemAnalyticsRec>,
         "guid_nr nodetext node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E GroupByProjecttype groupby groupbytext groupbytotalcount:I noParent:B "
         "nodeblinking:B totalcount:I reportitem_nr reportitemname reportitemname_additional "
         "project_nr parent_project_nr client_nr clientname clientid:I mainprojectname "
         "projectname projectnumber mainprojectnumber projecttypename projecttype_nr "
         "projectnamefull todo_nr projectstate:BYTE subprojectorder:I Color:COL currency_lcid:I "
         "currency_lcid_projectitems:I issamecurrency:B issamecurrency_projectitems:B "
         "Timeaccount:B accountmode:E PricePerBillingUnit:CUR FlatratePrice:CUR "
         "FlatratePriceMPOnlyForDisplay:CUR BillingUnit:I BillingUnitMin:I BillingUnitMax:I "
         "PricePerBillingUnitMin:CUR PricePerBillingUnitMax:CUR GetPriceFrom:E accountable:B "
         "bookingarchive_nr ba_totalprice_extern:CUR ba_totalprice_intern:CUR "
         "ba_currency_lcid_extern:I ba_priceperunit_intern:CUR ba_priceperunit_extern:CUR "
         "ba_billingunit_extern:I ba_billingunit_intern:I client_pricetable_id_nr "
         "project_pricetable_id_nr parentproject_pricetable_id_nr Pricetable_id_nr Pricegroup_nr "
         "Pricetablename Pricegroupname PricetabledayFactor:SGL activity_nr activityname "
         "activitycolor:COL workareaname workprocessname workareashortcut workprocessshortcut "
         "workarea_nr workprocess_nr workareacolor:COL workprocesscolor:COL client_color:COL "
         "project_color:COL user_nr username created_workgroup_nr created_workgroupname "
         "userdefined:TEXT10 TotalMinutesEstimatedTask:I TotalMinutesNeeded:I "
         "TotalMinutesEstimated:I TotalPriceExtern:CUR TotalPriceIntern:CUR "
         "TotalPriceEstimated:CUR TotalPriceEstimatedTask:CUR TotalPriceProjectItems:CUR "
         "TotalPriceProfit:CUR TotalPriceProfitPercentage:I Progress:I "},
    {"TAddDocumentRec", 15, &TAddDocumentRec::FieldTable, &checkRecord<TAddDocumentRec>,
         "filename client_nr project_nr todo_nr tablename object_nr documentname args "
         "parentform:FORM documentfolder_nr documenttype:E fixtype:B DeleteFileWhenFinished:B "
         "res:B document_nr "},
    {"TAddTodoRec", 12, &TAddTodoRec::FieldTable, &checkRecord<TAddTodoRec>,
         "filename client_nr project_nr todo_nr documentname args parentform:FORM "
         "documentfolder_nr documenttype:E fixtype:B res:B document_nr "},
    {"TClientRec", 33, &TClientRec::FieldTable, &checkRecord<TClientRec>,
         "node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS Nodetype:E "
         "groupby groupbytext client_nr clientname clientid:I relationstate:I relationcomment "
         "relationstatedate:DT Active:B Securitylevel:I currency_lcid:I Color:COL workgroup_nr "
         "workgroupname date_created:DT maincontact_nr contactname userdef1 userdef2 userdef3 "
         "userdef4 userdef5 userdef6 userdef7 userdef8 userdef9 userdef10 "},
    {"TContactRec", 53, &TContactRec::FieldTable, &checkRecord<TContactRec>,
         "node:NODE nodetext nodetext2 nodecomment nodeimageindex:I nodecolor:COL "
         "nodefontstyle:FS Nodetype:E groupby groupbytext userdef1 userdef2 userdef3 userdef4 "
         "userdef5 userdef6 userdef7 userdef8 userdef9 userdef10 contact_nr client_Nr contactname "
         "firstname lastname clientnameaddress clientname description info phone1 phone2 fax "
         "mobile email1 email2 address1 address2 zip country city state website textualaddress "
         "salutation title iSalutation:I Active:B itemdate:DT contacttype:BYTE birthday:DT "
         "send_gift_christmas:B send_card_birthday:B send_card_christmas:B "},
    {"TContactListRec", 63, &TContactListRec::FieldTable, &checkRecord<TContactListRec>,
         "node:NODE nodetext nodetext2 nodecomment nodeimageindex:I nodecolor:COL "
         "nodefontstyle:FS Nodetype:E totalcount:I groupby groupbytext userdef1 userdef2 userdef3 "
         "userdef4 userdef5 userdef6 userdef7 userdef8 userdef9 userdef10 clientname clientnumber "
         "clientid:I contact_nr client_Nr contactname firstname lastname clientnameaddress "
         "description comment phone phone1 phone2 fax mobile email email1 email2 address address1 "
         "address2 zip country city state website textualaddress salutation title iSalutation:I "
         "Active:B itemdate:DT contacttype:BYTE birthday:DT send_gift_christmas:B "
         "send_card_birthday:B send_card_christmas:B Color:COL creatorname creator_nr "
         "date_created:DT "},
    {"TCTILogRec", 27, &TCTILogRec::FieldTable, &checkRecord<TCTILogRec>,
         "node:NODE nodetype:E groupby groupbytext nodeImageIndex:I nodecomment nodecolor:COL "
         "totalcount:I phonenumber phonenumber_user Project_Nr client_Nr contact_Nr creator_Nr "
         "comment ctilog_nr Projectname projectnamewithoutclientname clientname contactname "
         "Username fromtime:DT tilltime:DT duration:I calltype:I state:I statecomment "},
    {"TNoteRec", 30, &TNoteRec::FieldTable, &checkRecord<TNoteRec>,
         "node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS Nodetype:E "
         "groupby groupbycategory groupbytext note_nr subject categoryname notecategory_nr "
         "categorycolor:COL text date_created:DT creatorname creator_nr contactname client_nr "
         "project_nr parent_project_nr todo_nr clientname mainprojectname projectname todosubject "
         "client_color:COL project_color:COL objectname "},
    {"TDocumentRec", 48, &TDocumentRec::FieldTable, &checkRecord<TDocumentRec>,
         "node:NODE nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS Nodetype:E "
         "groupby groupbytext totalcount:I documentfolder_nr documentfoldername creator_nr "
         "creatorname LastChangeBy_Nr LastChange:DT document_nr client_Nr project_nr todo_nr "
         "title filename filedate:DT date_created:DT filesize:I64 version keywords password "
         "documentstate:E documenttype:E documentnumber:I CheckedOutDate:DT CheckedOutBy_Nr "
         "CheckedOutBy Description Parameter Securitylevel:I ProjectGlobal:B ShowInTimepanel:B "
         "documentproject_nr documentlink_nr FileExists:B IsFolder:B foldername clientname "
         "projectname mainprojectname fullprojectname todosubject "},
    {"TCatalogItemRec", 26, &TCatalogItemRec::FieldTable, &checkRecord<TCatalogItemRec>,
         "node:NODE guid_nr nodetext nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E groupby groupbycategory groupbytext totalcount:I CatalogItem_Nr itemunit_nr "
         "itemcategory_nr PricePayable:CUR PriceAccountable:CUR accountable:B active:B itemunit "
         "itemcategoryname quantity:SGL vatpercentage:SGL itemnumber:I categorycolor:COL "
         "currency_lcid:I "},
    {"TPricegroupRateRec", 24, &TPricegroupRateRec::FieldTable, &checkRecord<TPricegroupRateRec>,
         "node:NODE nodetext nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E totalcount:I Pricetable_Nr pricegrouprate_nr Pricegroup_Nr pricegroupname "
         "pricetablename priceperunit:CUR priceperday:CUR billingunit:I currency_lcid:I "
         "priceperdaythreshold:SGL fulltimestampmode:E fulltimestampthreshold:I date_created:DT "
         "creatorname creator_nr active:B "},
    {"TPricetableDayRec", 20, &TPricetableDayRec::FieldTable, &checkRecord<TPricetableDayRec>,
         "node:NODE nodetext nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E totalcount:I Pricetable_Nr Pricetableday_Nr weekday_start:I weekday_end:I "
         "date_fromtime:DT date_tilltime:DT factor:SGL active:B isoverlapping:B date_created:DT "
         "creatorname creator_nr "},
    {"TTextphraseRec", 11, &TTextphraseRec::FieldTable, &checkRecord<TTextphraseRec>,
         "node:NODE nodetype:E groupby nodeImageIndex:I Groupname groupid:E textphrase_nr "
         "shortcut text IsGlobal:B Active:B "},
    {"TProjectItemRec", 63, &TProjectItemRec::FieldTable, &checkRecord<TProjectItemRec>,
         "node:NODE nodetext nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E groupby groupbycategory groupbytext totalcount:I ProjectItem_Nr itemdate:DT "
         "client_nr project_nr parent_project_nr clientname projectname mainprojectname "
         "projectnumber mainprojectnumber clientid:I projectitemname catalogitemnumber:I "
         "quantity:SGL PricePayable:CUR PriceAccountable:CUR accountable:B itemunitname username "
         "user_nr catalogitem_nr itemunit_nr itemcategory_nr itemcategoryname projectitemstate:E "
         "categorycolor:COL location creator_nr included_timestamps accounted:B date_accounted:DT "
         "invoice_nr currency_lcid:I IsSameCurrency:B vatpercentage:SGL daterange_minutesneeded:I "
         "daterange_from:DT daterange_till:DT daterange_project_nr daterange_timestampstate:E "
         "daterange_priceperbillingunit_extern:CUR daterange_priceperhour_extern:CUR "
         "daterange_priceperhour_intern:CUR daterange_BillingUnit_Extern:I userdef1 userdef2 "
         "userdef3 userdef4 userdef5 client_color:COL project_color:COL bookingarchive_nr "},
    {"TInvoiceRec", 69, &TInvoiceRec::FieldTable, &checkRecord<TInvoiceRec>,
         "node:NODE nodetext nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E groupby groupbytext groupbyPredecessor groupbyTemplate totalcount:I "
         "duecount:I invoice_nr invoicedate:DT invoicenumber invoicename invoicecomment comment "
         "discountpercentage:SGL skontopercentage:SGL skontodays:I total:CUR vat:CUR discount:CUR "
         "skonto:CUR payment_received:CUR grandtotal:CUR payment_remaining:CUR istemplate:B "
         "payment_prepaid:CUR vatmode:E invoicetype:E invoicetypename predecessor_invoice_nr "
         "predecessor_invoicenumber predecessor_orderpos:I date_printed:DT date_payed:DT "
         "date_canceled:DT date_reminder:DT date_due:DT date_created:DT date_datev_upload:DT "
         "printcolumns invoiceoutputtype:E invoiceoutputtypename templatename invoicereminder_nr "
         "currency_lcid:I issamecurrency:B userdef1 userdef2 userdef3 userdef4 userdef5 userdef6 "
         "userdef7 userdef8 userdef9 userdef10 contactemail clientname client_nr project_nr "
         "parent_project_nr projectname projectnumber totalbeforediscount:CUR "},
    {"TInvoiceItemRec", 54, &TInvoiceItemRec::FieldTable, &checkRecord<TInvoiceItemRec>,
         "node:NODE guid_nr nodetext nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E nodedeleted:B groupby groupbytext totalcount:I invoice_nr invoiceitem_nr "
         "invoiceitemname itemdate:DT itemposnumber orderpos_intern:I orderpos_display:I "
         "itemtype:E total:CUR vat:CUR pricesingle:CUR pricesum:CUR quantity:SGL "
         "vatpercentage:SGL discountpercentage:SGL discountprice:CUR downpaymentpercentage:SGL "
         "downpaymentprice:CUR itemunitname itemunit_nr projectitem_nr catalogitem_nr "
         "catalogitemname catalogitemnumber:I itemcategory_nr itemcategoryname "
         "itemcategorycolor:COL client_nr project_nr bookingarchive_nr "
         "partialpaymentinvoicenumber daterange_saved:B daterange_minutesneeded:I "
         "daterange_from:DT daterange_till:DT daterange_project_nr daterange_todo_nr "
         "daterange_hidehours:B daterange_timestampstate:E daterange_priceperhour:CUR "
         "daterange_priceperbillingunit_extern:CUR daterange_billingunit_extern:I "},
    {"TQuoteRec", 56, &TQuoteRec::FieldTable, &checkRecord<TQuoteRec>,
         "node:NODE nodetext nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E groupby groupbyTemplate groupbytext totalcount:I duecount:I quote_nr "
         "quotedate:DT quotenumber quotename quotecomment total:CUR vat:CUR discount:CUR "
         "skonto:CUR date_printed:DT date_scheduled_delivery:DT date_reminder:DT date_accepted:DT "
         "date_declined:DT date_tobedonefrom:DT date_tobedonetill:DT date_created:DT istemplate:B "
         "printcolumns vatmode:E state:I probability:I discountpercentage:SGL "
         "skontopercentage:SGL skontodays:I isreadonly:B currency_lcid:I issamecurrency:B "
         "userdef1 userdef2 userdef3 userdef4 userdef5 userdef6 userdef7 userdef8 userdef9 "
         "userdef10 clientname client_nr project_nr parent_project_nr projectname projectnumber "},
    {"TQuoteItemRec", 38, &TQuoteItemRec::FieldTable, &checkRecord<TQuoteItemRec>,
         "node:NODE guid_nr nodetext nodecomment nodeimageindex:I nodecolor:COL nodefontstyle:FS "
         "Nodetype:E nodedeleted:B groupby groupbytext totalcount:I quote_nr quoteitem_nr "
         "quoteitemname itemdate:DT itemposnumber orderpos_intern:I orderpos_display:I itemtype:E "
         "total:CUR vat:CUR price:CUR quantity:SGL vatpercentage:SGL discountpercentage:SGL "
         "discountprice:CUR isproject:B itemunitname itemunit_nr catalogitem_nr catalogitemname "
         "catalogitemnumber:I itemcategory_nr itemcategoryname itemcategorycolor:COL client_nr "
         "project_nr "},};

// These checks take place at compile time, so a wrong alias stops the build before any test runs.
// is_same_v accepts nothing but the plain pointer to the record: a pointer to const, a smart
// pointer or a pointer to a similar record would all fail.
static_assert(std::is_same_v<PWorktimestampPairRec, TWorktimestampPairRec *>);
static_assert(std::is_same_v<PWorktimetotalRec, TWorktimetotalRec *>);
// This record also occurs by value inside TAbsenceRec and TAbsenceDayRec. A field added to it
// lengthens the flattened dumps of those two as well, though not their own field counts.
static_assert(std::is_same_v<PWTAbsencetypeRec, TWTAbsencetypeRec *>);
static_assert(std::is_same_v<PHolidayCalendarRec, THolidayCalendarRec *>);
static_assert(std::is_same_v<PWorkmodelWeekRec, TWorkmodelWeekRec *>);
static_assert(std::is_same_v<PWorkmodelDayRec, TWorkmodelDayRec *>);
static_assert(std::is_same_v<PCompanysiteRec, TCompanysiteRec *>);
static_assert(std::is_same_v<PDepartmentRec, TDepartmentRec *>);
static_assert(std::is_same_v<PWorkplaceRec, TWorkplaceRec *>);
static_assert(std::is_same_v<PBreaktimeRuleRec, TBreaktimeRuleRec *>);
static_assert(std::is_same_v<POvertimeRuleRec, TOvertimeRuleRec *>);
static_assert(std::is_same_v<PStampcardRec, TStampcardRec *>);
static_assert(std::is_same_v<PEmploymentRec, TEmploymentRec *>);
static_assert(std::is_same_v<POvertimeRec, TOvertimeRec *>);
static_assert(std::is_same_v<POvertimeaccountRec, TOvertimeaccountRec *>);
static_assert(std::is_same_v<PVacationaccountRec, TVacationaccountRec *>);
static_assert(std::is_same_v<PVacationrequestRec, TVacationrequestRec *>);
static_assert(std::is_same_v<PAbsenceRec, TAbsenceRec *>);
// This record has no node field of its own, yet it has a pointer type like the others. It is also
// the element type of the list of days in TAbsenceTeamRec.
static_assert(std::is_same_v<PAbsenceDayRec, TAbsenceDayRec *>);
static_assert(std::is_same_v<PAbsenceTeamRec, TAbsenceTeamRec *>);
static_assert(std::is_same_v<PTodoRec, TTodoRec *>);
static_assert(std::is_same_v<PHistoryRec, THistoryRec *>);
static_assert(std::is_same_v<PTimestampRec, TTimestampRec *>);
static_assert(std::is_same_v<PUserRec, TUserRec *>);
static_assert(std::is_same_v<PUserProjectRec, TUserProjectRec *>);
static_assert(std::is_same_v<PUsergroupRec, TUsergroupRec *>);
static_assert(std::is_same_v<PWorkgroupRec, TWorkgroupRec *>);
static_assert(std::is_same_v<PSyncClientRec, TSyncClientRec *>);
static_assert(std::is_same_v<PProjectRec, TProjectRec *>);
static_assert(std::is_same_v<PReportItemRec, TReportItemRec *>);
static_assert(std::is_same_v<PReportItemAnalyticsRec, TReportItemAnalyticsRec *>);
// In kRecords, TAddDocumentRec and TAddTodoRec come before this record. They have no line among
// these checks, which therefore number 46 against 48 rows.
static_assert(std::is_same_v<PClientRec, TClientRec *>);
static_assert(std::is_same_v<PContactRec, TContactRec *>);
static_assert(std::is_same_v<PContactListRec, TContactListRec *>);
static_assert(std::is_same_v<PCTILogRec, TCTILogRec *>);
static_assert(std::is_same_v<PNoteRec, TNoteRec *>);
static_assert(std::is_same_v<PDocumentRec, TDocumentRec *>);
static_assert(std::is_same_v<PCatalogItemRec, TCatalogItemRec *>);
static_assert(std::is_same_v<PPricegroupRateRec, TPricegroupRateRec *>);
static_assert(std::is_same_v<PPricetableDayRec, TPricetableDayRec *>);
static_assert(std::is_same_v<PTextphraseRec, TTextphraseRec *>);
static_assert(std::is_same_v<PProjectItemRec, TProjectItemRec *>);
static_assert(std::is_same_v<PInvoiceRec, TInvoiceRec *>);
static_assert(std::is_same_v<PInvoiceItemRec, TInvoiceItemRec *>);
static_assert(std::is_same_v<PQuoteRec, TQuoteRec *>);
static_assert(std::is_same_v<PQuoteItemRec, TQuoteItemRec *>);
// Finds a field by its exact name, upper and lower case included, with a plain search from the
// front; the first match wins. The result points into the table that was passed in, so it is valid
// as long as that table is and must not be deleted.
const TKLFieldDesc *field(const TKLFieldTable &table, const char *name)
{
    for (const TKLFieldDesc &f : table)
        if (f.name == QLatin1String(name))
            return &f;
    // Null is a regular answer and not an error. Callers that go on to use the field test it with
    // ASSERT_TRUE first, and one check below uses the null to show that a record lacks a field.
    return nullptr;
}

} // namespace

// Compares each record with its row in two steps: first the table's names, order, kinds and types,
// then the behaviour of the accessors through check(). The steps need each other, since a table
// can have all the right names and still be bound to the wrong members.
TEST(TreeRecords, EveryRecordHasItsFieldsInOrderWithTheirKinds)
{
    // A row deleted by accident would otherwise go unnoticed, as the loop only sees the rows that
    // are there. The number has to be raised together with each new row.
    ASSERT_EQ(std::size(kRecords), 48u);
    for (const RecordCase &rc : kRecords) {
        // Adds the record's name to every failure reported in this round, including those raised
        // inside check(), which itself only knows the field names.
        SCOPED_TRACE(rc.record);
        // The lists end in a space, so a plain split would give an extra blank entry at the end;
        // SkipEmptyParts removes it, and a doubled space between two names does no harm.
        const QStringList expected = QString::fromLatin1(rc.fields).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Checks the row against itself before the record is looked at. For TTextphraseRec the
        // text must split into 11 parts. An ASSERT ends the whole test, so records further down
        // are not examined after a failure here.
        ASSERT_EQ(expected.size(), rc.count);
        const TKLFieldTable &table = rc.table();
        // Has to hold before the loop starts, because the loop indexes the table up to rc.count -
        // 1.
        ASSERT_EQ(int(table.size()), rc.count);
        for (int i = 0; i < rc.count; ++i) {
            const QStringList parts = expected[i].split(QLatin1Char(':'));
            // The text node:NODE splits into a name and the code NODE; nodetext gives a single
            // part and falls back to S. Most notably, a text field is therefore the one kind that
            // needs no mark in the lists.
            const QString code = parts.size() > 1 ? parts[1] : QStringLiteral("S");
            const TKLFieldDesc &f = table[size_t(i)];
            // The comparison respects case, and the records do differ in it: TTodoRec has Nodetype
            // where THistoryRec has nodetype. The position in the message counts from 1, as a
            // reader would count along the list.
            EXPECT_EQ(f.name, parts[0]) << "field " << i + 1;
            // at() throws for a code that is not in the map, which ends the test with a failure.
            // The index operator is not available on a const map, and on a changeable one it would
            // quietly add a blank entry.
            const ExpectedKind &want = kindCodes().at(code);
            EXPECT_EQ(f.kind, want.kind) << f.name.toStdString();
            // Without a type in the map there is nothing to compare with, so the field is judged
            // by its kind only.
            if (want.type) {
                // The pointer is tested before it is followed, so a field without type information
                // fails the check and does not crash the test. The objects are compared by value,
                // since the language does not promise that the same type always has type
                // information at the same address.
                EXPECT_TRUE(f.type && *f.type == *want.type) << f.name.toStdString();
            }
        }
        // Still runs when a name or kind above was wrong, because those checks use EXPECT. One run
        // then shows both the layout and the accessor errors of a record.
        rc.check();
    }
}

// Picks out the fields where the general table check is not enough: names that look alike but
// differ in type between records, a size that needs 64 bits, and the enumeration and embedded
// record types that the codes leave open.
TEST(TreeRecords, TheNamedKindsOfTheLayout)
{
    // The same name means different types in different records: unsigned in TProjectRec, signed in
    // the three records examined next. Code that copies the value from one to the other crosses
    // that border, and values above 2,147,483,647 do not fit the signed side.
    const TKLFieldDesc *project = field(TProjectRec::FieldTable(), "BillingUnit");
    ASSERT_TRUE(project);
    EXPECT_EQ(project->kind, TKLFieldKind::Unsigned);
    // The loop holds addresses of the tables the functions return by reference, so nothing is
    // copied.
    for (const TKLFieldTable *t : {&TTimestampRec::FieldTable(), &TReportItemRec::FieldTable(),
                                   &TReportItemAnalyticsRec::FieldTable()}) {
        const TKLFieldDesc *f = field(*t, "BillingUnit");
        ASSERT_TRUE(f);
        EXPECT_EQ(f->kind, TKLFieldKind::Integer);
    }
    // Looks at the declared member itself, independent of the table. If someone changes the member
    // and the table entry together, the checks above have to be adapted too, and this line makes
    // the change of type a deliberate one.
    static_assert(std::is_same_v<decltype(TProjectRec::BillingUnit), uint32_t>);
    static_assert(std::is_same_v<decltype(TTimestampRec::BillingUnit), int32_t>);

    // The one field in the lists with the code I64. Tested with a real value as well, because the
    // kind alone would not show an accessor that narrows the number.
    const TKLFieldDesc *filesize = field(TDocumentRec::FieldTable(), "filesize");
    ASSERT_TRUE(filesize);
    EXPECT_EQ(filesize->kind, TKLFieldKind::Int64);
    TDocumentRec doc;
    doc.filesize = 5'000'000'000;   // above 2 GB
    // Written directly to the member and read through the table, so the getter is tested without
    // help from the setter. After a loss of the upper 32 bits the result would be 705,032,704.
    EXPECT_EQ(filesize->get(&doc).toLongLong(), 5'000'000'000);

    // Five single texts and, separately, the list of ten; the analytics record has only the list.
    const TKLFieldTable &report = TReportItemRec::FieldTable();
    // ASSERT_TRUE comes before the kind is read, since field() gives null when a name is missing;
    // the name is added to the message because the loop would otherwise leave it open which of the
    // five failed.
    for (const char *name : {"userdefined1", "userdefined2", "userdefined3", "userdefined4", "userdefined5"}) {
        const TKLFieldDesc *f = field(report, name);
        ASSERT_TRUE(f) << name;
        EXPECT_EQ(f->kind, TKLFieldKind::String);
    }
    // Both records store the list as one field with ten places, not as ten fields, so it counts
    // once in their field totals.
    for (const TKLFieldTable *t : {&report, &TReportItemAnalyticsRec::FieldTable()}) {
        const TKLFieldDesc *list = field(*t, "userdefined");
        ASSERT_TRUE(list);
        EXPECT_EQ(list->kind, TKLFieldKind::TextArray);
        EXPECT_EQ(list->count, 10);
    }
    // Shows the absence of the field: the search must come back with null. The name userdefined,
    // which the record does have, does not match, since names are compared in full.
    EXPECT_FALSE(field(TReportItemAnalyticsRec::FieldTable(), "userdefined1"));
    // Two members with almost the same name must be separate storage. The single text is written
    // first and the list afterwards; if they overlapped, the second write would replace the first
    // text.
    TReportItemRec item;
    item.userdefined1 = QStringLiteral("eins");
    item.userdefined[0] = QStringLiteral("Liste");
    EXPECT_EQ(item.userdefined1, QStringLiteral("eins"));
    // The first entry read through the table corresponds to index 0 of the member, so the order of
    // the list is that of the array.
    EXPECT_EQ(field(report, "userdefined")->get(&item).toStringList().first(), QStringLiteral("Liste"));

    // The day model rows use the week model's kinds of rows.
    const TKLFieldDesc *daytype = field(TWorkmodelDayRec::FieldTable(), "Nodetype");
    ASSERT_TRUE(daytype);
    // The code E in the lists leaves the enumeration open, so a field bound to some other
    // enumeration would pass the general check. Here the type itself is compared.
    EXPECT_EQ(daytype->kind, TKLFieldKind::Enum);
    EXPECT_TRUE(*daytype->type == typeid(TWTWorkmodelWeekNodeType));
    // Confirms at compile time what the table claims at run time: the member really is declared
    // with the week model's enumeration and is not merely described that way.
    static_assert(std::is_same_v<decltype(TWorkmodelDayRec::Nodetype), TWTWorkmodelWeekNodeType>);

    // Absence rows embed a whole absence type.
    for (const TKLFieldTable *t : {&TAbsenceRec::FieldTable(), &TAbsenceDayRec::FieldTable()}) {
        // The embedded part is a field of the kind Record, the last one in both records, and
        // brings its own table with it.
        const TKLFieldDesc *f = field(*t, "absencetype");
        ASSERT_TRUE(f);
        EXPECT_EQ(f->kind, TKLFieldKind::Record);
        // Compares addresses, not contents: the field must refer to the very table of the absence
        // type. A copied table would pass a comparison of names today and fall behind as soon as
        // the absence type gained a field.
        EXPECT_EQ(&f->elementTable(), &TWTAbsencetypeRec::FieldTable());
    }
}

// The absence type is held by value, so a row that is copied takes its own complete absence type
// along. Held by pointer, both rows would show the same object, and changing one row would alter
// the other.
TEST(TreeRecords, ACopiedAbsenceRowCarriesItsAbsenceType)
{
    TAbsenceRec original;
    original.Absenceday_Nr = QStringLiteral("{5A5A0000-0000-4000-8000-000000000001}");
    // Fills members of several sorts, texts, an enumeration and a flag, so the copy is checked
    // beyond the strings.
    original.absencetype.absencetype_nr = QStringLiteral("{3BA9E55A-04F6-41FC-9304-6EFBD6362904}");
    original.absencetype.absencetypename = QStringLiteral("Urlaub");
    original.absencetype.shortcut = QStringLiteral("U");
    original.absencetype.category = wtatcVacation;
    original.absencetype.halfday = true;
    original.absencetype.nodetext = QStringLiteral("Urlaub (U)");

    // The copy has to be made before the changes that follow, for those changes are the test. Qt
    // strings share their data until one side is written to, and the write below must then leave
    // the copy's text alone.
    const TAbsenceRec copy = original;
    original.absencetype.absencetypename = QStringLiteral("Krank");
    // The enumeration is changed along with the name, so a plain value is covered as well as a
    // shared string.
    original.absencetype.category = wtatcSick;

    EXPECT_EQ(copy.absencetype.absencetype_nr, QStringLiteral("{3BA9E55A-04F6-41FC-9304-6EFBD6362904}"));
    // The copy still says Urlaub although the original now says Krank. The members not changed in
    // the original, checked around this line, show that they were copied at all.
    EXPECT_EQ(copy.absencetype.absencetypename, QStringLiteral("Urlaub"));
    EXPECT_EQ(copy.absencetype.shortcut, QStringLiteral("U"));
    EXPECT_EQ(copy.absencetype.category, wtatcVacation);
    EXPECT_TRUE(copy.absencetype.halfday);
    EXPECT_EQ(copy.absencetype.nodetext, QStringLiteral("Urlaub (U)"));
}

// The list of days is indexed by the day of the year, so it needs 366 places and an index that
// starts at 1. The test writes to both ends, reads them back and then compares the same facts with
// the description in the field table.
TEST(TreeRecords, TheTeamPlanHasADaySlotForTheLastDayOfALeapYear)
{
    // Kept on the heap: the object holds 366 day records, each with a whole absence type inside,
    // which is a good deal to place on the stack.
    auto team = std::make_unique<TAbsenceTeamRec>();
    // 2024 is a leap year, so 31 December is day 366; in an ordinary year the same date gives 365
    // and the last slot stays unused.
    const int last = QDate(2024, 12, 31).dayOfYear();
    // Makes sure the index is the one this test is about before anything is written with it.
    ASSERT_EQ(last, 366);
    team->Absences[last].itemdate = TDateTime::fromQDateTime(QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    team->Absences[last].absencetext = QStringLiteral("U");
    // A different letter in the first slot, so that mixing up the two ends would show.
    team->Absences[1].absencetext = QStringLiteral("F");
    // Read with the literal 366 and not with the variable. The date goes through TDateTime and
    // back and must still be the same day, with midnight as its time.
    EXPECT_EQ(team->Absences[366].itemdate.toQDateTime().date(), QDate(2024, 12, 31));
    EXPECT_EQ(team->Absences[366].absencetext, QStringLiteral("U"));
    EXPECT_EQ(team->Absences[1].absencetext, QStringLiteral("F"));
    // The slot next to the last one was not written. A text here would mean that the index is
    // shifted by one somewhere.
    EXPECT_EQ(team->Absences[365].absencetext, QString());

    // Days are counted from 1; there is no day 0 and none after 366.
    EXPECT_THROW(team->Absences[0], std::out_of_range);
    EXPECT_THROW(team->Absences[367], std::out_of_range);

    // From here the table's view of the list must agree with the member's own. dump and expectZero
    // build their index ranges from these two numbers, so a wrong one would make them skip days or
    // run into the exception.
    const TKLFieldDesc *days = field(TAbsenceTeamRec::FieldTable(), "Absences");
    ASSERT_TRUE(days);
    EXPECT_EQ(days->kind, TKLFieldKind::RecordArray);
    EXPECT_EQ(days->count, 366);
    // With a count of 366 the valid range is 1 to 1 + 366 - 1 = 366, the same limits the member
    // enforces.
    EXPECT_EQ(days->firstIndex, 1);
    // element() takes the day number itself and not an offset from 0. Comparing addresses proves
    // that it returns the slot in this very object, so writing through the table changes the
    // record.
    EXPECT_EQ(days->element(team.get(), 366), &team->Absences[366]);
    EXPECT_EQ(&days->elementTable(), &TAbsenceDayRec::FieldTable());
}
