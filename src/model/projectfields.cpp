// Project fields written in place, and the order of subprojects.

#include "projectfields.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klentity.h"
#include "kltransaction.h"
#include "modelvalues.h"
#include "userprojects.h"
#include "workgroupprojects.h"

#include <QList>

namespace kl {

namespace {

// The change stamps every setter writes with its column.
const QString kStamps = QStringLiteral("LastChange = :utcnow, LastChangeBy_Nr = :kluser_nr");

// "update projects set <column> = ?, <stamps> where project_nr = ?<condition>"
// with the value and the key (and, for a condition, the value again) bound.
bool setColumn(const QString &projectNr, const char *column, const QVariant &value, bool whenDifferent,
               bool nullDiffers)
{
    // An unset or malformed key ends here, before any statement is built.
    if (!KLModelRowKey(projectNr))
        return false;
    // The column name becomes part of the statement text, so it has to be one of the fixed names
    // in this code; the value and the key are bound instead.
    const QString name = QString::fromLatin1(column);
    QString sql = QStringLiteral("update projects set %1 = ?, %2 where project_nr = ?").arg(name, kStamps);
    // The order follows the question marks: the new value, then the key. The named stamp
    // parameters are not in this list.
    QVariantList values{value, projectNr};
    if (whenDifferent) {
        // In SQL a comparison with null is not true, so "column <> ?" alone would pass over a row
        // whose column was never filled. With nullDiffers such a row counts as different and gets
        // its first value.
        sql += nullDiffers ? QStringLiteral(" and (%1 <> ? or %1 is null)").arg(name)
                           : QStringLiteral(" and %1 <> ?").arg(name);
        // The condition adds a third question mark, which needs the value a second time, behind
        // the key.
        values << value;
    }
    // True means the statement ran, not that a row changed: an equal value or an unknown key
    // matches no row and still gives true.
    return KLDBExecSQLValues(sql, values);
}

bool setAlways(const QString &projectNr, const char *column, const QVariant &value)
{
    // Even an equal value is written again here, so LastChange and LastChangeBy_Nr move on with
    // each successful call for an existing project.
    return setColumn(projectNr, column, value, false, false);
}

bool setWhenDifferent(const QString &projectNr, const char *column, const QVariant &value)
{
    // An equal value leaves the row and its change stamps untouched, while a null column is
    // filled.
    return setColumn(projectNr, column, value, true, true);
}

// A reference column: an empty key stores the none key; a text that is no GUID key is refused.
bool setReference(const QString &projectNr, const char *column, const QString &key)
{
    // The replacement comes before the key test, so that an empty key clears the reference instead
    // of being refused as malformed.
    const QString value = key.isEmpty() ? KLNoneKeyText() : key;
    if (!KLIsGuidKeyText(value))
        return false;
    // Setting the key that is already stored changes nothing but gives true, so the callers that
    // do a second step after this one still do it.
    return setColumn(projectNr, column, value, true, false);
}

QVariant dateValue(TDateTime value) { return value.toQDateTime(); }

QVariant currencyValue(Currency value) { return CurrencyToDouble(value); }

// ---- subproject order

struct Sibling {
    // The stored position as read. moveSubproject compares it with the project's old position; new
    // numbers go into a separate list and never back into this field.
    int position = 0;
    QString projectNr;
};

// The other live, not archived subprojects of the main project in their order
// (those above position 0 only with positiveOnly); false when the read failed.
bool readSiblings(const QString &projectNr, const QString &mainProjectNr, bool positiveOnly, QList<Sibling> &siblings)
{
    // A main project is its own parent, so "project_nr <> parent_project_nr" keeps the main
    // project from being numbered among its own subprojects.
    QString sql = QStringLiteral("select subprojectorder,project_nr from projects where project_nr <> :pnr and "
                                 "project_nr <> parent_project_nr and parent_project_nr = :main and archived is null "
                                 "and storniert is null");
    if (positiveOnly)
        sql += QStringLiteral(" and subprojectorder > 0");
    // The name decides between equal positions, for example when several subprojects still stand
    // at 0, so that the renumbering follows a readable order.
    sql += QStringLiteral(" order by subprojectorder, projectname");
    try {
        auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("pnr"), projectNr}, {QStringLiteral("main"), mainProjectNr}},
                                   true, nullptr);
        for (q->First(); !q->Eof(); q->Next())
            siblings.append({q->Fields(0).AsInteger(), q->Fields(1).AsString()});
    } catch (const std::exception &) {
        // The list may be partly filled at this point. The callers give up on false, because
        // numbering an incomplete list would produce positions that clash with the siblings not
        // read.
        return false;
    }
    return true;
}

// The new positions of the siblings and of the project, written together
// (a position only where it changes); false when a statement failed (nothing
// is then changed).
bool writePositions(const QList<QPair<QString, int>> &positions)
{
    TKLADConnection *connection = KLDBConnectionOrMain(nullptr);
    if (!connection)
        return false;
    return KLDBRunInTransaction(*connection, [&] {
        for (const auto &[projectNr, position] : positions) {
            // The position is bound twice, as the new value and for the comparison, so a sibling
            // that keeps its number also keeps its change stamps.
            if (!KLDBExecSQLValues(QStringLiteral("update projects set subprojectorder = ?,%1   where project_nr = "
                                                  "? and subprojectorder <> ?")
                                       .arg(kStamps),
                                   {position, projectNr, position}))
                return false;
        }
        return true;
    });
}

// Walks the siblings (upwards: from the last) handing out positions; the first
// sibling at or behind (upwards: at or before) the project's position leaves
// the next number free for the project. The project's new position.
int moveSubproject(int position, const QString &projectNr, const QString &mainProjectNr, bool up)
{
    // Each early exit returns the position passed in, which tells the caller that the project has
    // not moved.
    if (!KLModelRowKey(projectNr) || !KLModelRowKey(mainProjectNr))
        return position;
    QList<Sibling> siblings;
    if (!readSiblings(projectNr, mainProjectNr, false, siblings))
        return position;
    QList<QPair<QString, int>> positions;
    // The siblings and the project together need the numbers 2 to size + 2, so the upward walk
    // starts at the highest: with two siblings at 4. The downward walk starts at 2.
    int counter = up ? int(siblings.size()) + 2 : 2;
    const auto step = [&] { counter = up ? qMax(2, counter - 1) : counter + 1; };
    int result = position;
    bool placed = false;
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        const Sibling &sibling = siblings[up ? siblings.size() - 1 - i : i];
        positions.append({sibling.projectNr, counter});
        step();
        // The old position is compared after the sibling got its new number, so the gap falls
        // behind it in walking direction. Down, with siblings at 2 and 4 and the project at 3: the
        // siblings get 2 and 3, the project 4. Up, with siblings at 2 and 3 and the project at 4:
        // the last sibling gets 4, the project 3, the first keeps 2.
        if (!placed && (up ? sibling.position <= position : sibling.position >= position)) {
            placed = true;
            result = counter;
            // Steps over the number just given to the project, so that the next sibling does not
            // receive it too; "placed" limits this to one gap.
            step();
        }
    }
    // Without a sibling in the direction of the move the result is still the old position and only
    // siblings are written. Moving up the project at 2 with siblings at 3 and 4 hands out 4 and 3
    // and leaves 2 to it.
    if (result != position)
        positions.append({projectNr, result});
    // The new position is reported only once it is stored, so that the caller's value agrees with
    // the rows after a failed write.
    return writePositions(positions) ? result : position;
}

} // namespace

bool SetProjectPriority(const QString &projectNr, int priority)
{
    return setWhenDifferent(projectNr, "priority", priority);
}

bool SetProjectAccountmode(const QString &projectNr, int accountmode)
{
    return setWhenDifferent(projectNr, "accountmode", accountmode);
}

bool SetProjectEscalationstate(const QString &projectNr, int escalationstate)
{
    return setAlways(projectNr, "escalationstate", escalationstate);
}

bool SetProjectSecuritylevel(const QString &projectNr, int securitylevel)
{
    return setWhenDifferent(projectNr, "securitylevel", securitylevel);
}

bool SetProjectBillingunit(const QString &projectNr, int minutes)
{
    return setWhenDifferent(projectNr, "billingunit", minutes);
}

bool SetProjectMinutesEstimated(const QString &projectNr, int minutes)
{
    return setAlways(projectNr, "minutesestimated", minutes);
}

bool SetProjectDateFinished(const QString &projectNr, TDateTime date)
{
    // The time of day is cut off before binding: 16:30 on a day is stored as the start of that
    // day. The start and end dates below keep their time, so two times on one day count as
    // different there.
    return setAlways(projectNr, "datefinished", dateValue(DateOf(date)));
}

bool SetProjectStartdate(const QString &projectNr, TDateTime startdate)
{
    return setWhenDifferent(projectNr, "startdate", dateValue(startdate));
}

bool SetProjectEnddate(const QString &projectNr, TDateTime enddate)
{
    return setWhenDifferent(projectNr, "enddate", dateValue(enddate));
}

bool SetProjectPricePerBillingunit(const QString &projectNr, Currency price)
{
    return setAlways(projectNr, "priceperbillingunit", currencyValue(price));
}

bool SetProjectFlatratePrice(const QString &projectNr, Currency price)
{
    return setAlways(projectNr, "flatrateprice", currencyValue(price));
}

bool SetProjectInCharge(const QString &projectNr, const QString &userNr)
{
    // The person in charge is assigned to the project with it.
    return KLModelInTransaction([&](TKLADConnection *adc) {
        // The assignment runs only after the reference was accepted, and also when the same person
        // was already stored. Clearing the person in charge has nobody to assign and ends after
        // the first step. An empty result of AssignUserToProject counts as failure and makes the
        // whole step false.
        return setReference(projectNr, "user_nr", userNr)
               && (IsGUIDEmpty(userNr)
                   || !AssignUserToProject(nullptr, projectNr, userNr, false, false, QString(), adc).isEmpty());
    });
}

bool SetProjectMainContact(const QString &projectNr, const QString &contactNr)
{
    return setReference(projectNr, "maincontact_nr", contactNr);
}

bool SetProjectCreatedWorkgroup(const QString &projectNr, const QString &workgroupNr)
{
    // The creating workgroup is assigned to the project with it.
    return KLModelInTransaction([&](TKLADConnection *) {
        // A refused key or a failed update ends the expression here, so no workgroup link is made
        // for a reference that was not stored.
        return setReference(projectNr, "created_workgroup_nr", workgroupNr)
               && AssignProjectToWorkgroup(projectNr, workgroupNr);
    });
}

bool SetProjectPricetable(const QString &projectNr, const QString &pricetableIdNr)
{
    return setReference(projectNr, "pricetable_id_nr", pricetableIdNr);
}

bool SetProjectProjecttype(const QString &projectNr, const QString &projecttypeNr)
{
    return setReference(projectNr, "projecttype_nr", projecttypeNr);
}

bool SetProjectName(const QString &projectNr, const QString &name)
{
    return setAlways(projectNr, "projectname", name);
}

bool SetProjectNameField(const QString &projectNr, const QString &name) { return SetProjectName(projectNr, name); }

bool SetProjectNumber(const QString &projectNr, const QString &number)
{
    return setAlways(projectNr, "projectnumber", number);
}

bool SetProjectUserdefined(const QString &projectNr, int field, const QString &text)
{
    static const char *const columns[] = {"userdefined1", "userdefined2", "userdefined3", "userdefined4",
                                          "userdefined5", "userdefined6", "userdefined7", "userdefined8",
                                          "userdefined9", "userdefined10"};
    // Fields count from 1 and the table from 0: field 1 takes columns[0], field 10 columns[9]. The
    // range test must stay in front of the access, which would otherwise read outside the table.
    if (field < 1 || field > 10)
        return false;
    return setAlways(projectNr, columns[field - 1], text);
}

int MoveSubprojectDown(int position, const QString &projectNr, const QString &mainProjectNr)
{
    return moveSubproject(position, projectNr, mainProjectNr, false);
}

int MoveSubprojectUp(int position, const QString &projectNr, const QString &mainProjectNr)
{
    return moveSubproject(position, projectNr, mainProjectNr, true);
}

int SetSubprojectPosition(const QString &mainProjectNr, const QString &projectNr, int position)
{
    if (!KLModelRowKey(projectNr) || !KLModelRowKey(mainProjectNr))
        return 0;
    QList<Sibling> siblings;
    // Only siblings above position 0 are read, so those at 0 or below keep their value and take no
    // number.
    if (!readSiblings(projectNr, mainProjectNr, true, siblings))
        return 1;
    QList<QPair<QString, int>> positions;
    int counter = 2;
    for (const Sibling &sibling : siblings) {
        // The counter passes each number once, so one skip is enough. With three siblings and
        // position 3 they get 2, 4 and 5. With position 9 they get 2, 3 and 4, and the numbers up
        // to 9 stay unused.
        if (counter == position)
            ++counter;
        positions.append({sibling.projectNr, counter++});
    }
    positions.append({projectNr, position});
    writePositions(positions);
    return 1;
}

} // namespace kl
