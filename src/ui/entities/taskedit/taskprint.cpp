// The prints of one task and of one note on the report engine.
#include "taskprint.h"

#include "tasktemplatepicker.h"

#include "configuration.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_colors.h"
#include "kl_frmprint.h"
#include "kl_listreport.h"
#include "kl_printrules.h"
#include "kl_reportengine.h"
#include "kl_rtf.h"
#include "kl_formatsettings.h"
#include "kl_notifier.h"
#include "klfuncs_misc.h"
#include "printoptions.h"
#include "rights.h"
#include "states.h"
#include "sysconfiguration.h"
#include "taskcommands.h"
#include "tasktreetypes.h"
#include "waitcursorscope.h"

#include <QTextDocument>

namespace kl {

using namespace report;

namespace {

// The handlers read fields through this name, while the memo texts spell the data set out as
// sqlquery. Both must mean the same data set, or the visibility rules would look at other values
// than the ones printed.
const QString kPrintDataSet = QString::fromUtf16(KLReportDataSetName);

// The texts of the card that the handlers set again for every row.
const QString kFromText = QStringLiteral("Zu erledigen ab:") + QStringLiteral(" [sqlquery.\"ToBeDoneFrom\"]");
const QString kTillText = QStringLiteral("Fällig am:") + QStringLiteral(" [sqlquery.\"ToBeDoneTill\"]");

// Hours and minutes of a minutes field: "1 h 30 min", "45 min", "1 h ".
// Both in whole numbers (div and mod): a fraction of an hour times 60 can
// fall just short of the minute it stands for.
QString durationExpression(const QString &field)
{
    // The field reference goes in first, then the last arg() puts it into every %1 of the
    // expression at once. With 90 the parts give 90 div 60 = 1 and 90 mod 60 = 30, so "1 h 30
    // min". With 0 both parts are empty and only the label would remain, which is why the task
    // handler hides such a memo.
    const QString f = QStringLiteral("<sqlquery.\"%1\">").arg(field);
    return QStringLiteral(" [iif((%1 div 60) = 0,'',inttostr(%1 div 60)+ ' h ')]"
                          "[iif((%1 mod 60) = 0,'',inttostr(%1 mod 60)+ ' min')]")
        .arg(f);
}

// Reads one field for a before-print handler. Without the data set the value stays as constructed,
// so the caller gets a result in either case and needs no check of its own.
TVariant printField(TKLReportEngine &engine, const QString &dataSet, const char *field)
{
    TVariant value;
    if (const TKLReportDataSet *set = engine.DataSet(dataSet))
        set->Value(QLatin1String(field), value);
    return value;
}

// A field the card leaves out: NULL, an empty text or 0.
bool printFieldIsZero(const TVariant &value)
{
    // Emptiness is asked first, so the conversions below see only real values. Text is compared
    // after trimming: " 0 " counts as zero, but "0,00" does not. Anything that is not text is
    // judged as a number, which covers dates stored as 0.
    if (value.isEmpty())
        return true;
    if (value.isTextKind()) {
        const QString text = value.toString().trimmed();
        return text.isEmpty() || text == u"0";
    }
    return value.toDouble() == 0;
}

// Creates a memo of the card with the shared look: left-aligned, size 10, one line. Top and width
// go on in centimetres, but the left edge is converted to report units here, so callers give all
// three in centimetres. An empty name keeps whatever ReportCreateMemo set; a memo that a handler
// looks up needs a name. Callers with long texts switch wordWrap on again afterwards.
TKLMemo *printMemo(TKLReport &report, TKLBand &band, const QString &name, const QString &text, double topCm,
                   double leftCm, double widthCm, const QString &displayFormat = QString())
{
    TKLMemo *memo = ReportCreateMemo(report, band, text, TKLHAlign::Left, widthCm, topCm, leftCm * KLReportCm,
                                     TKLBandAlign::None, 2, displayFormat, TFontStyles{}, 10, false);
    if (!name.isEmpty())
        memo->name = name;
    memo->wordWrap = false;
    return memo;
}

// Replaces the text of a memo found by name. An object that is absent or of another type is passed
// over silently, so a renamed memo simply stops being updated. The expression switch is written on
// every call: with false, square brackets in the text print as they are.
void setMemoText(TKLReport &report, const char *name, const QString &text, bool expressions = true)
{
    if (TKLReportObject *object = report.FindObject(QLatin1String(name)); object && object->type() == TKLObjectType::Memo) {
        auto *memo = static_cast<TKLMemo *>(object);
        memo->text = text;
        memo->allowExpressions = expressions;
    }
}

// Shows or hides an object by name and ignores a name that is not found. Callers pass both true
// and false for each row, because the object keeps the state of the row before.
void setVisible(TKLReport &report, const char *name, bool visible)
{
    if (TKLReportObject *object = report.FindObject(QLatin1String(name)))
        object->visible = visible;
}

// The rich text of a field on the child band: shown only when the field
// holds text. A description kept as plain text or HTML is turned into RTF
// for the row, and its brackets stay text: the row's content is no template.
void registerRichChildHandler(TKLReportEngine &engine, const QString &dataSet, const char *field,
                              const QString &richName)
{
    // The handler runs long after this function has returned, so it holds its own copies of the
    // names; the raw field pointer is turned into a QString for that reason.
    const QString fieldName = QLatin1String(field);
    // The event name must equal the one addRichChild puts on the band. The handler is registered
    // for any pass because startSingleReport makes the report run twice: a band hidden in one pass
    // only would shift the page breaks that the page count rests on.
    engine.RegisterHandler(QStringLiteral("ChildCommentOnBeforePrint"),
                           [dataSet, fieldName, richName](TKLReportEngine &e, const QString &sender, QString *) {
                               TVariant value;
                               if (const TKLReportDataSet *set = e.DataSet(dataSet))
                                   set->Value(fieldName, value);
                               const QString text = value.isEmpty() ? QString() : value.toString();
                               // The sender is the name of the band being printed. A text of
                               // blanks alone hides it as well, and a missing data set leaves the
                               // text empty with the same result.
                               if (TKLBand *band = e.Report().FindBand(sender))
                                   band->visible = !text.trimmed().isEmpty();
                               TKLReportObject *object = e.Report().FindObject(richName);
                               if (!object || object->type() != TKLObjectType::RichText)
                                   return true;
                               auto *rich = static_cast<TKLRichTextObject *>(object);
                               // Leading blanks do not matter for recognising RTF. This branch
                               // binds the object to the field again, because an earlier row with
                               // plain text or HTML may have cleared the binding in the other
                               // branch.
                               if (text.trimmed().startsWith(QStringLiteral("{\\rtf"))) {
                                   rich->dataSetName = dataSet;
                                   rich->dataField = fieldName;
                                   rich->content.clear();
                                   rich->expressionDelimiters = QStringLiteral("[,]");
                               } else {
                                   // Qt's heuristic decides between HTML and plain text. Plain
                                   // text must not go through setHtml, which would fold its line
                                   // breaks into spaces.
                                   QTextDocument document;
                                   if (Qt::mightBeRichText(text))
                                       document.setHtml(text);
                                   else
                                       document.setPlainText(text);
                                   // The binding is removed so that the converted content stands
                                   // and not the raw field, which is not RTF here.
                                   rich->dataField.clear();
                                   rich->content = KLRtfWriteString(document);
                                   rich->expressionDelimiters.clear();
                               }
                               return true;
                           },
                           TKLHandlerPasses::AnyPass);
}

// The rich text on the child band, its before-print handler and a spacer after it.
void addRichChild(TKLReport &report, TKLPage &page, TKLBand &parent, const QString &field, double topCm)
{
    // The bands are chained by name: parent, then ChildComment, then ChildSpacer. The band, event
    // and object names are fixed, so a report can take this block only once.
    TKLBand *child = ReportCreateChild(report, page, false, TKLLineStyle::Solid, 0.6, topCm);
    child->name = QStringLiteral("ChildComment");
    child->stretch = true;
    // the spacer after the text stays when an empty text hides it
    child->printChildIfInvisible = true;
    child->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ChildCommentOnBeforePrint"));
    // This link replaces any child the parent had before, so a caller that wants a band in between
    // links that one first and passes it as the parent, as the task report does.
    parent.childName = child->name;
    TKLRichTextObject *rich =
        ReportAddRichChildMemo(*child, kPrintDataSet, field, false, 10, TFontStyles{}, TKLBandAlign::None, 0, 18);
    // registerRichChildHandler is given this same name to find the object; if the two differ, the
    // text is not converted for the row.
    rich->name = QStringLiteral("richComment");
    rich->top = 0;
    TKLBand *spacer = ReportCreateChild(report, page, false, TKLLineStyle::Solid, 1, topCm + 1);
    spacer->name = QStringLiteral("ChildSpacer");
    child->childName = spacer->name;
}

// Without a loaded system configuration the name is empty and goes on to CreateTreeReportEx like
// that.
QString printTemplateName()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys ? sys->Printtemplate : QString();
}

// A missing configuration counts as no, so the header is then read without asking for the QR code.
bool qrCodeAsked()
{
    const TConfiguration *config = KLConfiguration();
    return config && config->TodoPrintQRCode;
}

bool runSinglePrintDialog(QWidget *owner, TKLReportEngine &engine, const QString &title, const QString &fileName)
{
    TKLPrintOptions options;
    options.reporttitle = title;
    options.FileName = SafeFileName(fileName);
    // An opener placed in the slot takes over the whole dialog and its result becomes the result
    // of the print. With an empty slot the normal print dialog opens. Both paths get the same
    // title and the same file name from SafeFileName.
    const TKLSinglePrintDialog opener = KLSinglePrintDialogOpener().get();
    if (opener)
        return opener(owner, engine, options);
    return ShowPrintDialogFor(owner, engine, options.reporttitle, options.FileName, QString(), QString(), QString(),
                              QString());
}

// Creates the report on the print template with the header values, binds
// the key to the report variable and returns the master-data band over the
// print statement (nullptr with *error when the template does not load).
TKLBand *startSingleReport(TKLReportEngine &engine, const QString &title, const TKLReportHeaderValues &header,
                           const QString &sql, const QString &keyVariable, const QString &key, QString *error)
{
    TKLTreeReportArgs args;
    args.title = title;
    args.templateName = printTemplateName();
    args.header = header;
    // Set after the header has been copied, so these prints carry no signature whatever the
    // caller's values say; the caller's own object stays unchanged.
    args.header.signature = false;
    args.showHeader = true;
    args.orientation = poPortrait;
    TKLReport &report = engine.Report();
    if (!CreateTreeReportEx(report, args, error))
        return nullptr;
    // the footer counts the pages
    report.doublePass = true;
    // The template is named in the configuration and may be laid out freely, so its page is
    // checked before anything is placed on it.
    TKLPage *page = ReportFindPage1(report);
    if (!page) {
        if (error)
            *error = QStringLiteral("Die Vorlage hat keine Seite \"Page1\".");
        return nullptr;
    }
    // The key travels as a report variable and the query parameter below refers to that variable
    // by name. The key is therefore not written into the statement text, and quotes in it cannot
    // change the SQL.
    report.SetVariable(keyVariable, key);
    TKLBand *band = ReportAddMasterData(engine, *page, kPrintDataSet, nullptr, sql,
                                        QString::fromUtf16(KLReportMasterData), 7, 5.2);
    band->stretch = true;
    // The definition is looked up only after ReportAddMasterData has been given the statement
    // under this data set name. The map goes from the parameter name to the variable name, not to
    // the key itself.
    if (TKLDataSetDef *def = report.FindDataSet(kPrintDataSet))
        def->parameters.insert(QString::fromUtf16(KLPrintKeyParameter), keyVariable);
    return band;
}

// Builds the report with the wait cursor and hands it to the print dialog;
// a report that cannot be built is reported and prints nothing.
bool runSinglePrint(QWidget *owner, const std::function<bool(TKLReportEngine &, QString *)> &build,
                    const std::function<std::pair<QString, QString>()> &titleAndFileName)
{
    // The engine works on this report by reference, so the report is declared first and destroyed
    // last. Both live until the dialog has closed.
    TKLReport report;
    TKLReportEngine engine(report);
    {
        // The block ends the wait cursor before the print dialog opens; without it the hourglass
        // would stay for as long as the dialog is shown.
        const WaitCursorScope wait;
        QString error;
        if (!build(engine, &error)) {
            ShowMessageOwner(owner, error, QStringLiteral("Drucken"), TMsgDlgType::mtError);
            return false;
        }
    }
    // Asked only after the build has succeeded: the callers' functions read a header that the
    // build fills, so an earlier call would return empty names.
    const auto [title, fileName] = titleAndFileName();
    return runSinglePrintDialog(owner, engine, title, fileName);
}

} // namespace

// Builds the task card in steps that depend on each other: check the key, read the header, create
// the band, place the memos, then register the handlers. The handlers hold no pointers to the
// memos and find them by name at print time, so renaming a memo means changing its handler too. On
// false *error tells why; header and error may be null. The header is filled before the template
// is loaded, so it can be set even when the result is false.
bool KLBuildTodoReport(TKLReportEngine &engine, const QString &todo_nr, TKLTodoPrintHeader *header, QString *error)
{
    if (!KLKeyUsable(todo_nr, u"KLPrintTodo", TKLKeyUse::MustBeSet)) {
        if (error)
            *error = QStringLiteral("Keine Aufgabe zum Drucken angegeben.");
        return false;
    }
    const TKLTodoPrintHeader h = KLReadTodoPrintHeader(todo_nr, qrCodeAsked());
    if (header)
        *header = h;
    TKLReportHeaderValues values;
    values.client = h.clientText;
    values.project = h.projectText;
    values.employee = h.userText;
    values.qrText = h.qrText;
    TKLBand *band = startSingleReport(engine, QStringLiteral("Aufgabe"), values, KLTodoPrintSQL(),
                                      QString::fromUtf16(KLTodoPrintKeyVariable), todo_nr, error);
    if (!band)
        return false;
    TKLReport &report = engine.Report();
    TKLPage *page = band->page;
    // The printable size comes in report units; divided by KLReportCm it gives the centimetres
    // printMemo expects. On 18 cm the subject covers 0 to 15.8 and the number 16 to 18, which
    // leaves a gap of 0.2.
    const double widthCm = page->PrintableSize().width() / KLReportCm;
    const QString shortDate = FormatSettings().ShortDateFormat;

    // the number at the right, the subject across the rest
    TKLMemo *number = printMemo(report, *band, QStringLiteral("memTodoNumber"),
                                QStringLiteral("#[sqlquery.\"todonumber\"]"), 0, widthCm - 2, 2);
    number->hAlign = TKLHAlign::Right;
    number->align = TKLBandAlign::Right;
    number->fill = Qt::white;
    number->font.color = Qt::gray;
    TKLMemo *subject = printMemo(report, *band, QStringLiteral("memText"), QStringLiteral("[sqlquery.\"text\"]"), 0, 0,
                                 widthCm - 2.2);
    subject->font.bold = true;
    subject->height *= 1.5;
    subject->wordWrap = true;
    ReportAddLine(*band, TKLLineStyle::Solid, 0.95);

    // the left column: created, done, from, due, priority, category, progress, state;
    // the durations at the right
    printMemo(report, *band, QStringLiteral("memDateCreated"),
              QStringLiteral("Erstellt:") +
                  QStringLiteral(" [sqlquery.\"date_created\"] ([trim(<sqlquery.\"creatorname\">)])"),
              1.1, 0, 12.5, shortDate);
    TKLMemo *done = printMemo(report, *band, QStringLiteral("memDonedate"),
                              QStringLiteral("Erledigt:") + QStringLiteral(" [sqlquery.\"DoneDate\"]"), 1.65, 0, 12.5,
                              shortDate);
    // The handler ignores its sender and sets the whole card. It hangs on three memos, and running
    // it again for the same row gives the same result.
    done->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("memDateBeforePrint"));
    printMemo(report, *band, QStringLiteral("memMinutesEstimated"),
              QStringLiteral("Geschätzte Dauer:") + durationExpression(QStringLiteral("minutesestimated")), 1.1, 13.3,
              4.7);
    printMemo(report, *band, QStringLiteral("memMinutesNeeded"),
              QStringLiteral("Benötigt") + u':' + durationExpression(QStringLiteral("minutesneeded")), 1.65, 13.3, 4.7);
    // Condition for printing a date in red. A date of 10 March turns red on 11 March, not on the
    // day itself. The test against 0 is needed because an unset date of 0 lies before every
    // current date and would always count as late.
    const auto late = [](const QString &field) {
        const QString f = QStringLiteral("<sqlquery.\"%1\">").arg(field);
        return QStringLiteral("(Date > %1) and (%1 <> 0)").arg(f);
    };
    TKLMemo *from = printMemo(report, *band, QStringLiteral("memFrom"), kFromText, 2.2, 0, 12.5, shortDate);
    from->highlight = {late(QStringLiteral("ToBeDoneFrom")), Qt::red, QColor()};
    TKLMemo *till = printMemo(report, *band, QStringLiteral("memTill"), kTillText, 2.75, 0, 12.5, shortDate);
    till->highlight = {late(QStringLiteral("ToBeDoneTill")), Qt::red, QColor()};
    till->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("memDateBeforePrint"));
    TKLMemo *priority = printMemo(report, *band, QStringLiteral("memPriority"),
                                  QStringLiteral("Priorität:") + QStringLiteral(" [sqlquery.\"Priority\"]"), 3.3, 0, 12.5);
    priority->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("memDateBeforePrint"));
    // The memo needs no name as no handler touches it; the pointer is kept because its height sets
    // the size of the colour mark.
    TKLMemo *categoryLabel = printMemo(report, *band, QString(), QStringLiteral("Kategorie:"), 3.85, 0, 2.2);
    auto *shape = band->add<TKLShape>();
    shape->name = QStringLiteral("shapeCategory");
    // The mark is 0.15 cm lower than the label and starts 0.075 cm below the label's top, half of
    // the difference, so it sits centred on the line.
    shape->height = categoryLabel->height - 0.15 * KLReportCm;
    shape->width = categoryLabel->height / 2;
    shape->left = 2.2 * KLReportCm;
    shape->top = 3.85 * KLReportCm + 0.075 * KLReportCm;
    // Red is only the starting value; ShapeCategoryBeforePrint sets the fill and frame anew for
    // the row.
    shape->fill = Qt::red;
    shape->frame = {kflAll, QColor(0x80, 0, 0), 1, TKLLineStyle::Solid};
    shape->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ShapeCategoryBeforePrint"));
    printMemo(report, *band, QStringLiteral("memCategory"), QStringLiteral("[sqlquery.\"categoryname\"]"), 3.85,
              2.2 + shape->width / KLReportCm + 0.2, 10);
    printMemo(report, *band, QStringLiteral("memProgress"),
              QStringLiteral("Fortschritt:") + QStringLiteral(" [sqlquery.\"Progress\"]%"), 4.4, 0, 12.5);
    // This text with the bare number is replaced by the handler, which writes the state's caption
    // with expressions switched off. The priority memo works in the same way.
    printMemo(report, *band, QStringLiteral("memTaskstate"),
              QStringLiteral("Aufgabenstatus:") + QStringLiteral(" [sqlquery.\"Taskstate\"]"), 4.95, 0, 12.5);
    // The rows stand 0.55 cm apart from 1.1 down to 4.95, so the last one ends at 5.5, the line
    // follows at 5.6 and the band closes at 5.8. A further row has to move the line and the height
    // as well.
    ReportAddLine(*band, TKLLineStyle::Solid, 5.6);
    band->height = 5.8 * KLReportCm;

    // the description below the card
    TKLBand *spacer = ReportCreateChild(report, *page, false, TKLLineStyle::Solid, 0.6, 12.5);
    spacer->name = QStringLiteral("ChildCommentSpacer");
    spacer->printChildIfInvisible = true;
    // The order becomes card, spacer, description, closing spacer, since addRichChild hangs the
    // description on this spacer and not on the card.
    band->childName = spacer->name;
    addRichChild(report, *page, *spacer, QStringLiteral("comment"), 13.2);

    // ---- the before-print handlers
    engine.RegisterHandler(QStringLiteral("memDateBeforePrint"),
                           [](TKLReportEngine &e, const QString &, QString *) {
                               TKLReport &r = e.Report();
                               const auto zero = [&](const char *field) {
                                   return printFieldIsZero(printField(e, kPrintDataSet, field));
                               };
                               const bool noFrom = zero("tobedonefrom");
                               const bool noTill = zero("tobedonetill");
                               // Text and visibility are written for both outcomes, since the
                               // memos are reused and would otherwise carry over what the last
                               // call left.
                               setMemoText(r, "memFrom",
                                           noFrom ? QStringLiteral("Zu erledigen ab:") + QStringLiteral(" k.A.") : kFromText);
                               setMemoText(r, "memTill",
                                           noTill ? QStringLiteral("Fällig am:") + QStringLiteral(" k.A.") : kTillText);
                               setVisible(r, "memDonedate", !zero("donedate"));
                               setVisible(r, "memFrom", !noFrom);
                               setVisible(r, "memTill", !noTill);
                               // A progress of 0 counts as not given, so a task at 0% prints no
                               // progress line.
                               setVisible(r, "memProgress", !zero("progress"));
                               setVisible(r, "memMinutesEstimated", !zero("minutesestimated"));
                               setVisible(r, "memMinutesNeeded", !zero("minutesneeded"));
                               // the captions are the program's texts, never expressions
                               setMemoText(r, "memPriority",
                                           QStringLiteral("Priorität:") + u' ' +
                                               KLGetPrioritytext(printField(e, kPrintDataSet, "priority").toInt()),
                                           false);
                               setMemoText(r, "memTaskstate",
                                           QStringLiteral("Status") + u':' + u' ' +
                                               KLGetTaskstateText(printField(e, kPrintDataSet, "taskstate").toInt(), true),
                                           false);
                               return true;
                           },
                           TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(QStringLiteral("ShapeCategoryBeforePrint"),
                           [](TKLReportEngine &e, const QString &, QString *) {
                               TKLReportObject *object = e.Report().FindObject(QStringLiteral("shapecategory"));
                               if (!object)
                                   return true;
                               // Compared as a signed 64-bit number before the cast to quint32: a
                               // stored -1 is turned away here, while the cast alone would make it
                               // 4294967295 and paint a colour. Zero, negative values and
                               // KLColorNone all show no mark.
                               const qint64 color = printField(e, kPrintDataSet, "categorycolor").toInt64();
                               if (color > 0 && color != qint64(KLColorNone)) {
                                   object->fill = KLColorFromStored(quint32(color));
                                   object->frame.color = object->fill;
                                   object->frame.lines = kflAll;
                               } else {
                                   // An invalid QColor means no fill. Fill and frame are both
                                   // cleared because the shape starts red and may still hold an
                                   // earlier colour.
                                   object->fill = QColor();
                                   object->frame.lines = kflNone;
                               }
                               return true;
                           },
                           TKLHandlerPasses::AnyPass);
    registerRichChildHandler(engine, kPrintDataSet, "comment", QStringLiteral("richComment"));
    return true;
}

// Builds the note print along the same path as the task card, with the same contract for header
// and error. Its layout is settled while building, from the header already read, so apart from the
// rich text it needs no handler.
bool KLBuildNoteReport(TKLReportEngine &engine, const QString &note_nr, TKLNotePrintHeader *header, QString *error)
{
    if (!KLKeyUsable(note_nr, u"KLPrintNote", TKLKeyUse::MustBeSet)) {
        if (error)
            *error = QStringLiteral("Keine Notiz zum Drucken angegeben.");
        return false;
    }
    const TKLNotePrintHeader h = KLReadNotePrintHeader(note_nr);
    if (header)
        *header = h;
    TKLReportHeaderValues values;
    values.client = h.clientText;
    values.employee = h.userText;
    TKLBand *band = startSingleReport(engine, QStringLiteral("Notiz"), values, KLNotePrintSQL(),
                                      QString::fromUtf16(KLNotePrintKeyVariable), note_nr, error);
    if (!band)
        return false;
    TKLReport &report = engine.Report();
    TKLPage *page = band->page;
    const double widthCm = page->PrintableSize().width() / KLReportCm;
    const TFormatSettings &format = FormatSettings();

    TKLMemo *subject =
        printMemo(report, *band, QStringLiteral("memSubject"), QStringLiteral("[sqlquery.\"subject\"]"), 0, 0, widthCm);
    subject->font.bold = true;
    subject->font.size = 11;
    subject->wordWrap = true;
    ReportAddLine(*band, TKLLineStyle::Solid, 0.7);
    printMemo(report, *band, QStringLiteral("memDateCreated"),
              QStringLiteral("Erstellt:") + QStringLiteral(" [sqlquery.\"date_created\"]"), 0.85, 0, widthCm,
              format.ShortDateFormat + u' ' + format.ShortTimeFormat);
    // Running position in centimetres. Without a contact the line stands at 1.5 and the band is
    // 1.7 high; with one, top grows to 1.95, the line moves to 2.05 and the height to 2.25, so no
    // gap is left for a missing contact.
    double top = 1.4;
    if (!h.contactname.isEmpty()) {
        printMemo(report, *band, QStringLiteral("memContactname"),
                  QStringLiteral("Gesprächspartner") + u':' + QStringLiteral(" [sqlquery.\"contactname\"]"), top, 0,
                  widthCm);
        top += 0.55;
    }
    ReportAddLine(*band, TKLLineStyle::Solid, top + 0.1);
    band->height = (top + 0.3) * KLReportCm;

    // The text hangs directly on the master band here, without the extra spacer of the task card.
    // The field name must be the same in both calls.
    addRichChild(report, *page, *band, QStringLiteral("text"), 12.5);
    registerRichChildHandler(engine, kPrintDataSet, "text", QStringLiteral("richComment"));
    return true;
}

bool KLPrintTodo(QWidget *owner, const QString &todo_nr)
{
    // No key means nothing to print, which ends quietly; the message of KLBuildTodoReport is for
    // callers that build the report directly.
    if (todo_nr.isEmpty())
        return false;
    // asked when the print runs, whoever calls it
    if (!KLHasRight(QString::fromUtf16(KLRightTodoView))) {
        ShowMessageOwner(owner, QStringLiteral("Sie haben keine Berechtigung, Aufgaben anzusehen."),
                         QStringLiteral("Rechtesystem"), TMsgDlgType::mtInformation);
        return false;
    }
    // Shared by the two functions below: the first fills it during the build, the second takes the
    // caption and file name from it afterwards.
    TKLTodoPrintHeader header;
    return runSinglePrint(
        owner, [&](TKLReportEngine &engine, QString *error) { return KLBuildTodoReport(engine, todo_nr, &header, error); },
        [&] { return std::pair(header.caption, KLTodoPrintFileName(header)); });
}

bool KLPrintNote(QWidget *owner, const QString &note_nr)
{
    if (note_nr.isEmpty())
        return false;
    TKLNotePrintHeader header;
    // A note hands on an empty title, so only the file name tells the dialog which note is
    // printed.
    return runSinglePrint(
        owner, [&](TKLReportEngine &engine, QString *error) { return KLBuildNoteReport(engine, note_nr, &header, error); },
        [&] { return std::pair(QString(), KLNotePrintFileName(header)); });
}

// The slot runSinglePrintDialog reads at each print, so an opener set later takes effect from the
// next print on.
KL_DEFINE_SLOT(KLSinglePrintDialogOpener)

void KLInstallTaskPrintsAndTemplatePicker()
{
    // The task tree commands pass the owner as void*, and the cast back is unchecked: the pointer
    // must have been a QWidget* when it was handed over.
    KLTaskTreeCommandServices().PrintTodo = [](void *owner, const QString &todo_nr) {
        return KLPrintTodo(static_cast<QWidget *>(owner), todo_nr);
    };
    KLRegisterTodoTemplatePicker();
}

} // namespace kl
