/*
 * Decides from a TKLContactDetailsLook which commands of the contact list are enabled and visible,
 * and builds its toolbar, hints and menus as plain data. The rights must be in the look before
 * anything is asked, which KLFillContactDetailsRights does. Enabled and visible are separate
 * answers: popup entries take the first from KLContactDetailsCheckEnabled and the second from
 * their own condition, so an entry can be shown but greyed. No command is carried out here.
 */
#include "contactdetailscommands.h"

#include "contactdetailsnodes.h"
#include "rights.h"
#include "textformat.h"

namespace kl {

namespace {

using CdGroupBy = TqvKLTreeContactsGroupBy;

// The pointer leads into the look and is valid only as long as that look; it is null when nothing
// is focused.
const TContactRec *detailsFocused(const TKLContactDetailsLook &l)
{
    return l.focused ? &*l.focused : nullptr;
}

// A focused record without a key does not count as a contact. Phone, e-mail, website and address
// commands do not ask this, they test only their own text.
bool detailsHasContact(const TKLContactDetailsLook &l)
{
    return l.focused && !l.focused->contact_nr.isEmpty();
}

QString detailsQuoted(const QString &text) { return u'"' + text + u'"'; }

// The address in one line, parted by commas. The enabling of the map command and its menu caption
// both use it, so they cannot disagree.
QString detailsMapAddress(const TKLContactDetailsLook &l)
{
    return KLContactDetailsAddressText(detailsFocused(l), false, false, QStringLiteral(","));
}

// Builds one popup entry, with its enabled state taken from the common rule and its visibility
// from the caller.
TKLTreeMenuItem detailsEntry(const TKLContactDetailsLook &l, const QString &caption, TqvKLTreeContactsPopupmenuCommand c,
                      int image, bool visible = true)
{
    return KLTreeMenuShown(KLTreeMenuEntry(caption, int(c), image, QString(), KLContactDetailsCheckEnabled(c, l)),
                           visible);
}

} // namespace

// Sets only the four right flags; the rest of the look stays as the caller filled it.
void KLFillContactDetailsRights(TKLContactDetailsLook &look)
{
    look.mayCreate = KLHasRight(QString::fromUtf16(contactdetailsrights::Create));
    look.mayEdit = KLHasRight(QString::fromUtf16(contactdetailsrights::Edit));
    look.mayDelete = KLHasRight(QString::fromUtf16(contactdetailsrights::Delete));
    look.mayShow = KLHasRight(QString::fromUtf16(contactdetailsrights::Show));
}

bool KLContactDetailsCheckEnabled(TqvKLTreeContactsPopupmenuCommand command, const TKLContactDetailsLook &l)
{
    // A disabled control chain switches off every command, the grouping ones included.
    if (!l.controlChainEnabled)
        return false;
    const TContactRec *rec = detailsFocused(l);
    // A new or copied contact needs a client to belong to; editing and deleting work on an
    // existing contact and do not ask for one.
    const bool master = !l.masterClient_Nr.isEmpty();
    switch (command) {
    case pmccNew: return l.mayCreate && !l.disabledNew && !l.readOnly && master;
    case pmccEdit: return l.mayEdit && !l.disabledEdit && detailsHasContact(l) && !l.readOnly;
    case pmccDelete: return l.mayDelete && !l.disabledDelete && detailsHasContact(l) && !l.readOnly;
    case pmccPrint: return l.mayShow && l.hasStatement && l.nodeCount > 0;
    case pmccCallPhone: return !KLContactDetailsPhone(rec).isEmpty();
    case pmccSendEmail: return !KLContactDetailsEmail(rec).isEmpty();
    case pmccExpandAll: return l.nodeCount > 0 && l.rootHasChildren;
    case pmccCollapseAll: return l.someExpanded && l.rootHasChildren;
    case pmccSendLetter: return !KLContactDetailsAddressText(rec, false, false, QStringLiteral("\r\n")).isEmpty();
    case pmccAddressToClipboard: return !KLContactDetailsAddressText(rec, true, true, QStringLiteral("\r\n")).isEmpty();
    case pmccOpenWebsite: return rec && !rec->website.isEmpty();
    // Copying needs both a contact to copy from and all that a new contact needs.
    case pmccCopyContact: return detailsHasContact(l) && l.mayCreate && !l.disabledNew && !l.readOnly && master;
    case pmccShowInMap: return !detailsMapAddress(l).isEmpty();
    case pmccGroupByOpenPopupmenu:
    case pmccGroupByNone:
    case pmccGroupByDescription:
    case pmccGroupByContactType: return true;
    }
    // Reached only by a command without a case. As the switch has no default, a compiler can warn
    // when a new command is missing above.
    return false;
}

// Leaves the focused contact out of account, so buttons do not come and go as the focus moves.
// With the right to edit but no contact focused, the edit button stays visible while
// KLContactDetailsCheckEnabled answers false.
bool KLContactDetailsButtonVisible(TqvKLTreeContactsPopupmenuCommand command, const TKLContactDetailsLook &l)
{
    switch (command) {
    case pmccNew: return l.mayCreate && !l.disabledNew && !l.readOnly;
    case pmccEdit: return l.mayEdit && !l.disabledEdit && !l.readOnly;
    case pmccDelete: return l.mayDelete && !l.disabledDelete && !l.readOnly;
    case pmccPrint: return l.mayShow && !l.disabledPrint;
    case pmccExpandAll:
    case pmccCollapseAll: return l.rootHasChildren;
    case pmccCallPhone:
    case pmccSendEmail:
    case pmccOpenWebsite:
    case pmccShowInMap:
    case pmccGroupByOpenPopupmenu: return true;
    // Commands that have no toolbar button, such as the letter or the copied address, end here.
    default: return false;
    }
}

// The set of buttons the toolbar may hold at all. Rights and switches narrow it, but the state of
// the tree does not: expand and collapse are in it even when there is nothing to expand.
TqvKLTreeContactsPopupmenuCommands KLContactDetailsAvailableToolbarCommands(const TKLContactDetailsLook &l)
{
    TqvKLTreeContactsPopupmenuCommands set{pmccCallPhone,  pmccSendEmail,   pmccExpandAll, pmccCollapseAll,
                                           pmccGroupByOpenPopupmenu, pmccOpenWebsite, pmccShowInMap};
    if (!l.readOnly) {
        if (l.mayCreate && !l.disabledNew)
            set.include(pmccNew);
        if (l.mayEdit && !l.disabledEdit)
            set.include(pmccEdit);
        if (l.mayDelete && !l.disabledDelete)
            set.include(pmccDelete);
    }
    if (l.mayShow && !l.disabledPrint)
        set.include(pmccPrint);
    return set;
}

// Only the edit button is off by default.
bool KLContactDetailsButtonShownByDefault(TqvKLTreeContactsPopupmenuCommand command)
{
    return command != pmccEdit;
}

// The order of the list is the order of the buttons. The tag carries the command's number, so a
// click can be led back to its command; separators get a name instead.
std::vector<TKLContactDetailsToolbutton> KLContactDetailsToolbuttons()
{
    const auto button = [](TqvKLTreeContactsPopupmenuCommand c, const QString &caption, const QString &hint,
                           int image, bool dropDown = false) {
        TKLContactDetailsToolbutton b;
        b.tag = int(c);
        b.caption = caption;
        b.hint = hint;
        b.image = image;
        b.dropDown = dropDown;
        return b;
    };
    const auto separator = [](const QString &name) {
        TKLContactDetailsToolbutton b;
        b.separator = true;
        b.name = name;
        return b;
    };
    return {button(pmccNew, QStringLiteral("&Neu"), QStringLiteral("Neuen Kontakt anlegen"), 0),
            button(pmccDelete, QStringLiteral("&Löschen"), QStringLiteral("Kontakt löschen"), 1),
            button(pmccEdit, QStringLiteral("&Bearbeiten"), QStringLiteral("Kontakt bearbeiten"), 2),
            button(pmccPrint, QStringLiteral("&Drucken"), QStringLiteral("Kontaktliste drucken"), 3),
            separator(QStringLiteral("sepCollapse")),
            button(pmccExpandAll, QStringLiteral("Auf"), QStringLiteral("Alles aufklappen"), 67),
            button(pmccCollapseAll, QStringLiteral("Zu"), QStringLiteral("Alles zuklappen"), 66),
            separator(QStringLiteral("sepAdditional")),
            button(pmccCallPhone, QStringLiteral("Anrufen"), QStringLiteral("Anrufen"), 25),
            button(pmccSendEmail, QStringLiteral("E-Mail schreiben"), QStringLiteral("E-Mail schreiben"), 26),
            button(pmccOpenWebsite, QStringLiteral("Webseite öffnen"), QStringLiteral("Webseite öffnen"), 27),
            button(pmccShowInMap, QStringLiteral("Auf Karte anzeigen"), QStringLiteral("Auf Karte anzeigen"), 46),
            separator(QStringLiteral("sepFilter")),
            button(pmccGroupByOpenPopupmenu, QStringLiteral("&Gruppierung"), QStringLiteral("Gruppierung ändern"), 65,
                   true)};
}

QString KLContactDetailsButtonHint(TqvKLTreeContactsPopupmenuCommand command, const TKLContactDetailsLook &l)
{
    const TContactRec *rec = detailsFocused(l);
    // Adds the value in quotes when there is one: phone 12345 gives Anrufen "12345", no phone
    // gives Anrufen.
    const auto with = [](const QString &hint, const QString &value) {
        return value.isEmpty() ? hint : hint + u' ' + detailsQuoted(value);
    };
    switch (command) {
    case pmccCallPhone: return with(QStringLiteral("Anrufen"), KLContactDetailsPhone(rec));
    case pmccSendEmail: return with(QStringLiteral("E-Mail schreiben"), KLContactDetailsEmail(rec));
    case pmccOpenWebsite: return with(QStringLiteral("Webseite öffnen"), KLContactDetailsWebsite(rec));
    case pmccShowInMap: {
        // The hint has room for several lines, so the address is broken into lines here and not
        // joined by commas as in the menu.
        const QString address = KLContactDetailsAddressText(rec, false, false, QStringLiteral("\r\n"));
        return address.isEmpty() ? QStringLiteral("Auf Karte anzeigen")
                                 : QStringLiteral("Auf Karte anzeigen\r") + detailsQuoted(address);
    }
    // Other commands have no value to show; their fixed hints stand in
    // KLContactDetailsToolbuttons.
    default: return QString();
    }
}

int KLContactDetailsGroupButtonImage(TqvKLTreeContactsGroupBy groupBy)
{
    // 65 is also the picture the button has in KLContactDetailsToolbuttons; any active grouping
    // changes it to 106.
    return groupBy == CdGroupBy::klgbctNone ? 65 : 106;
}

// Entries are pushed in their final order, hidden ones too, with their visibility set on the
// entry.
TKLTreeMenu KLContactDetailsPopupMenu(const TKLContactDetailsLook &l)
{
    const TContactRec *rec = detailsFocused(l);
    TKLTreeMenu m;
    m.push_back(KLTreeMenuBold(detailsEntry(l, l.mayEdit ? QStringLiteral("&Bearbeiten") : QStringLiteral("&Öffnen"), pmccEdit,
                                     2, l.mayShow && !l.readOnly)));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(detailsEntry(l, QStringLiteral("&Neuer Kontakt"), pmccNew, 0, l.mayCreate && !l.readOnly));
    m.push_back(detailsEntry(l, QStringLiteral("&Löschen"), pmccDelete, 1, l.mayDelete && !l.readOnly));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(detailsEntry(l, QStringLiteral("Kontakt duplizieren\tStrg+D"), pmccCopyContact, 76,
                      l.mayCreate && !l.readOnly));
    m.push_back(KLTreeMenuSeparator());
    const QString phone = KLContactDetailsPhone(rec);
    m.push_back(detailsEntry(l, phone.isEmpty() ? QStringLiteral("Anrufen") : QStringLiteral("Anrufen ") + detailsQuoted(phone),
                      pmccCallPhone, 25));
    m.push_back(detailsEntry(l, QStringLiteral("Brief schreiben"), pmccSendLetter, -1, false));
    const QString email = KLContactDetailsEmail(rec);
    m.push_back(detailsEntry(l,
                      email.isEmpty() ? QStringLiteral("E-Mail schreiben")
                                      : QStringLiteral("E-Mail schreiben ") + detailsQuoted(email),
                      pmccSendEmail, 26));
    // The website entry is left out when there is none, while phone, e-mail and map stay in the
    // menu without a value and are greyed by the rule.
    if (rec && !rec->website.isEmpty())
        m.push_back(detailsEntry(l, QStringLiteral("Webseite öffnen ") + detailsQuoted(rec->website), pmccOpenWebsite, 27));
    const QString address = detailsMapAddress(l);
    // The caption is cut to 40 characters by ShortenText; the command's enabled state still rests
    // on the full address.
    m.push_back(detailsEntry(l,
                      address.isEmpty() ? QStringLiteral("Auf Karte anzeigen")
                                        : QStringLiteral("Auf Karte anzeigen ") + detailsQuoted(ShortenText(address, 40)),
                      pmccShowInMap, 46));
    m.push_back(KLTreeMenuSeparator());
    m.push_back(detailsEntry(l, QStringLiteral("Adresse in die Zwischenablage kopieren\tStrg+C"), pmccAddressToClipboard, 43));
    if (l.rootHasChildren) {
        m.push_back(KLTreeMenuSeparator());
        m.push_back(detailsEntry(l, QStringLiteral("Alles zuklappen"), pmccCollapseAll, 66));
        m.push_back(detailsEntry(l, QStringLiteral("Alles aufklappen"), pmccExpandAll, 67));
    }
    TKLTreeMenuItem print = detailsEntry(l, QStringLiteral("Liste &drucken\t\tStrg+P"), pmccPrint, 3, !l.disabledPrint);
    print.separatorBefore = true;
    m.push_back(print);
    // Separators were pushed without regard to which entries around them are visible, so the
    // tidying has to follow the last push.
    KLTidyTreeMenu(m);
    return m;
}

TKLTreeMenu KLContactDetailsGroupMenu(const TKLContactDetailsLook &l)
{
    // The entries share radio group 2, and the mark is on the one that equals the look's grouping,
    // so one at most is checked.
    const auto radio = [&](const QString &caption, TqvKLTreeContactsPopupmenuCommand c, CdGroupBy g) {
        TKLTreeMenuItem i = KLTreeMenuEntry(caption, int(c), -1, QString(), true);
        i.radioGroup = 2;
        i.checked = l.groupBy == g;
        return i;
    };
    TKLTreeMenu items{radio(QStringLiteral("&Keine"), pmccGroupByNone, CdGroupBy::klgbctNone), KLTreeMenuSeparator(),
                      radio(QStringLiteral("Pos./Abteilung"), pmccGroupByDescription, CdGroupBy::klgbctDescription),
                      radio(QStringLiteral("Adressart"), pmccGroupByContactType, CdGroupBy::klgbctContactType)};
    return KLTreeMenuWithHeader(l.toolbarShowsCaptions, QStringLiteral("&Gruppierung"), std::move(items));
}

// Returns false and leaves groupBy as it was for any other command, also for
// pmccGroupByOpenPopupmenu, which names no grouping.
bool KLContactDetailsGroupByOfCommand(TqvKLTreeContactsPopupmenuCommand command, TqvKLTreeContactsGroupBy &groupBy)
{
    switch (command) {
    case pmccGroupByNone: groupBy = CdGroupBy::klgbctNone; return true;
    case pmccGroupByDescription: groupBy = CdGroupBy::klgbctDescription; return true;
    case pmccGroupByContactType: groupBy = CdGroupBy::klgbctContactType; return true;
    default: return false;
    }
}

} // namespace kl
