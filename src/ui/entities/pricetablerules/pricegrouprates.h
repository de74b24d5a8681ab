#pragma once
// The price-group rates of one price table without widgets: the rows read
// into node records, the cell texts, which cell may be edited in place, what
// a typed text stores, the single-column writes that stamp `lastchange`, the
// price groups the New button offers, the new rate and the deletion. Every
// write asks its right again right before the statement.

#include "pricetabledays.h"
#include "treerecords_clients.h"

#include <QList>
#include <QPair>
#include <QString>

namespace kl {

class TKLADConnection;

// The header's columns in their order.
enum TKLPricegroupRateColumn : int {
    pgrcPricegroupname, pgrcActive, pgrcPricePerUnit, pgrcBillingUnit, pgrcFulltimestampmode,
    pgrcFulltimestampthreshold, pgrcPricePerDay, pgrcPricePerDayThreshold, pgrcDateCreated, pgrcCreatorname,
    pgrcComment
};
inline constexpr int kPricegroupRateColumnCount = 11;

inline const QString kPricegroupRateNegativePrice = QStringLiteral("Sie können hier keinen negativen Preis eingeben.");
inline const QString kPricegroupRateBillingUnit =
    QStringLiteral("Bitte wählen Sie eine Abrechnungseinheit größer als 0.");
inline const QString kPricegroupRateTolerance =
    QStringLiteral("Bitte geben Sie eine Rundungstoleranz zwischen 0 und 60 min ein.");
inline const QString kPricegroupRateThreshold =
    QStringLiteral("Sie können hier keine Werte kleiner als 0 eingeben. (0 deaktiviert den Tagessatz)");

// The nine rounding texts in mode order ("Aus", "Volle Abrechnungseinheit",
// "Volle 5 Minuten", ...); the mode of a text, -1 for none of them.
QStringList KLPricegroupRateRoundModeList();
int KLPricegroupRateRoundModeFromText(const QString &text);

// The live rates of live price groups of the table, by group name; the
// creator shown is the table's ("System" for the placeholder user).
// With the filter only the rates of active or of inactive price groups.
QList<TPricegroupRateRec> KLReadPricegroupRates(const QString &pricetable_nr, TKLADConnection *adc = nullptr,
                                                TKLPricetableFilterStatus filter = klfspgAll);

QString KLPricegroupRateCellText(const TPricegroupRateRec &rec, int column);
// The standard group's name is drawn bold; rows of inactive groups grey.
bool KLPricegroupRateBold(const TPricegroupRateRec &rec);
bool KLPricegroupRateGrey(const TPricegroupRateRec &rec);
// A cell opens an in-place editor: not read-only, columns price to threshold.
bool KLPricegroupRateCellEditable(const TPricegroupRateRec &rec, int column, bool readOnly);

// What the typed text of a column stores: prices numbers of 0 or more
// (rounded to four decimals, as Currency), the billing unit a whole number
// above 0, the rounding one of the nine texts, the tolerance 0..60, the
// per-day threshold a number of 0 or more.
TKLPriceEditStep KLPricegroupRateEditText(const TPricegroupRateRec &rec, int column, const QString &typed);
void KLPricegroupRateApplyStep(TPricegroupRateRec &rec, int column, const TKLPriceEditStep &step);
// The UPDATE of a Write step with the change stamp; nothing without the edit
// right (asked now) or for a key that is no GUID.
bool KLPricegroupRateWriteStep(const QString &pricegrouprate_nr, int column, const TKLPriceEditStep &step,
                               TKLADConnection *adc = nullptr);

// The active price groups without a live rate in the table, by name: (key, name).
QList<QPair<QString, QString>> KLPricegroupsWithoutRate(const QString &pricetable_nr, TKLADConnection *adc = nullptr);
// A new rate of the group: price 0 per 60 minutes, no price per day, rounding
// off; nothing without the create right, for keys that are no GUIDs or the
// none GUID as group. Database errors are not shown: false.
bool KLPricegroupRateInsertNew(const QString &pricegrouprate_nr, const QString &pricetable_nr,
                               const QString &pricegroup_nr, TKLADConnection *adc = nullptr);
// Deletes the rate (sets `storniert`) when not deleted yet; nothing without
// the delete right.
bool KLPricegroupRateCancel(const QString &pricegrouprate_nr, TKLADConnection *adc = nullptr);
QString KLPricegroupRateDeleteQuestion(const QString &pricegroupname);

// ---- the printed list "Abrechnungssätze"

inline const QString kPricegroupRatePrintTitle = QStringLiteral("Abrechnungssätze");
// A column of the printed list: the rates column whose cell text it prints,
// the field of the printed rows, its caption, its width and its alignment.
struct TKLPricegroupRatePrintColumn {
    int column = pgrcPricegroupname;
    QString field;
    QString caption;
    double widthCm = 2;
    enum Align { Left, Right, Centre } align = Left;
};
// The printed columns of the shown columns, in the order given (the header's):
// the name wide and left, units, prices, thresholds and rounding right,
// "Aktiv" centred, the creation and the comment left.
QList<TKLPricegroupRatePrintColumn> KLPricegroupRatePrintColumns(const QList<int> &shownColumns);
// The rows of the printed list: the cell texts of the columns, row by row.
QList<QStringList> KLPricegroupRatePrintRows(const QList<TPricegroupRateRec> &rates,
                                             const QList<TKLPricegroupRatePrintColumn> &columns);
inline const QString kPricegroupRateDeleteCaption = QStringLiteral("Abrechnungssatz löschen");

} // namespace kl
