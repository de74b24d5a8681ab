/*
 * Looks up the caption and the icon of a rights group in one constant table, where the position of
 * an entry is its group number. Both lookups put the number through the same range check first, so
 * an unknown number gets a substitute instead of reading past the table.
 */
#include "rightsgroups.h"

#include "businessterms.h"

#include <array>

namespace kl {

namespace {

struct TRightsGroupInfo {
    const char16_t *caption;
    int image;
};

// Indexed by group number.
constexpr std::array<TRightsGroupInfo, 41> kRightsGroups{{
    {u"< Alle >", 51},
    {u"Mitarbeiterverwaltung", 271},
    {u"Projektvorlagen (Deprecated)", -1},
    {u"Projekttypen", 99},
    {u"Projekte", 5},
    {u"Auswertung", 81},
    {u"Historie", 260},
    {u"Aufgaben", 252},
    {u"Allgemein", 32},
    {u"Dokumente", 298},
    {u"Kunden", 29},
    {u"Notizen", 42},
    {u"Faktura", 19},
    {u"Projektleistungen", 183},
    {u"Leistungskatalog", 183},
    {u"Kundenauswahl", 29},
    {u"Textbausteine", 297},
    {u"Projektzeitstempel", 61},
    {u"Erinnerungen", 149},
    {u"Synchronisation", 247},
    {u"Telefonie", 217},
    {u"Buchungsarchive", 267},
    {u"Preislisten", 249},
    {u"Tätigkeiten", 299},
    {u"Anwendungsprotokoll", 312},
    {u"Kontingente", 312},
    {u"Arbeitszeitstempel", 83},
    {u"Arbeitszeittagessummen", 342},
    {u"Abwesenheiten", 341},
    {u"Feiertage", 340},
    {u"Beschäftigungen", 339},
    {u"Arbeitszeitmodelle", 338},
    {u"Pausenregelungen", 346},
    {u"Überstundenregelungen", 63},
    {u"Arbeitszeit Allgemein", 347},
    {u"Firmenstruktur", 33},
    {u"Urlaubskonto", 344},
    {u"Überstundenkonto", 63},
    {u"Urlaubsantrag", 344},
    {u"Stempelkarten", 351},
    {u"Arbeitsbereiche", 350},
}};

// 0 and 40 pass, -1 and 41 do not. The size is cast to int so that the comparison stays signed.
bool isKnownGroup(int group)
{
    return group >= 0 && group < int(kRightsGroups.size());
}

} // namespace

QString KLGetRightsGroupText(int group)
{
    const QString caption = isKnownGroup(group) ? QString::fromUtf16(kRightsGroups[size_t(group)].caption)
                                                : QStringLiteral("nicht gefunden");
    return KLTranslateBusinessTerms(caption);
}

// An unknown number takes the icon of entry 0, so 41 gives 51. Group 2 is known and gives -1, so
// callers must expect -1 for a valid number too.
int KLGetRightsGroupImageIndex(int group)
{
    return kRightsGroups[isKnownGroup(group) ? size_t(group) : 0].image;
}

} // namespace kl
