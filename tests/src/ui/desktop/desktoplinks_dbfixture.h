#pragma once
// The suite as a program has it (every slot filled by the desktop install) on
// a small database of Thu 14.03.2024 10:00, for the tests of the links
// between the views:
//
// - Anna, administrator, signed in; Bert, employee with the number 7; both
//   record project times (the suite runs without its work-time module).
// - Client "Bäckerei Korn" (terms "30 Tage netto") with its billing address
//   "Buchhaltung", Mühlweg 3, 79098 Freiburg; its main project "Umbau" with Bert assigned.
// - Anna's open project items of "Umbau" of the catalog item "Handwerk":
//   "Montage" (2 × 60,00) and "Material" (1 × 100,00).
// - Bert's time entry "Aufmaß" on "Umbau" of Tue 12.03.2024, 09:00 to 11:00,
//   and Anna's "Abnahme" of Wed 13.03.2024, 14:00 to 15:00, both open.
// - The invoice "R-2024-001" and the quote "A-001" of Korn for "Umbau"; the
//   task "Dach prüfen" of "Umbau" with the note "Ziegel zählen".
//
// The recording notifier of the test stays in place of the desktop's message
// boxes; the windows the links open are found among the top-level widgets.

#include "kl_desktopinstall.h"

#include "dbexec.h"
#include "dbfactory.h"
#include "guidtext.h"
#include "kl_notifier.h"
#include "patchdriver.h"
#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kl_waituntil.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klinteraction.h"
#include "sysconfiguration.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace kl::test {

inline QString desktopLinksKey(int group, int n)
{
    return QStringLiteral("{D5%1%2-0000-4000-8000-000000000000}")
        .arg(group, 2, 10, QLatin1Char('0'))
        .arg(n, 4, 10, QLatin1Char('0'));
}

inline const QString kDlAnna = desktopLinksKey(1, 1);
inline const QString kDlBert = desktopLinksKey(1, 2);
inline const QString kDlKorn = desktopLinksKey(2, 1);
inline const QString kDlBuchhaltung = desktopLinksKey(3, 1);
inline const QString kDlUmbau = desktopLinksKey(4, 1);
inline const QString kDlMontage = desktopLinksKey(5, 1);
inline const QString kDlMaterial = desktopLinksKey(5, 2);
inline const QString kDlEntry = desktopLinksKey(6, 1);
inline const QString kDlAnnasEntry = desktopLinksKey(6, 2);
inline const QString kDlInvoice = desktopLinksKey(7, 1);
inline const QString kDlQuote = desktopLinksKey(8, 1);
inline const QString kDlTask = desktopLinksKey(9, 1);
inline const QString kDlNote = desktopLinksKey(10, 1);
inline const QString kDlPricetable = desktopLinksKey(12, 1);
inline const QString kDlPricetableVersion = desktopLinksKey(12, 2);
inline const QString kDlCatalogItem = desktopLinksKey(14, 1);
inline const QString kDlEmptyKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
inline const QString kDlServices = QStringLiteral("{17902FC4-782B-44D3-B6A7-63168DCD2029}");
inline const QString kDlHours = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");

// The poll of whenShows: the windows whose show is over (those showing when
// it starts, and those told so once their show event, and what that runs,
// has returned).
class TShownWatch : public QTimer {
public:
    explicit TShownWatch(QObject *parent) : QTimer(parent)
    {
        waited.start();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shown.insert(w);
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow())
            shown.insert(watched);
        return false;
    }
    QSet<QObject *> shown;
    QElapsedTimer waited;
};

class DesktopLinksDb : public PinnedFixtureDbTest {
protected:
    DesktopLinksDb() : PinnedFixtureDbTest(QStringLiteral("DesktopLinksDb"), localAt(2024, 3, 14, 10, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TKLCurrentUser anna;
        anna.userNr = kDlAnna;
        anna.loginName = QStringLiteral("ANNA");
        anna.firstName = QStringLiteral("Anna");
        anna.isAdmin = true;
        anna.securityLevel = 5;
        KLSetCurrentUser(anna);
        KLSetProjecttimeAvailable(true);
        sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        for (bool *module : {&sys->ModuleActiveInvoice, &sys->ModuleActiveProjectItems, &sys->ModuleActiveTodo,
                             &sys->ModuleActiveClients, &sys->ModuleActiveReminders, &sys->ModuleActiveNotes,
                             &sys->ModuleActiveReporting, &sys->ModuleActivePricetables, &sys->UseProjectAssignments})
            *module = true;
        sys->SetModuleActiveProjecttimes(true);
        sys->invoice_prefix = QStringLiteral("R-2024-");
        sys->invoice_leading_zeros = 3;
        sys->invoice_template = QStringLiteral("KL_INVOICE");
        sys->invoice_default_vat = 19.0;
        // the desktop as a program installs it; its questions go to the test's notifier
        KLInstallDesktop();
        SetNotifier(notifier);
        SetInteraction(nullptr);
        // the test databases are made without the progress window's pauses
        KLSetPatchProgressSink(nullptr);
        KLReadDesktopCaches(main);
        // as the session's start: the reads on connections of their own reach the test database
        KLDBSetConnectionParamsText(main->Params());
        notifier->messages.clear();
    }

    void TearDown() override
    {
        closeWindows();
        KLDBSetConnectionParamsText(QString());
        KLClearCurrentUser();
        PinnedFixtureDbTest::TearDown();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString users = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, persnr, "
                                             "active, loginmode, accessmode, securitylevel, admin, lastchange) "
                                             "values (?, ?, ?, ?, ?, 1, 0, 1, 5, ?, :utcnow)");
        exec(users, {kDlAnna, QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("Albers"), 1, 1});
        exec(users, {kDlBert, QStringLiteral("BERT"), QStringLiteral("Bert"), QStringLiteral("Brandt"), 7, 0});
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, "
                            "active, hasvat, discountpercentage, paymentterms, lastchange) values (?, ?, 1, 1031, 0, 1, "
                            "1, 0, ?, :utcnow)"),
             {kDlKorn, QStringLiteral("Bäckerei Korn"), QStringLiteral("30 Tage netto")});
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, name, firstname, contacttype, imported, "
                            "active, address1, zip, city) values (?, ?, 'Buchhaltung', '', 1, 0, 1, 'Mühlweg 3', "
                            "'79098', 'Freiburg')"),
             {kDlBuchhaltung, kDlKorn});
        exec(QStringLiteral("insert into pricetables (pricetable_nr, pricetable_id_nr, pricetablename, active, "
                            "dayfactorsactive, discountpercentage, currency_lcid, date_valid_from) values (?, ?, "
                            "'Standard 2024', 1, 0, 0, 1031, ?)"),
             {kDlPricetableVersion, kDlPricetable, localAt(2024, 1, 1)});
        exec(QStringLiteral("update clients set pricetable_id_nr = ? where client_nr = ?"), {kDlPricetable, kDlKorn});
        exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, "
                            "projecttype_nr, subprojectorder, accountmode, timeaccount, teamproject, securitylevel, "
                            "maincontact_nr, pricetable_id_nr, getpricefrom, lastchange) values (?, ?, ?, 'Umbau', 0, ?, "
                            "0, 2, 1, 1, 0, ?, ?, 4, :utcnow)"),
             {kDlUmbau, kDlUmbau, kDlKorn, kDlEmptyKey, kDlBuchhaltung, kDlPricetable});
        exec(QStringLiteral("insert into userprojects (userproject_nr, user_nr, project_nr) values (?, ?, ?)"),
             {desktopLinksKey(11, 1), kDlBert, kDlUmbau});
        const QString items = QStringLiteral(
            "insert into projectitems (projectitem_nr, project_nr, user_nr, catalogitem_nr, itemdate, "
            "projectitemname, accountable, quantity, price_accountable, price_payable, itemunit_nr, itemcategory_nr, "
            "currency_lcid, creator_nr, lastchange) values (?, ?, ?, ?, ?, ?, 1, ?, ?, 0, ?, ?, 1031, ?, :utcnow)");
        exec(QStringLiteral("insert into catalogitems (catalogitem_nr, itemname, itemnumber, vatpercentage, "
                            "itemunit_nr, itemcategory_nr, accountable, active, price_payable, price_accountable, "
                            "quantity, lastchange) values (?, 'Handwerk', 100, 19, ?, ?, 1, 1, 0, 60, 1, :utcnow)"),
             {kDlCatalogItem, kDlHours, kDlServices});
        exec(items, {kDlMontage, kDlUmbau, kDlAnna, kDlCatalogItem, localAt(2024, 3, 11), QStringLiteral("Montage"), 2,
                     60.0, kDlHours, kDlServices, kDlAnna});
        exec(items, {kDlMaterial, kDlUmbau, kDlAnna, kDlCatalogItem, localAt(2024, 3, 12), QStringLiteral("Material"),
                     1, 100.0, kDlHours, kDlServices, kDlAnna});
        exec(QStringLiteral("insert into times (times_nr, project_nr, user_nr, itemdate, fromtime, tilltime, "
                            "minutespause, minutesneeded, comment, state, manualentry, lastchange) values (?, ?, ?, ?, "
                            "?, ?, 0, 120, 'Aufmaß', 0, 0, :utcnow)"),
             {kDlEntry, kDlUmbau, kDlBert, localAt(2024, 3, 12), localAt(2024, 3, 12, 9, 0),
              localAt(2024, 3, 12, 11, 0)});
        exec(QStringLiteral("insert into times (times_nr, project_nr, user_nr, itemdate, fromtime, tilltime, "
                            "minutespause, minutesneeded, comment, state, manualentry, lastchange) values (?, ?, ?, ?, "
                            "?, ?, 0, 60, 'Abnahme', 0, 0, :utcnow)"),
             {kDlAnnasEntry, kDlUmbau, kDlAnna, localAt(2024, 3, 13), localAt(2024, 3, 13, 14, 0),
              localAt(2024, 3, 13, 15, 0)});
        exec(QStringLiteral("insert into invoices (invoice_nr, invoicenumber, invoicename, client_nr, contact_nr, "
                            "project_nr, invoicetype, total, istemplate, isreadonly, invoicedate, templatename, "
                            "lastchange) values (?, 'R-2024-001', 'Umbau Teil 1', ?, ?, ?, 0, 0, 0, 0, ?, "
                            "'KL_INVOICE', :utcnow)"),
             {kDlInvoice, kDlKorn, kDlBuchhaltung, kDlUmbau, localAt(2024, 3, 1)});
        exec(QStringLiteral("insert into invoiceitems (invoiceitem_nr, itemdate, invoice_nr, itemtext, "
                            "quantity, price, pricesum, vatpercentage, itemtype, orderpos, itemunit_nr, "
                            "itemcategory_nr, lastchange) values (?, ?, ?, 'Planung', 1, 250, 250, 19, 0, 1, ?, ?, "
                            ":utcnow)"),
             {desktopLinksKey(7, 2), localAt(2024, 3, 1), kDlInvoice, kDlHours, kDlServices});
        exec(QStringLiteral("update {id system} set invoice_next_number = 2"));
        exec(QStringLiteral("insert into quotes (quote_nr, quotenumber, quotename, client_nr, contact_nr, project_nr, "
                            "state, istemplate, isreadonly, quotedate, lastchange) values (?, 'A-001', 'Dach neu', ?, "
                            "?, ?, 1, 0, 0, ?, :utcnow)"),
             {kDlQuote, kDlKorn, kDlBuchhaltung, kDlUmbau, localAt(2024, 3, 5)});
        exec(QStringLiteral("insert into todo (todo_nr, project_nr, user_nr, todocategory_nr, text, todonumber, "
                            "priority, istemplate, attachmentcount, notecount, lastchange) values (?, ?, ?, ?, 'Dach "
                            "prüfen', 5, 3, 0, 0, 1, :utcnow)"),
             {kDlTask, kDlUmbau, kDlAnna, kDlEmptyKey});
        exec(QStringLiteral("insert into notes (note_nr, todo_nr, project_nr, client_nr, notecategory_nr, subject, "
                            "date_created, creator_nr, lastchange) values (?, ?, ?, ?, ?, 'Ziegel zählen', ?, ?, "
                            ":utcnow)"),
             {kDlNote, kDlTask, kDlUmbau, kDlKorn, kDlEmptyKey, localAt(2024, 3, 13), kDlAnna});
        return !HasFailure();
    }

public:
    // The visible top-level window of the type that passes the test, once one
    // shows (nullptr when none shows within the wait).
    template <typename W>
    static W *waitForWindow(const std::function<bool(W *)> &which = {})
    {
        W *found = nullptr;
        KLTestWaitUntil([&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *window = qobject_cast<W *>(w); window && window->isVisible() && (!which || which(window))) {
                    found = window;
                    return true;
                }
            return false;
        });
        return found;
    }

    // Runs `act` on the first top-level window of the type once it has
    // shown (its show, with the reads it runs, over), no other dialog runs
    // its loop above it and it is `ready` (what the act looks at is there:
    // the act itself waits for nothing, so that the loops of the dialogs
    // above it can end); also on one that runs its own loop (the act may
    // close it). A window not ready within the wait gets the act all the
    // same; one that does not show fails the test, naming and closing the
    // dialog that shows instead.
    template <typename W>
    static void whenShows(std::function<void(W *)> act, std::function<bool(W *)> ready = {})
    {
        auto *poll = new TShownWatch(qApp);
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act, ready] {
            // the dialog that holds the loop, else the last window of the type
            W *found = nullptr;
            QWidget *modal = QApplication::activeModalWidget();
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *window = dynamic_cast<W *>(w);
                    window && window->isVisible() && poll->shown.contains(w) && (!modal || modal == w))
                    found = window;
            const bool waiting = poll->waited.elapsed() < 30000;
            if (waiting && (!found || (ready && !ready(found))))
                return;
            poll->stop();
            poll->deleteLater();
            if (found) {
                act(found);
                return;
            }
            // another window may hold its loop: named and closed, the test goes on
            QWidget *other = QApplication::activeModalWidget();
            ADD_FAILURE() << "no " << typeid(W).name() << " showed"
                          << (other ? " but " + std::string(other->metaObject()->className()) + " "
                                          + other->windowTitle().toStdString()
                                    : std::string());
            if (auto *dialog = qobject_cast<QDialog *>(other))
                dialog->reject();
        });
        poll->start();
    }

protected:
    // Every dialog the links opened, freed (the test's own windows are no dialogs).
    static void closeWindows()
    {
        QList<QPointer<QWidget>> dialogs;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w) && w->isVisible())
                dialogs << w;
        // a dialog may free others with it
        for (const QPointer<QWidget> &w : dialogs)
            delete w.data();
        QApplication::processEvents();
    }

    QStringList texts() const { return notifier->texts(); }

    // The first value of the statement as text ("<none>" without a row).
    QString firstValue(const QString &sql, const TKLBoundValues &values = {})
    {
        auto q = KLDBOpenSQLParams(sql, values, false, main);
        if (!q || q->IsEmpty())
            return QStringLiteral("<none>");
        q->First();
        return q->Fields(0).IsNull() ? QStringLiteral("<null>") : q->Fields(0).AsString();
    }

    TSysConfiguration *sys = nullptr;
};

} // namespace kl::test
