#pragma once
// What each cell of the project items list shows: the text of every column
// for item, group, open-time and footer rows, the grey text drawn after it,
// the hint, the font and colour of the text, the background marks and the
// picture. They only read the node record and the context; the tree's hooks
// call them for every shown cell, so none of them touches the database.

#include "conversions.h"
#include "kl_textlook.h"
#include "projectitemtypes.h"
#include "treerecords_clients.h"

#include <QString>

#include <optional>

namespace kl {

// What the cells depend on besides the node.
struct TKLProjectItemsCellContext {
    int firstVisibleColumn = vtcpiProjectItemname;
    bool pricesVisible = false;             // "Preise sichtbar"
    bool dontShowQuantityInFooter = false;  // the items do not share one unit
};

// The record's price times its quantity factor (a hundredth in the percent
// unit), rounded to four decimals, ties to even.
Currency KLProjectItemTotal(const TProjectItemRec &rec, Currency price);
// An item of the billing-period catalog item with at least one minute and a
// quantity of 1 (within 0.001): its minutes stand for its quantity.
bool KLProjectItemsIsBillingPeriodRow(const TProjectItemRec &rec);
// The text of a cell; a cell that is to stay visibly empty reads " ".
QString KLProjectItemsCellText(const TProjectItemRec &rec, int column, const TKLProjectItemsCellContext &context);
// The grey text after the cell text: "!" behind an unpriced accountable
// item's prices, the unit, the count of a group, the sum sign.
QString KLProjectItemsStaticText(const TProjectItemRec &rec, int column, const TKLProjectItemsCellContext &context);
// The sign that marks a summed value.
QString KLProjectItemsSumSign();
// The hint of a node, at most 1000 characters.
QString KLProjectItemsHint(const TProjectItemRec &rec);

// ---- how a cell is drawn

// Colours in the stored blue-green-red form.
inline constexpr quint32 KLProjectItemsNavy = 0x800000;
inline constexpr quint32 KLProjectItemsGrey = 0x808080;
inline constexpr quint32 KLProjectItemsMaroon = 0x000080;
inline constexpr quint32 KLProjectItemsSilver = 0xC0C0C0;
inline constexpr quint32 KLProjectItemsAccountedFill = 0xDDFFEE;
inline constexpr quint32 KLProjectItemsCommentMark = 0xACACDD;
inline constexpr quint32 KLProjectItemsNoColor = 0x1FFFFFFF;
inline constexpr quint8 KLProjectItemsColorAlpha = 145;

using TKLProjectItemsCellLook = TKLTextLook;
// The font and colour of a cell's text; selected: the row is drawn selected
// (silver turns grey).
TKLProjectItemsCellLook KLProjectItemsCellLook(const TProjectItemRec &rec, int column, bool selected);
// The grey text after the cell text is drawn in the small font; where it is
// the sum sign one point larger.
struct TKLProjectItemsStaticLook {
    quint32 color = KLProjectItemsGrey;
    int extraPoints = 0;
};
TKLProjectItemsStaticLook KLProjectItemsStaticLook(const TProjectItemRec &rec, int column);

struct TKLProjectItemsCellBackground {
    std::optional<quint32> blend;        // the project or client colour at KLProjectItemsColorAlpha
    std::optional<quint32> fill;         // an accounted item
    std::optional<quint32> categoryBox;  // a filled square in the category colour
    bool cornerMark = false;             // a comment, in KLProjectItemsCommentMark
};
TKLProjectItemsCellBackground KLProjectItemsCellBackground(const TProjectItemRec &rec, int column,
                                                           const TKLProjectItemsCellContext &context);

enum class TKLProjectItemsImageList : quint8 { None, Gui, ProjectTree };
struct TKLProjectItemsImage {
    TKLProjectItemsImageList list = TKLProjectItemsImageList::None;
    int index = -1;
    bool operator==(const TKLProjectItemsImage &) const = default;
};
// The picture of a node: only in the first visible column.
TKLProjectItemsImage KLProjectItemsCellImage(const TProjectItemRec &rec, int column,
                                             const TKLProjectItemsCellContext &context);

} // namespace kl
