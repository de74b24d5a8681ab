#pragma once
// What a printout carries from the trees and edit dialogs to the print and
// output dialog, the fixed word lists of contact data (contact types,
// salutations, academic titles) and the two colours the tree base class paints
// rows with.

#include "conversions.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kl {

// Options of a printout from a tree or the e-mail report dialog. Keys are row
// keys of the entities the printout belongs to, empty when none.
struct TKLPrintOptions {
    QString reporttitle;
    QString client_nr;
    QString project_nr;
    QString todo_nr;
    QString contact_nr;
    QString user_nr;
    QString emailrecepient;
    QString emailsubject;
    QString emailbody;
    QString emailsalutation;
    QString FileName;
    // Suffix of the per-user settings section in which the e-mail report dialog
    // keeps its e-mail text (see KLPrintOptionsEmailSection).
    QString userconfigsection;
};

// "EmailReport" followed by "_" and the options' userconfigsection, or
// "EmailReport" alone when that suffix is empty.
QString KLPrintOptionsEmailSection(const TKLPrintOptions &options);

// Options of an invoice or quote printout. A new record previews and does
// nothing else. slParameters refers to a list owned by the code that filled it
// (one "name=value" line per report parameter); copies refer to the same list
// and the record never frees it.
struct TKLInvoicePrintOptions {
    bool preview = true;
    bool Edit = false;
    bool SaveToDMS = false;
    QString templatename;
    bool SendByEmail = false;
    bool SendToDATEV = false;
    QStringList *slParameters = nullptr;
    QString templatepath;
    bool PDFExport = false;
    bool IsZugferd = false;
    bool PrintTimestampList = false;
    bool DirectPrint = false;
    bool HasDiscount = false;
    bool HasDownpaymentPrice = false;
};

// ---- contact word lists (index 0 first; read-only)

// Indexed by the one-byte contact-type code of a contact: 0 "Firmenanschrift"
// .. 7 "Leistungsempfänger".
const std::array<QString, 8> &KLContacttypeTexts();
// Indexed by a contact's salutation number: 0 empty, 1 "Firma", 2 "Herr",
// 3 "Frau", 4 "Fräulein".
const std::array<QString, 5> &KLSalutationTexts();
// The short forms: 0 empty, 1 "Firma", 2 "Hr.", 3 "Fr.", 4 "Frl.".
const std::array<QString, 5> &KLSalutationShortTexts();
// Academic titles: 0 empty, 1 "Dr.", 2 "Prof.", 3 "Prof. Dr.".
const std::array<QString, 4> &KLTitleTexts();

// ---- tree colours

// The visual style the desktop runs with, as far as the tree colours care.
struct TKLVisualStyleInfo {
    bool active = false;    // a visual style is active and enabled
    QString name;           // the style's name
    TColor treeViewColor = 0;
};

// Start colour of the row gradient of the tree base class (the gradient ends at
// the same colour with its brightness scaled by 0.9). Default RGB(241, 241, 255).
TColor KLTreeGradientColor();
// Background of the childless rows with an even index among their siblings in
// trees with alternating colours. Default RGB(247, 247, 255).
TColor KLTreeAlternateRowColor();
// Chooses both colours for the style: an active style whose name is not
// "windows" (any case) gives the alternate rows its tree-view colour darkened
// by 8 per channel; anything else restores the defaults. The gradient colour
// always takes its default. Until the desktop calls this, the defaults hold.
void KLChooseTreeColors(const TKLVisualStyleInfo &style);

} // namespace kl
