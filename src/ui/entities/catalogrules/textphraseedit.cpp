/*
 * Carries an edit of a text phrase from the typed text to the database. KLTextphraseEditText turns
 * the text into a step, KLTextphraseWriteStep stores it and KLTextphraseApplyStep puts the same
 * value into the record in memory. The last two do not know of each other, so a caller should
 * apply a step only after its write succeeded, or the list shows a value the database lacks.
 */
#include "textphraseedit.h"

#include "clientrecords.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "textformat.h"

namespace kl {

namespace {
bool textphraseRight(const char16_t *guid)
{
    return KLHasRight(QString::fromUtf16(guid));
}
} // namespace

TKLTextphraseEditEnv KLTextphraseEditEnvOfSignedInUser(bool readOnly)
{
    return {readOnly, textphraseRight(textphraserights::Edit)};
}

// A null record is turned away by the text test; the range check turns away -1 and other numbers
// that are no column.
bool KLTextphraseCellEditable(const TTextphraseRec *rec, int column, const TKLTextphraseEditEnv &env)
{
    return KLTextphraseTextEditable(rec, env) && column != tpcText && column >= 0 && column < kTextphraseColumnCount;
}

bool KLTextphraseTextEditable(const TTextphraseRec *rec, const TKLTextphraseEditEnv &env)
{
    return rec && rec->nodetype == nttpTextphrase && !env.readOnly && env.rightEdit;
}

TKLTextphraseEditStep KLTextphraseEditText(const TTextphraseRec &rec, int column, const QString &typed)
{
    TKLTextphraseEditStep step;
    // Trimmed before any comparison, so a trailing line break neither counts towards the
    // shortcut's length nor makes an unchanged text look changed.
    const QString text = TrimTrailingLineBreaks(typed);
    const auto write = [&step](const QVariant &value) {
        step.action = TKLTextphraseEditAction::Write;
        step.value = value;
    };
    switch (column) {
    case tpcGroup: {
        // The position in the list is stored as the group number, so the list must be in group
        // order: the fourth caption gives 3. The match is exact, including case; an unknown
        // caption gives -1 and leaves the step Unchanged.
        QStringList captions;
        KLFillTextphraseGroupList(captions);
        const int group = int(captions.indexOf(text));
        if (group >= 0 && group != int(rec.groupid))
            write(group);
        break;
    }
    case tpcShortcut:
        // The length counts UTF-16 units: five letters pass, six are refused. An empty text passes
        // too and clears the shortcut.
        if (text.size() > kTextphraseShortcutLength) {
            step.action = TKLTextphraseEditAction::Refused;
            step.message = kTextphraseShortcutTooLong;
        } else if (text != rec.shortcut) {
            write(text);
        }
        break;
    case tpcText:
        // Trimming serves the blank test only; leading blanks of a real text are stored.
        if (text.trimmed().isEmpty()) {
            step.action = TKLTextphraseEditAction::Refused;
            step.message = kTextphraseTextMissing;
        } else if (text != rec.text) {
            write(text);
        }
        break;
    case tpcIsGlobal:
    case tpcActive:
        // No comparison with the record here: the step is Write even when the flag stays the same.
        // "j" gives 1, "Ja" gives 0.
        write(text.compare(QStringLiteral("J"), Qt::CaseInsensitive) == 0 ? 1 : 0);
        break;
    default:
        break;
    }
    return step;
}

void KLTextphraseApplyStep(TTextphraseRec &rec, int column, const TKLTextphraseEditStep &step)
{
    if (step.action != TKLTextphraseEditAction::Write)
        return;
    switch (column) {
    case tpcGroup:
        // The number and the caption change together, because cells and sorting use Groupname, not
        // groupid.
        rec.groupid = KLTextphraseGroupID(step.value.toInt());
        rec.Groupname = KLGetTextphraseGroupText(step.value.toInt());
        break;
    case tpcShortcut: rec.shortcut = step.value.toString(); break;
    case tpcText: rec.text = step.value.toString(); break;
    case tpcIsGlobal: rec.IsGlobal = step.value.toInt() != 0; break;
    case tpcActive: rec.Active = step.value.toInt() != 0; break;
    default: break;
    }
}

bool KLTextphraseWriteStep(const QString &textphrase_nr, int column, const TKLTextphraseEditStep &step)
{
    if (step.action != TKLTextphraseEditAction::Write || !KLIsGuidKeyText(textphrase_nr) ||
        !textphraseRight(textphraserights::Edit))
        return false;
    QString target;
    // The column name comes from this fixed list, so no typed text gets into the SQL. Value and
    // key are bound by position and must stay in that order.
    switch (column) {
    case tpcGroup: target = QStringLiteral("groupid"); break;
    case tpcShortcut: target = QStringLiteral("shortcut"); break;
    case tpcText: target = QStringLiteral("textphrase"); break;
    case tpcIsGlobal: target = QStringLiteral("isglobal"); break;
    case tpcActive: target = QStringLiteral("active"); break;
    default: return false;
    }
    return KLDBExecSQLValues(
        QStringLiteral("update textphrases set %1 = ?, lastchange = :utcnow where textphrase_nr = ?").arg(target),
        {step.value, textphrase_nr});
}

bool KLTextphraseInsertNew(const QString &textphrase_nr)
{
    if (!KLIsGuidKeyText(textphrase_nr) || !textphraseRight(textphraserights::Create))
        return false;
    const QString user = KLCurrentUserNr();
    return KLDBExecSQLValues(QStringLiteral("insert into textphrases (textphrase_nr, textphrase, active, isglobal, "
                                            "groupid, lastchange, date_created, creator_nr) values (?, ?, 1, 0, 0, "
                                            ":utcnow, :now, ?)"),
                             {textphrase_nr, QStringLiteral(""),
                              user.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(user)});
}

bool KLTextphraseCancel(const QString &textphrase_nr)
{
    if (!KLIsGuidKeyText(textphrase_nr) || !textphraseRight(textphraserights::Delete))
        return false;
    // The row stays in the table; the list leaves it out because it reads only rows where
    // storniert is null. The same condition here keeps the first deletion time if the call is
    // repeated.
    return KLDBExecSQLValues(QStringLiteral("update textphrases set storniert = :now, lastchange = :utcnow where "
                                            "storniert is null and textphrase_nr = ?"),
                             {textphrase_nr});
}

} // namespace kl
