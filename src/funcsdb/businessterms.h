#pragma once
// Business-term translation: installations in other trades call clients,
// projects, tasks, project items, employees and workgroups by other words (a
// law firm has "Mandanten" and "Akten", a practice "Patienten" and
// "Behandlungen"). Each of the six terms can be replaced by one of a few word
// families chosen in the system settings; the routines here apply the choice
// to single texts. Forms and report pages are translated by the desktop,
// through the same text routine.

#include "enumset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kl {

// ---- choices (one byte each; 0: the suite's own words)

// Preset of the whole trade; only remembered, the six term choices drive the replacement.
enum TKLBusinessTranslations : quint8 {
    btStandard, btAnwalt, btSoftwareentwicklung, btIngenieur, btAgentur, btIT, btConsulting, btCallcenter,
    btHandwerk, btAerzte
};
KL_DECLARE_ENUM_COUNT(TKLBusinessTranslations, btAerzte)

enum TKLBusinessTranslationsClient : quint8 { btcKeine, btcMandant, btcAuftraggeber, btcKlient, btcPatient };
KL_DECLARE_ENUM_COUNT(TKLBusinessTranslationsClient, btcPatient)

enum TKLBusinessTranslationsProject : quint8 {
    btpKeine, btpAkte, btpAuftrag, btpMandat, btpUntersuchung, btpBehandlung
};
KL_DECLARE_ENUM_COUNT(TKLBusinessTranslationsProject, btpBehandlung)

enum TKLBusinessTranslationsTask : quint8 { bttKeine, bttTaetigkeit, bttVorgang, bttTicket };
KL_DECLARE_ENUM_COUNT(TKLBusinessTranslationsTask, bttTicket)

enum TKLBusinessTranslationsProjectitem : quint8 {
    btpiKeine, btpiLeistung, btpiAuslage, btpiTaetigkeit, btpiArtikel
};
KL_DECLARE_ENUM_COUNT(TKLBusinessTranslationsProjectitem, btpiArtikel)

enum TKLBusinessTranslationsUser : quint8 { btuKeine, btuBenutzer, btuAnwalt, btuBearbeiter };
KL_DECLARE_ENUM_COUNT(TKLBusinessTranslationsUser, btuBearbeiter)

enum TKLBusinessTranslationsWorkgroup : quint8 {
    btwgKeine, btwgAbteilung, btwgTeam, btwgReferat, btwgBereich
};
KL_DECLARE_ENUM_COUNT(TKLBusinessTranslationsWorkgroup, btwgBereich)

// ---- word tables

// The six terms, in the order the translation processes them.
enum class TKLBusinessTerm { Projectitem, Client, Project, Task, User, Workgroup };

// One term's words: entry i of `source` becomes entry i of `targets[choice - 1]`.
// Compounds stand before the words they contain, so they are replaced first.
struct TKLBusinessTermTable {
    QStringList source;
    QList<QStringList> targets;
};

// The fixed word table of the term.
const TKLBusinessTermTable &KLBusinessTermTable(TKLBusinessTerm term);

// ---- translation

// True when the system settings exist, the program language is German, the
// translation is switched on (KLSetBusinessTranslationsEnabled) and at least
// one of the six term choices is not 0.
bool KLBusinessTranslationsActive();

// The text with the configured replacements: while the translation is active,
// every "&" is removed (accelerator marks vanish even where no word changes),
// then the terms are replaced in the order project item, client, project, task,
// user, workgroup; within a term every occurrence of each source entry, first
// to last, case-sensitive, in the text as changed so far. Inactive: unchanged.
QString KLTranslateBusinessTerms(const QString &text);

// The format text filled with the arguments as the run-time's Format does
// ("%" [index ":"] ["-"] [width] ["." precision] and one of d u x e f g n m s,
// "%%" for a percent sign; index, width and precision may be "*"), then
// translated. EConvertError for a specifier that does not fit its argument or
// a missing argument.
void KLFormatBusinessTerms(const QString &format, const QVariantList &args, QString &result);
QString KLFormatBusinessTerms(const QString &format, const QVariantList &args);

} // namespace kl
