#pragma once
// Editing the cells of the project items list in place: which cell of which
// item opens an editor, which editor it is, and what a new text does: the
// text is checked, written to the item (every statement of one edit in one
// transaction, the values bound) and, once written, taken into the node's
// record. An item is changed only by its own employee or with "Leistungen
// anderer Mitarbeiter ändern", and never once it is in a booking archive;
// both are asked again when the write runs.

#include "conversions.h"
#include "treerecords_clients.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

namespace kl {

class TKLADConnection;

// What the cell rules depend on besides the row.
struct TKLProjectItemsEditFacts {
    bool readOnly = false;
    bool editRight = false;        // "Projektleistung bearbeiten"
    bool othersEditRight = false;  // "Leistungen anderer Mitarbeiter ändern"
    QString currentUser_nr;
    bool timesDecimal = false;     // durations are entered as decimal hours
    int timesDecimalDigits = 0;
};
// The signed-in user's rights and time settings.
TKLProjectItemsEditFacts KLCurrentProjectItemsEditFacts(bool readOnly);

// An item of the billing-period catalog item (its minutes stand for its quantity).
bool KLProjectItemIsBillingPeriodItem(const TProjectItemRec &rec);
// Whether the user may change the item at all: an item node, its own
// employee or the right for the others' items, and no booking archive.
bool KLProjectItemMayChange(const TProjectItemRec &rec, const TKLProjectItemsEditFacts &facts);
// Whether the cell opens an editor: the list is not read-only, the user holds
// "Projektleistung bearbeiten", may change the item, and the column is one of
// the name, category, date, location, prices, quantity, VAT, user fields and
// comment.
bool KLProjectItemsCanEditCell(const TProjectItemRec *rec, int column, const TKLProjectItemsEditFacts &facts);

enum class TKLProjectItemEditorKind : quint8 {
    Text,       // the plain line editor
    Category,   // the category combo over its statement
    Date,
    Number,     // a number editor starting at `value` with `decimals`
    Duration    // a duration editor starting at `minutes`
};
struct TKLProjectItemEditor {
    TKLProjectItemEditorKind kind = TKLProjectItemEditorKind::Text;
    int decimals = 0;
    double value = 0;
    int minutes = 0;
    QString sql;           // the category combo's rows
    QString keyField;
    QString displayField;
};
// The editor of the cell.
TKLProjectItemEditor KLProjectItemsCellEditor(const TProjectItemRec &rec, int column,
                                              const TKLProjectItemsEditFacts &facts);

// The messages of a text that does not read.
QString KLProjectItemsNotANumberText(const QString &text);
QString KLProjectItemsNotADateText(const QString &text);

// One statement of an edit and its values, bound in order.
struct TKLProjectItemStatement {
    QString sql;
    QVariantList values;
    bool operator==(const TKLProjectItemStatement &) const = default;
};

enum class TKLProjectItemEditAction : quint8 {
    Nothing,   // nothing to write (an unknown category, an empty duration)
    Invalid,   // the text does not read: `message` says why, nothing written
    Write      // `statements` in one transaction, then `after` is the record
};
struct TKLProjectItemEditStep {
    TKLProjectItemEditAction action = TKLProjectItemEditAction::Nothing;
    QString message;
    std::vector<TKLProjectItemStatement> statements;
    TProjectItemRec after;
};

// A category of items as its name finds it.
struct TKLItemCategory {
    QString itemcategory_nr;
    QString itemcategoryname;
    TKLNodeColor color = 0;
};

// What a new text reaches; the defaults are the program's.
struct TKLProjectItemsEditServices {
    // The live category of that name, if any.
    std::function<bool(const QString &name, TKLItemCategory &category)> findCategory;
    // True when the item is live, in no booking archive and, as the database
    // holds it now, the user's own or changeable by the right.
    std::function<bool(const QString &projectitem_nr, const TKLProjectItemsEditFacts &facts, TKLADConnection *adc)>
        itemChangeable;
    // Runs one statement on the connection: false without a connection, a
    // failing statement raises.
    std::function<bool(const TKLProjectItemStatement &statement, TKLADConnection *adc)> execute;
};
const TKLProjectItemsEditServices &KLProjectItemsEditServices();

// What the text in the column makes of the item (trailing line breaks and
// blanks removed; numbers and dates read with the regional settings).
TKLProjectItemEditStep KLProjectItemsEditText(const TProjectItemRec &rec, int column, const QString &text,
                                              const TKLProjectItemsEditFacts &facts,
                                              const TKLProjectItemsEditServices &services = KLProjectItemsEditServices());

enum class TKLProjectItemEditResult : quint8 {
    Ignored,     // no item, a column that is not edited, nothing to write
    NotAllowed,  // the rights or the booking archive refuse it now: nothing written
    Invalid,     // the message is set, nothing written
    Failed,      // a statement failed: nothing written, the record as it was
    Stored       // written; the record shows it
};
struct TKLProjectItemEditOutcome {
    TKLProjectItemEditResult result = TKLProjectItemEditResult::Ignored;
    QString message;
};

// Checks the cell's rule again (the facts as they are now), reads the text and
// writes it in one transaction on the connection (none: the main one); a
// database error is reported by the database layer. On success the record
// takes the written values.
TKLProjectItemEditOutcome KLProjectItemsStoreCellText(TProjectItemRec &rec, int column, const QString &text,
                                                      const TKLProjectItemsEditFacts &facts,
                                                      TKLADConnection *adc = nullptr,
                                                      const TKLProjectItemsEditServices &services =
                                                          KLProjectItemsEditServices());

} // namespace kl
