// The client tree's selections and output on the desktop.

#include "clientoutputdesktop.h"

#include "guidkeys.h"
#include "kl_exportoptions.h"
#include "kl_formexportoptions.h"
#include "kl_notifier.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QUrl>
#include <QWidget>

namespace kl {

namespace {

// The key of the note after the distribution list ("nicht wieder anzeigen").
constexpr char16_t kOutDeskMailListDontShow[] = u"{89868D0D-E97E-442B-8A52-AA6A42AD6032}";

// True at the first entry that is a key by form and also set. Blank or malformed entries are
// skipped, and an empty list gives false.
bool outDeskAnyKey(const QStringList &keys)
{
    for (const QString &k : keys)
        if (KLIsGuidKeyText(k.trimmed()) && IsGUIDSet(k.trimmed()))
            return true;
    return false;
}

} // namespace

// Returns the key of the stored selection, or an empty text after a refusal or a cancelled input.
// name is both the suggestion and the result, and changes only when the save succeeded.
QString KLClientSelectionSaveAsk(QWidget *owner, const QStringList &checkedKeys, QString &name)
{
    // Shows the reason, if there is a text for it, and returns the empty key, so that each refusal
    // can end the method in one statement.
    const auto refuse = [owner](TKLClientSelectionSaveResult result) {
        const QString text = KLClientSelectionRefusalText(result);
        if (!text.isEmpty())
            ShowMessageOwner(owner, text, QStringLiteral("Auswahl speichern"), TMsgDlgType::mtInformation);
        return QString();
    };
    // what would refuse the save is told before the name is asked for
    if (!KLClientSelectionMaySave())
        return refuse(TKLClientSelectionSaveResult::NoRight);
    if (!outDeskAnyKey(checkedKeys))
        return refuse(TKLClientSelectionSaveResult::NoKeys);
    QString entry = name;
    // the column holds 80 characters: the input takes no more, so a name is
    // never cut behind the user's back
    if (!InputTextDialog(owner, QStringLiteral("Auswahl speichern"), QStringLiteral("Bezeichnung"), entry,
                         KLClientSelectionNameMaxLength))
        return QString();
    QString key;
    const TKLClientSelectionSaveResult result = KLClientSelectionSave(entry, checkedKeys, key);
    // The save has the last word: the checks above only spare the user a useless input, and its
    // own refusals are reported in the same way.
    if (result != TKLClientSelectionSaveResult::Saved)
        return refuse(result);
    name = entry.trimmed();
    return key;
}

// Refills the menu from the stored selections and returns their number, which can differ from the
// number of menu entries. It can be called again on the same menu.
int KLFillClientSelectionMenu(QMenu *menu, TKLClientSelectionMenuKind kind, const QString &loadedKey,
                              const TKLClientSelectionPick &onPick)
{
    if (!menu)
        return 0;
    menu->clear();
    // clear() removes the actions but not the groups, which are children of the menu and would
    // pile up with each refill. Only direct children are taken, so groups of submenus stay.
    for (QActionGroup *old : menu->findChildren<QActionGroup *>(QString(), Qt::FindDirectChildrenOnly))
        delete old;
    const QList<TKLClientSelectionEntry> selections = KLClientSelectionList();
    QActionGroup *radios = nullptr;
    for (const TKLClientSelectionMenuEntry &e : KLClientSelectionMenuEntries(kind, selections, loadedKey)) {
        if (e.separator) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(e.caption);
        action->setData(e.key);
        // "Show all" joins the radio entries in one exclusive group, so choosing a selection takes
        // the mark from it and the other way round.
        if (e.radio || e.action == TKLClientSelectionMenuAction::ShowAll) {
            if (!radios) {
                radios = new QActionGroup(menu);
                radios->setExclusive(true);
            }
            action->setCheckable(true);
            radios->addAction(action);
        }
        // Follows setCheckable, as only a checkable action displays the mark. It doesn't emit
        // triggered, so filling the menu doesn't call onPick.
        action->setChecked(e.checked);
        if (e.isDefault)
            menu->setDefaultAction(action);
        // Copied because the lambda outlives the loop entry e.
        const TKLClientSelectionMenuAction what = e.action;
        const QString key = e.key;
        QObject::connect(action, &QAction::triggered, menu, [onPick, what, key] {
            if (onPick)
                onPick(what, key);
        });
    }
    menu->setEnabled(KLClientSelectionMenuEnabled(selections));
    return int(selections.size());
}

bool KLClientEmailDistributionToClipboard(QWidget *owner, const QStringList &checkedKeys)
{
    if (!outDeskAnyKey(checkedKeys)) {
        ShowMessageOwner(owner,
                         QStringLiteral("Bitte wählen Sie erst ein oder mehrere Kunden aus um einen E-Mail-Verteiler "
                                        "zu erzeugen."),
                         QString(), TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
        return false;
    }
    const QString text = KLClientEmailDistributionText(checkedKeys);
    // The clipboard pointer is tested before use.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    ShowMessageOwner(owner,
                     QStringLiteral("Die Liste der E-Mailadressen wurde in die Zwischenablage kopiert.\r\n\r\nBitte "
                                    "kopieren Sie diese in das Feld BCC Ihres E-Mailclients um eine Serienemail zu "
                                    "verschicken."),
                     QStringLiteral("E-Mail-Verteiler erzeugt"), TMsgDlgType::mtInformation, QString(),
                     QString::fromUtf16(kOutDeskMailListDontShow));
    return true;
}

// Lets the user choose the options, writes the file and opens it. The result tells whether a file
// was written; the outcome of opening it is not part of it.
bool KLClientExportAndOpen(QWidget *owner, TKLExportmode mode, const QString &listSql,
                           const TKLClientBoundValues &listParams, const QString &treeGuid,
                           const TKLClientExportOptionsOpener &optionsOpener, const TKLShellOpener &shellOpener)
{
    const TKLClientExportOptionsOpener opener =
        optionsOpener ? optionsOpener : TKLClientExportOptionsOpener([owner](TKLExportOptions &options) {
            return ShowExportOptions(owner, options, options.SettingsGUID);
        });
    QString fileName;
    // the commands write no key columns to the CSV file
    if (!KLClientExportToFile(owner, mode, listSql, listParams, fileName, false, treeGuid, opener))
        return false;
    // The file is passed twice, as the target and as the file just written, which
    // KLShellTargetAllowed takes into account.
    KLOpenWithShell(owner, fileName, fileName, shellOpener);
    return true;
}

bool KLOpenWithShell(QWidget *owner, const QString &target, const QString &writtenFile, const TKLShellOpener &opener)
{
    const QString text = target.trimmed();
    if (text.isEmpty())
        return false;
    // An absolute path has to go through fromLocalFile: parsed as a URL, "C:/Export/kunden.csv"
    // would have "C" as its scheme.
    const QUrl url = QDir::isAbsolutePath(text) ? QUrl::fromLocalFile(text) : QUrl(text, QUrl::StrictMode);
    // Tested first, so that a missing file gets its own message; a target refused below is only
    // logged.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        ShowMessageOwner(owner, QStringLiteral("Datei nicht gefunden \"%1\"").arg(url.toLocalFile()), QString(),
                         TMsgDlgType::mtError);
        return false;
    }
    if (!KLShellTargetAllowed(url, writtenFile)) {
        qWarning().noquote() << QStringLiteral("Nicht an die Shell gegeben: ") + url.toDisplayString();
        return false;
    }
    // A given opener replaces the desktop call, and its result is returned unchanged.
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

} // namespace kl
