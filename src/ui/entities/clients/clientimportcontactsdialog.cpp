// The client import dialog for the contact source.

#include "clientimportcontactsdialog.h"

#include "guidtext.h"
#include "kl_clock.h"
#include "kl_datalistview.h"
#include "kl_importframe.h"
#include "kl_daterangeedit.h"
#include "kl_notifier.h"
#include "kl_pickdate.h"
#include "kl_progresswindowadapter.h"
#include "kl_searchpicker.h"
#include "kl_wizardheader.h"
#include "kluserparams.h"
#include "modelsql.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace kl {

namespace {

const QString kContactDialogSection = QStringLiteral("frmClientsImportOutlook");
const QString kContactDialogCaption = QStringLiteral("Kundenimport");

template <class W> W *contactNamed(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

TqvKLDateRangeComboDropdownItems contactImportRanges()
{
    return {klfdDateAll,        klfdDateToday,      klfdDateYesterday,  klfdDateThisWeek,   klfdDateLastWeek,
            klfdDateThisMonth,  klfdDateLastMonth,  klfdDateLast3Days,  klfdDateLast7Days,  klfdDateLast14Days,
            klfdDateLast21Days, klfdDateLast30Days, klfdDateThisYear,   klfdDateLastYear,   klfdDateUserdefined};
}

} // namespace

TfrmClientsImportOutlook::TfrmClientsImportOutlook(QWidget *owner)
    : TfrmKLBaseDialog(owner, kContactDialogSection)
{
    setWindowTitle(kContactDialogCaption);
    dialogheader->SetTitel(QStringLiteral("Kundenimport aus den Outlook-Kontakten"));
    dialogheader->SetText({QStringLiteral("Bitte wählen Sie die Kontakteinträge aus, die in den Vantrel übertragen "
                                          "werden sollen. Falls diese bereits vorhanden sind, werden die Daten "
                                          "aktualisiert.")});
    btnOk->setText(QStringLiteral("&Importieren"));
    btnCancel->setText(QStringLiteral("Abbruch"));
    SetHelpTopic(QStringLiteral("import_outlook.htm"));
    CenterOnOwner = true;
    buildControls();
    disconnect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnOk, &QPushButton::clicked, this, &TfrmClientsImportOutlook::btnOkClick);
    ProgressFactory = [this](const QString &caption) { return KLCreateProgressWindow(caption, this); };

    TimerShow = new QTimer(this);
    TimerShow->setInterval(100);
    TimerShow->setSingleShot(true);
    connect(TimerShow, &QTimer::timeout, this, [this] { ReadList(); });
    dialogheader->setFixedHeight(72);
    resize(1200, 660);
    setMinimumSize(760, 480);
    updateButtons();
}

TfrmClientsImportOutlook::~TfrmClientsImportOutlook() = default;

void TfrmClientsImportOutlook::buildControls()
{
    auto *content = new QVBoxLayout;
    content->setContentsMargins(8, 6, 8, 6);
    static_cast<QVBoxLayout *>(paMain->layout())->insertLayout(0, content, 1);

    const TKLImportSourceRow source = KLAddImportSourceRow(this, paMain, QStringLiteral("Lesen aus Outlook-Ordner"),
                                                           QStringLiteral("Ordner wählen"), [this] { chooseFolder(); });
    gbOutlookFolder = source.box;
    cbOutlookFolder = source.edit;
    btnOutlookFolder = source.button;
    // a click asks for a folder; its menu also takes one vCard file
    auto *sourceMenu = new QMenu(btnOutlookFolder);
    sourceMenu->setObjectName(QStringLiteral("pmSource"));
    sourceMenu->addAction(QStringLiteral("Ordner wählen ..."), this, &TfrmClientsImportOutlook::chooseFolder)
        ->setObjectName(QStringLiteral("miChooseFolder"));
    sourceMenu->addAction(QStringLiteral("vCard-Datei wählen ..."), this, &TfrmClientsImportOutlook::chooseFile)
        ->setObjectName(QStringLiteral("miChooseFile"));
    btnOutlookFolder->setMenu(sourceMenu);
    btnOutlookFolder->setPopupMode(QToolButton::MenuButtonPopup);
    content->addWidget(gbOutlookFolder);

    gbSucheNotizen = contactNamed(new QGroupBox(QStringLiteral("Suche"), paMain), "gbSucheNotizen");
    auto *sg = new QGridLayout(gbSucheNotizen);
    edFilterText = contactNamed(new TKLSearchEdit(gbSucheNotizen), "edFilterText");
    cbFilterDateRange = contactNamed(new TqvKLDateRangeCombo(gbSucheNotizen), "cbFilterDateRange");
    cbFilterDateRange->SetDropdownItems(contactImportRanges());
    lbFilterDatumVon = new QLabel(QStringLiteral("Von"), gbSucheNotizen);
    edFilterDatumVon = contactNamed(new TKLPickDate(gbSucheNotizen), "edFilterDatumVon");
    lbFilterDatumBis = new QLabel(QStringLiteral("Bis"), gbSucheNotizen);
    edFilterDatumBis = contactNamed(new TKLPickDate(gbSucheNotizen), "edFilterDatumBis");
    edFilterDatumVon->setFixedWidth(110);
    edFilterDatumBis->setFixedWidth(110);
    cbFilterDateRange->SetDateEditFrom(edFilterDatumVon);
    cbFilterDateRange->SetDateEditTill(edFilterDatumBis);
    const auto caption = [gb = gbSucheNotizen](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text, gb);
        label->setBuddy(buddy);
        return label;
    };
    sg->addWidget(caption(QStringLiteral("&Text"), edFilterText), 0, 0);
    sg->addWidget(edFilterText, 0, 1, 1, 5);
    sg->addWidget(caption(QStringLiteral("&Erstellt"), cbFilterDateRange), 1, 0);
    sg->addWidget(cbFilterDateRange, 1, 1);
    sg->addWidget(lbFilterDatumVon, 1, 2);
    sg->addWidget(edFilterDatumVon, 1, 3);
    sg->addWidget(lbFilterDatumBis, 1, 4);
    sg->addWidget(edFilterDatumBis, 1, 5);
    sg->setColumnStretch(6, 1);
    content->addWidget(gbSucheNotizen);
    const auto filterChanged = [this] {
        if (!m_noEvents)
            ReadList();
    };
    edFilterText->OnButtonClick = [filterChanged](QObject *) { filterChanged(); };
    cbFilterDateRange->OnFilterDateChanged = [filterChanged](QObject *) { filterChanged(); };
    edFilterDatumVon->OnChange = [filterChanged](TKLPickDate *) { filterChanged(); };
    edFilterDatumBis->OnChange = [filterChanged](TKLPickDate *) { filterChanged(); };

    const TKLImportTickList ticks = KLAddImportTickList(
        this, paMain, QStringLiteral("Kontakte"), "gbMain", "lvFields", [this](bool on) { setTicks(on); },
        [this] { updateButtons(); });
    gbMain = ticks.box;
    btnSelectAll = ticks.selectAll;
    btnSelectNone = ticks.selectNone;
    lvFields = ticks.list;
    pmList = ticks.menu;
    lvFields->setColumnCount(7);
    lvFields->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Erstellt"), QStringLiteral("Firma"),
                               QStringLiteral("Kundennr."), QStringLiteral("Ort"), QStringLiteral("Telefon"),
                               QStringLiteral("E-Mail")});
    // The date, number and phone keep their widths; the texts share the rest,
    // so the list fits the dialog's width without scrolling.
    const int widths[] = {200, 120, 150, 80, 150, 120, 200};
    for (int c = 0; c < 7; ++c) {
        lvFields->setColumnWidth(c, widths[c]);
        const bool fixed = c == 1 || c == 3 || c == 5;
        lvFields->header()->setSectionResizeMode(c, fixed ? QHeaderView::Interactive : QHeaderView::Stretch);
    }
    lvFields->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    content->addWidget(gbMain, 1);
    ticks.menuAll->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    ticks.menuNone->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+A")));
    addAction(ticks.menuAll);
    addAction(ticks.menuNone);

    chkbxSaveBackClientIdToOutlook = contactNamed(
        new QCheckBox(QStringLiteral("Kundennr. nach Outlook zurückschreiben"), paMain), "chkbxSaveBackClientIdToOutlook");
    chkbxSaveBackClientIdToOutlook->setToolTip(QStringLiteral("Der Outlookkontakt erhält die interne Kundennummer "
                                                              "des Vantrel um ein späteres Aktualisieren zu "
                                                              "ermöglichen"));
    chkbxSaveBackClientIdToOutlook->setChecked(true);
    content->addWidget(chkbxSaveBackClientIdToOutlook);
}

void TfrmClientsImportOutlook::SetSource(std::unique_ptr<IContactSource> source)
{
    m_source = std::move(source);
    cbOutlookFolder->setText(m_source ? m_source->caption() : QString());
    if (isVisible() && !m_noEvents)
        ReadList();
}

QString KLAskContactSourcePath(QWidget *owner, const QString &path)
{
    TFileQuery query;
    query.kind = TFileQueryKind::Folder;
    query.caption = QStringLiteral("Bitte wählen Sie einen Outlookordner aus dem Sie die Kontakte einlesen wollen.");
    query.owner = owner;
    QString chosen = path;
    return AskFileName(query, chosen) ? chosen : QString();
}

QString KLAskContactSourceFile(QWidget *owner, const QString &path)
{
    TFileQuery query;
    query.kind = TFileQueryKind::OpenFile;
    query.caption = QStringLiteral("Bitte wählen Sie die vCard-Datei aus, aus der Sie die Kontakte einlesen wollen.");
    query.filter = QStringLiteral("vCard (*.vcf)|*.vcf");
    query.owner = owner;
    QString chosen = path;
    return AskFileName(query, chosen) ? chosen : QString();
}

void TfrmClientsImportOutlook::chooseFolder()
{
    const QString path = KLAskContactSourcePath(this, KLContactSourcePath());
    if (path.isEmpty())
        return;
    KLSetContactSourcePath(path);
    SetSource(std::make_unique<TKLVCardContactSource>(path));
    ReadList();
}

void TfrmClientsImportOutlook::chooseFile()
{
    const QString path = KLAskContactSourceFile(this, KLContactSourcePath());
    if (path.isEmpty())
        return;
    KLSetContactSourcePath(path);
    SetSource(std::make_unique<TKLVCardContactSource>(path));
    ReadList();
}

TKLContactImportFilter TfrmClientsImportOutlook::Filter() const
{
    TKLContactImportFilter f;
    f.text = edFilterText->Searchtext();
    f.range = cbFilterDateRange->FilterDate();
    f.from = edFilterDatumVon->Date();
    f.till = edFilterDatumBis->Date();
    return f;
}

void TfrmClientsImportOutlook::ReadList()
{
    TimerShow->stop();
    const QScopedValueRollback<bool> quiet(m_noEvents, true);
    lvFields->NoEvents = true;
    lvFields->Clear();
    m_rows.clear();
    if (m_source) {
        const KLModelWaitCursor wait;
        const TKLContactImportList list = KLReadContactImportList(*m_source, Filter(), Today());
        if (!list.read)
            ShowMessageOwner(this, list.error, QStringLiteral("Outlookimport"), TMsgDlgType::mtError);
        // The entries that could not be read, in one message; the others are listed.
        if (!list.itemErrors.isEmpty())
            ShowMessageOwner(this, list.itemErrors.join(QStringLiteral("\r\r")), kContactDialogCaption,
                             TMsgDlgType::mtError);
        m_rows = list.rows;
        for (const TKLContactImportRow &r : std::as_const(m_rows)) {
            TListviewDataItem *row = lvFields->AddDataitem(r.caption, NewGuidString(), 0, -1);
            for (int c = 0; c < r.columns.size(); ++c)
                row->item->setText(c + 1, r.columns.at(c));
            row->item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    lvFields->NoEvents = false;
    updateButtons();
    setProperty("klBusy", false);
}

QList<TKLContact> TfrmClientsImportOutlook::TickedContacts() const
{
    QList<TKLContact> ticked;
    for (int i = 0; i < lvFields->RowCount() && i < m_rows.size(); ++i)
        if (TListviewDataItem *row = lvFields->GetDataitem(i); row && row->Checked())
            ticked << m_rows.at(i).contact;
    return ticked;
}

void TfrmClientsImportOutlook::setTicks(bool on)
{
    if (on)
        lvFields->CheckAll();
    else
        lvFields->UncheckAll();
    updateButtons();
}

void TfrmClientsImportOutlook::updateButtons()
{
    const bool free = cbFilterDateRange->FilterDate() == klfdDateUserdefined;
    for (QWidget *w : {static_cast<QWidget *>(lbFilterDatumVon), static_cast<QWidget *>(edFilterDatumVon),
                       static_cast<QWidget *>(lbFilterDatumBis), static_cast<QWidget *>(edFilterDatumBis)})
        w->setVisible(free);
    btnOk->setEnabled(lvFields->RowCount() > 0 && lvFields->CheckCount() > 0);
    btnSelectAll->setEnabled(lvFields->RowCount() > 0);
    btnSelectNone->setEnabled(lvFields->CheckCount() > 0);
    gbMain->setTitle(KLContactImportListCaption(lvFields->RowCount()));
}

void TfrmClientsImportOutlook::btnOkClick()
{
    const QList<TKLContact> ticked = TickedContacts();
    if (ticked.isEmpty() || !m_source)
        return;
    std::unique_ptr<TKLProgressWindow> progress;
    const TKLContactImportResult result = KLRunContactImport(
        this, *m_source, ticked, chkbxSaveBackClientIdToOutlook->isChecked(),
        [&](int index, int total, const QString &name) {
            if (!progress) {
                progress = ProgressFactory(kContactDialogCaption);
                if (progress)
                    progress->SetMax(total);
            }
            if (!progress)
                return true;
            if (index > 0) {
                progress->SetPosition(index);
                progress->ProcessMessages();
                if (progress->Canceled())
                    return false;
            }
            progress->SetText(name);
            progress->SetText2(QStringLiteral("Datensatz %1 / %2").arg(index + 1).arg(total));
            progress->ProcessMessages();
            return !progress->Canceled();
        });
    progress.reset();
    m_imported += result.added + result.changed;
    // Also after "no" to the question: the client list reads again.
    accept();
}

void TfrmClientsImportOutlook::ReadSettings()
{
    TfrmKLBaseDialog::ReadSettings();
    if (m_settingsRead)
        return;
    m_settingsRead = true;
    const QScopedValueRollback<bool> quiet(m_noEvents, true);
    chkbxSaveBackClientIdToOutlook->setChecked(
        KLReadUserParam(kContactDialogSection, QStringLiteral("chkbxSaveBackClientIdToOutlook"), true).toBool());
    const int range =
        KLReadUserParam(kContactDialogSection, QStringLiteral("cbFilterDateRange"), int(klfdDateThisMonth)).toInt();
    const TqvKLTreeFilterDate filter =
        contactImportRanges().contains(TqvKLTreeFilterDate(range)) ? TqvKLTreeFilterDate(range) : klfdDateThisMonth;
    if (filter == klfdDateUserdefined) {
        const double today = DateOf(Today()).days();
        edFilterDatumVon->setDate(
            TDateTime(KLReadUserParam(kContactDialogSection, QStringLiteral("edFilterDatumVon"), today).toDouble()));
        edFilterDatumBis->setDate(
            TDateTime(KLReadUserParam(kContactDialogSection, QStringLiteral("edFilterDatumBis"), today).toDouble()));
    }
    cbFilterDateRange->SetFilterDate(filter);
    updateButtons();
}

void TfrmClientsImportOutlook::WriteSettings()
{
    TfrmKLBaseDialog::WriteSettings();
    if (!m_settingsRead)
        return;
    KLWriteUserParam(kContactDialogSection, QStringLiteral("chkbxSaveBackClientIdToOutlook"),
                     chkbxSaveBackClientIdToOutlook->isChecked());
    KLWriteUserParam(kContactDialogSection, QStringLiteral("cbFilterDateRange"), int(cbFilterDateRange->FilterDate()));
    if (cbFilterDateRange->FilterDate() == klfdDateUserdefined) {
        KLWriteUserParam(kContactDialogSection, QStringLiteral("edFilterDatumVon"), edFilterDatumVon->Date().days());
        KLWriteUserParam(kContactDialogSection, QStringLiteral("edFilterDatumBis"), edFilterDatumBis->Date().days());
    }
}

void TfrmClientsImportOutlook::Displaystatus()
{
    if (lvFields)
        updateButtons();
}

void TfrmClientsImportOutlook::showEvent(QShowEvent *event)
{
    TfrmKLBaseDialog::showEvent(event);
    // Busy until the timer has read the list (a picture waits for it).
    setProperty("klBusy", true);
    TimerShow->start();
}

void TfrmClientsImportOutlook::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && btnHelp->isVisible()) {
        btnHelp->click();
        return;
    }
    TfrmKLBaseDialog::keyReleaseEvent(event);
}

bool ShowClientsImportOutlook(QWidget *owner)
{
    std::unique_ptr<IContactSource> source = KLConfiguredContactSource();
    if (!source && KLContactSourcePath().isEmpty()) {
        // Nothing set up yet: the user picks the folder first.
        const QString path = KLAskContactSourcePath(owner, QString());
        if (!path.isEmpty()) {
            KLSetContactSourcePath(path);
            source = KLConfiguredContactSource();
        }
    }
    if (!source) {
        ShowMessageOwner(owner, KLContactSourceUnreachableText(KLContactSourcePath()), QStringLiteral("Outlookimport"),
                         TMsgDlgType::mtError);
        return false;
    }
    TfrmClientsImportOutlook form(owner);
    form.SetSource(std::move(source));
    return form.exec() == QDialog::Accepted;
}

} // namespace kl
