/*
 * Supplies the texts and rights of the site and department dialogs and turns a dialog's current
 * values into button states, marks and refusals. Apart from the save, the functions work on plain
 * values passed in and keep nothing between calls but the two constant kind tables. A dialog fills
 * a TWTOrgDialogInput, gets back a complete TWTOrgDialogState and applies it. SaveWTOrgObject is
 * the one step that writes: it checks the name, writes the object and then tells the rest of the
 * program.
 */
#include "wtorgdialogrules.h"

#include "guidkeys.h"
#include "kl_formstyle.h"
#include "klobject.h"
#include "wtemploymentcheck.h"
#include "wtentrylimits.h"
#include "wtstampsui.h"

#include <exception>

namespace kl {

// Both tables are built once, on first use, and live until the program ends, so the returned
// reference stays valid. The values are positional and must follow the field order of
// TWTOrgDialogKind; most neighbours are QString, so two swapped entries would still compile.
const TWTOrgDialogKind &WTOrgDialogKind(TWTOrgKind kind)
{
    static const TWTOrgDialogKind site{
        TWTOrgKind::Companysite,
        QStringLiteral("frmCompanysiteEditWT"),
        QStringLiteral("Standort"),
        QStringLiteral("Standort bearbeiten"),
        QStringLiteral("companysite_edit.htm"),
        QStringLiteral("Standortbezeichnung"),
        QString::fromUtf16(kWTRightViewCompanysite),
        QString::fromUtf16(kWTRightCreateCompanysite),
        QString::fromUtf16(kWTRightEditCompanysite),
        QStringLiteral("Ein Standort mit dem Namen \"%1\" existiert bereits."),
        QStringLiteral("Der Standort konnte nicht gespeichert werden."),
        klitCompanysite,
    };
    static const TWTOrgDialogKind department{
        TWTOrgKind::Department,
        QStringLiteral("frmDepartmentEditWT"),
        QStringLiteral("Abteilung"),
        QStringLiteral("Abteilung bearbeiten"),
        QStringLiteral("department_edit.htm"),
        QStringLiteral("Abteilungsname"),
        QString::fromUtf16(kWTRightViewDepartment),
        QString::fromUtf16(kWTRightCreateDepartment),
        QString::fromUtf16(kWTRightEditDepartment),
        QStringLiteral("Eine Abteilung mit dem Namen \"%1\" existiert bereits."),
        QStringLiteral("Die Abteilung konnte nicht gespeichert werden."),
        klitDepartment,
    };
    // Anything other than Companysite gets the department table, so a third kind would need its
    // own branch here.
    return kind == TWTOrgKind::Companysite ? site : department;
}

TWTOrgDialogState WTOrgDialogState(const TWTOrgDialogInput &in)
{
    TWTOrgDialogState s;
    s.detailEnabled = in.editRight;
    // The calendar key only has to be non-empty here, while calendarWarning asks for a set GUID.
    // With "< kein >" chosen the key is the empty GUID: the site can be saved, yet the label is
    // shown in the warning colour.
    const bool calendarOk = !in.needsCalendar || !in.calendarKey.isEmpty();
    // The name is tested untrimmed, so a single blank counts as a name.
    s.saveEnabled = in.editRight && in.mainEnabled && !in.name.isEmpty() && calendarOk && in.changed;
    s.modifiedMark = in.changed && in.editRight;
    s.calendarWarning = in.needsCalendar && !IsGUIDSet(in.calendarKey);
    s.openSiteEnabled = in.siteViewRight && IsGUIDSet(in.siteKey);
    s.cancelCaption = GetCancelCloseCaption(in.changed);
    return s;
}

QString WTOrgShownComment(const QString &stored, const QString &extra)
{
    // Blank texts are detected on trimmed copies, but the originals are returned: "A" and "B" give
    // "A", CR LF, "B", while "A" and "  " give "A" alone. If both are blank, the stored text comes
    // back unchanged.
    const bool hasStored = !stored.trimmed().isEmpty();
    const bool hasExtra = !extra.trimmed().isEmpty();
    if (hasStored && hasExtra)
        return stored + QStringLiteral("\r\n") + extra;
    return hasExtra ? extra : stored;
}

QString WTOrgStoredComment(const QString &editortext)
{
    QString text = editortext;
    // Works from the end one character at a time, so mixed endings go too: "Text", blank, CR, LF
    // becomes "Text". Leading blanks, inner line breaks and trailing tabs stay.
    while (!text.isEmpty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' '))
        text.chop(1);
    return text;
}

QString WTCompanysiteMissingField(const QString &name, const QString &calendarKey)
{
    // The name is tested first, so a site lacking both reports the name.
    if (name.isEmpty())
        return QStringLiteral("Standortbezeichnung");
    if (calendarKey.isEmpty())
        return QStringLiteral("Feiertagskalender");
    return QString();
}

TWTNewDepartmentStep WTNewDepartmentStep(bool newSite, bool siteStored, bool saveEnabled)
{
    // Saving comes before the siteStored test: a new site that was stored once and then edited is
    // saved again, so the department does not follow an outdated site. Once it is stored and
    // unchanged, saveEnabled is false and the next test lets it proceed.
    if (saveEnabled && newSite)
        return TWTNewDepartmentStep::SaveSite;
    if (!newSite || siteStored)
        return TWTNewDepartmentStep::Proceed;
    return TWTNewDepartmentStep::Refuse;
}

QString WTNewDepartmentRefusal(const QString &missingField)
{
    if (missingField.isEmpty())
        return QStringLiteral("Der Standort muss gespeichert werden, bevor eine Abteilung angelegt werden kann.");
    return QStringLiteral("Der Standort muss gespeichert werden, bevor eine Abteilung angelegt werden kann.\r\n\r\n"
                          "Bitte füllen Sie zuerst das Feld \"%1\" aus.")
        .arg(missingField);
}

bool SaveWTOrgObject(QWidget *owner, TWTOrgKind kind, TKLObject &object, const QString &name, const QString &own_nr)
{
    // The name check comes before the write, so a duplicate leaves the database and the object's
    // snapshot untouched. own_nr goes into the check so that an object keeping its own name is not
    // refused.
    const TWTOrgDialogKind &k = WTOrgDialogKind(kind);
    const bool taken = kind == TWTOrgKind::Companysite ? CompanysiteNameExists(name, own_nr)
                                                       : DepartmentNameExists(name, own_nr);
    if (taken) {
        WTShowNameExists(owner, k.nameExistsText, kWTOrgNameExistsCaption, name);
        return false;
    }
    // Starts as a failure value, since only 0 from WriteToDB counts as written.
    int result = -1;
    try {
        result = object.WriteToDB(true);
    } catch (const std::exception &) {
        // the database layer has shown the server's message ("Datenbankfehler");
        // the dialog keeps its entries
        WTStampsUi().showError(owner, k.saveFailedText, QStringLiteral("Fehler beim Speichern"));
        return false;
    }
    if (result != 0)
        return false;
    // From here on the write has succeeded. The snapshot makes the saved values the reference for
    // HasChanged; without it the dialog would still count as changed and keep its save buttons
    // enabled.
    WTItemChanged(k.itemType, klicsUpdateAndKeepSelection, own_nr);
    object.TakeSnapshot();
    ReloadOrganisationCaches();
    return true;
}

} // namespace kl
