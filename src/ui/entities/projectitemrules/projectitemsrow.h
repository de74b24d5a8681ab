#pragma once
// One result row of the project items list's statement as plain values, and
// the reading of the rows of an open query into such rows. The node builder
// works on these rows only, so it is tested without a database. The columns
// that some forms of the statement lack are marked present when the query had
// them; the builder keeps its defaults for the missing ones. Every other
// column must be there: a missing one raises when the reader is made.

#include "conversions.h"
#include "kl_datetime.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace kl {

class TKLADQuery;

struct TKLProjectItemRow {
    // ---- the item
    QString projectitem_nr;
    QString projectitemname;
    int catalogitemnumber = 0;
    QString catalogitem_nr;
    QString comment;
    QString location;
    QString itemunit_nr;
    QString itemunitname;
    QString itemcategory_nr;
    QString itemcategoryname;
    qint64 itemcategorycolor = 0;
    QString creator_nr;
    int projectitemstate = 0;
    Currency Price_Payable = 0;       // x 10,000
    Currency Price_Accountable = 0;
    double quantity = 0;
    bool accountable = false;
    TDateTime itemdate = 0;
    TDateTime date_accounted = 0;
    TDateTime daterange_from = 0;
    TDateTime daterange_till = 0;
    int daterange_minutesneeded = 0;
    QString user_nr;
    QString username;
    // ---- its project and client
    QString project_nr;
    QString parent_project_nr;
    QString projectname;
    QString projectnumber;
    QString mainprojectname;
    QString mainprojectnumber;
    int icon = 0;
    QString client_nr;
    QString clientname;
    int clientid = 0;
    // ---- optional columns (see the has_ flags)
    int currency_lcid = 0;
    double vatpercentage = 0;
    Currency daterange_priceperhour = 0;
    qint64 client_color = 0;
    qint64 project_color = 0;
    QString bookingarchive_nr;
    std::array<QString, 5> userdefined;

    bool has_currency_lcid = false;
    bool has_vatpercentage = false;
    bool has_daterange_priceperhour = false;
    bool has_client_color = false;
    bool has_project_color = false;
    bool has_bookingarchive_nr = false;
    std::array<bool, 5> has_userdefined{};
};

// Reads the current row of an open query into a row; the column positions
// are looked up once, by name in any case. A required column that the query
// lacks raises kl::Exception here, which ends the read.
class TKLProjectItemRowReader {
public:
    explicit TKLProjectItemRowReader(TKLADQuery &query);
    ~TKLProjectItemRowReader();
    void read(TKLProjectItemRow &row) const;

private:
    struct Columns;
    TKLADQuery &m_query;
    std::unique_ptr<Columns> m_columns;
};

// Told the rows read so far after each row; false stops the read there.
using TKLProjectItemsRowProgress = std::function<bool(int rowsRead)>;

// Every row from the query's current one to its end.
std::vector<TKLProjectItemRow> KLReadProjectItemRows(TKLADQuery &query,
                                                     const TKLProjectItemsRowProgress &progress = {});

} // namespace kl
