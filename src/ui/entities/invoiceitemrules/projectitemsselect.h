#pragma once
// The choice of open project items for an invoice, without widgets: the
// statement of the items that are billable and not yet billed (its text and
// bound values), the rows read into node records, the keys ticked in the
// order they were ticked (kept while filters hide items), the cell texts of
// the eight columns, their sort order and the status texts.
//
// Every value from the user reaches the server as a bound parameter: the
// search text (searched inside the item name without regard to case), the
// keys (only keys that pass the GUID test; another key matches no row), the
// days and the security level.

#include "projectitemsquery.h"
#include "treerecords_clients.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kl {

class TKLADConnection;

// The settings key of the column layout and of the visibility tool bar, the
// settings section, the help topic.
inline constexpr char16_t KLProjectItemsSelectHeaderKey[] = u"{7B854482-142F-4D37-9F55-24ED9D299DC6}";
inline constexpr char16_t KLProjectItemsSelectVisibilityKey[] = u"{4763FF8E-D928-421C-83D4-4716D1B2F99F}";
inline constexpr char KLProjectItemsSelectSection[] = "TfrmProjectItemsSelect";
inline constexpr char KLProjectItemsSelectHelpTopic[] = "projectitem_select.htm";
// "Projektleistung bearbeiten"
inline constexpr char16_t KLProjectItemsSelectEditRight[] = u"{7129F5DD-7EC1-413C-9DC9-DF0931B70AEF}";

// The columns of the list.
enum TKLProjectItemsSelectColumn : int {
    klpisDate, klpisName, klpisQuantity, klpisPricePayable, klpisPriceAccountable, klpisTotal, klpisUser,
    klpisComment, klpisColumnCount
};

// The filters of the dialog; a key left empty (or the none key) and a day of
// 0 leave that filter open.
struct TKLProjectItemsSelectFilter {
    QString client_nr;
    QString project_nr;        // the project and its direct sub-projects
    QString user_nr;
    QString itemcategory_nr;
    QString searchText;
    TDateTime dateFrom = 0;    // from this day on
    TDateTime dateTill = 0;    // up to the end of this day
    TqvKLVisibilityMode visibilitymode = klvmOwn;
};

// The statement over the items: live, accountable, without accounting date,
// on no live invoice item, of a project whose main project exists, with unit
// and booking user; narrowed by the filters, the security level (not for the
// built-in users) and what the visibility mode and the rights let the user
// see; ordered by date and name.
TKLProjectItemsStatement KLBuildProjectItemsSelectSQL(const TKLProjectItemsSelectFilter &filter,
                                                      const TKLProjectItemsSession &session);

// The drop-down of the item categories, as the lines of its statement:
// every live category by name.
inline QStringList KLProjectItemsSelectCategoryComboSQL()
{
    return {QStringLiteral("select * from itemcategory"), QStringLiteral("where storniert is null "),
            QStringLiteral("order by itemcategoryname")};
}

// The rows of the statement as node records (name, comment, key, date,
// quantity, prices, accountable, "lastname, firstname" of the booking user,
// catalog item, unit, currency, the billing-period fields). Raises after a
// database error (shown first when showError is set).
std::vector<TProjectItemRec> KLReadProjectItemsSelect(const TKLProjectItemsStatement &statement,
                                                      bool showError = true, TKLADConnection *adc = nullptr);

// The keys the user ticked, in the order of ticking; keys of items a later
// filter hides stay.
class TKLProjectItemsSelection {
public:
    // Adds the key unless present (keys compared without case).
    void tick(const QString &key);
    // Removes the key when present.
    void untick(const QString &key);
    bool contains(const QString &key) const;
    int count() const { return int(m_keys.size()); }
    bool isEmpty() const { return m_keys.isEmpty(); }
    void clear() { m_keys.clear(); }
    const QStringList &keys() const { return m_keys; }
    // The keys joined by ";" in the order they were ticked.
    QString joined() const { return m_keys.join(u';'); }

private:
    QStringList m_keys;
};

// "Gefundene Leistungsposten: %d" (listed) while nothing is selected, else
// "Gewählte Leistungsposten: %d" (selected keys).
QString KLProjectItemsSelectCountText(int listed, int selected);

// A billing-period item: of the built-in catalog item "Abrechnungszeitraum".
bool KLProjectItemsSelectIsPeriod(const TProjectItemRec &rec);
// The price of an hour of a billing-period item with minutes above 0 (the
// price ÷ (minutes ÷ 60), rounded to four decimals), else the price itself.
Currency KLProjectItemsSelectPriceShown(const TProjectItemRec &rec, Currency price);
// The text of a cell (columns of TKLProjectItemsSelectColumn).
QString KLProjectItemsSelectCellText(const TProjectItemRec &rec, int column);
// The grey text after the quantity: the unit name; empty for other columns.
QString KLProjectItemsSelectStaticText(const TProjectItemRec &rec, int column);
// The order of two rows by a column: the date by day, name, user and comment
// by text without case in the user's locale, the quantity by the whole part
// of the difference, the payable price, the accountable price in whole
// currency units (also for the total). Negative, 0 or positive.
int KLProjectItemsSelectCompare(const TProjectItemRec &a, const TProjectItemRec &b, int column);

} // namespace kl
