/*
 * Turns a document kind, a number and a template name into the titles, file names, store keys and
 * template path that the output works with. The template is settled in two steps:
 * KLDocumentTemplateName picks a name, then KLDocumentChooseTemplate turns it into a path or a
 * kind. The other functions change a report the caller already holds, by the names of its data
 * sets, memos and variables, or place the memos of the shipped letters. Nothing is kept between
 * calls.
 */
#include "kl_quoteprintrules.h"

#include "cachereload.h"
#include "enumcaptions.h"
#include "kl_listreport.h"
#include "kl_printrules.h"
#include "kl_reporttools.h"
#include "kl_sysutils.h"
#include "kl_templatefolder.h"
#include "klfuncs_text.h"
#include "reporttemplates.h"
#include "sysinfo.h"

#include <QFileInfo>

namespace kl {

using namespace report;

namespace {

QString pdfName(const QString &prefix, const QString &number)
{
    // The number is data and goes through KLMakeValidFilename; the prefix does not, so it has to
    // be fit for a file name as it stands.
    return KLPrintSetExtension(prefix + KLMakeValidFilename(number), QStringLiteral(".pdf"));
}

QString filingQuestion(const QString &what, const QString &title)
{
    // The two-argument arg() fills both places in one pass, so a title that itself contains "%1"
    // or "%2" is not filled again.
    return QStringLiteral("Wollen Sie %1 als PDF-Dokument\r\n\r\n\"%2\"\r\n\r\nin der Dokumentenverwaltung ablegen?")
        .arg(what, title);
}

} // namespace

TKLDocumentOutputTexts KLQuoteOutputTexts(TKLQuoteDocument document, const QString &quoteNumber, bool keySet)
{
    // Without a key the number is dropped even when one was passed, so it reaches neither the
    // title nor the file name.
    const QString number = keySet ? quoteNumber : QString();
    TKLDocumentOutputTexts t;
    if (document == TKLQuoteDocument::Quote) {
        t.title = keySet ? QStringLiteral("Angebot ") + number : QString();
        t.fileName = pdfName(QStringLiteral("Angebot_"), number);
        t.section = QStringLiteral("Quote");
        t.filingQuestion = filingQuestion(QStringLiteral("das Angebot"), t.title);
        t.filingCaption = QStringLiteral("Angebot in Dokumentenverwaltung");
        t.filingKey = QString::fromUtf16(KLQuoteFilingKey);
        t.documentFolder = QString::fromUtf16(KLQuoteDocumentFolder);
    } else {
        t.title = keySet ? QStringLiteral("Auftragsbestätigung ") + number : QString();
        // The order confirmation has two titles: for A-012 the title is "Auftragsbestätigung
        // A-012" and the print title "Auftragsbestätigung zu Angebot A-012". The filing question
        // below quotes the second.
        t.printTitle = keySet ? QStringLiteral("Auftragsbestätigung zu Angebot ") + number : QString();
        t.fileName = pdfName(QStringLiteral("Auftragsbestätigung_"), number);
        t.section = QStringLiteral("OrderConfirmation");
        t.filingQuestion = filingQuestion(QStringLiteral("die Auftragsbestätigung"), t.printTitle);
        t.filingCaption = QStringLiteral("Auftragsbestätigung in Dokumentenverwaltung");
        t.filingKey = QString::fromUtf16(KLOrderConfirmationFilingKey);
        t.documentFolder = QString::fromUtf16(KLOrderConfirmationDocumentFolder);
    }
    return t;
}

TKLDocumentOutputTexts KLReminderOutputTexts(const QString &invoiceNumber, bool keySet)
{
    const QString number = keySet ? invoiceNumber : QString();
    TKLDocumentOutputTexts t;
    t.title = keySet ? QStringLiteral("Zahlungserinnerung zu Rechnung ") + number : QString();
    t.fileName = pdfName(QStringLiteral("Zahlungserinnerung_Rechnung_"), number);
    t.section = QStringLiteral("InvoiceReminder");
    t.filingQuestion = filingQuestion(QStringLiteral("die Zahlungserinnerung"), t.title);
    t.filingCaption = QStringLiteral("Zahlungserinnerung in Dokumentenverwaltung");
    t.filingKey = QString::fromUtf16(KLQuoteFilingKey);
    t.documentFolder = QString::fromUtf16(KLReminderDocumentFolder);
    return t;
}

void KLQuoteAddItemRangeFields(TKLReport &report, const QString &itemDataSet)
{
    // Works on the text of the query: one that does not contain "select i.*," stays as it is,
    // without a message. The daterange_ test leaves a query alone that already has such fields, so
    // a second call changes nothing. A quantity of 1.5 gives 90 minutes.
    for (TKLDataSetDef &set : report.dataSets)
        if (set.name.compare(itemDataSet, Qt::CaseInsensitive) == 0 && !set.sql.contains(u"daterange_"))
            set.sql.replace(QStringLiteral("select i.*,"),
                            QStringLiteral("select i.*, %1,").arg(QString::fromUtf16(KLQuoteItemRangeFields)),
                            Qt::CaseInsensitive);
}

QStringList KLQuoteOptionalColumns(TKLQuoteDocument document)
{
    if (document == TKLQuoteDocument::Quote)
        return {QStringLiteral("ItemPos"),       QStringLiteral("CatalogNumber"), QStringLiteral("Quantity"),
                QStringLiteral("Discount"),      QStringLiteral("DiscountPrice"), QStringLiteral("Price"),
                QStringLiteral("PriceSum")};
    // Not the quote's list with additions: ItemDate, VATPercentage and VATPrice are new, and
    // Quantity comes after the two discount columns instead of before them.
    return {QStringLiteral("ItemDate"),      QStringLiteral("ItemPos"),       QStringLiteral("CatalogNumber"),
            QStringLiteral("Discount"),      QStringLiteral("DiscountPrice"), QStringLiteral("Quantity"),
            QStringLiteral("Price"),         QStringLiteral("PriceSum"),      QStringLiteral("VATPercentage"),
            QStringLiteral("VATPrice")};
}

QString KLDocumentTemplateName(const QString &callerName, bool ownIsSet, const QString &own,
                               const QString &defaultName)
{
    if (!callerName.trimmed().isEmpty())
        return callerName.trimmed();
    // A column that is set but blank still beats the default: with the default "KL_QUOTE", a NULL
    // column gives "KL_QUOTE" and a column of spaces gives an empty name, which
    // KLDocumentChooseTemplate treats as a simple one.
    return ownIsSet ? own.trimmed() : defaultName.trimmed();
}

TKLDocumentTemplateChoice KLDocumentChooseTemplate(const QString &name, const QString &folder, bool builtIn)
{
    QString dir = folder.isEmpty() ? GetReportPath() : folder;
    // An empty folder stays empty; with a slash added it would point to the root of the file
    // system.
    if (!dir.isEmpty() && !dir.endsWith(u'/'))
        dir += u'/';
    const QString n = name.trimmed();
    if (n.isEmpty() || KLIsSimpleTemplateName(n)) {
        if (builtIn)
            return {};
        // There is no file to name here, so the path for the message is the folder alone.
        return {TKLDocumentTemplateChoice::NotFound, dir};
    }
    const QString file = ReportFindTemplate(n, QString(), dir);
    // Only the last part of the template's file name is kept, so the reported path lies directly
    // in the template folder.
    if (file.isEmpty())
        return {TKLDocumentTemplateChoice::NotFound, dir + QFileInfo(KLReportTemplateFileName(n)).fileName()};
    return {TKLDocumentTemplateChoice::File, file};
}

QString KLOrderConfirmationTemplateNotFoundText(const QString &path)
{
    return QStringLiteral("Angebotsvorlage\r\r\"%1\"\r\rnicht gefunden.").arg(path);
}

void KLOrderConfirmationApplyTexts(TKLReport &report, const QString &title, const QString &textBefore,
                                   const QString &textAfter, const QDate &today)
{
    // Trimming serves the test only; a title with text in it is used with its spaces.
    const QString t = title.trimmed().isEmpty() ? QStringLiteral("Auftragsbestätigung") : title;
    ReportSetMemoText(report, QStringLiteral("lbreporttitle"), t);
    // An empty text leaves the template's own wording in the memo instead of blanking it; the same
    // holds for the text after the items.
    if (!textBefore.isEmpty())
        ReportSetMemoText(report, QStringLiteral("memCommentBefore"), textBefore);
    if (!textAfter.isEmpty())
        ReportSetMemoText(report, QStringLiteral("memcomment"), textAfter);
    // The cast gives null for a missing memDate and for an object of another type, and both are
    // passed over. Only this exact expression is replaced, in any case of letters; other text in
    // the memo stays, and so does a date written with a different expression.
    if (auto *date = dynamic_cast<TKLMemo *>(report.FindObject(QStringLiteral("memDate"))))
        date->text.replace(QStringLiteral("[sqlQuote.\"quotedate\"]"), DateToStr(TDateTime::fromQDate(today)),
                           Qt::CaseInsensitive);
}

TKLMemo *KLShippedTemplateMemo(TKLBand &band, const QString &name, const QString &text, double top, double left,
                               double width, double height, double size, TKLHAlign align)
{
    // ReportAddNamedMemo takes the height before the width, the reverse of this function. Both are
    // doubles, so the compiler does not notice a mix-up.
    return ReportAddNamedMemo(band, name, text, top, left, height, width, TKLBandAlign::None, align, size, false, true);
}

void KLShippedLetterHead(TKLBand &band)
{
    // The sender line ends at 0.9 cm and the address starts at 1.0 cm, so a second line would run
    // into it. The address ends at 3.6 cm before it grows, and the block at the right reaches from
    // 11 to 17 cm; memos placed below have to keep clear of both.
    TKLMemo *sender = KLShippedTemplateMemo(band, QStringLiteral("memAddressline"), QStringLiteral("[addressline]"),
                                            0.5, 0, 8.5, 0.4, 7);
    sender->wordWrap = false;
    sender->font.underline = true;
    TKLMemo *address = KLShippedTemplateMemo(band, QStringLiteral("memContactAddress"),
                                             QStringLiteral("[ContactAddress]"), 1.0, 0, 8.5, 2.6);
    address->stretch = TKLStretchMode::ActualHeight;
    TKLMemo *block = KLShippedTemplateMemo(band, QStringLiteral("memAddressblock"), QStringLiteral("[addressblock]"),
                                           0.5, 11, 6, 2.6, 8);
    block->stretch = TKLStretchMode::ActualHeight;
}

void KLReminderSetTitle(TKLReport &report, int level)
{
    report.SetVariable(QStringLiteral("reporttitle"), KLGetReminderleveltext(level));
}

} // namespace kl
