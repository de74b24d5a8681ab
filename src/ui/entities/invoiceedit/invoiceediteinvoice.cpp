// The invoice dialog's page "E-Rechnung": the EN 16931 business terms the
// invoice keeps besides its row, in their sections, and "Übernehmen".

#include "invoiceedit.h"

#include "invoiceeditrules.h"
#include "kl_pickdate.h"
#include "klentities.h"
#include "timeentrywidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kl {

namespace {

// One field of the page: its section, caption and place in the record.
struct TEInvoiceField {
    const char *section;
    const char *caption;
    QString TKLERechnungData::*text = nullptr;
    TDateTime TKLERechnungData::*date = nullptr;
};

const std::vector<TEInvoiceField> &eInvoiceFields()
{
    using E = TKLERechnungData;
    static const std::vector<TEInvoiceField> fields = {
        {"Rechnungsinformationen", "Rechnungsnr. (BT-1)", &E::invoice_number_BT1},
        {"Rechnungsinformationen", "Rechnungsdatum  (BT-2)", nullptr, &E::invoice_issue_date_BT2},
        {"Rechnungsinformationen", "Datum fällig (BT-9)", nullptr, &E::invoice_due_date_BT9},
        {"Rechnungsinformationen", "Projektreferenz (BT-11)", &E::project_number_BT11},
        {"Rechnungsinformationen", "Projektname  (BT-11-0)", &E::project_name_BT11_0},
        {"Rechnungsinformationen", "Vertragsreferenz (BT-12)", &E::contract_number_BT12},
        {"Rechnungsinformationen", "Bestellnummer (BT-13)", &E::order_number_BT13},
        {"Rechnungsinformationen", "Verkaufsauftragsreferenz (BT-14)", &E::assignment_number_BT14},
        {"Rechnungsinformationen", "Ausschreibung/Los-Kennung (BT-17)", &E::lot_number_BT17},
        {"Rechnungsinformationen", "Verkaufsobjektreferenz (BT-18)", &E::object_id_BT18},
        {"Käuferinformationen", "Leitweg-ID (BT-10)", &E::buyer_reference_BT10},
        {"Käuferinformationen", "Handelsname (BT-45)", &E::buyer_trading_name_BT45},
        {"Käuferinformationen", "Kennung  (BT-46)", &E::global_id_BT46},
        {"Käuferinformationen", "Rechtl. Registrierungs-ID (BT-47)", &E::buyer_legal_registration_id_BT47},
        {"Käufer Kontaktinformationen", "Käufer Ansprech./Kontaktstelle (BT-56)", &E::buyer_contact_point_BT56},
        {"Käufer Kontaktinformationen", "Telefonnummer Ansprechp./Kontaktstelle (BT-57)", &E::buyer_phone_number_BT57},
        {"Käufer Kontaktinformationen", "E-Mail Adresse Ansprechp./Kontaktstelle (BT-58)", &E::buyer_contact_email_BT58},
        {"Rechnungszeitraum", "Beginn (BT-73)", nullptr, &E::invoice_period_start_date_BT73},
        {"Rechnungszeitraum", "Ende (BT-74)", nullptr, &E::invoice_period_end_date_BT74},
        {"Verkäuferinformationen", "Handelsname (BT-28)", &E::seller_trading_name_BT28},
        {"Verkäuferinformationen", "Steuernummer (BT-32)", &E::seller_id_BT32},
        {"Verkäuferinformationen", "Bankverbindung (BT-85)", &E::payment_account_name_BT85},
        {"Verkäuferinformationen", "IBAN (BT-84)", &E::payment_account_id_BT84},
        {"Verkäuferinformationen", "BIC (BT-86)", &E::bic_BT86},
    };
    return fields;
}

} // namespace

void TfrmInvoiceEdit::buildERechnungPage()
{
    auto *outer = new QVBoxLayout(tsERechnung);
    auto *scroll = new QScrollArea(tsERechnung);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    auto *grid = new QGridLayout(content);
    QString section;
    int row = 0;
    for (const TEInvoiceField &f : eInvoiceFields()) {
        const QString name = QString::fromUtf8(f.section);
        if (name != section) {
            section = name;
            grid->addWidget(new QLabel(QStringLiteral("<B>%1</B>").arg(section), content), row++, 0, 1, 2);
        }
        QWidget *edit = nullptr;
        if (f.date) {
            auto *d = new TKLPickDate(content);
            d->setToolTip(QStringLiteral("Datum wählen"));
            d->OnChange = [this](TKLPickDate *) { edEI_project_number_bt11Change(); };
            edit = d;
        } else {
            auto *e = new QLineEdit(content);
            connect(e, &QLineEdit::textChanged, this, [this] { edEI_project_number_bt11Change(); });
            edit = e;
        }
        m_eInvoiceEdits.push_back(edit);
        grid->addWidget(new QLabel(QString::fromUtf8(f.caption), content), row, 0);
        grid->addWidget(edit, row++, 1);
    }
    auto *take = timeentrywidgets::addNamed(new QPushButton(QStringLiteral("Übernehmen"), content),
                                            "btnErechnungGetFromKLInvoice");
    take->setToolTip(QStringLiteral("Aus Rechnungsdaten übernehmen"));
    connect(take, &QPushButton::clicked, this, [this] { btnErechnungGetFromKLInvoiceClick(); });
    grid->addWidget(take, row++, 1, Qt::AlignLeft);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

void TfrmInvoiceEdit::displayERechnung()
{
    const bool was = noevents;
    noevents = true;
    const TKLERechnungData &e = objInvoice->objErechnung.fields;
    const auto &fields = eInvoiceFields();
    for (size_t i = 0; i < fields.size() && i < m_eInvoiceEdits.size(); ++i) {
        if (fields[i].date)
            static_cast<TKLPickDate *>(m_eInvoiceEdits[i])->setDate(e.*fields[i].date);
        else
            static_cast<QLineEdit *>(m_eInvoiceEdits[i])->setText(e.*fields[i].text);
    }
    noevents = was;
}

void TfrmInvoiceEdit::gatherERechnung()
{
    TKLERechnungData &e = objInvoice->objErechnung.fields;
    const auto &fields = eInvoiceFields();
    for (size_t i = 0; i < fields.size() && i < m_eInvoiceEdits.size(); ++i) {
        if (fields[i].date)
            e.*fields[i].date = static_cast<TKLPickDate *>(m_eInvoiceEdits[i])->Date();
        else
            e.*fields[i].text = static_cast<QLineEdit *>(m_eInvoiceEdits[i])->text();
    }
}

void TfrmInvoiceEdit::edEI_project_number_bt11Change()
{
    if (noevents)
        return;
    GatherInvoice();
}

void TfrmInvoiceEdit::btnErechnungGetFromKLInvoiceClick()
{
    GatherInvoice();
    KLInvoiceEditFillERechnung(objInvoice->fields, objInvoice->objErechnung.fields, objInvoice->adc);
    displayERechnung();
}

} // namespace kl
