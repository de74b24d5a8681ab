#include "businessterms.h"

#include "kl_exceptions.h"
#include "kl_formatsettings.h"
#include "kl_sysutils.h"
#include "qvlocalize.h"
#include "sysconfiguration.h"

#include <QVariant>

#include <cmath>
#include <initializer_list>

namespace kl {

namespace {

using Row = std::initializer_list<const char16_t *>;

// Builds a table from rows of "source, target of choice 1, choice 2, ...".
TKLBusinessTermTable makeTable(std::initializer_list<Row> rows)
{
    TKLBusinessTermTable table;
    for (const Row &row : rows) {
        auto it = row.begin();
        table.source << QString::fromUtf16(*it++);
        for (qsizetype choice = 0; it != row.end(); ++it, ++choice) {
            if (table.targets.size() <= choice)
                table.targets.append(QStringList());
            table.targets[choice] << QString::fromUtf16(*it);
        }
    }
    return table;
}

const TKLBusinessTermTable &clientTable()
{
    static const TKLBusinessTermTable table = makeTable({
        {u"Kundennamen", u"Mandanten", u"Auftraggeber", u"Klienten", u"Patienten"},
        {u"Kundenname", u"Mandant", u"Auftraggeber", u"Klient", u"Patient"},
        {u"Kundennummer", u"Mandantennummer", u"Auftraggebernummer", u"Klientnummer", u"Patientnummer"},
        {u"Kundennr.", u"Mandantennr.", u"Auftraggebernr.", u"Klientnr.", u"Patientnr."},
        {u"Neuer Kunde", u"Neuer Mandant", u"Neuer Auftraggeber", u"Neuer Klient", u"Neuer Patient"},
        {u"Kunde löschen", u"Mandant löschen", u"Auftraggeber löschen", u"Klient löschen", u"Patient löschen"},
        {u"des Kunden", u"des Mandanten", u"des Auftraggebers", u"des Klienten", u"des Patienten"},
        {u"der Kunden", u"der Mandanten", u"der Auftraggeber", u"der Klienten", u"der Patienten"},
        {u"eines Kunden", u"eines Mandanten", u"eines Auftraggebers", u"eines Klienten", u"eines Patienten"},
        {u"Kunden", u"Mandanten", u"Auftraggeber", u"Klienten", u"Patienten"},
        {u"Kunde", u"Mandant", u"Auftraggeber", u"Klient", u"Patient"},
        {u"kunden", u"mandanten", u"auftraggeber", u"klient", u"patient"},
    });
    return table;
}

const TKLBusinessTermTable &projectTable()
{
    static const TKLBusinessTermTable table = makeTable({
        {u"Projekttyp", u"Aktentyp", u"Auftragstyp", u"Mandatstyp", u"Untersuchungstyp", u"Behandlungstyp"},
        {u"Projektstatus", u"Aktenstatus", u"Auftragsstatus", u"Mandatsstatus", u"Untersuchungsstatus",
         u"Behandlungsstatus"},
        {u"Projektname", u"Aktenname", u"Auftragsname", u"Mandatsname", u"Untersuchungsname", u"Behandlungsname"},
        {u"projektspezifisch", u"aktenspezifisch", u"auftragsspezifisch", u"mandatsspezifisch",
         u"untersuchungsspezifisch", u"behandlungsspezifisch"},
        {u"projektabhängig", u"aktenabhängig", u"auftragsabhängig", u"mandatsabhängig", u"untersuchungsabhängig",
         u"behandlungsabhängig"},
        {u"Schnellstartprojekt", u"Schnellstartakte", u"Schnellstartauftrag", u"Schnellstartmandat",
         u"Schnellstartuntersuchung", u"Schnellstartbehandlung"},
        {u"Projektleiter", u"Verantwortlicher Bearbeiter", u"Auftragsleiter", u"Mandatsleiter",
         u"Verantwortlicher Bearbeiter", u"Verantwortlicher Bearbeiter"},
        {u"Projektfortschritt", u"Aktenfortschritt", u"Auftragsfortschritt", u"Mandatsfortschritt",
         u"Untersuchungsfortschritt", u"Behandlungsfortschritt"},
        {u"Projektmanager", u"Aktenmanager", u"Auftragsmanager", u"Mandatsmanager", u"Untersuchungsmanager",
         u"Behandlungsmanager"},
        {u"Projektkontrolle", u"Aktenkontrolle", u"Auftragskontrolle", u"Mandatskontrolle",
         u"Untersuchungskontrolle", u"Behandlungskontrolle"},
        {u"Projektwechsel", u"Aktenwechsel", u"Auftragswechsel", u"Mandatswechsel", u"Untersuchungswechsel",
         u"Behandlungswechsel"},
        {u"Projektnummer", u"Aktennummer", u"Auftragsnummer", u"Mandatsnummer", u"Untersuchungsnummer",
         u"Behandlungsnummer"},
        {u"Projektnr.", u"Aktennr.", u"Auftragsnr.", u"Mandatsnr.", u"Untersuchungsnr.", u"Behandlungsnr."},
        {u"Projekteigenschaften", u"Akteneigenschaften", u"Auftragseigenschaften", u"Mandatseigenschaften",
         u"Untersuchungseigenschaften", u"Behandlungseigenschaften"},
        {u"Gelöschtes Projekt", u"Gelöschte Akte", u"Gelöschter Auftrag", u"Gelöschtes Mandat",
         u"Gelöschte Untersuchung", u"Gelöschte Behandlung"},
        {u"Neues Projekt", u"Neue Akte", u"Neuer Auftrag", u"Neues Mandat", u"Neue Untersuchung",
         u"Neue Behandlung"},
        {u"Projekt löschen", u"Akte löschen", u"Auftrag löschen", u"Mandat löschen", u"Untersuchung löschen",
         u"Behandlung löschen"},
        {u"sprojekte", u"sakten", u"saufträge", u"smandate", u"suntersuchungen", u"sbehandlungen"},
        {u"zum letzten Projekt", u"zur letzten Akte", u"zum letzten Auftrag", u"zum letzten Mandat",
         u"zur letzten Untersuchung", u"zur letzten Behandlung"},
        {u"des Projekts", u"der Akte", u"des Auftrags", u"des Mandats", u"der Untersuchung", u"der Behandlung"},
        {u"der Projekte", u"der Akten", u"der Aufträge", u"der Mandate", u"der Untersuchungen",
         u"der Behandlungen"},
        {u"ein Projekt", u"eine Akte", u"ein Auftrag", u"ein Mandat", u"eine Untersuchung", u"eine Behandlung"},
        {u"das Projekt", u"die Akte", u"der Auftrag", u"das Mandat", u"die Untersuchung", u"die Behandlung"},
        {u"dem Projekt", u"der Akte", u"dem Auftrag", u"des Mandats", u"der Untersuchung", u"der Behandlung"},
        {u"Ein Projekt", u"Eine Akte", u"Ein Auftrag", u"Ein Mandat", u"Eine Untersuchung", u"Eine Behandlung"},
        {u"Das Projekt", u"Die Akte", u"Der Auftrag", u"Das Mandat", u"Die Untersuchung", u"Die Behandlung"},
        {u"Dem Projekt", u"Der Akte", u"Dem Auftrag", u"Dem Mandat", u"Der Untersuchung", u"Der Behandlung"},
        {u"eines Projekts", u"einer Akte", u"eines Auftrags", u"eines Mandats", u"einer Untersuchung",
         u"einer Behandlung"},
        {u"Projekte", u"Akten", u"Aufträge", u"Mandate", u"Untersuchungen", u"Behandlungen"},
        {u"Projekt", u"Akte", u"Auftrag", u"Mandat", u"Untersuchung", u"Behandlung"},
        {u"projekte", u"akten", u"aufträge", u"mandate", u"untersuchungen", u"behandlungen"},
        {u"projekt", u"akte", u"auftrag", u"mandat", u"untersuchung", u"behandlung"},
    });
    return table;
}

const TKLBusinessTermTable &taskTable()
{
    static const TKLBusinessTermTable table = makeTable({
        {u"Aufgabenbezeichnung", u"Tätigkeitsbezeichnung", u"Vorgang", u"Ticket"},
        {u"Neue Aufgabe", u"Neue Tätigkeit", u"Neuer Vorgang", u"Neues Ticket"},
        {u"Aufgabe löschen", u"Tätigkeit löschen", u"Vorgang löschen", u"Ticket löschen"},
        {u"Aufgabenverwaltung", u"Tätigkeitsverwaltung", u"Vorgangsverwaltung", u"Ticketverwaltung"},
        {u"Aufgabenpaket", u"Tätigkeitspaket", u"Vorgangspaket", u"Ticketpaket"},
        {u"Aufgabenstatus", u"Tätigkeitsstatus", u"Vorgangsstatus", u"Ticketstatus"},
        {u"Aufgabenvorlage", u"Tätigkeitsvorlage", u"Vorgangsvorlage", u"Ticketvorlage"},
        {u"der Aufgaben", u"der Tätigkeiten", u"der Vorgänge", u"der Tickets"},
        {u"der Aufgabe", u"der Tätigkeit", u"des Vorgangs", u"des Tickets"},
        {u"die Aufgabe", u"die Tätigkeit", u"den Vorgang", u"das Ticket"},
        {u"einer Aufgabe", u"einer Tätigkeiten", u"eines Vorgangs", u"eines Tickets"},
        {u"Aufgaben", u"Tätigkeiten", u"Vorgänge", u"Tickets"},
        {u"Aufgabe", u"Tätigkeit", u"Vorgang", u"Ticket"},
        {u"aufgaben", u"tätigkeit", u"vorgangs", u"ticket"},
    });
    return table;
}

const TKLBusinessTermTable &projectitemTable()
{
    static const TKLBusinessTermTable table = makeTable({
        {u"Leistungsname", u"Leistungsname", u"Auslagenname", u"Tätigkeitsbezeichnung", u"Artikelname"},
        {u"Neue Projektleistung", u"Neue Leistung", u"Neue Auslage", u"Neue Tätigkeit", u"Neuer Artikel"},
        {u"Projektleistung löschen", u"Leistung löschen", u"Auslage löschen", u"Tätigkeit löschen",
         u"Artikel löschen"},
        {u"Projektleistungsverwaltung", u"Leistungsverwaltung", u"Auslagenverwaltung", u"Tätigkeitsverwaltung",
         u"Artikelverwaltung"},
        {u"Leistungsverwaltung", u"Leistungsverwaltung", u"Auslagenverwaltung", u"Tätigkeitsverwaltung",
         u"Artikelverwaltung"},
        {u"Leistungskatalog", u"Leistungskatalog", u"Auslagenkatalog", u"Tätigkeitskatalog", u"Artikelkatalog"},
        {u"Leistungsvorlagen", u"Leistungsvorlagen", u"Auslagenvorlagen", u"Tätigkeitsvorlage",
         u"Artikelvorlagen"},
        {u"Leistungskategorie", u"Leistungskategorie", u"Auslagenkategorie", u"Tätigkeitskategorie",
         u"Artikelkategorie"},
        {u"der Projektleistungen", u"der Leistungen", u"der Auslagen", u"der Tätigkeiten", u"der Artikel"},
        {u"der Projektleistung", u"der Leistung", u"der Auslage", u"der Tätigkeit", u"des Artikels"},
        {u"der Leistungen", u"der Leistungen", u"der Auslage", u"der Tätigkeit", u"der Artikel"},
        {u"der Leistung", u"der Leistung", u"den Auslagen", u"den Tätigkeiten", u"des Artikels"},
        {u"den Leistungen", u"den Leistungen", u"der Auslagen", u"der Tätigkeiten", u"den Artikeln"},
        {u"Leistungs", u"Leistungs", u"Auslagen", u"Tätigkeiten", u"Artikel"},
        {u"Projektleistungen", u"Leistungen", u"Auslagen", u"Tätigkeiten", u"Artikel"},
        {u"Projektleistung", u"Leistung", u"Auslage", u"Tätigkeit", u"Artikel"},
        {u"projektleistungen", u"leistungen", u"auslagen", u"tätigkeit", u"artikel"},
        {u"Leistungen", u"Leistungen", u"Auslagen", u"Tätigkeiten", u"Artikel"},
        {u"Leistung", u"Leistung", u"Auslage", u"Tätigkeit", u"Artikel"},
        {u"leistungen", u"leistungen", u"auslagen", u"tätigkeit", u"artikel"},
    });
    return table;
}

const TKLBusinessTermTable &userTable()
{
    // "(mz)" and "(ez)" mark plural and singular where the German word is the
    // same; the second plain "Mitarbeiter" row never matches after the first.
    static const TKLBusinessTermTable table = makeTable({
        {u"Name", u"Name", u"Name", u"Name"},
        {u"Neuer Mitarbeiter", u"Neuer Benutzer", u"Neuer Anwalt", u"Neuer Bearbeiter"},
        {u"Mitarbeiter löschen", u"Benutzer löschen", u"Anwalt löschen", u"Bearbeiter löschen"},
        {u"des Mitarbeiters", u"des Benutzers", u"des Anwalts", u"des Bearbeiters"},
        {u"der Mitarbeiter", u"der Benutzer", u"der Anwälte", u"der Bearbeiter"},
        {u"eines Mitarbeiters", u"eines Benutzers", u"eines Anwalts", u"eines Bearbeiters"},
        {u"Mitarbeiter(mz)", u"Benutzer", u"Anwälte", u"Bearbeiter"},
        {u"Mitarbeiter(ez)", u"Benutzer", u"Anwalt", u"Bearbeiter"},
        {u"mitarbeiter", u"benutzer", u"anwalt", u"bearbeiter"},
        {u"Mitarbeiter", u"Benutzer", u"Anwälte", u"Bearbeiter"},
        {u"Mitarbeiter", u"Benutzer", u"Anwalt", u"Bearbeiter"},
        {u"mitarbeiter", u"benutzer", u"anwalt", u"bearbeiter"},
    });
    return table;
}

const TKLBusinessTermTable &workgroupTable()
{
    static const TKLBusinessTermTable table = makeTable({
        {u"Arbeitsgruppenname", u"Abteilungsname", u"Teamname", u"Referatsname", u"Bereichsname"},
        {u"Arbeitsgruppenleiter", u"Abteilungsleiter", u"Teamleiter", u"Referatsleiter", u"Bereichsleiter"},
        {u"Arbeitsgruppenzuordnung", u"Abteilungszuordnung", u"Teamzuordnung", u"Referatszuordnung",
         u"Bereichszuordnung"},
        {u"arbeitsgruppenübergreifend", u"abteilungsübergreifend", u"teamübergreifend", u"referatsübergreifend",
         u"bereichsübergreifend"},
        {u"Arbeitsgruppenprojekte", u"Abteilungsprojekte", u"Teamprojekte", u"Referatsprojekte",
         u"Bereichsprojekte"},
        {u"Arbeitsgruppenmitarbeiter", u"Abteilungsmitarbeiter", u"Teammitarbeiter", u"Referatsmitarbeiter",
         u"Bereichsmitarbeiter"},
        {u"Neue Arbeitsgruppe", u"Neue Abteilung", u"Neues Team", u"Neues Referat", u"Neuer Bereich"},
        {u"Arbeitsgruppe löschen", u"Abteilung löschen", u"Team löschen", u"Referat löschen",
         u"Bereich löschen"},
        {u"der Arbeitsgruppen", u"der Abteilungen", u"der Teams", u"der Referate", u"der Bereiche"},
        {u"der Arbeitsgruppe", u"der Abteilung", u"des Teams", u"des Referats", u"des Bereichs"},
        {u"Arbeitsgruppen", u"Abteilungen", u"Teams", u"Referate", u"Bereiche"},
        {u"Arbeitsgruppe", u"Abteilung", u"Team", u"Referat", u"Bereich"},
        {u"arbeitsgruppen", u"abteilungen", u"teams", u"referat", u"bereich"},
        {u"arbeitsgruppe", u"abteilung", u"team", u"referat", u"bereich"},
    });
    return table;
}

// Replaces the term's words by those of the choice; nothing for choice 0 or a
// choice without a word list.
void applyTerm(QString &text, TKLBusinessTerm term, int choice)
{
    if (choice <= 0)
        return;
    const TKLBusinessTermTable &table = KLBusinessTermTable(term);
    if (choice > table.targets.size())
        return;
    const QStringList &targets = table.targets.at(choice - 1);
    for (qsizetype i = 0; i < table.source.size(); ++i)
        text.replace(table.source.at(i), targets.at(i), Qt::CaseSensitive);
}

// ---- the run-time's Format

[[noreturn]] void formatError(const QString &format)
{
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format));
}

[[noreturn]] void noArgument(const QString &format)
{
    throw EConvertError(QStringLiteral("No argument for format '%1'").arg(format));
}

bool isIntegerArgument(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isFloatArgument(const QVariant &v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

bool isTextArgument(const QVariant &v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QChar
        || v.typeId() == QMetaType::QByteArray || v.typeId() == QMetaType::Char16;
}

// Mantissa and exponent as the run-time writes them: "1,2345E+003" with at
// least three exponent digits (decimals: digits after the separator).
QString scientificText(double value, int decimals, const TFormatSettings &fs)
{
    QString text = QString::number(value, 'E', decimals);
    const qsizetype e = text.indexOf(u'E');
    QString mantissa = text.left(e);
    QString exponent = text.mid(e + 1);
    const QChar sign = exponent.at(0);
    QString digits = exponent.mid(1);
    while (digits.size() < 3)
        digits.prepend(u'0');
    mantissa.replace(u'.', fs.DecimalSeparator);
    return mantissa + u'E' + sign + digits;
}

// General form with `precision` significant digits: fixed notation when the
// exponent allows, otherwise scientific with the shortest exponent ("1E20", "1E-5").
QString generalText(double value, int precision, const TFormatSettings &fs)
{
    if (precision <= 0 || precision > 15)
        precision = 15;
    QString text = QString::number(value, 'G', precision);
    const qsizetype e = text.indexOf(u'E');
    if (e >= 0) {
        QString mantissa = text.left(e);
        const QString exponent = text.mid(e + 1);
        const QChar sign = exponent.at(0);
        QString digits = exponent.mid(1);
        while (digits.size() > 1 && digits.startsWith(u'0'))
            digits.remove(0, 1);
        mantissa.replace(u'.', fs.DecimalSeparator);
        return mantissa + u'E' + (sign == u'-' ? QStringLiteral("-") : QString()) + digits;
    }
    text.replace(u'.', fs.DecimalSeparator);
    return text;
}

QString formatText(const QString &format, const QVariantList &args)
{
    const TFormatSettings &fs = FormatSettings();
    QString out;
    qsizetype argIndex = 0;
    const qsizetype n = format.size();
    qsizetype i = 0;

    auto nextArg = [&]() -> const QVariant & {
        if (argIndex >= args.size())
            noArgument(format);
        return args.at(argIndex++);
    };
    // A number of the specifier, or "*" taking it from the next argument; -1 when none.
    auto readNumber = [&]() -> int {
        if (i < n && format.at(i) == u'*') {
            ++i;
            const QVariant &v = nextArg();
            if (!isIntegerArgument(v))
                formatError(format);
            return v.toInt();
        }
        if (i >= n || !format.at(i).isDigit())
            return -1;
        qint64 value = 0;
        while (i < n && format.at(i).isDigit()) {
            value = value * 10 + format.at(i).digitValue();
            if (value > 1000000)
                formatError(format);
            ++i;
        }
        return int(value);
    };

    while (i < n) {
        const QChar c = format.at(i);
        if (c != u'%') {
            out += c;
            ++i;
            continue;
        }
        ++i;
        if (i >= n)
            formatError(format);
        if (format.at(i) == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        int number = readNumber();
        if (i < n && format.at(i) == u':') {
            ++i;
            if (number < 0)
                number = 0;
            argIndex = number;
            number = -1;
        }
        bool leftAlign = false;
        if (number < 0 && i < n && format.at(i) == u'-') {
            leftAlign = true;
            ++i;
        }
        int width = number >= 0 ? number : readNumber();
        int precision = -1;
        if (i < n && format.at(i) == u'.') {
            ++i;
            precision = readNumber();
            if (precision < 0)
                precision = 0;
        }
        if (i >= n)
            formatError(format);
        const QChar type = format.at(i).toLower();
        ++i;

        QString field;
        const QVariant &arg = nextArg();
        switch (type.unicode()) {
        case u'd':
        case u'u': {
            if (!isIntegerArgument(arg))
                formatError(format);
            qint64 value = arg.toLongLong();
            if (type == u'u' && value < 0)
                value = qint64(quint32(value));
            QString digits = QString::number(value);
            if (value < 0)
                digits.remove(0, 1);
            while (precision > 0 && digits.size() < precision)
                digits.prepend(u'0');
            field = (value < 0 ? QStringLiteral("-") : QString()) + digits;
            break;
        }
        case u'x': {
            if (!isIntegerArgument(arg))
                formatError(format);
            qulonglong value = arg.toULongLong();
            // Values narrower than 64 bits show their 32-bit two's complement.
            if (arg.typeId() != QMetaType::LongLong && arg.typeId() != QMetaType::ULongLong)
                value &= 0xFFFFFFFFULL;
            field = QString::number(value, 16).toUpper();
            while (precision > 0 && field.size() < precision)
                field.prepend(u'0');
            break;
        }
        case u'e':
            if (!isFloatArgument(arg) && !isIntegerArgument(arg))
                formatError(format);
            field = scientificText(arg.toDouble(), (precision < 0 || precision > 18 ? 15 : qMax(precision, 1)) - 1,
                                   fs);
            break;
        case u'f':
            if (!isFloatArgument(arg) && !isIntegerArgument(arg))
                formatError(format);
            field = FormatFixed(arg.toDouble(), precision < 0 ? 2 : precision, fs);
            break;
        case u'g':
            if (!isFloatArgument(arg) && !isIntegerArgument(arg))
                formatError(format);
            field = generalText(arg.toDouble(), precision, fs);
            break;
        case u'n':
            if (!isFloatArgument(arg) && !isIntegerArgument(arg))
                formatError(format);
            field = FormatNumber(arg.toDouble(), precision < 0 ? 2 : precision, fs);
            break;
        case u'm':
            if (!isFloatArgument(arg) && !isIntegerArgument(arg))
                formatError(format);
            field = CurrToStrF(arg.toDouble(), precision < 0 ? fs.CurrencyDecimals : precision, fs);
            break;
        case u's':
            if (!isTextArgument(arg))
                formatError(format);
            field = arg.toString();
            if (precision >= 0 && field.size() > precision)
                field.truncate(precision);
            break;
        default:
            formatError(format);
        }
        if (width > field.size()) {
            const QString fill(width - field.size(), u' ');
            field = leftAlign ? field + fill : fill + field;
        }
        out += field;
    }
    return out;
}

} // namespace

const TKLBusinessTermTable &KLBusinessTermTable(TKLBusinessTerm term)
{
    switch (term) {
    case TKLBusinessTerm::Projectitem: return projectitemTable();
    case TKLBusinessTerm::Client: return clientTable();
    case TKLBusinessTerm::Project: return projectTable();
    case TKLBusinessTerm::Task: return taskTable();
    case TKLBusinessTerm::User: return userTable();
    case TKLBusinessTerm::Workgroup: break;
    }
    return workgroupTable();
}

bool KLBusinessTranslationsActive()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    if (!sys || !IsGermanLanguage() || !KLBusinessTranslationsEnabled())
        return false;
    return sys->BusinessTranslationsClient != 0 || sys->BusinessTranslationsProject != 0
        || sys->BusinessTranslationsTask != 0 || sys->BusinessTranslationsUser != 0
        || sys->BusinessTranslationsProjectitem != 0 || sys->BusinessTranslationsWorkgroup != 0;
}

QString KLTranslateBusinessTerms(const QString &text)
{
    if (!KLBusinessTranslationsActive())
        return text;
    QString result = text;
    result.remove(u'&');
    if (result.isEmpty())
        return result;
    const TSysConfiguration *sys = KLSysConfiguration();
    applyTerm(result, TKLBusinessTerm::Projectitem, sys->BusinessTranslationsProjectitem);
    applyTerm(result, TKLBusinessTerm::Client, sys->BusinessTranslationsClient);
    applyTerm(result, TKLBusinessTerm::Project, sys->BusinessTranslationsProject);
    applyTerm(result, TKLBusinessTerm::Task, sys->BusinessTranslationsTask);
    applyTerm(result, TKLBusinessTerm::User, sys->BusinessTranslationsUser);
    applyTerm(result, TKLBusinessTerm::Workgroup, sys->BusinessTranslationsWorkgroup);
    return result;
}

void KLFormatBusinessTerms(const QString &format, const QVariantList &args, QString &result)
{
    result = KLTranslateBusinessTerms(formatText(format, args));
}

QString KLFormatBusinessTerms(const QString &format, const QVariantList &args)
{
    QString result;
    KLFormatBusinessTerms(format, args, result);
    return result;
}

} // namespace kl
