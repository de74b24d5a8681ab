#include "rights.h"

#include "guidkeys.h"
#include "kladquery.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "rightlists.h"
#include "rightsgroups.h"
#include "sysconfiguration.h"
#include "usernames.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace kl {

namespace {

// ---- the implied rights: a right to create implies the right to edit, and
// editing implies viewing. A row grants its right when the user holds the
// implying right (or, where there are two, either of them).
struct TImpliedRight {
    const char16_t *asked;
    const char16_t *implying;
    const char16_t *implying2;   // none: a single implying right
};

constexpr std::array<TImpliedRight, 52> kImpliedRights{{
    {u"{5FF26B89-8EB9-4C30-BB62-4F83A2D18EB7}", u"{A894C07D-2741-4709-9FBE-A256DFC8F11E}", nullptr},   // Kunde bearbeiten <- Kunde anlegen
    {u"{8E8B55ED-2E21-4C03-923D-ADF737765737}", u"{5FF26B89-8EB9-4C30-BB62-4F83A2D18EB7}", nullptr},   // Kunden anzeigen <- Kunde bearbeiten
    {u"{AFA8E00F-D449-4F42-A8B0-4B9592173460}", u"{87007CB1-302F-4505-9241-C16A685F6058}", nullptr},   // Notizen bearbeiten <- Notiz erstellen
    {u"{16B24BD3-6ED8-4CD0-9506-3814899C834E}", u"{AFA8E00F-D449-4F42-A8B0-4B9592173460}", nullptr},   // Notizen anzeigen <- Notizen bearbeiten
    {u"{529C4168-02E3-416A-A780-1DFD32E205EF}", u"{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}", nullptr},   // Projekt bearbeiten <- Projekt anlegen (Allgemein)
    {u"{49D76834-FEAC-4C90-96CB-2367EE07DAEA}", u"{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}", nullptr},   // Projekt anlegen (Hauptprojekt)
    {u"{1C2713CF-49D7-47DD-9640-107BC475D322}", u"{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}", nullptr},   // Projekt anlegen (Unterprojekt)
    {u"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}", u"{529C4168-02E3-416A-A780-1DFD32E205EF}", nullptr},   // Projekt anzeigen <- Projekt bearbeiten
    {u"{A4567FFD-A97F-45D0-BECC-D43F41DA884F}", u"{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}", nullptr},   // Aufgaben bearbeiten <- Aufgaben anlegen
    {u"{E5573A42-083E-4E4E-9ACA-2C1F97982384}", u"{A4567FFD-A97F-45D0-BECC-D43F41DA884F}", nullptr},   // Aufgaben ansehen <- Aufgaben bearbeiten
    {u"{0D4AAD32-8D8A-44E6-8573-A77F61AF54DF}", u"{6FB29001-9BFA-49FD-ADF8-83964DCA798F}", nullptr},   // Historie bearbeiten <- Historie anlegen
    {u"{97454784-78A0-45E1-9337-8AB95575CBEE}", u"{0D4AAD32-8D8A-44E6-8573-A77F61AF54DF}", nullptr},   // Historie anzeigen <- Historie bearbeiten
    {u"{C0065FAC-336C-4BC3-B332-0142E7CA2825}", u"{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}", nullptr},   // Zeitstempel bearbeiten <- nachtragen
    {u"{B2494F86-DA10-4332-8075-4BDAE0FB89C0}", u"{C0065FAC-336C-4BC3-B332-0142E7CA2825}", nullptr},   // Zeitstempel bearbeiten (nur Kommentar)
    {u"{D05DD8A7-E73B-45F4-AE0D-598EB8E72A5E}", u"{C0065FAC-336C-4BC3-B332-0142E7CA2825}",
     u"{B2494F86-DA10-4332-8075-4BDAE0FB89C0}"},                                                        // Zeitstempel anzeigen
    {u"{9B669BA4-AFD5-4ED9-A6D7-319C777D4D72}", u"{8E71043A-90D4-441F-861F-88914BFCF9DC}", nullptr},   // Mitarbeiter bearbeiten <- anlegen
    {u"{68EBD255-2ED0-470B-BB2E-AA52AF2237EB}", u"{9B669BA4-AFD5-4ED9-A6D7-319C777D4D72}", nullptr},   // Mitarbeiter anzeigen <- bearbeiten
    {u"{A3357743-FB09-4C23-9AE3-2BDCB95985C8}", u"{1778839B-04CF-4CD6-B60D-4472D30A922A}", nullptr},   // Arbeitsgruppe bearbeiten <- anlegen
    {u"{E4E46CBF-D592-4A42-B63B-16E5C79C1722}", u"{56CD31B5-8016-41B4-9FBF-2CAC384840C7}", nullptr},   // Rechtegruppe bearbeiten <- anlegen
    {u"{D40E1CB3-EF39-447C-AC39-C57903E91F0C}", u"{79DD45DE-D874-42AB-A79B-6DBAC60FBFCA}", nullptr},   // Dokumente bearbeiten <- anlegen
    {u"{A9629BF8-3AEA-477A-A5A3-9D155CEA5080}", u"{D40E1CB3-EF39-447C-AC39-C57903E91F0C}", nullptr},   // Dokumente anzeigen <- bearbeiten
    {u"{E4B9FD1E-C1EF-4767-8E26-4D185210AD9C}", u"{F56D2CEC-E276-4D82-9220-5E126BED9863}", nullptr},   // Rechnung bearbeiten <- anlegen
    {u"{E0D7D63F-7E23-4493-BA22-742B7A39F839}", u"{E4B9FD1E-C1EF-4767-8E26-4D185210AD9C}", nullptr},   // Rechnungen anzeigen <- bearbeiten
    {u"{98031438-2303-4EE4-9D66-B3F4F91C6CFA}", u"{CF121FAF-C11B-4710-B637-782F01FB433E}", nullptr},   // Angebot bearbeiten <- anlegen
    {u"{551398E9-F16B-4A9F-931B-F55CC4970941}", u"{98031438-2303-4EE4-9D66-B3F4F91C6CFA}", nullptr},   // Angebote anzeigen <- bearbeiten
    {u"{7129F5DD-7EC1-413C-9DC9-DF0931B70AEF}", u"{8EE421EE-4802-4445-A4BF-BA4AD059E068}", nullptr},   // Projektleistung bearbeiten <- anlegen
    {u"{6F4CDD8E-3620-445A-8F89-E5582A75B693}", u"{7129F5DD-7EC1-413C-9DC9-DF0931B70AEF}", nullptr},   // Projektleistungen anzeigen
    {u"{1EFEA011-784C-4694-BFF7-92E665C83A2A}", u"{ADFE6B6D-580F-4163-9205-0553000B2920}", nullptr},   // Erinnerung bearbeiten <- anlegen
    {u"{CFE41F7E-E139-4A54-8612-56AC437118E0}", u"{1EFEA011-784C-4694-BFF7-92E665C83A2A}", nullptr},   // Erinnerung anzeigen <- bearbeiten
    {u"{6B8992B2-201C-413F-A02F-29ACE4ECBA83}", u"{83FECBC7-9956-40C0-83C8-E5231AD2E159}", nullptr},   // Buchungsarchiv bearbeiten <- anlegen
    {u"{442A6524-A6CE-4B2D-B552-71E269142FAE}", u"{6B8992B2-201C-413F-A02F-29ACE4ECBA83}", nullptr},   // Buchungsarchiv ansehen
    {u"{05C5B2A7-36DC-487A-A1AE-4D1B597F8A2E}", u"{28B661E6-7753-4D42-9955-C8D99543B59A}", nullptr},   // Preisliste bearbeiten <- anlegen
    {u"{E84BD909-669E-4A9C-9B26-3638EFC531FC}", u"{05C5B2A7-36DC-487A-A1AE-4D1B597F8A2E}", nullptr},   // Preisliste ansehen
    {u"{64875EBD-35A3-4C8E-9ADA-0E2EAE9D9D6D}", u"{5B099DBC-F45B-4588-BF83-3D49B1C02009}", nullptr},   // Tätigkeit bearbeiten <- anlegen
    {u"{ABC06B2B-D45E-420B-9919-D3029262D38E}", u"{64875EBD-35A3-4C8E-9ADA-0E2EAE9D9D6D}", nullptr},   // Tätigkeit ansehen
    {u"{AAD3BE23-F8E5-41EC-9CAF-381D3926BDF2}", u"{3C3D099B-BEE2-47D5-B46A-E346999E68B5}", nullptr},   // Anwendung bearbeiten <- anlegen
    {u"{97361FAD-4D05-4385-90D3-EA8AFC71B165}", u"{AAD3BE23-F8E5-41EC-9CAF-381D3926BDF2}", nullptr},   // Anwendung ansehen
    {u"{0829749C-6F49-42D7-A422-3DF3235BD528}", u"{4A292C09-4298-45E4-BBB2-906D06E08F94}", nullptr},   // Abwesenheit ansehen
    {u"{18D708B7-FF27-46A1-98E9-17DC72AB45AE}", u"{0A33479D-4A58-4CA5-9E08-47590FD616D7}", nullptr},   // Abwesenheitsart ansehen
    {u"{FD175C8C-19AA-4BB1-9CA4-DEEC841305F0}", u"{4062A840-D9D8-47AA-B542-FFBE3F343672}", nullptr},   // Tagessumme ansehen
    {u"{9C73C4A0-F5A5-4D52-B00A-33F531F0EF39}", u"{2923CCF1-30C8-41E9-BE57-D47C1E75AD5B}", nullptr},   // Arbeitszeit ansehen
    {u"{1A75FCE3-61D2-4187-9710-9C60B8BB7888}", u"{96DCC32D-7E25-434E-AAB8-653ECEFB84ED}", nullptr},   // Feiertag ansehen
    {u"{6E95D8DA-B810-400A-9051-8E265EF7A921}", u"{055998D3-DA5D-4044-A177-F42CBD2BD124}", nullptr},   // Beschäftigung ansehen
    {u"{A22DB722-BF68-4A8E-AF85-2BA5FB7A01AB}", u"{B2735B50-C39F-4DDE-B45D-E8E5DE46100E}", nullptr},   // Pausenregelung ansehen
    {u"{8D23A19A-B319-42B8-AFA4-DA1D7DE7E2B3}", u"{93F990A0-3B71-42E0-8BA8-13A03E0ACDCD}", nullptr},   // Überstundenregelung ansehen
    {u"{44E3EF10-9BB9-48B5-A217-EA47D814AC9F}", u"{92A2A411-44A5-45C4-96B4-EBFEAA4DCA1D}", nullptr},   // Überstundeneintrag ansehen
    {u"{549021CA-C7BF-42BB-A879-5313CB3CCC0F}", u"{FE625265-CAE6-4D43-8210-4ADF2717214B}", nullptr},   // Überstundenkonto ansehen
    {u"{FCCA295B-11CD-477F-B340-ED7D10AB8E2E}", u"{5C62A6B1-D36C-4F45-89B0-975763EE7029}", nullptr},   // Arbeitsplatz ansehen
    {u"{B99C468E-EB79-4890-9649-CC7C3083B5E8}", u"{1F705F12-E2D0-40E1-8939-2930730E6075}", nullptr},   // Urlaubskonto ansehen
    {u"{897B038D-6841-466E-9B3A-350C993336FB}", u"{B7F71AD0-B586-47D8-B4A0-FDB598325DC3}", nullptr},   // Urlaubsantrag ansehen
    {u"{46D97994-6AE2-436D-9834-AD7A2FCB4CF9}", u"{838E6DBE-15CF-498B-8991-1B156AEF8A4F}", nullptr},   // Abteilung ansehen
    {u"{4C1A82FB-2482-4EB5-96FD-6058EE82D5A5}", u"{36FAEEC8-F5CE-4DB6-80A5-867503F9BC68}", nullptr},   // Standort ansehen
}};

// The asked keys are all different, so a map finds the one row the table walk would.
const TImpliedRight *impliedRightRow(const QString &right)
{
    static const QHash<QString, const TImpliedRight *> rows = [] {
        QHash<QString, const TImpliedRight *> map;
        for (const TImpliedRight &row : kImpliedRights)
            map.insert(QString::fromUtf16(row.asked), &row);
        return map;
    }();
    return rows.value(right, nullptr);
}

// ---- the rights every user holds when the workgroup module is on but neither
// workgroup visibility nor project assignments are used.
bool isCompanyVisibilityRight(const QString &right)
{
    return right == u"{A7668ECE-1613-4022-9A9C-0018AC108697}"    // Alle Projekte des Unternehmens sehen
           || right == u"{FF458781-83B3-48EB-9E93-B6057BE6A808}" // Alle Aufgaben des Unternehmens sehen
           || right == u"{7295AB51-6E7F-4475-9530-99D830C8A10F}"; // Alle Kunden des Unternehmens sehen
}

bool workgroupModuleGrantsAll()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys && !sys->UseProjectAssignments && sys->ModuleActiveWorkgroups && sys->WorkgroupMode == klwmOff;
}

// ---- the work-time rights refused while the work-time module is not available
bool isWorktimeModuleRight(const QString &right)
{
    return right == u"{3F1E58E1-4A66-4331-AB2D-401C21CFFD8B}"    // Stempeluhr öffnen
           || right == u"{A5412A21-7D1C-4918-8225-0FF0B05655A9}" // Ein/Ausstempeln erlauben
           || right == u"{F980BC30-7CB9-4FE9-B9A6-11DA2EFADB59}" // Mitarbeiterübersicht öffnen
           || right == u"{272772B2-B685-499C-BF4E-A501BAA34D9C}" // Arbeitszeitzentrale öffnen
           || right == u"{A643722D-C491-4D8F-AF3E-EB0D52B82323}" // Arbeitszeitkonfiguration öffnen
           || right == u"{6F2C4F94-548B-4B7B-B59B-352DA36A67AF}"; // Arbeitszeit Systemeinstellungen ändern
}

// True when one of the keys of the text is in the rights cache. The keys are
// split at ";" (and CR, LF, NUL, as the field routines do) and compared
// exactly: no blanks are trimmed and no quotes removed, so " {key}" is not {key}.
bool cacheHoldsAny(const QString &right)
{
    qsizetype start = 0;
    const qsizetype n = right.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n) {
            const char16_t c = right.at(i).unicode();
            if (c != u';' && c != u'\r' && c != u'\n' && c != u'\0')
                continue;
        }
        if (KLUserRightsContains(right.mid(start, i - start)))
            return true;
        start = i + 1;
    }
    return false;
}

// Module access can only take a grant away.
bool moduleAccessAllows(const QString &right)
{
    if (!KLProjecttimeAvailable() && !IsWorktimeRight(right) && !IsRightAvailableWorktimesOnly(right))
        return false;
    if (!KLWorktimeAvailable() && isWorktimeModuleRight(right))
        return false;
    return true;
}

bool hasAnyOf(std::initializer_list<const char16_t *> keys)
{
    for (const char16_t *key : keys)
        if (KLHasRight(QString::fromUtf16(key)))
            return true;
    return false;
}

// ---- collecting a user's rights (shared by the rights text and the cache fill)

struct TCollectedRight {
    QString rightNr;
    QString name;
    int group = 0;
};

// A whole number of the column; 0 for NULL or a non-number.
int columnInt(TKLField &field)
{
    bool ok = false;
    const int value = field.Value().toInt(&ok);
    return ok ? value : 0;
}

// The rights of the user: with usergroupNr empty, the none key or the
// all-rights group and a live membership of the user in the all-rights group,
// the whole live catalogue without "Mitarbeiter anonymisieren"; otherwise the
// live grants of the given group (a real key) or of all the user's live groups.
// Rows whose key is not a GUID are skipped. Both keys must be checked by the
// caller. Database errors show the box and raise.
QList<TCollectedRight> collectUserRights(const QString &userNr, const QString &usergroupNr, TKLADConnection *adc)
{
    const QString allRights = QString::fromUtf16(KLAllRightsUsergroupNr);
    const bool groupGiven = IsGUIDSet(usergroupNr);
    bool wholeCatalogue = false;
    if (!groupGiven || usergroupNr == allRights) {
        auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from userusergroups where user_nr = :p_user "
                                                 "and usergroup_nr = :p_group and storniert is null"),
                                  {{QStringLiteral("p_user"), userNr}, {QStringLiteral("p_group"), allRights}},
                                  true, adc);
        wholeCatalogue = q->Active() && !q->Eof() && columnInt(q->Fields(0)) > 0;
    }

    std::unique_ptr<TKLADQuery> q;
    if (wholeCatalogue) {
        q = KLDBOpenSQLParams(QStringLiteral("select right_nr, rightname, rightsgroup from rights "
                                            "where storniert is null order by rightsgroup, right_nr"),
                             {}, true, adc);
    } else if (groupGiven) {
        q = KLDBOpenSQLParams(QStringLiteral("select r.right_nr, r.rightname, r.rightsgroup from usergrouprights ugr "
                                            "inner join rights r on r.right_nr = ugr.right_nr "
                                            "where ugr.usergroup_nr = :p_group and ugr.storniert is null "
                                            "and r.storniert is null order by r.rightsgroup, r.right_nr"),
                             {{QStringLiteral("p_group"), usergroupNr}}, true, adc);
    } else {
        q = KLDBOpenSQLParams(QStringLiteral("select r.right_nr, r.rightname, r.rightsgroup from usergrouprights ugr "
                                            "inner join rights r on r.right_nr = ugr.right_nr "
                                            "where ugr.usergroup_nr in (select usergroup_nr from userusergroups "
                                            "where user_nr = :p_user and storniert is null) "
                                            "and ugr.storniert is null and r.storniert is null "
                                            "order by r.rightsgroup, r.right_nr"),
                             {{QStringLiteral("p_user"), userNr}}, true, adc);
    }

    QList<TCollectedRight> rights;
    if (!q->Active())
        return rights;
    for (; !q->Eof(); q->Next()) {
        TCollectedRight r;
        r.rightNr = q->Fields(0).AsString();
        if (!KLIsGuidKeyText(r.rightNr))
            continue;
        if (wholeCatalogue && r.rightNr == QStringView(KLRightAnonymizeUsers))
            continue;
        r.name = q->Fields(1).AsString();
        r.group = columnInt(q->Fields(2));
        rights.append(r);
    }
    return rights;
}

// Sort key of German words: case and accents folded, "ß" as "ss", so umlauts
// sort with their base letters as in the regional collation.
QString germanSortKey(const QString &text)
{
    QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c == u'ß')
            key += QStringLiteral("ss");
        else
            key += c;
    }
    return key.toCaseFolded();
}

bool germanLess(const QString &a, const QString &b)
{
    const int c = germanSortKey(a).compare(germanSortKey(b));
    if (c != 0)
        return c < 0;
    return a < b;
}

const QString kRule = QStringLiteral("==================================");
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

bool KLAnonymizeEmployees()
{
    return KLHasRight(QString::fromUtf16(KLRightAnonymizeUsers));
}

bool KLHasRight(const QString &right)
{
    if (!KLDBMainConnection() || right.isEmpty())
        return false;

    bool granted = false;
    if (KLIsSingleUser() || (KLCurrentUserIsAdmin() && IsGUIDEmpty(KLLoginUsergroup())))
        granted = right != QStringView(KLRightAnonymizeUsers);
    if (!granted)
        granted = cacheHoldsAny(right);
    if (!granted && isCompanyVisibilityRight(right))
        granted = workgroupModuleGrantsAll();
    if (!granted) {
        if (const TImpliedRight *row = impliedRightRow(right)) {
            granted = row->implying2 ? KLHasAnyRight({QString::fromUtf16(row->implying),
                                                      QString::fromUtf16(row->implying2)})
                                     : KLHasRight(QString::fromUtf16(row->implying));
        }
    }
    return granted && moduleAccessAllows(right);
}

bool KLHasAnyRight(const QStringList &rights)
{
    for (const QString &right : rights)
        if (KLHasRight(right))
            return true;
    return false;
}

bool KLHasRightDaytotalsOfOthers()
{
    return hasAnyOf({u"{FDFA68BA-53B2-4334-A79B-3576026C77B3}", u"{DBE4AB2A-0D95-49B5-9E53-766E8900080F}",
                     u"{9DC33D56-A0A8-4DFE-9145-D40E70B3121C}"});
}

bool KLHasRightEmploymentsOfOthers()
{
    return hasAnyOf({u"{1189EC6D-C544-4BE7-A5A7-CE4F33CBB5AB}", u"{5CC41C22-7DC2-450C-9FC3-42D7D70C4A7C}",
                     u"{610AB39D-FFC7-4D9A-A6AE-A45128657D7C}"});
}

bool KLHasRightOvertimeaccountsOfOthers()
{
    return hasAnyOf({u"{F470C780-2E7D-4844-86C2-D3D428AD3BC7}", u"{BF904261-B17A-4050-B951-36F2796E9FB0}",
                     u"{AE853B72-AF91-4CC9-BABE-0FD1171B01E0}"});
}

bool KLHasRightAbsencesOfOthers()
{
    return hasAnyOf({u"{ED03775F-78A9-404C-A8C9-6226F0380004}", u"{D32384F4-C9E6-4D19-A42A-14325FC0CBF5}",
                     u"{7C29607D-EB1E-43CF-996A-8339C1F75895}"});
}

bool KLHasRightVacationaccountsOfOthers()
{
    return hasAnyOf({u"{F2670497-91A4-401D-BA0A-8AED94DBE752}", u"{03A1AB09-BEC8-473E-B4D5-355521542C9E}",
                     u"{3BDF817D-6C68-4479-92EA-DCE05D503598}"});
}

bool KLHasRightTimesOfOthers()
{
    return hasAnyOf({u"{1DB4BDCD-AD9A-4736-9F10-390AD11443B9}", u"{2B9A3674-79DB-4292-8AB6-E76B36D0FF5B}",
                     u"{530BA599-4406-4B51-9CBB-F9B3BEAEC79E}", u"{67EC9708-9AFC-4851-B348-FE2F0A55D85F}",
                     u"{A923689F-87B6-4985-B0B4-4E4AA9055239}"});
}

bool KLHasRightTasksOfOthers()
{
    return hasAnyOf({u"{BAFA82ED-4258-4C37-98C3-DB6AE3ED77B3}", u"{FF458781-83B3-48EB-9E93-B6057BE6A808}",
                     u"{CF9D0FC8-2AB6-40F1-806D-2EE29AF2C02D}", u"{6EF89218-D098-47B6-8271-E4C0ADCC9F53}",
                     u"{95DEC90E-D490-43FF-885A-68C0E677E6B4}"});
}

bool KLHasRightEntriesOfOthers()
{
    return hasAnyOf({u"{92432E24-A7C0-494E-A4FC-0BEBC02BD9A2}", u"{0E136049-3DE1-4A55-9620-85F382C630C5}",
                     u"{CA50A37B-8946-4501-B5F5-CCE8D06ECF8C}", u"{13988413-BFEA-465D-B096-648442C172E4}",
                     u"{2AF8C389-0EF7-49AD-8C7C-068FB5619797}"});
}

QString KLGetRightsText(const QString &userNr, bool header, const QString &usergroupNr)
{
    if (!KLDBMainConnection())
        return QString();
    const QString user = userNr.isEmpty() ? KLCurrentUserNr() : userNr;
    if (!KLIsGuidKeyText(user))
        return QString();
    // A group text that is set but no key never reaches SQL.
    const bool groupGiven = IsGUIDSet(usergroupNr);
    if (groupGiven && !KLIsGuidKeyText(usergroupNr))
        return QString();

    // Each name once, in the group where it was met first.
    QList<TCollectedRight> rights;
    QSet<QString> names;
    for (const TCollectedRight &r : collectUserRights(user, usergroupNr, nullptr)) {
        if (names.contains(r.name))
            continue;
        names.insert(r.name);
        rights.append(r);
    }
    std::stable_sort(rights.begin(), rights.end(),
                     [](const TCollectedRight &a, const TCollectedRight &b) { return germanLess(a.name, b.name); });

    struct TGroupCaption {
        int group;
        QString caption;
    };
    QList<TGroupCaption> groups;
    for (int g = 1; g <= 40; ++g)
        if (g != 2)
            groups.append({g, KLGetRightsGroupText(g)});
    std::stable_sort(groups.begin(), groups.end(), [](const TGroupCaption &a, const TGroupCaption &b) {
        return germanLess(a.caption, b.caption);
    });

    QStringList blocks;
    for (const TGroupCaption &g : groups) {
        QStringList lines;
        for (const TCollectedRight &r : rights)
            if (r.group == g.group)
                lines << QStringLiteral("  - ") + r.name;
        if (!lines.isEmpty())
            blocks << g.caption + kCrLf + kRule + kCrLf + lines.join(kCrLf);
    }
    QString result = blocks.isEmpty() ? QStringLiteral("< keine Rechte zugewiesen >") : blocks.join(kCrLf + kCrLf);

    if (header) {
        QString head = kRule + kCrLf + QStringLiteral("Mitarbeiter") + QStringLiteral(": ") + KLGetUsername(user)
                       + kCrLf;
        if (groupGiven)
            head += QStringLiteral("Rechtegruppe") + QStringLiteral(": ")
                    + AnsiUpperCase(KLGetUsergroupname(usergroupNr)) + kCrLf;
        head += kRule + kCrLf + kCrLf;
        result = head + result;
    }
    return result;
}

namespace {

// The access mode of the user's live row (0 project and work time, 1 project
// time, 2 work time); -1 when there is none.
int liveAccessmode(const QString &userNr)
{
    if (!KLIsGuidKeyText(userNr))
        return -1;
    auto q = KLDBOpenSQLParams(QStringLiteral("select accessmode from users where user_nr = :p_user and storniert is null"),
                               {{QStringLiteral("p_user"), userNr}});
    if (!q->Active() || q->Eof() || q->Fields(0).IsNull())
        return -1;
    return columnInt(q->Fields(0));
}

} // namespace

void KLSetWorktimeAvailable(const QString &userNr)
{
    if (IsGUIDEmpty(userNr))
        return;
    const TSysConfiguration *sys = KLSysConfiguration();
    bool available = sys && sys->GetModuleActiveWorktimes();
    // the built-in users need no database
    if (available && !KLIsAdminUser(userNr)) {
        const int mode = liveAccessmode(userNr);
        available = mode == 0 || mode == 2;
    }
    KLSetWorktimeAvailableFlag(available);
}

void KLSetModuleAccess(const QString &userNr)
{
    if (IsGUIDEmpty(userNr))
        return;
    KLSetWorktimeAvailable(userNr);
    const TSysConfiguration *sys = KLSysConfiguration();
    const bool module = sys && sys->GetModuleActiveProjecttimes();
    const int mode = module ? liveAccessmode(userNr) : -1;
    KLSetProjecttimeAvailable(module && (mode == 0 || mode == 1));
}

bool KLReadUserRights(const QString &userNr, TKLADConnection *adc)
{
    KLClearUserRights();
    const QString user = userNr.isEmpty() ? KLCurrentUserNr() : userNr;
    if (!KLDBConnectionOrMain(adc) || !KLIsGuidKeyText(user))
        return false;
    QHash<QString, int> rights;
    for (const TCollectedRight &r : collectUserRights(user, QString(), adc))
        rights.insert(r.rightNr, r.group);
    KLLoadUserRights(rights);
    return KLUserRightsLoaded();
}

} // namespace kl
