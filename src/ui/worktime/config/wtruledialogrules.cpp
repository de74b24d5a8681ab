/*
 * Holds the decisions of the rule dialogs apart from their windows. A table supplies rights and
 * texts per kind, and a pure function turns right, name and change flag into the dialog state. A
 * group of small functions maps stored values to controls and back, so that opening and saving a
 * rule does not alter values the controls can show only roughly. SaveWTRule checks the name,
 * writes, and only then informs the rest of the program.
 */
#include "wtruledialogrules.h"

#include "kl_formstyle.h"
#include "kl_notifier.h"
#include "klitemchanged.h"
#include "klobject.h"
#include "wtemploymentcheck.h"
#include "wtentrylimits.h"
#include "wtstampbooking.h"

#include <QApplication>

#include <cmath>
#include <exception>

namespace kl {

const TWTRuleDialogKind &WTRuleDialogKind(TWTRuleKind kind)
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers may hold it.
    static const TWTRuleDialogKind overtime{
        TWTRuleKind::Overtime,
        QStringLiteral("frmOvertimeruleEditWT"),
        QStringLiteral("Überstundenregelung"),
        QStringLiteral("Überstundenregelung bearbeiten"),
        QStringLiteral("overtimerule_edit.htm"),
        QString::fromUtf16(kWTRightViewOvertimerules),
        QString::fromUtf16(kWTRightCreateOvertimerules),
        QString::fromUtf16(kWTRightEditOvertimerules),
        QStringLiteral("Eine Überstundenregelung mit dem Namen \"%1\" existiert bereits."),
        QStringLiteral("Die Überstundenregelung konnte nicht gespeichert werden."),
    };
    static const TWTRuleDialogKind breaktime{
        TWTRuleKind::Breaktime,
        QStringLiteral("frmBreaktimeruleEditWT"),
        QStringLiteral("Gesetzliche Pausenregelung"),
        QStringLiteral("Pausenregelung bearbeiten"),
        QStringLiteral("breaktimerule_edit.htm"),
        QString::fromUtf16(kWTRightViewBreaktimerules),
        QString::fromUtf16(kWTRightCreateBreaktimerules),
        QString::fromUtf16(kWTRightEditBreaktimerules),
        QStringLiteral("Eine Pausenregelung mit dem Namen \"%1\" existiert bereits."),
        QStringLiteral("Die Pausenregelung konnte nicht gespeichert werden."),
    };
    // Every kind other than Overtime gets the break-rule entry; a third kind would need its own
    // branch here.
    return kind == TWTRuleKind::Overtime ? overtime : breaktime;
}

TWTRuleDialogState WTRuleDialogState(bool editRight, const QString &name, bool changed)
{
    TWTRuleDialogState s;
    s.detailEnabled = editRight;
    s.nameValid = !name.isEmpty();
    s.saveEnabled = s.detailEnabled && s.nameValid && changed;
    // Without the edit right the caption stays unmarked even if the object reports a change, while
    // the cancel caption follows the change alone.
    s.modifiedMark = changed && editRight;
    s.cancelCaption = GetCancelCloseCaption(changed);
    return s;
}

QStringList WTCutHoursModeItems(int stored)
{
    QStringList items{GetCuthoursModeText(0), GetCuthoursModeText(1)};
    // A stored 3 yields three entries, the last with the caption of mode 3; a stored 0 or 1 yields
    // two. A mode without a caption adds nothing.
    if (stored >= 2 && !GetCuthoursModeText(stored).isEmpty())
        items << GetCuthoursModeText(stored);
    return items;
}

int WTShownModeIndex(int stored, int count)
{
    if (stored < 0 || count <= 0)
        return 0;
    // With three entries a stored 3 shows index 2, so index and mode differ from here on.
    // WTChosenMode undoes this.
    return std::min(stored, count - 1);
}

int WTChosenMode(int stored, int shownIndex, int currentIndex)
{
    // For a stored 3 shown at index 2, leaving index 2 chosen returns 3, not 2. Choosing index 1
    // returns 1, and no choice (-1) returns 0.
    if (currentIndex == shownIndex)
        return stored;
    return std::max(currentIndex, 0);
}

double WTKeptHours(double stored, int minutes)
{
    // Stored 7.508 hours are 450.48 minutes and show as 450; if the edit still says 450, 7.508 is
    // kept instead of becoming 7.5. An edit to 465 minutes gives 7.75.
    return std::lround(stored * 60.0) == minutes ? stored : minutes / 60.0;
}

TDateTime WTKeptTimeOfDay(TDateTime stored, TDateTime edited)
{
    // Only times of day are compared, so a differing date part does not count as an edit. An
    // unchanged value is returned whole, with its date; a changed one as time alone.
    const TDateTime editedTime = TimeOf(edited);
    // Compared to the second: the edit holds hours and minutes only.
    return std::lround(TimeOf(stored).days() * 86400.0) == std::lround(editedTime.days() * 86400.0) ? stored
                                                                                                    : editedTime;
}

bool SaveWTRule(QWidget *owner, TWTRuleKind kind, TKLObject &object, const QString &name, const QString &own_nr)
{
    const TWTRuleDialogKind &k = WTRuleDialogKind(kind);
    // Asked before the write; the rule's own key goes along so that saving under an unchanged name
    // is not taken for a duplicate.
    const bool used = kind == TWTRuleKind::Overtime ? OvertimeruleNameExists(name, own_nr)
                                                    : BreaktimeruleNameExists(name, own_nr);
    if (used) {
        ShowMessageOwner(owner, k.nameExistsText.arg(name), QStringLiteral("Name bereits vorhanden"),
                         TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
        return false;
    }
    // Zero is the only success. An exception from the write is mapped to -1, so it takes the same
    // message path as a refused write and never leaves this function.
    int result = -1;
    try {
        result = object.WriteToDB(true);
    } catch (const std::exception &) {
        result = -1;
    }
    if (result != 0) {
        ShowMessageOwner(owner, k.saveFailedText, QStringLiteral("Fehler beim Speichern"), TMsgDlgType::mtError);
        return false;
    }
    WTItemChanged(kind == TWTRuleKind::Overtime ? klitOvertimeRule : klitBreaktimeRule, klicsUpdateAndKeepSelection,
                  own_nr);
    ReloadWTRuleCaches(false);
    // The change reference moves only here, after the write. On the earlier returns it stays put,
    // so the dialog still sees unsaved changes.
    object.TakeSnapshot();
    return true;
}

} // namespace kl
