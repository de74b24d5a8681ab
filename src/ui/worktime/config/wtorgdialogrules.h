#pragma once
// What the company-site and the department dialog decide, without their
// windows: the rights and texts of each kind, the state of the buttons and
// marks after every change, whether a department may be created from the
// dialog of a new site, and the save with the name check, the broadcast and
// the reload of the organisation caches.

#include "wtconfigshared.h"

#include "klitemchanged.h"

#include <QString>

class QWidget;

namespace kl {

class TKLObject;

enum class TWTOrgKind { Companysite, Department };

// What sets the two dialogs apart.
struct TWTOrgDialogKind {
    TWTOrgKind kind;
    QString formName;        // the form's name (its stored geometry)
    QString caption;         // "Standort", "Abteilung"
    QString title;           // the (hidden) dialog header's title
    QString helpTopic;
    QString nameLabel;       // "Standortbezeichnung", "Abteilungsname"
    QString viewRight, createRight, editRight;
    QString nameExistsText;  // "%1": the name
    QString saveFailedText;  // a write the database refused
    TKLItemType itemType;
};
const TWTOrgDialogKind &WTOrgDialogKind(TWTOrgKind kind);

inline const QString kWTOrgNameExistsCaption = QStringLiteral("Name bereits vorhanden");

// What the state of a dialog depends on.
struct TWTOrgDialogInput {
    bool editRight = false;       // the edit right of the dialog's kind
    bool mainEnabled = true;      // the main panel
    QString name;                 // the name edit's text
    bool needsCalendar = false;   // the site dialog: the calendar box must hold a key
    QString calendarKey;          // the calendar box's key ("< kein >" holds the empty GUID)
    bool changed = false;         // the object differs from what was read
    bool siteViewRight = false;   // the department dialog: may open the site
    QString siteKey;              // the department's site key
};

// The state a dialog shows after a refresh.
struct TWTOrgDialogState {
    bool detailEnabled = false;    // name, site or calendar, supervisors (edit right)
    bool saveEnabled = false;      // OK, Save and Save-and-new
    bool modifiedMark = false;     // the caption carries " (*)"
    bool calendarWarning = false;  // the calendar label in the warning colour (no set calendar)
    bool openSiteEnabled = false;  // the button beside the site box
    QString cancelCaption;         // "Abbruch" while changed, else "Schließen"
    bool operator==(const TWTOrgDialogState &) const = default;
};
TWTOrgDialogState WTOrgDialogState(const TWTOrgDialogInput &in);

// ---- the comment

// What the comment editor shows: the stored comment, a line break and the
// caller's text when both are not blank; else whichever is not blank.
QString WTOrgShownComment(const QString &stored, const QString &extra);
// What the editor's text stores: trailing CR, LF and blanks removed.
QString WTOrgStoredComment(const QString &editortext);

// ---- a department from the dialog of a new site

// The site's missing required field: "Standortbezeichnung" without a name,
// "Feiertagskalender" without a calendar key, else empty.
QString WTCompanysiteMissingField(const QString &name, const QString &calendarKey);

enum class TWTNewDepartmentStep {
    Proceed,    // the site is stored: the department may refer to it
    SaveSite,   // the site is saved first, then the department follows
    Refuse      // nothing is written; the refusal is shown
};
// Before the site dialog's department list creates a department: a site that
// is not new, or new and already stored and unchanged, lets it proceed; a new
// site is saved first only while its save is enabled; otherwise refused.
TWTNewDepartmentStep WTNewDepartmentStep(bool newSite, bool siteStored, bool saveEnabled);
// The refusal: with a missing field its name, else that the site cannot be
// saved.
QString WTNewDepartmentRefusal(const QString &missingField);
inline const QString kWTNewDepartmentRefusalCaption = QStringLiteral("Standort nicht gespeichert");

// ---- the save

// Saves the site or department named `name` under its key `own_nr`: another
// live object of the kind with exactly that name is refused ("Name bereits
// vorhanden"); a write the database refuses shows the kind's failure text
// under "Datenbankfehler" and changes nothing else. After a successful write
// the change is announced, the organisation caches are read again and the
// object's state becomes the reference of later change checks. True when
// written.
bool SaveWTOrgObject(QWidget *owner, TWTOrgKind kind, TKLObject &object, const QString &name, const QString &own_nr);

} // namespace kl
