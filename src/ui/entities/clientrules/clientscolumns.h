#pragma once
// The columns of the client list and what its rows show in them: the 18
// header columns with captions, widths and first visibility, what the column
// chooser offers, the cell texts and hints of a row, how two rows compare in
// the view, and how a row is painted (its background, its text colour and
// the marks in its cells). All of it on plain values, so the display is
// tested without a window.

#include "clienttreetypes.h"
#include "treerecords_clients.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kl {

// The caption of client user field n (1..10): line n of the "userfields"
// setting with every "_" removed, "Benutzerdefiniert n" when empty; and
// whether the field is shown (its line does not start with "_").
struct TKLClientUserfield {
    QString caption;
    bool shown = false;
};
TKLClientUserfield KLClientUserfield(const QStringList &captions, int n);

// ---- the header

struct TKLClientHeaderColumn {
    TqvKLTreeClientsColumn column = klclClientId;
    QString caption;
    int width = 0;
    int minWidth = 0;
    int maxWidth = -1;               // -1: none
    bool visible = false;            // shown at first
};

// The 18 columns in order, each visible when its member is in
// ColumnsAvailable (column 4 also needs the workgroup mode, a user field
// column a shown field).
QList<TKLClientHeaderColumn> KLClientHeaderColumns(const TqvKLTreeClientsColumns &available,
                                                   bool workgroupModeActive, const QStringList &userfieldCaptions);
// Column 1 takes the spare width unless the comment column is offered.
bool KLClientAutoSizesName(const TqvKLTreeClientsColumns &available);

// What the column chooser does with a column: column 1 disabled, column 4
// hidden outside the workgroup mode, a column without caption hidden.
enum TKLClientChooserItem : quint8 { klcciNormal, klcciDisabled, klcciHidden };
TKLClientChooserItem KLClientColumnChooserItem(int column, const QString &caption, bool workgroupModeActive);

// ---- cells

// What the texts of a cell need besides the record.
struct TKLClientCellContext {
    bool workgroupModeActive = false;
    std::function<QString(int securitylevel)> securitylevelText;
    std::function<QString(int lcid)> currencySymbol;
    std::function<QString(TDateTime day)> shortDate;      // unset: the pinned German short date
    std::function<QString(const QString &contact_nr)> contactInfo; // the main contact's communication data
};

// The text of a cell: client rows by column; group rows their caption in the
// first visible column; the all-clients row "< Alle Kunden >" there.
QString KLClientCellText(const TClientRec &rec, int column, int firstVisibleColumn,
                         const TKLClientCellContext &context);
// The hint of a cell, cut to 1000 characters with an ellipsis.
QString KLClientHint(const TClientRec &rec, int column, const TKLClientCellContext &context);
// The view's order of two rows by the sort column (negative: a first): the
// all-clients row stays first in both directions (`descending`).
int KLCompareClientRecs(const TClientRec &a, const TClientRec &b, int column, bool descending);

// ---- painting

// Colours in blue-green-red order as the suite keeps them.
inline constexpr quint32 KLClientTenseColor = 0xE1FFFF;     // relationship 4 "Angespannt"
inline constexpr quint32 KLClientCriticalColor = 0xA1A1FF;  // relationship 5 "Kritisch"
inline constexpr quint32 KLClientCheckedColor = 0xF1E1E1;
inline constexpr quint32 KLClientCommentMarkColor = 0xACACDD;
inline constexpr quint32 KLClientGroupTextColor = 0x800000;
inline constexpr quint32 KLClientInactiveTextColor = 0x808080;
inline constexpr quint32 KLClientMissingWorkgroupColor = 0x0000FF;
inline constexpr int KLClientBlendAlpha = 145;

// How one cell of a row is painted.
struct TKLClientCellPaint {
    std::optional<quint32> blend;    // a colour blended in with KLClientBlendAlpha
    std::optional<quint32> gradient; // the whole row: from the colour to it at 0.9 brightness
    bool commentMark = false;        // the small triangle in the top right corner
    bool choiceArrow = false;        // the grey arrow of the workgroup or contact choice
    std::optional<quint32> textColor;
    bool bold = false;
};
TKLClientCellPaint KLClientCellPaint(const TClientRec &rec, int column, bool checked, bool focused,
                                     const TqvKLTreeClientsColumns &available, bool workgroupModeActive,
                                     bool choicesOffered);

} // namespace kl
