// The default rows under their fixed keys, in the order they are written.

#include "defaultdata.h"

#include "guidtext.h"

namespace kl {

namespace {
QString noneKey() { return kNoneGuid.toString(); }
}
const QList<TKLDefaultColorRow> &KLDBDefaultNotecategoryRows()
{
    static const QList<TKLDefaultColorRow> rows = {
        {noneKey(), QString(), 536870911},
        {QStringLiteral("{071676CE-68E9-49E6-BDFA-0EF905D91BDD}"), QStringLiteral("Wichtig"), 4889343},
        {QStringLiteral("{21B4F127-706C-4FAD-B893-FD7BB742D5C0}"), QStringLiteral("Problem"), 4868863},
        {QStringLiteral("{59A7D164-FA6E-4DC0-9CAE-EFD21CA52ECF}"), QStringLiteral("Archiv"), 14342874},
        {QStringLiteral("{A02FE019-8778-4710-A11A-AB7C4A00AAE6}"), QStringLiteral("Erledigt"), 3858746},
        {QStringLiteral("{8CB7FAA7-228E-46DB-B46E-07185F8D8193}"), QStringLiteral("Offen"), 16730879},
        {QStringLiteral("{3C90CF7B-2134-43C0-A2DD-DEC3C4C6C563}"), QStringLiteral("Fragen"), 5962239},
        {QStringLiteral("{2B5E21A0-8926-46D2-B516-DF3CA98356B2}"), QStringLiteral("Info"), 16734778},
    };
    return rows;
}

const QList<TKLDefaultActivityRow> &KLDBDefaultActivityRows()
{
    static const QList<TKLDefaultActivityRow> rows = {
        {noneKey(), QString(), QString(), 536870911},
        {QStringLiteral("{4306C5CA-4147-4467-9B81-A35ABA818007}"), QStringLiteral("Reisen"), QStringLiteral("re"), 4889343},
        {QStringLiteral("{D0052457-C455-4667-9D88-79D627E62483}"), QStringLiteral("Entwicklung"), QStringLiteral("entw"), 536870911},
        {QStringLiteral("{E0A2966F-92A5-46F7-9CE0-FF8FCA0B14B3}"), QStringLiteral("Projektmanagement"), QStringLiteral("pm"), 16734778},
        {QStringLiteral("{A737FF0C-7FDB-4DB4-9E5F-7A1693AD5E86}"), QStringLiteral("Fehlersuche"), QStringLiteral("fs"), 3858746},
        {QStringLiteral("{4DEA18FB-2223-4A79-ABD5-B7C95E7ADDAA}"), QStringLiteral("Fehlerbehebung"), QStringLiteral("fb"), 4868863},
        {QStringLiteral("{7DE7EDFA-06BF-46BF-B4DC-1F5305EB8778}"), QStringLiteral("Support"), QStringLiteral("sup"), 16730879},
        {QStringLiteral("{14E3A29C-3B30-4319-B883-CCB00FE2B4E6}"), QStringLiteral("Telefon"), QStringLiteral("tel"), 5962239},
        {QStringLiteral("{7347645A-9D72-48F8-84E1-DD81EABE47B5}"), QStringLiteral("Kundengespräch"), QStringLiteral("kg"), 14342874},
        {QStringLiteral("{8D9AF15D-B4A4-40AF-B173-7D93C4DEA9FA}"), QStringLiteral("Fahrtzeit"), QStringLiteral("fz"), 6961802},
        {QStringLiteral("{186D2CD6-D328-4918-81FC-2477A077027E}"), QStringLiteral("Arbeitszeit"), QStringLiteral("az"), 6961802},
        {QStringLiteral("{57D83732-8300-40C8-8378-DC0FAB253953}"), QStringLiteral("Rüstzeit"), QStringLiteral("rz"), 9058938},
        {QStringLiteral("{37C76407-BB46-4C78-AB77-2171513693F2}"), QStringLiteral("Vor-/Nacharbeiten"), QStringLiteral("vn"), 3832474},
        {QStringLiteral("{35D38150-B459-46BB-91DF-F04B1774B564}"), QStringLiteral("Pause"), QStringLiteral("P"), 4548489},
    };
    return rows;
}

const QList<TKLDefaultColorRow> &KLDBDefaultApploggroupRows()
{
    static const QList<TKLDefaultColorRow> rows = {
        {noneKey(), QString(), 536870911},
        {QStringLiteral("{1FB60A67-63CD-4B0D-8870-DEA425E51792}"), QStringLiteral("Windows"), 4889343},
        {QStringLiteral("{9787A34F-3DD6-440F-B70B-92D2BD7DF417}"), QStringLiteral("Entwicklung"), 3858746},
    };
    return rows;
}

const QList<TKLDefaultColorRow> &KLDBDefaultApplogappRows()
{
    static const QList<TKLDefaultColorRow> rows = {
        {noneKey(), QString(), 536870911},
        {QStringLiteral("{21A1A244-BD4D-4E6C-BFB5-8EE90B3AB622}"), QStringLiteral("Facebook"), 4889343},
        {QStringLiteral("{39C4F292-0E53-434E-ADF1-61A50E5E7F31}"), QStringLiteral("Youtube"), 5962239},
    };
    return rows;
}

const QList<TKLDefaultStateRow> &KLDBDefaultProjectstateRows()
{
    static const QList<TKLDefaultStateRow> rows = {
        {QStringLiteral("{11EF1DA0-011E-4B37-BC96-1064F0D0875B}"), 0, QStringLiteral("Aktiv"), 1, -1, 1},
        {QStringLiteral("{2C293B78-8E23-459A-9D97-6F33927DABC8}"), 1, QStringLiteral("Pausiert"), 1, -1, 2},
        {QStringLiteral("{93E6EA89-87FC-4AA9-BF29-EC1F054C3675}"), 2, QStringLiteral("Abgebrochen"), 1, -1, 3},
        {QStringLiteral("{3671415A-9F97-4888-BF9D-930A67BD4FC4}"), 3, QStringLiteral("Abgeschlossen"), 1, -1, 4},
        {QStringLiteral("{DA80C881-D6A0-4ACD-959E-880542A1AC0C}"), 4, QStringLiteral("Inaktiv"), 1, -1, 5},
        {QStringLiteral("{74245514-BE09-4A42-86D7-8A55543A14E6}"), 5, QStringLiteral("Abgerechnet"), 1, -1, 6},
        {QStringLiteral("{77B19390-93A7-41F7-8896-641F81425A3A}"), 6, QStringLiteral("Freigegeben"), 1, -1, 7},
        {QStringLiteral("{4A2BF93C-6D58-43A0-9B2C-FCBF728B8C72}"), 100, QStringLiteral("Freier Status 1"), 0, 40, 8},
        {QStringLiteral("{DD8CFCDD-B0EF-4860-9801-D5359B393CAC}"), 101, QStringLiteral("Freier Status 2"), 0, 41, 9},
        {QStringLiteral("{7D7E2ECA-8C8F-4A9D-9803-0810D13D7566}"), 102, QStringLiteral("Freier Status 3"), 0, 42, 10},
        {QStringLiteral("{398FEFD2-D1EE-42E0-8440-48C86707495D}"), 103, QStringLiteral("Freier Status 4"), 0, 43, 11},
        {QStringLiteral("{D5E6CBC8-CC18-4E85-8DD3-2058EFFBCF6B}"), 104, QStringLiteral("Freier Status 5"), 0, 44, 12},
        {QStringLiteral("{E6ABA3C5-ED0F-481E-BDF5-3A0FAF22DFDE}"), 105, QStringLiteral("Freier Status 6"), 0, 45, 8},
        {QStringLiteral("{1CE04BF1-0DFA-4041-9B6B-F40AD90ACE89}"), 106, QStringLiteral("Freier Status 7"), 0, 46, 8},
        {QStringLiteral("{0ECF4F08-9153-4C31-909B-581EBCB19804}"), 107, QStringLiteral("Freier Status 8"), 0, 47, 8},
        {QStringLiteral("{6B416BB0-A206-4702-993B-1897C421277A}"), 108, QStringLiteral("Freier Status 9"), 0, 48, 8},
        {QStringLiteral("{9FDBDB39-23DD-48A4-927F-38DD4DD8B596}"), 109, QStringLiteral("Freier Status 10"), 0, 49, 8},
    };
    return rows;
}

const QList<TKLDefaultStateRow> &KLDBDefaultTaskstateRows()
{
    static const QList<TKLDefaultStateRow> rows = {
        {QStringLiteral("{56EBC3B8-0FF1-47D2-947A-FE4B832296EB}"), 0, QStringLiteral("Nicht begonnen"), 1, 96, 1},
        {QStringLiteral("{4556C1C4-BB9D-49FC-9BD6-2E91BC13D2A2}"), 1, QStringLiteral("Wird geprüft"), 1, 48, 2},
        {QStringLiteral("{53D5F5A6-F86C-4EB6-B62B-E3F95BDAD9AE}"), 11, QStringLiteral("Kann begonnen werden"), 1, 262, 3},
        {QStringLiteral("{D6838054-45BE-4ACD-BBF0-56BDF105F763}"), 2, QStringLiteral("In Bearbeitung"), 1, 2, 4},
        {QStringLiteral("{D0C01EB4-4149-48A2-AAEF-9EE954462380}"), 3, QStringLiteral("Zurückgestellt"), 1, 97, 5},
        {QStringLiteral("{B791362A-29FB-4B55-8EC7-2CF932D28708}"), 4, QStringLiteral("Warte auf Rückmeldung"), 1, 98, 6},
        {QStringLiteral("{AB53F514-2019-4AE1-8013-44A814989376}"), 5, QStringLiteral("Zurückgewiesen"), 1, 82, 7},
        {QStringLiteral("{FBE90222-BFBF-40FD-837B-8BFA06CA998D}"), 6, QStringLiteral("Erledigt"), 1, 4, 8},
        {QStringLiteral("{02EE605B-5254-4E52-9DE6-E4CE6437E212}"), 7, QStringLiteral("Testen"), 1, 232, 9},
        {QStringLiteral("{A35142BD-FDE0-46AE-9E13-A221AF8A7E13}"), 8, QStringLiteral("Test nicht bestanden"), 1, 257, 10},
        {QStringLiteral("{2C4CB0EC-EA2B-4E18-A483-C7D1092E27E2}"), 9, QStringLiteral("Test bestanden"), 1, 256, 11},
        {QStringLiteral("{8E489691-4585-4951-828A-A2EBB055C7F6}"), 10, QStringLiteral("Problem"), 1, 131, 12},
        {QStringLiteral("{CBB0B627-2FD0-4EF0-8B65-F6856FF1F580}"), 100, QStringLiteral("Freier Status 1"), 0, 207, 13},
        {QStringLiteral("{E93DB4A4-9BA3-4688-93A1-0B87D0E9C378}"), 101, QStringLiteral("Freier Status 2"), 0, 208, 14},
        {QStringLiteral("{0EB19DA9-BE86-4693-BBB9-08D66DCE38BA}"), 102, QStringLiteral("Freier Status 3"), 0, 209, 15},
        {QStringLiteral("{E12983EA-FB4B-4F13-90ED-46A68DE91406}"), 103, QStringLiteral("Freier Status 4"), 0, 210, 16},
        {QStringLiteral("{4B9A6362-74C6-46C9-868A-38A951028CA1}"), 104, QStringLiteral("Freier Status 5"), 0, 211, 17},
    };
    return rows;
}

const QList<TKLDefaultColorRow> &KLDBDefaultItemcategoryRows()
{
    static const QList<TKLDefaultColorRow> rows = {
        {noneKey(), QString(), 536870911},
        {QStringLiteral("{EE77ABA0-8BB7-4167-BC0A-4A40C84FCE4A}"), QStringLiteral("SYSTEM"), 5426431},
        {QStringLiteral("{17902FC4-782B-44D3-B6A7-63168DCD2029}"), QStringLiteral("Dienstleistungen"), 14327414},
        {QStringLiteral("{9798A0AB-6860-4F5F-8B10-7BBAC4A1986B}"), QStringLiteral("Zeiten"), 5962239},
        {QStringLiteral("{0F98477D-B8F8-4471-8763-BFB975AB16EC}"), QStringLiteral("Materialien"), 8311431},
        {QStringLiteral("{6F08B16F-E5A3-4C14-AD93-F67A06F11ED8}"), QStringLiteral("Reisekosten"), 13794454},
        {QStringLiteral("{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}"), QStringLiteral("Pauschalen"), 16341759},
        {QStringLiteral("{1DE3D6FB-D2CD-43A7-9320-C2D7A56EAB1C}"), QStringLiteral("Produkte"), 8292306},
    };
    return rows;
}

const QList<TKLDefaultColorRow> &KLDBDefaultTodocategoryRows()
{
    static const QList<TKLDefaultColorRow> rows = {
        {noneKey(), QStringLiteral("< keine >"), 536870911},
        {QStringLiteral("{52084A3F-EB70-4F76-B80C-F6EA584A15C3}"), QStringLiteral("Eingang"), 5426431},
        {QStringLiteral("{CF8787E0-1A06-4859-B730-87C26A9B938F}"), QStringLiteral("Idee"), 14327414},
        {QStringLiteral("{BA9FC322-C4CE-4337-8240-69F247206B2B}"), QStringLiteral("Erledigen im Büro"), 5962239},
        {QStringLiteral("{7EF19DF3-2934-4CA5-96CC-205EE8BE5130}"), QStringLiteral("Erledigen Zuhause"), 8311431},
        {QStringLiteral("{C71AC341-148E-44C2-ADDD-393CCFA12FA7}"), QStringLiteral("Erledigen Unterwegs"), 13794454},
        {QStringLiteral("{0B1E6014-0F1D-4864-BFEA-C178DA2987BA}"), QStringLiteral("Vielleicht/Irgendwann"), 5871860},
        {QStringLiteral("{3D1BE912-F794-45EF-87AB-1C5449B7400C}"), QStringLiteral("Warte auf"), 15034479},
        {QStringLiteral("{6828AA00-FE61-4913-9929-866DCF702FCB}"), QStringLiteral("Telefon"), 16341759},
        {QStringLiteral("{F3001038-6067-4836-8FC5-386065D99073}"), QStringLiteral("Daueraufgabe"), 7789214},
    };
    return rows;
}

const QList<TKLDefaultUnitRow> &KLDBDefaultItemunitRows()
{
    static const QList<TKLDefaultUnitRow> rows = {
        {noneKey(), QStringLiteral("Keine"), QString()},
        {QStringLiteral("{00486995-FF3F-4BE2-8825-F28362A7EFF0}"), QStringLiteral("Kilometer"), QStringLiteral("km")},
        {QStringLiteral("{49602D9E-447C-4AD7-BE4A-9639F5C8CCD4}"), QStringLiteral("Meilen"), QStringLiteral("mi")},
        {QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}"), QStringLiteral("Stunden"), QStringLiteral("Std.")},
        {QStringLiteral("{8D949B17-80BF-4C1D-93CC-628B13D9A76F}"), QStringLiteral("Stück"), QStringLiteral("Stk.")},
        {QStringLiteral("{58C75C45-F520-472D-B2A1-0E0920EBACFA}"), QStringLiteral("Liter"), QStringLiteral("Ltr.")},
        {QStringLiteral("{37075C63-57F4-428C-98BF-0AF57D2CAABD}"), QStringLiteral("Mannstunde"), QStringLiteral("MS")},
        {QStringLiteral("{F8880073-AC21-4105-BA2D-EE8CA878E237}"), QStringLiteral("Manntag"), QStringLiteral("MT")},
        {QStringLiteral("{06A0600C-8E0F-420C-BA9D-D58B6C14704B}"), QStringLiteral("Mannwoche"), QStringLiteral("MW")},
        {QStringLiteral("{6B69E71A-BCAF-4B2F-A9FA-7130BD27B75B}"), QStringLiteral("Mannmonat"), QStringLiteral("MM")},
        {QStringLiteral("{3AF95BF7-9DF5-41F8-BB8E-9AC981363C31}"), QStringLiteral("Mannjahr"), QStringLiteral("MJ")},
        {QStringLiteral("{9307E6BD-F2D6-4B9E-98E6-B2D1C307CC48}"), QStringLiteral("Meter"), QStringLiteral("m")},
        {QStringLiteral("{D45EAE63-3D23-4519-881F-2DD5DCA7A491}"), QStringLiteral("Quadratmeter"), QStringLiteral("m2")},
        {QStringLiteral("{098E835B-B07C-4EA6-BEC2-631F6CAFCF72}"), QStringLiteral("Kubikmeter"), QStringLiteral("m3")},
        {QStringLiteral("{B2CA9133-E699-466B-8C24-63E1820266CA}"), QStringLiteral("Verpflegungseinheit"), QStringLiteral("VE")},
        {QStringLiteral("{FD53F186-D378-43A0-B2EE-F0648A58180B}"), QStringLiteral("Pauschale"), QStringLiteral("PA")},
        {QStringLiteral("{BD9DA0EA-95CB-4E7A-8416-27A228E2AAA0}"), QStringLiteral("Lizenz"), QStringLiteral("Liz.")},
        {QStringLiteral("{F5DB7A56-FEA4-4085-B707-6CB239DEF699}"), QStringLiteral("Gigabytes"), QStringLiteral("GB")},
        {QStringLiteral("{E392924E-2199-4965-A5F2-08F9FBABC9F9}"), QStringLiteral("Terrabytes"), QStringLiteral("TB")},
        {QStringLiteral("{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}"), QStringLiteral("Prozent"), QStringLiteral("%")},
    };
    return rows;
}

const QList<TKLDefaultCatalogItemRow> &KLDBDefaultCatalogitemRows()
{
    static const QList<TKLDefaultCatalogItemRow> rows = {
        {QStringLiteral("{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}"), QStringLiteral("ABRECHNUNGSZEITRAUM"), QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}"), QStringLiteral("{EE77ABA0-8BB7-4167-BC0A-4A40C84FCE4A}")},
        {QStringLiteral("{E54D1902-77EE-4194-A794-3EA2795810EC}"), QStringLiteral("PROJEKTPAUSCHALPREIS"), noneKey(), QStringLiteral("{EE77ABA0-8BB7-4167-BC0A-4A40C84FCE4A}")},
        {QStringLiteral("{DEF3E035-482C-4034-96F0-DE760BCCAC6D}"), QStringLiteral("Tagessatz"), QStringLiteral("{F8880073-AC21-4105-BA2D-EE8CA878E237}"), QStringLiteral("{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}")},
        {QString(), QStringLiteral("Fahrtkosten"), noneKey(), QStringLiteral("{6F08B16F-E5A3-4C14-AD93-F67A06F11ED8}")},
        {QString(), QStringLiteral("Spesen"), noneKey(), QStringLiteral("{6F08B16F-E5A3-4C14-AD93-F67A06F11ED8}")},
        {QString(), QStringLiteral("Servicepauschale"), noneKey(), QStringLiteral("{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}")},
        {QString(), QStringLiteral("Bearbeitungsgebühr"), noneKey(), QStringLiteral("{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}")},
        {QString(), QStringLiteral("Spesenpauschale"), noneKey(), QStringLiteral("{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}")},
        {QString(), QStringLiteral("Materialkosten"), noneKey(), noneKey()},
    };
    return rows;
}

const QList<TKLDefaultNameRow> &KLDBDefaultDocumentfolderRows()
{
    static const QList<TKLDefaultNameRow> rows = {
        {noneKey(), QStringLiteral("Allgemein")},
        {QStringLiteral("{26FAD0CB-B65C-440F-906B-284DD9F62208}"), QStringLiteral("Rechnungen")},
        {QStringLiteral("{BDEBA3E1-D5A3-4EAF-A697-D1BE8D0D58CA}"), QStringLiteral("Briefwechsel")},
        {QStringLiteral("{F182E89D-F710-40D2-912D-677172F2A05C}"), QStringLiteral("Informationen")},
        {QStringLiteral("{2A292E51-E674-4B7E-A4D3-E4182C3EA574}"), QStringLiteral("Dokumente")},
        {QStringLiteral("{E569A260-651F-44AC-AD8B-50BC316FB123}"), QStringLiteral("Verträge")},
        {QStringLiteral("{E971A425-36F1-42F4-9DDF-85586EE33150}"), QStringLiteral("Reports")},
        {QStringLiteral("{5C34EF46-B15C-4501-960C-D321DC8E72A2}"), QStringLiteral("Angebote")},
        {QStringLiteral("{11C66112-19C3-4469-A6CB-CFCB58AA4155}"), QStringLiteral("Zahlungserinnerungen")},
        {QStringLiteral("{3CDF9FD4-BD46-4EA6-AF8F-B51EB81A9447}"), QStringLiteral("E-Mails")},
        {QStringLiteral("{E10E45BD-EBD1-4322-AB74-A6393A27FFBA}"), QStringLiteral("Auftragsbestätigungen")},
    };
    return rows;
}

const QList<TKLDefaultProjecttypeRow> &KLDBDefaultProjecttypeRows()
{
    static const QList<TKLDefaultProjecttypeRow> rows = {
        {noneKey(), QStringLiteral("< kein >"), 8},
        {QStringLiteral("{C38E5CA8-47F8-40A8-ABD4-5E33B28C151A}"), QStringLiteral("Administration"), 137},
        {QStringLiteral("{01540C38-4EDE-4E2B-A5AA-FEE0B106B246}"), QStringLiteral("Buchhaltung"), 49},
        {QStringLiteral("{2B242451-160F-4B8A-820D-FFA0D418A570}"), QStringLiteral("Entwicklung"), 26},
        {QStringLiteral("{3DEA92B5-82E9-4486-AF8D-F63D194FC651}"), QStringLiteral("Pause"), 192},
        {QStringLiteral("{44A42843-73E5-40E7-B436-E0D20069B8B7}"), QStringLiteral("Telefon"), 23},
        {QStringLiteral("{5B58D4FC-F0B6-400B-B4F6-199742786747}"), QStringLiteral("Kundengespräche"), 116},
        {QStringLiteral("{6DE3599F-6284-45FC-A9FA-A29F0EC35CE0}"), QStringLiteral("E-Mail"), 18},
        {QStringLiteral("{6F97A3E0-7FB6-4386-BEA1-F1AACCD3C62F}"), QStringLiteral("Test"), 147},
        {QStringLiteral("{7AC0554A-68B1-49E6-A457-92D44FB9D7B2}"), QStringLiteral("Auslieferung"), 24},
        {QStringLiteral("{7D748293-25ED-4056-9FB6-EA726B5DC5C2}"), QStringLiteral("Besprechung"), 17},
        {QStringLiteral("{8EEE05BB-23F6-43DB-A085-19D3F5BEF1F0}"), QStringLiteral("Hilfestellung"), 150},
        {QStringLiteral("{8F6B57CF-FDE8-4A21-83A5-7B2BDE020643}"), QStringLiteral("Support"), 129},
        {QStringLiteral("{93A3D54B-BE9A-44D9-A555-DB4897A271D9}"), QStringLiteral("Marketing"), 76},
        {QStringLiteral("{96AB26F6-45BE-4F1B-B64D-D29926CC5F46}"), QStringLiteral("Recherche"), 86},
        {QStringLiteral("{AA4AF054-CA7C-4D6C-883C-3F70E46B5066}"), QStringLiteral("Projektierung"), 13},
        {QStringLiteral("{ACB4B8E7-91FC-4041-818D-5F89757F5FAC}"), QStringLiteral("Hauptprojekt"), 44},
        {QStringLiteral("{ADE19986-03C6-418D-B7A8-A840966E53DE}"), QStringLiteral("Beratung"), 156},
        {QStringLiteral("{DD38CAF2-9E01-4DA2-A4EB-457D53D2A2EF}"), QStringLiteral("Design"), 27},
        {QStringLiteral("{EAEE2130-0365-4CB8-83FB-0C976DF50C7E}"), QStringLiteral("Vertrieb"), 81},
        {QStringLiteral("{88FC0F93-3F6B-48B9-B45C-926CB22E2F2D}"), QStringLiteral("Akquise"), 156},
        {QStringLiteral("{8A19357F-DFFA-4ECF-911C-D671AFF10A0F}"), QStringLiteral("Fahrzeit"), 153},
        {QStringLiteral("{D9E5F2A3-DD69-4CCB-BD47-FC645D950CC8}"), QStringLiteral("Konzeption"), 22},
        {QStringLiteral("{79C5640D-4ACA-4F9D-9A14-8498D3369C7F}"), QStringLiteral("Service"), 129},
        {QStringLiteral("{1EAA4DFE-98F5-4E0F-87D8-00EC467B1CFB}"), QStringLiteral("Projektmanagement"), 58},
        {QStringLiteral("{4C29EC00-9DB8-4664-A4C9-D02B01FC55F6}"), QStringLiteral("Schnellstart"), 177},
        {QStringLiteral("{F46F21D5-C658-4469-91C9-0112ECCE9E7C}"), QStringLiteral("Leerlaufzeiten"), 234},
    };
    return rows;
}

const QList<TKLDefaultNameRow> &KLDBDefaultReportgroupRows()
{
    static const QList<TKLDefaultNameRow> rows = {
        {QStringLiteral("{53909961-65A0-459C-84B6-7CAD160F9ED4}"), QStringLiteral("Allgemein")},
        {QStringLiteral("{59C9F93A-CEA4-4EC0-ABC1-CA19628C39D8}"), QStringLiteral("Kunden")},
        {QStringLiteral("{38C2A8D3-E5F3-4F12-8412-196A4DE73E80}"), QStringLiteral("Projekte")},
        {QStringLiteral("{947C3554-920C-4EE5-821F-0A5EF64476D5}"), QStringLiteral("Benutzer")},
        {QStringLiteral("{121A6A1D-D29D-48E9-9101-A4117512C032}"), QStringLiteral("Aufgaben")},
        {QStringLiteral("{98CD5DDD-FCF6-4ED3-B685-E276993B60AB}"), QStringLiteral("Historie")},
        {QStringLiteral("{67A2CD2D-5B3E-4C93-BD5D-102E69D1EB60}"), QStringLiteral("Kosten")},
    };
    return rows;
}

} // namespace kl
