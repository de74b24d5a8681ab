/*
 * Turns the rows of the list's query into TKLProjectItemRow records. The reader's constructor
 * looks up the columns once, and read then copies the current record by these bindings, so
 * thousands of rows need no search by name. Required columns raise when absent, while optional
 * ones leave a has_ flag that tells a missing column from an empty value.
 */
#include "projectitemsrow.h"

#include "kladquery.h"
#include "listrows.h"

namespace kl {

struct TKLProjectItemRowReader::Columns {
    explicit Columns(TKLADQuery &query) : bound(query) {}
    TKLListRowColumns<TKLProjectItemRow> bound;
    // Positions in the query; -1 marks a user field the query does not have.
    std::array<int, 5> userdefined{-1, -1, -1, -1, -1};
    // Pointers to the has_ flags of the row, collected once and set on every row read.
    std::vector<bool TKLProjectItemRow::*> present;   // the optional columns found
};

// The query must already know its columns here, and it has to outlive the reader, because read
// goes back to it.
TKLProjectItemRowReader::TKLProjectItemRowReader(TKLADQuery &query)
    : m_query(query), m_columns(new Columns(query))
{
    Columns &c = *m_columns;
    auto &b = c.bound;
    using R = TKLProjectItemRow;
    // every column of the statement but the optional ones below: raises when missing
    constexpr bool required = true;
    b.text("projectitem_nr", &R::projectitem_nr, required);
    b.text("projectitemname", &R::projectitemname, required);
    b.number("catalogitemnumber", &R::catalogitemnumber, required);
    b.text("catalogitem_nr", &R::catalogitem_nr, required);
    b.text("comment", &R::comment, required);
    b.text("location", &R::location, required);
    b.text("itemunit_nr", &R::itemunit_nr, required);
    b.text("itemunitname", &R::itemunitname, required);
    b.text("itemcategory_nr", &R::itemcategory_nr, required);
    b.text("itemcategoryname", &R::itemcategoryname, required);
    b.big("itemcategorycolor", &R::itemcategorycolor, required);
    b.text("creator_nr", &R::creator_nr, required);
    b.number("projectitemstate", &R::projectitemstate, required);
    b.money("Price_Payable", &R::Price_Payable, required);
    b.money("Price_Accountable", &R::Price_Accountable, required);
    b.real("quantity", &R::quantity, required);
    b.flag("accountable", &R::accountable, required);
    b.moment("itemdate", &R::itemdate, required);
    b.moment("date_accounted", &R::date_accounted, required);
    b.moment("daterange_from", &R::daterange_from, required);
    b.moment("daterange_till", &R::daterange_till, required);
    b.number("daterange_minutesneeded", &R::daterange_minutesneeded, required);
    b.text("user_nr", &R::user_nr, required);
    b.text("username", &R::username, required);
    b.text("project_nr", &R::project_nr, required);
    b.text("parent_project_nr", &R::parent_project_nr, required);
    b.text("projectname", &R::projectname, required);
    b.text("projectnumber", &R::projectnumber, required);
    b.text("mainprojectname", &R::mainprojectname, required);
    b.text("mainprojectnumber", &R::mainprojectnumber, required);
    b.number("icon", &R::icon, required);
    b.text("client_nr", &R::client_nr, required);
    b.text("clientname", &R::clientname, required);
    b.number("clientid", &R::clientid, required);

    // The binding call runs first, as the argument, and reports whether the column exists; only
    // then is its flag noted.
    const auto optional = [&c](bool found, bool R::*has) {
        if (found)
            c.present.push_back(has);
    };
    optional(b.number("currency_lcid", &R::currency_lcid), &R::has_currency_lcid);
    optional(b.real("vatpercentage", &R::vatpercentage), &R::has_vatpercentage);
    optional(b.money("daterange_priceperhour", &R::daterange_priceperhour), &R::has_daterange_priceperhour);
    optional(b.big("client_color", &R::client_color), &R::has_client_color);
    optional(b.big("project_color", &R::project_color), &R::has_project_color);
    optional(b.text("bookingarchive_nr", &R::bookingarchive_nr), &R::has_bookingarchive_nr);
    // The names count from 1 and the array from 0: userdefined1 goes to index 0.
    for (int n = 0; n < 5; ++n)
        c.userdefined[size_t(n)] = b.indexOf(QStringLiteral("userdefined%1").arg(n + 1).toLatin1().constData());
}

// Defined here because Columns is complete only in this file, and deleting it needs the complete
// type.
TKLProjectItemRowReader::~TKLProjectItemRowReader() = default;

// Reads the record the query stands on and does not move it.
void TKLProjectItemRowReader::read(TKLProjectItemRow &row) const
{
    const Columns &c = *m_columns;
    c.bound.read(row);
    for (size_t n = 0; n < c.userdefined.size(); ++n) {
        // Set to true or false for each row, and the text is fetched only for a column that
        // exists, so -1 never reaches Fields.
        row.has_userdefined[n] = c.userdefined[n] >= 0;
        if (row.has_userdefined[n])
            row.userdefined[n] = m_query.Fields(c.userdefined[n]).AsString();
    }
    // These flags are only ever switched on, so a row passed in must start with them false.
    for (bool TKLProjectItemRow::*has : c.present)
        row.*has = true;
}

std::vector<TKLProjectItemRow> KLReadProjectItemRows(TKLADQuery &query, const TKLProjectItemsRowProgress &progress)
{
    return KLReadListRows<TKLProjectItemRow, TKLProjectItemRowReader>(query, progress);
}

} // namespace kl
