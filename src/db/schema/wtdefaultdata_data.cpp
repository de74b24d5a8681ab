// The work-time default data as tables: absence types, holiday templates and
// the regional holiday calendars.

#include "wtdefaultdata.h"

#include <QHash>

namespace kl {

using namespace Qt::StringLiterals;

namespace {

// A zero year is the table's mark for "no date": templateDate(0, 0, 0) gives TDateTime(0.0), which
// the rows of movable holidays carry, while templateDate(1900, 5, 1) gives a real 1 May. One
// helper for both cases keeps every template row in the same shape.
TDateTime templateDate(int year, int month, int day)
{
    // Only the year decides, so a month and day given with year 0 are dropped, and year 0 never
    // reaches EncodeDate.
    return year == 0 ? TDateTime(0.0) : EncodeDate(year, month, day);
}

} // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Each half-day type is a row of its own with halfday 1 that shares category and colour
// with its full-day partner: "Urlaub" is 1, 0, 13408512 and "Urlaub ½" is 1, 1, 13408512. Change
// such a pair together. Category and colour do not identify a row, since several types share them;
// the key does.
const QList<TWTDefaultAbsencetype> &WTDefaultAbsencetypes()
{
    // The fields are filled by position: key, name, shortcut, category, halfday, color. The last
    // three are all int, so swapped numbers still compile. Treat the keys as permanent: a creator
    // run again skips keys that exist, so a changed key would add a second row beside the old one,
    // and a changed name or colour does not reach a database that already has the key. The none
    // row must stay first and keep the text of kWTEmptyKey.
    static const QList<TWTDefaultAbsencetype> rows = {
        {u"{11111111-1111-1111-1111-111111111111}"_s, QString(), QString(), 0, 0, 536870911},
        {u"{955E8454-3739-45C6-BF75-4190D72727DE}"_s, u"Zeitausgleich"_s, u"ZA"_s, 5, 0, 13815782},
        {u"{9E81543D-99E0-4294-B405-86635B0A40CE}"_s, u"Zeitausgleich ½"_s, u"ZA½"_s, 5, 1, 13815782},
        {u"{523808B2-78C4-4231-84C7-90BCB97CE460}"_s, u"Verfügungstag"_s, u"VT"_s, 0, 0, 12880275},
        {u"{3BA9E55A-04F6-41FC-9304-6EFBD6362904}"_s, u"Urlaub"_s, u"U"_s, 1, 0, 13408512},
        {u"{811B6F7B-0F61-46D5-BD37-0757B074158D}"_s, u"Urlaub ½"_s, u"U½"_s, 1, 1, 13408512},
        {u"{D90A7B19-FD16-4941-8288-0D52EA1CA149}"_s, u"Krank"_s, u"K"_s, 2, 0, 7364799},
        {u"{76450E68-266C-417D-A5FF-647B1569C136}"_s, u"Krankes Kind"_s, u"KK"_s, 2, 0, 13621734},
        {u"{3967974A-A165-4687-A517-2D0C69727973}"_s, u"Krank ohne AU"_s, u"KoB"_s, 2, 0, 5789950},
        {u"{A4854694-42EF-40A6-AC19-E8B55CDD8917}"_s, u"Krank AU wird nachgeliefert"_s, u"KBn"_s, 2, 0, 5789950},
        {u"{3A53D27B-E83C-48EA-A66C-9EC888B13695}"_s, u"Krank ½"_s, u"K½"_s, 2, 1, 7364799},
        {u"{66E368F4-416A-4996-86DA-DBF5831E71AB}"_s, u"Feiertag"_s, u"F"_s, 0, 0, 7567358},
        {u"{4B0A2B1A-C8D6-400B-940B-C419263D641D}"_s, u"Feiertag ½"_s, u"F½"_s, 0, 1, 7567358},
        {u"{2DB225FD-085E-4839-9209-EC6F66BFAEDE}"_s, u"Kurzarbeit"_s, u"KUG"_s, 6, 0, 8177131},
        {u"{A6626150-876C-4C11-A0E4-CE743861738C}"_s, u"Kurzarbeit ½"_s, u"KUG½"_s, 6, 1, 8177131},
        {u"{48E5C767-8AA6-4588-B355-150969F535C2}"_s, u"Fortbildung"_s, u"FB"_s, 4, 0, 14275532},
        {u"{E0007713-0D47-465C-92BE-FBA76A2A6A0B}"_s, u"Berufsschule"_s, u"BS"_s, 0, 0, 13293234},
        {u"{979D195F-F5B6-4F62-9E7C-E038E242C885}"_s, u"Dienstreise"_s, u"DR"_s, 0, 0, 11246982},
        {u"{16E03B06-1315-4D21-BE9E-3DD902A5134E}"_s, u"Dienstgang"_s, u"DG"_s, 0, 0, 11246982},
        {u"{CB8E0726-7A4E-446B-8107-3648BBEC64A2}"_s, u"Elternzeit"_s, u"Ez"_s, 0, 0, 4893097},
        {u"{B02CF56E-11B4-4502-A115-C939A5318C13}"_s, u"Mutterschutz"_s, u"Ms"_s, 0, 0, 4893097},
        {u"{21C18076-BB3F-4D5F-9383-53165466D42D}"_s, u"Todesfall"_s, u"UT"_s, 3, 0, 15130623},
        {u"{F47F226C-E252-4E88-9C41-0E3D1B6EB36A}"_s, u"Umzug"_s, u"UU"_s, 3, 0, 15130623},
        {u"{16736561-3BFB-4099-A7CE-A55D8390BCE5}"_s, u"Hochzeit"_s, u"UH"_s, 3, 0, 15130623},
        {u"{32F250D4-8FC3-428E-806C-21C46468A274}"_s, u"Geburt"_s, u"UG"_s, 3, 0, 15130623},
        {u"{1F9C83B6-EFDB-4EB1-AE98-75DE08AAFE0C}"_s, u"Unbezahlter Urlaub"_s, u"Uub"_s, 0, 0, 12559712},
        {u"{5CBAF024-981B-4042-BED0-71FDAF0DE65A}"_s, u"Sonderurlaub"_s, u"SU"_s, 3, 0, 15130575},
        {u"{F39B16CC-6F8F-4613-B7FA-65AA603F126C}"_s, u"Militär und Zivilschutz"_s, u"MZ"_s, 0, 0, 11241117},
        {u"{FC823FBE-D2B1-4FEF-AC60-8F150A11760C}"_s, u"Unbekannt"_s, u"?"_s, 0, 0, 16730778},
    };
    return rows;
}

// Position is meaning here: the calendars refer to templates by number, so template 22
// (Fronleichnam) is rows[21]. Add new templates at the end only; a row put in or taken out further
// up would shift every later number and silently give calendars the wrong holidays. The number
// behind each row is a plain comment that the compiler does not check.
const QList<TWTDefaultHolidayTemplate> &WTDefaultHolidayTemplates()
{
    // Rows without a date have a holidaytype of 10 or more, and rows with a date have 0, 1 or 2.
    // Several rows may share a movable type, as 3 "Christi Himmelfahrt" and 39 "Auffahrt" share
    // 12. Names repeat as well: "Weihnachten" is 10 as a half day and 12 as a full day, so look
    // rows up by key or number. The optional last value is firstYear. It belongs to the template
    // and not to a calendar, which is why "Frauentag" exists twice: Berlin uses 25 without a
    // limit, Mecklenburg-Vorpommern uses 63 from 2023.
    static const QList<TWTDefaultHolidayTemplate> rows = {
        {u"{A3F51C80-63E5-4E09-A95B-C889AA1CECB4}"_s, u"Tag der Arbeit"_s, u"DECH"_s, 0, 0, templateDate(1900, 5, 1)}, // 1
        {u"{766F4A7D-4BFB-4A0D-B63C-1E503C2DEF79}"_s, u"Tag der deutschen Einheit"_s, u"DE"_s, 0, 0, templateDate(1900, 10, 3)}, // 2
        {u"{98691AA9-3EB4-4587-A594-8A429B3461C4}"_s, u"Christi Himmelfahrt"_s, u"DEAT"_s, 0, 12, templateDate(0, 0, 0)}, // 3
        {u"{F0B46F23-8A03-4614-86C1-BEAF05795E83}"_s, u"Erster Weihnachtstag"_s, u"DE"_s, 0, 0, templateDate(1900, 12, 25)}, // 4
        {u"{CB95B7F3-6577-425D-96A1-0482F229D473}"_s, u"Zweiter Weihnachtstag"_s, u"DE"_s, 0, 0, templateDate(1900, 12, 26)}, // 5
        {u"{4F4E5812-C292-4F42-9CEC-909CBB1F1D82}"_s, u"Neujahr"_s, u"DEATCH"_s, 0, 0, templateDate(1900, 1, 1)}, // 6
        {u"{5506FD8D-5C74-4F78-8C44-0EF828FFE949}"_s, u"Pfingstmontag"_s, u"DEATCH"_s, 0, 10, templateDate(0, 0, 0)}, // 7
        {u"{E1F62939-1191-4BEC-BDA3-EE333CDA466A}"_s, u"Ostermontag"_s, u"DEATCH"_s, 0, 13, templateDate(0, 0, 0)}, // 8
        {u"{F536D78F-4ABA-4069-B2CA-57D16A915C78}"_s, u"Karfreitag"_s, u"DECH"_s, 0, 14, templateDate(0, 0, 0)}, // 9
        {u"{5CD5F97A-24C5-48A6-8DA4-552A117BA29A}"_s, u"Weihnachten"_s, u"DE"_s, 1, 2, templateDate(1900, 12, 24)}, // 10
        {u"{012E1C33-7F72-4E0D-A086-685F94E183C1}"_s, u"Silvester"_s, u"DECH"_s, 1, 2, templateDate(1900, 12, 31)}, // 11
        {u"{0CDB6FB9-2A86-4ED6-A241-EAC5B227E529}"_s, u"Weihnachten"_s, u"DE"_s, 0, 2, templateDate(1900, 12, 24)}, // 12
        {u"{B5619C06-15A2-49D1-BBDE-01943178CA6F}"_s, u"Silvester"_s, u"DE"_s, 0, 2, templateDate(1900, 12, 31)}, // 13
        {u"{93950C34-52E1-4CB0-87D3-6400AE0B9C40}"_s, u"Aschermittwoch"_s, u"DE"_s, 0, 15, templateDate(0, 0, 0)}, // 14
        {u"{282F52C3-E7E0-473B-87E5-5378DD64EC34}"_s, u"Weiberfastnacht"_s, u"DE"_s, 0, 19, templateDate(0, 0, 0)}, // 15
        {u"{3E65755C-03B3-4B02-AB20-07534333517F}"_s, u"Augsburger Friedensfest"_s, u"DE"_s, 0, 1, templateDate(1900, 8, 8)}, // 16
        {u"{428195DB-1698-4E81-9FAB-A54D6154D78B}"_s, u"80. Jahrestag der Befreiung vom NS"_s, u"DE"_s, 0, 1, templateDate(2025, 5, 8)}, // 17
        {u"{0FBAF6D0-A804-4D6A-9E32-5FEAB2C88DE2}"_s, u"75-jährige Jubiläum des Volksaufstands"_s, u"DE"_s, 0, 1, templateDate(2028, 6, 17)}, // 18
        {u"{327A03B4-4745-4BC9-99E4-94BEB96CAB60}"_s, u"Allerheiligen"_s, u"DEATCH"_s, 0, 0, templateDate(1900, 11, 1)}, // 19
        {u"{578BD5A0-3012-4821-A18D-EAD816235E28}"_s, u"Ostersonntag"_s, u"DECH"_s, 0, 16, templateDate(0, 0, 0)}, // 20
        {u"{F54C5B37-7B81-488D-92BD-20A60454606A}"_s, u"Pfingstsonntag"_s, u"DECH"_s, 0, 17, templateDate(0, 0, 0)}, // 21
        {u"{677CDB23-6C65-4563-9148-830E7C11D88E}"_s, u"Fronleichnam"_s, u"DEATCH"_s, 0, 11, templateDate(0, 0, 0)}, // 22
        {u"{54DA6307-585B-4D0E-A260-196C9D938CCC}"_s, u"Mariä Himmelfahrt"_s, u"DEATCH"_s, 0, 0, templateDate(1900, 8, 15)}, // 23
        {u"{4AA8E03A-5BEC-4895-93EA-664D8A5D2023}"_s, u"Heilige Drei Könige"_s, u"DEATCH"_s, 0, 0, templateDate(1900, 1, 6)}, // 24
        {u"{FAAC22CA-10B6-4655-84A5-8261F35FD1D5}"_s, u"Frauentag"_s, u"DE"_s, 0, 0, templateDate(1900, 3, 8)}, // 25
        {u"{805B99B2-DCEF-40DD-BC17-6DE18A91E488}"_s, u"Gründonnerstag"_s, u"DE"_s, 0, 23, templateDate(0, 0, 0)}, // 26
        {u"{A36D288C-2E99-4809-9462-C7702611051E}"_s, u"Weltkindertag"_s, u"DE"_s, 0, 0, templateDate(1900, 9, 20)}, // 27
        {u"{A49D36F0-F938-489E-8B4A-EA8A422F0E36}"_s, u"Reformationstag"_s, u"DE"_s, 0, 0, templateDate(1900, 10, 31)}, // 28
        {u"{37798925-5A0F-4036-87AD-1A5CCDD47D5D}"_s, u"Buß- und Bettag"_s, u"DE"_s, 0, 18, templateDate(0, 0, 0)}, // 29
        {u"{C6A55FE5-0713-41E2-A137-FC9EE1D31C76}"_s, u"Staatsfeiertag"_s, u"AT"_s, 0, 0, templateDate(1900, 5, 1)}, // 30
        {u"{A738D33B-30A4-4DE2-B038-15667BB36712}"_s, u"Nationalfeiertag"_s, u"AT"_s, 0, 0, templateDate(1900, 10, 26)}, // 31
        {u"{D68C365E-98EE-4519-BA21-C406DAEDE1AD}"_s, u"Mariä Empfängnis"_s, u"AT"_s, 0, 0, templateDate(1900, 12, 8)}, // 32
        {u"{7AAF7E72-A5A7-48B9-9A7E-EAF3959E64D1}"_s, u"Christtag"_s, u"AT"_s, 0, 0, templateDate(1900, 12, 25)}, // 33
        {u"{0CE77CB3-E509-4E86-8483-2F8479C52F1C}"_s, u"Stefanitag"_s, u"AT"_s, 0, 0, templateDate(1900, 12, 26)}, // 34
        {u"{0CBD2828-9BA3-4DDF-9433-DDBB2804D1A5}"_s, u"Vor Tag der Arbeit"_s, u"CH"_s, 1, 0, templateDate(1900, 4, 30)}, // 35
        {u"{995A7C9E-B6F5-4590-BA7C-223F1C209102}"_s, u"Berchtoldstag"_s, u"CH"_s, 0, 0, templateDate(1900, 1, 2)}, // 36
        {u"{67D4DDF0-E099-4BAE-AA11-35194D691387}"_s, u"Josefstag"_s, u"CH"_s, 0, 0, templateDate(1900, 3, 19)}, // 37
        {u"{3E73B1B3-058B-4BB3-AD08-74FFA9CBF078}"_s, u"Vor Auffahrt"_s, u"CH"_s, 1, 20, templateDate(0, 0, 0)}, // 38
        {u"{4012160F-21C6-4906-90C9-4E244658C4F8}"_s, u"Auffahrt"_s, u"CH"_s, 0, 12, templateDate(0, 0, 0)}, // 39
        {u"{F26AD0CC-7D00-4DC4-BA68-F5B8F04B59C8}"_s, u"Bundesfeiertag"_s, u"CH"_s, 0, 0, templateDate(1900, 8, 1)}, // 40
        {u"{2CE313C2-9835-4645-8893-73BE84E72225}"_s, u"Mariä Empfängnis"_s, u"CH"_s, 0, 0, templateDate(1900, 12, 8)}, // 41
        {u"{4BE6229B-4E72-400F-9C7B-DB2DA58CC804}"_s, u"Eidg. Buss- und Bettag"_s, u"CH"_s, 0, 24, templateDate(0, 0, 0)}, // 42
        {u"{8E17C624-2376-49A0-A827-804827D1012B}"_s, u"Weihnachtstag"_s, u"CH"_s, 0, 0, templateDate(1900, 12, 25)}, // 43
        {u"{82DD89C3-B608-4847-ABD1-1D8571CCE702}"_s, u"Stefanstag"_s, u"CH"_s, 0, 0, templateDate(1900, 12, 26)}, // 44
        {u"{ADD08129-C7E8-431A-AF46-EDB3A809A118}"_s, u"Heiligabend"_s, u"CH"_s, 0, 0, templateDate(1900, 12, 24)}, // 45
        {u"{43D3CFA3-F3DE-4DCA-AC2F-FDE0D69BCA8F}"_s, u"Gründonnerstag"_s, u"CH"_s, 1, 23, templateDate(0, 0, 0)}, // 46
        {u"{B707BF55-3DF4-44D4-93E1-17FB08698321}"_s, u"Fasnachtsmontag"_s, u"CH"_s, 1, 21, templateDate(0, 0, 0)}, // 47
        {u"{4E319041-5C86-4041-9C0E-8B77881ABB97}"_s, u"Fasnachtsmittwoch"_s, u"CH"_s, 1, 22, templateDate(0, 0, 0)}, // 48
        {u"{5D87E66B-9C1E-400D-B7A8-C951BD452D9F}"_s, u"Nowy Rok"_s, u"PL"_s, 0, 0, templateDate(1900, 1, 1)}, // 49
        {u"{AE3A34F1-50EB-4C93-B516-85A59A76B04B}"_s, u"Święto Trzech Króli"_s, u"PL"_s, 0, 0, templateDate(1900, 1, 6)}, // 50
        {u"{3709D735-6AD7-4D54-B0F1-D1D34A35F6C0}"_s, u"Niedziela Wielkanocna"_s, u"PL"_s, 0, 16, templateDate(0, 0, 0)}, // 51
        {u"{59A36CBA-8379-415C-B920-4B14E02B8DBD}"_s, u"Poniedziałek Wielkanocny"_s, u"PL"_s, 0, 13, templateDate(0, 0, 0)}, // 52
        {u"{2A1A264D-675C-4BA7-81DE-E768EE878598}"_s, u"Święto Pracy"_s, u"PL"_s, 0, 0, templateDate(1900, 5, 1)}, // 53
        {u"{61EEE6B3-7BC3-472E-A3FD-E0E224AE3554}"_s, u"Święto Konstytucji 3 Maja"_s, u"PL"_s, 0, 0, templateDate(1900, 5, 3)}, // 54
        {u"{EEED55B8-AF32-47BF-9190-E0C166B2295F}"_s, u"Zesłanie Ducha Świętego"_s, u"PL"_s, 0, 17, templateDate(0, 0, 0)}, // 55
        {u"{6001A87A-265C-4DB8-BE43-C25BC5B62F2B}"_s, u"Boże Ciało"_s, u"PL"_s, 0, 11, templateDate(0, 0, 0)}, // 56
        {u"{65FCEC3B-B1F1-47B5-98EB-964081B2EE95}"_s, u"Wniebowzięcie Najświętszej Maryi Panny"_s, u"PL"_s, 0, 0, templateDate(1900, 8, 15)}, // 57
        {u"{2AF85C94-359D-4DDA-98E8-6CF46B39D292}"_s, u"Wszystkich Świętych"_s, u"PL"_s, 0, 0, templateDate(1900, 11, 1)}, // 58
        {u"{C6D96470-AAFF-4975-BB71-62064EB1D3A3}"_s, u"Święto Niepodległości"_s, u"PL"_s, 0, 0, templateDate(1900, 11, 11)}, // 59
        {u"{165C39ED-A4D9-4032-AE8E-E202C48659EE}"_s, u"Wigilia"_s, u"PL"_s, 0, 0, templateDate(1900, 12, 24), 2025}, // 60
        {u"{843FF3AC-1FD8-4FEC-A2B0-144683B16BFA}"_s, u"Boże Narodzenie, pierwszy dzień"_s, u"PL"_s, 0, 0, templateDate(1900, 12, 25)}, // 61
        {u"{81BA6A56-11AA-476E-95DF-DE8B45B515C7}"_s, u"Boże Narodzenie, drugi dzień"_s, u"PL"_s, 0, 0, templateDate(1900, 12, 26)}, // 62
        // Holidays the law brought after the first templates: Mecklenburg-Vorpommern
        // keeps International Women's Day from 2023, Berlin kept 8 May 2020 once.
        {u"{391CD996-9969-40FF-A223-7F523EEB1DB0}"_s, u"Frauentag"_s, u"DE"_s, 0, 0, templateDate(1900, 3, 8), 2023}, // 63
        {u"{9337066D-11BE-43DB-BEBF-BAC46227193F}"_s, u"75. Jahrestag der Befreiung vom NS"_s, u"DE"_s, 0, 1, templateDate(2020, 5, 8)}, // 64
    };
    return rows;
}

// Corpus Christi (template 22) is a public holiday in Bavaria (Augsburg
// included) and Baden-Württemberg; their lists carry it as the other
// regions with the holiday do. Reformation Day (28) is a public holiday in
// Schleswig-Holstein (since 2018) and Thüringen, International Women's Day
// in Mecklenburg-Vorpommern from 2023 (63), and Berlin kept 8 May 2020 (64):
// these are the calendars' `added` templates, which an upgrade gives to the
// calendars of existing databases.
const QList<TWTDefaultHolidayCalendar> &WTDefaultHolidayCalendars()
{
    // What the number list means depends on the country code, see
    // WTDefaultCalendarTemplateNumbers. A German row lists only what comes on top of the
    // nationwide holidays, a Swiss row lists everything, and the Austrian and Polish rows stay
    // empty because their lists are kept there. A number in the second list must also stand in the
    // first, as 64 does for Berlin, or new databases would lack it. The state is not unique: three
    // rows have "BY". The upgrade finds existing calendars by name, so a renamed row no longer
    // matches them.
    static const QList<TWTDefaultHolidayCalendar> rows = {
        {u"{448F2E41-FE17-43CC-971A-6AAF0CF9A91C}"_s, u"Augsburg"_s, u"BY"_s, u"DE"_s, {24, 22, 23, 19, 16}},
        {u"{A972227F-5B5B-413B-BE1D-428E90712977}"_s, u"Baden-Württemberg"_s, u"BW"_s, u"DE"_s, {24, 22, 19}},
        {u"{51D9C672-6F23-402D-9B03-0B3AAD1899D1}"_s, u"Bayern (Katholisch)"_s, u"BY"_s, u"DE"_s, {24, 22, 23, 19}},
        {u"{B3AC7210-59BD-47AB-A88D-584A90028E50}"_s, u"Bayern (Evangelisch)"_s, u"BY"_s, u"DE"_s, {24, 22, 19}},
        {u"{A99F30DD-A5DC-469F-8D95-455358EBBA33}"_s, u"Berlin"_s, u"BE"_s, u"DE"_s, {25, 17, 18, 64}, {64}},
        {u"{B1BFD9E5-FBE5-42FC-A296-20FAB43F3E3F}"_s, u"Brandenburg"_s, u"BB"_s, u"DE"_s, {20, 21, 28}},
        {u"{5ED99B35-64B1-4085-A26E-DEE4F6E32950}"_s, u"Bremen"_s, u"HB"_s, u"DE"_s, {28}},
        {u"{01BD359C-7110-490A-9154-E5908C220B4F}"_s, u"Hamburg"_s, u"HH"_s, u"DE"_s, {28}},
        {u"{04211B83-750E-41FD-B77A-32F4064D51FB}"_s, u"Hessen"_s, u"HE"_s, u"DE"_s, {20, 21, 22}},
        {u"{5B199268-3B9D-404C-9B9B-50F372A71B95}"_s, u"Mecklenburg-Vorpommern"_s, u"MV"_s, u"DE"_s, {28, 63}, {63}},
        {u"{DA30ADE3-E680-41F2-90AD-30CE6367E580}"_s, u"Niedersachsen"_s, u"NI"_s, u"DE"_s, {28}},
        {u"{04F089FA-C233-4A9D-BB35-189061B5512F}"_s, u"Nordrhein-Westfalen"_s, u"NW"_s, u"DE"_s, {22, 19}},
        {u"{6157F3A8-8B5F-49AD-B209-242BB3182D13}"_s, u"Rheinland-Pfalz"_s, u"RP"_s, u"DE"_s, {22, 19}},
        {u"{F58D4002-6B74-4E14-9E2C-881E960ABB1C}"_s, u"Saarland"_s, u"SL"_s, u"DE"_s, {22, 19, 23}},
        {u"{E242E4F7-A39F-47D9-AC45-5BAFC13C82B7}"_s, u"Sachsen"_s, u"SN"_s, u"DE"_s, {22, 28, 29}},
        {u"{2326E903-40FB-4A51-8208-9CB4899963D8}"_s, u"Sachsen-Anhalt"_s, u"ST"_s, u"DE"_s, {24, 28}},
        {u"{DCCF7400-5139-47C8-9901-6D3C70ECA3D6}"_s, u"Schleswig-Holstein"_s, u"SH"_s, u"DE"_s, {28}, {28}},
        {u"{BA3B50CE-258D-4037-BBBD-E6D656998E12}"_s, u"Thüringen"_s, u"TH"_s, u"DE"_s, {22, 27, 28}, {28}},
        {u"{4419976B-DF7A-434C-A112-7B66C7E55387}"_s, u"Österreich"_s, QString(), u"AT"_s, {}},
        {u"{084AA643-1A3D-418A-8936-9EF0A5251ADF}"_s, u"Schweiz"_s, QString(), u"CH"_s, {1, 6, 7, 8, 9, 22, 23, 24, 19, 36, 42, 37, 39, 40, 41, 43, 44}},
        {u"{F7898397-24A8-4FE7-8CE6-C9BF11EC8883}"_s, u"Basel-Stadt"_s, QString(), u"CH"_s, {35, 1, 6, 11, 21, 7, 8, 20, 9, 38, 39, 40, 47, 48, 42, 45, 43, 44, 46}},
        {u"{0D5BAC8C-1A02-48DB-9644-2700A3B4DB57}"_s, u"Polen"_s, QString(), u"PL"_s, {}},
    };
    return rows;
}

// The numbers are 1-based, so subtract one before indexing WTDefaultHolidayTemplates. Bremen with
// {28} gets 1, 2, 3, 4, 5, 6, 8, 9, 7, 28; Augsburg gets nine plus five, 14 in all; "Schweiz" gets
// its 17 numbers as they stand. The list is returned by value, so a caller may change it without
// touching the tables.
QList<int> WTDefaultCalendarTemplateNumbers(const TWTDefaultHolidayCalendar &calendar)
{
    // The nine holidays every German calendar shares. A number listed here must not be repeated in
    // a German calendar row. The order carries through to the result, so Pfingstmontag (7) comes
    // after Karfreitag (9).
    static const QList<int> german = {1, 2, 3, 4, 5, 6, 8, 9, 7};
    // Mixes rows shared with other countries (3, 6, 7, 8, 22, 23, 24, 19) with the Austrian ones,
    // 30 to 34. 1 May is 30 "Staatsfeiertag" here, not 1 "Tag der Arbeit", and the two Christmas
    // days are 33 and 34 instead of 4 and 5.
    static const QList<int> austrian = {3, 6, 7, 8, 22, 23, 24, 19, 30, 31, 32, 33, 34};
    // Poland uses only its own rows with Polish names, even where a German row has the same date
    // or type: 52 is Easter Monday with type 13, like 8. A Polish template appended to the table
    // reaches the calendar only when its number is added here too.
    static const QList<int> polish = {49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62};
    // For Austria, and for Poland below, the calendar's own list is not read, so numbers entered
    // in those rows would not change the result. The comparison is case-sensitive: "at" would end
    // up with the German list.
    if (calendar.countrycode == u"AT")
        return austrian;
    if (calendar.countrycode == u"PL")
        return polish;
    // No common base is added for Switzerland, so each row must be complete. Basel-Stadt, for
    // example, leaves out 19 and 22, which "Schweiz" has, and brings its own half days such as 35
    // and 46. An empty Swiss list would give a calendar without holidays.
    if (calendar.countrycode == u"CH")
        return calendar.templates;
    // Every country code not handled above lands here, so a new country needs its own branch or it
    // gets the German holidays. The sum is a new list and leaves the static one unchanged.
    // Duplicates are not removed: a 6 in a German row would appear twice in the result.
    return german + calendar.templates;
}

// The limit is found by key alone, whatever calendar the holiday belongs to. With the key of 60
// ("Wigilia") the result is 2025, so a link of 2024 does not count as a holiday. The key of 25
// gives 0 although its name equals that of 63, which gives 2023.
int WTHolidayTemplateFirstYear(const QString &holidaytemplate_nr)
{
    // Built once from the template table on the first call and only read afterwards. A new
    // firstYear in the table is therefore picked up without a change here.
    static const QHash<QString, int> firstYears = [] {
        QHash<QString, int> years;
        // Only limited templates are stored, at present 60 and 63; the others get their 0 from the
        // default value of the lookup.
        for (const TWTDefaultHolidayTemplate &t : WTDefaultHolidayTemplates())
            if (t.firstYear > 0)
                years.insert(t.key.toUpper(), t.firstYear);
        return years;
    }();
    // Trimming and upper case match the form in which the keys were stored, so a key in lower case
    // or with blanks around it is still found. The braces are part of the key: without them, as
    // with an empty or unknown key, the result is 0.
    return firstYears.value(holidaytemplate_nr.trimmed().toUpper(), 0);
}

} // namespace kl
