/*
 * Turns a report template into XML and back, and checks that the names used in it refer to things
 * that exist. Writing walks pages, bands and objects and stores, beside names and some fixed
 * attributes, the properties whose text differs from that of a freshly created thing. Reading
 * streams the XML straight into the caller's report, notes the lines of pages, bands, objects and
 * the script, and then runs the checker over the finished report, so references may point forward
 * in the file. The checker stops at its first fault, and the reader turns the fault's name back
 * into a line number where it noted one. A template that fails to load leaves the report cleared.
 */
#include "kl_reportfile.h"

#include "kl_reportexpr.h"
#include "kl_reportproperties.h"
#include "kl_reportscript.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>

namespace kl::report {

namespace {

// ---- writing

// An element with text. XML readers turn a line end "\r\n" in text into
// "\n"; a carriage return written as a character reference comes back.
void writeTextElement(QXmlStreamWriter &w, const QString &name, const QString &text)
{
    // The text "a\r\nb" splits into "a" and "\nb", so a is written, then the reference #13, then
    // the line feed and b. An empty part, as between two carriage returns in a row, writes no
    // characters, but the reference before it is still written.
    w.writeStartElement(name);
    const QStringList parts = text.split(u'\r');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            w.writeEntityReference(QStringLiteral("#13"));
        if (!parts[i].isEmpty())
            w.writeCharacters(parts[i]);
    }
    w.writeEndElement();
}

// The properties that differ from a new thing's, in the list's order: a file
// holds only what was changed, so that it stays small and readable.
void writeChangedProperties(QXmlStreamWriter &w, const TKLPropertyList &list, const TKLPropertyList &defaults)
{
    // Both lists are walked by the same index, so they must come from things of the same type,
    // with the same properties in the same order. Texts are compared, not values: a difference
    // that ToText does not show is not saved.
    for (size_t i = 0; i < list.size(); ++i) {
        const QString text = list[i].ToText();
        if (text != defaults[i].ToText())
            w.writeAttribute(QString::fromLatin1(list[i].name), text);
    }
}

// The element is named after the object's type, which is how ReadObject knows what to create.
// Attributes come before the data or content child, because the stream writer accepts them only
// directly after a start element.
void writeObject(QXmlStreamWriter &w, TKLReportObject &object)
{
    w.writeStartElement(KLReportObjectTypeName(object.type()));
    w.writeAttribute(QStringLiteral("name"), object.name);
    // The defaults come from a new object of the same type. It is held in a variable so that it
    // lives until the property list made from it has been compared.
    const std::unique_ptr<TKLReportObject> fresh = KLReportCreateObject(object.type());
    writeChangedProperties(w, KLReportObjectProperties(object), KLReportObjectProperties(*fresh));
    if (object.type() == TKLObjectType::Picture) {
        const auto &picture = static_cast<const TKLPicture &>(object);
        // Base64 has no carriage returns, so the stream writer's own writeTextElement is enough
        // here; rich text needs the function above that keeps them.
        if (!picture.data.isEmpty())
            w.writeTextElement(QStringLiteral("data"), QString::fromLatin1(picture.data.toBase64()));
    } else if (object.type() == TKLObjectType::RichText) {
        const auto &rich = static_cast<const TKLRichTextObject &>(object);
        if (!rich.content.isEmpty())
            writeTextElement(w, QStringLiteral("content"), rich.content);
    }
    w.writeEndElement();
}

void writeBand(QXmlStreamWriter &w, TKLBand &band)
{
    w.writeStartElement(QStringLiteral("band"));
    w.writeAttribute(QStringLiteral("type"), KLReportBandTypeName(band.type()));
    w.writeAttribute(QStringLiteral("name"), band.name);
    // Built with the same type, so that defaults which depend on the band type do not show up as
    // changes.
    TKLBand fresh(band.type());
    writeChangedProperties(w, KLReportBandProperties(band), KLReportBandProperties(fresh));
    for (const auto &object : band.objects())
        writeObject(w, *object);
    w.writeEndElement();
}

void writePage(QXmlStreamWriter &w, TKLPage &page)
{
    w.writeStartElement(QStringLiteral("page"));
    w.writeAttribute(QStringLiteral("name"), page.name);
    TKLPage fresh;
    writeChangedProperties(w, KLReportPageProperties(page), KLReportPageProperties(fresh));
    for (const auto &band : page.bands())
        writeBand(w, *band);
    w.writeEndElement();
}

QString dataSetKindName(TKLDataSetKind kind)
{
    // Any kind but Query is written as "bound". ReadDataSet accepts exactly these two words, so
    // both places must change together.
    return kind == TKLDataSetKind::Query ? QStringLiteral("query") : QStringLiteral("bound");
}

QString variableKindName(TKLVariableKind kind)
{
    // ReadVariable accepts exactly these two words and refuses the file on any other.
    return kind == TKLVariableKind::Expression ? QStringLiteral("expression") : QStringLiteral("text");
}

// ---- checking

// A fault found by the check: the name of the thing it is about and the text.
struct TCheckFault {
    QString name;
    QString text;
};

// The name a fault of the script is noted under (no report name can be it).
const QString KLScriptFaultName = QStringLiteral("<script>");

// The variables an expression may use without the report or its script declaring them. A name
// missing here, and not known from another source, makes the check fail and so keeps the template
// from loading.
const QStringList &systemVariables()
{
    static const QStringList names{"Date", "Time", "Page", "Page#", "TotalPages", "TotalPages#", "Line", "Line#"};
    return names;
}

// The properties that may follow "Engine." in expressions and script targets. CheckProperty tests
// only that the name is listed; no value is read.
const QStringList &engineProperties()
{
    static const QStringList names{"FinalPass", "TotalPages", "CurX", "CurY", "PageNo"};
    return names;
}

// Aggregates are accepted beside the functions in the global registry, so they need no entry there
// to pass the check.
const QStringList &aggregateNames()
{
    static const QStringList names{"SUM", "COUNT", "MIN", "MAX", "AVG"};
    return names;
}

bool containsName(const QStringList &names, const QString &name)
{
    for (const QString &n : names)
        if (KLReportSameName(n, name))
            return true;
    return false;
}

// Checks one report without changing it. The first fault ends the check: the step that finds it
// returns false through Fail and its callers pass that on. Helpers that serve several owners, such
// as CheckExpression, leave the fault's name empty; CheckScript and CheckObject put in the name
// they know.
class TChecker {
public:
    TChecker(const TKLReport &report) : m_report(report) {}

    bool Run(TCheckFault &fault)
    {
        // Held as a pointer for the whole run, so that Fail can fill it from any depth; the
        // caller's fault stays untouched when the check succeeds.
        m_fault = &fault;
        // The order matters. CheckNames comes first, so that later lookups by name are not
        // ambiguous, and CheckScript fills m_script, whose variables may appear in the expressions
        // of the steps after it.
        return CheckNames() && CheckScript() && CheckDataSets() && CheckVariables() && CheckStyles() && CheckPages();
    }

private:
    bool Fail(const QString &name, const QString &text)
    {
        *m_fault = {name, text};
        return false;
    }

    bool CheckNames()
    {
        // Pages, bands and objects share one set of names, kept in lower case: a page "Kopf" and a
        // memo "KOPF" clash. The data page's name is in the set from the start, so none of them
        // can take it.
        QSet<QString> seen{m_report.dataPageName.toLower()};
        auto take = [&](const QString &name, const QString &what) {
            // A name of nothing but spaces counts as missing. Otherwise the name is compared with
            // its spaces, as trimming is done for this test alone.
            if (name.trimmed().isEmpty())
                return Fail(name, QStringLiteral("%1 ohne Namen").arg(what));
            if (seen.contains(name.toLower()))
                return Fail(name, QStringLiteral("Der Name \"%1\" kommt mehrfach vor").arg(name));
            seen.insert(name.toLower());
            return true;
        };
        for (const auto &page : m_report.pages()) {
            if (!take(page->name, QStringLiteral("Seite")))
                return false;
            for (const auto &band : page->bands()) {
                if (!take(band->name, QStringLiteral("Band")))
                    return false;
                for (const auto &object : band->objects())
                    if (!take(object->name, QStringLiteral("Objekt")))
                        return false;
            }
        }
        return true;
    }

    bool CheckScript()
    {
        // Parsing fills m_script as a side effect, and ScriptVariable reads it from then on. A
        // script that does not parse ends the check before any expression is looked at.
        QString why;
        if (!TKLScript::Parse(m_report.script, m_script, &why))
            return Fail(KLScriptFaultName, QStringLiteral("Skript, %1").arg(why));
        for (const TKLScriptProcedure &procedure : m_script.procedures)
            for (const TKLScriptStatement &s : procedure.statements) {
                // This line number counts within the script. When a file is loaded, the reader
                // puts the line of the script element in front, so the message can hold two line
                // numbers.
                const QString owner = QStringLiteral("Skript, Prozedur \"%1\", Zeile %2").arg(procedure.name).arg(s.line);
                // Each test runs only while ok is still true, so the text of the first fault is
                // not overwritten. A statement without a target skips that test, and condition and
                // value may be null; arguments are dereferenced directly and must not be.
                bool ok = s.target.isEmpty() || CheckTarget(owner, s.target);
                for (const auto &e : {s.condition, s.value})
                    ok = ok && (!e || CheckExpression(owner, *e));
                for (const auto &e : s.arguments)
                    ok = ok && CheckExpression(owner, *e);
                if (!ok) {
                    // The helpers below leave the name empty. The script's own name goes in here,
                    // so that the reader can find the line noted for the script element.
                    m_fault->name = KLScriptFaultName;
                    return false;
                }
            }
        return true;
    }

    bool CheckTarget(const QString &owner, const QString &target)
    {
        // The split is at the first dot: "A.B.C" means the property "B.C" of the thing "A".
        // Without a dot the target must be a variable declared in the script; a report variable
        // can be read in an expression but is not accepted as a target.
        const int dot = target.indexOf(u'.');
        if (dot < 0) {
            if (ScriptVariable(target))
                return true;
            return Fail(QString(), QStringLiteral("%1: unbekannte Variable \"%2\"").arg(owner, target));
        }
        return CheckProperty(owner, target, target.left(dot), target.mid(dot + 1));
    }

    bool ScriptVariable(const QString &name) const
    {
        for (const TKLScriptVariable &v : m_script.variables)
            if (KLReportSameName(v.name, name))
                return true;
        return false;
    }

    bool CheckProperty(const QString &owner, const QString &expression, const QString &thing, const QString &property)
    {
        // The lookup goes from "Engine" over objects and bands to pages, and the first match
        // decides. So a report thing that is itself called "Engine" is not looked at here. The
        // value that the getters deliver is dropped: what counts is whether they know the
        // property.
        bool known = false;
        TVariant value;
        if (KLReportSameName(thing, QStringLiteral("Engine")))
            known = containsName(engineProperties(), property);
        else if (const TKLReportObject *o = m_report.FindObject(thing))
            known = KLReportGetProperty(*o, property, value);
        else if (const TKLBand *b = m_report.FindBand(thing))
            known = KLReportGetBandProperty(*b, property, value);
        else if (const TKLPage *p = m_report.FindPage(thing))
            known = KLReportGetPageProperty(*p, property, value);
        else
            return Fail(QString(), QStringLiteral("%1, Ausdruck \"%2\": unbekanntes Objekt \"%3\"").arg(owner, expression, thing));
        if (known)
            return true;
        return Fail(QString(), QStringLiteral("%1, Ausdruck \"%2\": \"%3\" hat keine Eigenschaft \"%4\"")
                                   .arg(owner, expression, thing, property));
    }

    // Looks up what a compiled expression refers to, without evaluating it, so no data has to be
    // open. The owner is the start of the message and tells the user where the expression stands.
    bool CheckExpression(const QString &owner, const TKLExpression &expression)
    {
        const QString text = expression.Text();
        auto fail = [&](const QString &what) {
            return Fail(QString(), QStringLiteral("%1, Ausdruck \"%2\": %3").arg(owner, text, what));
        };
        for (const TKLExprReference &r : expression.References()) {
            switch (r.kind) {
            case TKLExprReference::Field: {
                const TKLDataSetDef *ds = const_cast<TKLReport &>(m_report).FindDataSet(r.first);
                if (!ds)
                    return fail(QStringLiteral("unbekannte Datenmenge \"%1\"").arg(r.first));
                // A data set may leave its fields unlisted; then any field name passes. Once at
                // least one field is listed, the list is taken as complete.
                if (!ds->fields.isEmpty() && !containsName(ds->fields, r.second))
                    return fail(QStringLiteral("die Datenmenge \"%1\" hat kein Feld \"%2\"").arg(r.first, r.second));
                break;
            }
            case TKLExprReference::Variable:
                // A plain name can come from four places: the report's variables, the script's
                // variables, the system variables, or a page, band or object of the report. It is
                // a fault only if all four lack it.
                if (!m_report.FindVariable(r.first) && !ScriptVariable(r.first)
                    && !containsName(systemVariables(), r.first) && !m_report.NameExists(r.first))
                    return fail(QStringLiteral("unbekannte Variable \"%1\"").arg(r.first));
                break;
            case TKLExprReference::Property:
                // CheckProperty has already filled in the fault, so its result is passed on
                // without another text.
                if (!CheckProperty(owner, text, r.first, r.second))
                    return false;
                break;
            case TKLExprReference::Band:
                if (!m_report.FindBand(r.first))
                    return fail(QStringLiteral("unbekanntes Band \"%1\"").arg(r.first));
                break;
            case TKLExprReference::Function:
                if (!TKLFunctionRegistry::Global().Find(r.first) && !containsName(aggregateNames(), r.first))
                    return fail(QStringLiteral("unbekannte Funktion \"%1\"").arg(r.first));
                break;
            }
        }
        return true;
    }

    // Splits a text into literal parts and expressions and checks the expressions. A text that
    // cannot be split is a fault as well, with the splitter's reason in the message.
    bool CheckText(const QString &owner, const QString &text, const QString &delimiters)
    {
        QList<TKLTextPart> parts;
        QString why;
        if (!KLSplitReportText(text, delimiters, parts, &why))
            return Fail(QString(), QStringLiteral("%1: %2").arg(owner, why));
        for (const TKLTextPart &part : parts)
            if (part.isExpression && part.expression && !CheckExpression(owner, *part.expression))
                return false;
        return true;
    }

    bool CheckCondition(const QString &owner, const QString &text)
    {
        // Conditions are optional, so a blank one passes. The same holds for the other texts
        // checked here: a band's outline text and the value of an expression variable.
        if (text.trimmed().isEmpty())
            return true;
        QString why;
        const std::unique_ptr<TKLExpression> e = TKLExpression::Compile(text, &why);
        if (!e)
            return Fail(QString(), QStringLiteral("%1, Ausdruck \"%2\": %3").arg(owner, text, why));
        return CheckExpression(owner, *e);
    }

    bool CheckDataSets()
    {
        // Only data sets are compared with each other here; a data set may have the same name as a
        // band or a variable.
        QSet<QString> seen;
        for (const TKLDataSetDef &ds : m_report.dataSets) {
            const QString owner = QStringLiteral("Datenmenge \"%1\"").arg(ds.name);
            if (!FirstOfItsName(seen, owner, ds.name))
                return false;
            // The whole list is there before the check starts, so a master may stand after the
            // data set that names it.
            if (!ds.masterName.isEmpty() && !const_cast<TKLReport &>(m_report).FindDataSet(ds.masterName))
                return Fail(QString(), QStringLiteral("%1: unbekannte Hauptdatenmenge \"%2\"").arg(owner, ds.masterName));
            // The key is the query's parameter and the value is the variable that feeds it. It
            // must be a variable of the report: script and system variables do not count here.
            for (auto it = ds.parameters.begin(); it != ds.parameters.end(); ++it)
                if (!m_report.FindVariable(it.value()))
                    return Fail(QString(), QStringLiteral("%1: Parameter \"%2\" nennt die unbekannte Variable \"%3\"")
                                               .arg(owner, it.key(), it.value()));
        }
        return true;
    }

    bool CheckVariables()
    {
        QSet<QString> seen;
        for (const TKLReportVariable &v : m_report.variables) {
            const QString owner = QStringLiteral("Variable \"%1\"").arg(v.name);
            if (!FirstOfItsName(seen, owner, v.name))
                return false;
            // The value of a text variable is not parsed, so it may hold anything, including what
            // looks like a broken expression.
            if (v.kind == TKLVariableKind::Expression && !CheckCondition(owner, v.value))
                return false;
        }
        return true;
    }

    bool CheckStyles()
    {
        QSet<QString> seen;
        for (const TKLReportStyle &s : m_report.styles)
            if (!FirstOfItsName(seen, QStringLiteral("Stil \"%1\"").arg(s.name), s.name))
                return false;
        return true;
    }

    // Variables, styles and data sets each have names of their own, once.
    bool FirstOfItsName(QSet<QString> &seen, const QString &owner, const QString &name)
    {
        // The owner's text already holds the name, so the fault itself gets none and the message
        // comes without a line number.
        if (name.trimmed().isEmpty() || seen.contains(name.toLower()))
            return Fail(QString(), QStringLiteral("%1: der Name fehlt oder kommt mehrfach vor").arg(owner));
        seen.insert(name.toLower());
        return true;
    }

    bool CheckPages()
    {
        for (const auto &page : m_report.pages())
            for (const auto &band : page->bands()) {
                const QString owner = QStringLiteral("Band \"%1\"").arg(band->name);
                // Hides the class's Fail inside this loop and names the band in the fault, which
                // lets the reader give the band's line.
                auto fail = [&](const QString &what) { return Fail(band->name, QStringLiteral("%1: %2").arg(owner, what)); };
                if (!band->dataSetName.isEmpty() && !const_cast<TKLReport &>(m_report).FindDataSet(band->dataSetName))
                    return fail(QStringLiteral("unbekannte Datenmenge \"%1\"").arg(band->dataSetName));
                if (!band->masterBandName.isEmpty() && !m_report.FindBand(band->masterBandName))
                    return fail(QStringLiteral("unbekanntes Band \"%1\"").arg(band->masterBandName));
                // Existing is not enough for a child: the band must also be of type Child. For the
                // master band above, any band of the report will do.
                if (!band->childName.isEmpty()) {
                    const TKLBand *child = m_report.FindBand(band->childName);
                    if (!child || child->type() != TKLBandType::Child)
                        return fail(QStringLiteral("\"%1\" ist kein Kind-Band").arg(band->childName));
                }
                if (!CheckCondition(owner, band->condition) || !CheckCondition(owner, band->outlineText))
                    return false;
                for (const auto &object : band->objects())
                    if (!CheckObject(*object))
                        return false;
            }
        return true;
    }

    bool CheckObject(const TKLReportObject &object)
    {
        const QString owner = QStringLiteral("Objekt \"%1\"").arg(object.name);
        bool ok = true;
        // One chain, so an unknown style ends the check of this object, and its text is not looked
        // at until the style is right. Types without a branch of their own, such as pictures, have
        // nothing more to check.
        if (!object.styleName.isEmpty() && !m_report.FindStyle(object.styleName))
            ok = Fail(QString(), QStringLiteral("%1: unbekannter Stil \"%2\"").arg(owner, object.styleName));
        else if (object.type() == TKLObjectType::Memo) {
            // With expressions switched off the text is plain, and brackets in it are no fault.
            // The highlight condition is checked either way.
            const auto &memo = static_cast<const TKLMemo &>(object);
            ok = (!memo.allowExpressions || CheckText(owner, memo.text, memo.expressionDelimiters))
                 && CheckCondition(owner, memo.highlight.condition);
        } else if (object.type() == TKLObjectType::QRCode)
            ok = CheckText(owner, static_cast<const TKLQRCode &>(object).text, QStringLiteral("[,]"));
        else if (object.type() == TKLObjectType::RichText) {
            const auto &rich = static_cast<const TKLRichTextObject &>(object);
            if (!rich.dataSetName.isEmpty() && !const_cast<TKLReport &>(m_report).FindDataSet(rich.dataSetName))
                ok = Fail(QString(), QStringLiteral("%1: unbekannte Datenmenge \"%2\"").arg(owner, rich.dataSetName));
        }
        // The helpers report with an empty name; the object's name is added so that the reader can
        // find its line. A name that is already set is kept.
        if (!ok && m_fault->name.isEmpty())
            m_fault->name = object.name;
        return ok;
    }

    const TKLReport &m_report;
    TKLScript m_script;
    TCheckFault *m_fault = nullptr;
};

// ---- reading

class TReader {
public:
    // Keeps references to the report and the XML, so both must outlive the reader. The report is
    // filled while reading goes on and can be half full after a failure; KLReportLoadFromXml
    // clears it then.
    TReader(TKLReport &report, const QByteArray &xml, const QString &sourceName)
        : m_report(report), m_xml(xml), m_source(sourceName)
    {
    }

    bool Run(QString *error)
    {
        // Errors in reading carry their line already in m_error. The check runs only on a report
        // that was read to the end, as a reference may point to something further down in the
        // file.
        if (!ReadRoot()) {
            if (error)
                *error = m_error;
            return false;
        }
        TCheckFault fault;
        if (!TChecker(m_report).Run(fault)) {
            // Lines are noted in lower case, so the fault's name is lowered for the lookup. Faults
            // whose name has no noted line, such as those of data sets, variables and styles, get
            // the message without one.
            if (error)
                *error = m_lines.contains(fault.name.toLower())
                             ? QStringLiteral("Berichtsvorlage \"%1\", Zeile %2: %3")
                                   .arg(m_source).arg(m_lines.value(fault.name.toLower())).arg(fault.text)
                             : QStringLiteral("Berichtsvorlage \"%1\": %2").arg(m_source, fault.text);
            return false;
        }
        return true;
    }

private:
    bool Fail(const QString &text)
    {
        // The first error stays, as callers further out may fail again on the way back. The line
        // is where the reader stands at this moment, so Fail should be called before reading on.
        if (m_error.isEmpty())
            m_error = QStringLiteral("Berichtsvorlage \"%1\", Zeile %2: %3").arg(m_source).arg(m_r.lineNumber()).arg(text);
        return false;
    }

    bool NotOurs()
    {
        // Replaces any earlier error and gives no line: the whole file is refused, not a place in
        // it.
        m_error = QStringLiteral("Die Datei \"%1\" ist keine Berichtsvorlage dieses Programms.").arg(m_source);
        return false;
    }

    // Stops at the reader's own error (malformed XML) as well.
    bool NextChild()
    {
        // Moves to the next child and returns false at the parent's end tag. This works only if
        // the caller has read the previous child through to its end tag, by readElementText,
        // skipCurrentElement or a loop of its own; otherwise the loop would end one level too
        // deep. False also stands for an error, which is why callers ask ReaderFailed after their
        // loop.
        const bool child = m_r.readNextStartElement();
        if (m_r.hasError())
            return Fail(QStringLiteral("Fehler im XML: %1").arg(m_r.errorString()));
        return child;
    }

    bool ReaderFailed() const { return !m_error.isEmpty(); }

    QString Attribute(const QString &name) { return m_r.attributes().value(name).toString(); }

    // Applies every attribute but the listed ones as properties; the list is
    // built anew for each, as a property may turn the meaning of the next
    // (a page's orientation and its width).
    bool ApplyProperties(const std::function<TKLPropertyList()> &properties, const QString &owner,
                         const QStringList &skip)
    {
        // The attributes belong to the current start element, so this has to run before the reader
        // moves on to the children. They are applied in file order, which is the order of the
        // property list when this program wrote the file.
        for (const QXmlStreamAttribute &a : m_r.attributes()) {
            const QString name = a.name().toString();
            if (skip.contains(name))
                continue;
            const TKLPropertyList list = properties();
            const TKLProperty *p = KLFindProperty(list, name);
            // An unknown attribute is a fault and is not skipped, so a misspelled property does
            // not silently fall back to its default.
            if (!p)
                return Fail(QStringLiteral("%1 hat keine Eigenschaft \"%2\"").arg(owner, name));
            QString why;
            if (!p->FromText(a.value().toString(), &why))
                return Fail(QStringLiteral("%1: %2").arg(owner, why));
        }
        return true;
    }

    bool ReadRoot()
    {
        m_r.addData(m_xml);
        // Anything before a "klreport" root, or no XML at all, is another program's file.
        if (!m_r.readNextStartElement() || m_r.name() != QLatin1String("klreport"))
            return NotOurs();
        bool formatOk = false;
        // A missing format gives an empty text, which is no number, so such a file is refused as
        // foreign. A number above KLReportFileFormat is one of ours but too new, and gets a
        // message that says so. Lower numbers are read like the current one.
        const int format = Attribute(QStringLiteral("format")).toInt(&formatOk);
        if (!formatOk)
            return NotOurs();
        if (format > KLReportFileFormat)
            return Fail(QStringLiteral("Das Format %1 ist neuer als das dieses Programms (%2)").arg(format).arg(KLReportFileFormat));
        // An attribute that is absent leaves the value the report already has. Switches are true
        // only for the exact word "true"; any other text turns them off.
        for (const QXmlStreamAttribute &a : m_r.attributes()) {
            const QString name = a.name().toString();
            const QString value = a.value().toString();
            if (name == QLatin1String("format"))
                continue;
            if (name == QLatin1String("name"))
                m_report.name = value;
            else if (name == QLatin1String("Tag"))
                m_report.tag = value.toInt();
            else if (name == QLatin1String("DoublePass"))
                m_report.doublePass = value == QLatin1String("true");
            else if (name == QLatin1String("PrintIfEmpty"))
                m_report.printIfEmpty = value == QLatin1String("true");
            else if (name == QLatin1String("ShowOutline"))
                m_report.showOutline = value == QLatin1String("true");
            else if (name == QLatin1String("DataPage"))
                m_report.dataPageName = value;
            else
                return Fail(QStringLiteral("Der Bericht hat keine Eigenschaft \"%1\"").arg(name));
        }
        // The children may come in any order, since references between them are checked after
        // reading.
        while (NextChild()) {
            // A view into the reader, good only until it moves on; so it is compared, or copied
            // for the message, before anything more is read.
            const auto element = m_r.name();
            bool ok = true;
            if (element == QLatin1String("variable"))
                ok = ReadVariable();
            else if (element == QLatin1String("style"))
                ok = ReadStyle();
            else if (element == QLatin1String("dataset"))
                ok = ReadDataSet();
            else if (element == QLatin1String("script")) {
                // Noted before the text is read, because afterwards the reader stands at the end
                // tag, which for a long script is many lines further down.
                NoteLine(KLScriptFaultName, m_r.lineNumber());
                m_report.script = m_r.readElementText();
            }
            else if (element == QLatin1String("page"))
                ok = ReadPage();
            else
                ok = Fail(QStringLiteral("Unbekanntes Element \"%1\"").arg(element.toString()));
            if (!ok)
                return false;
        }
        // The loop ends on malformed XML just as it does at the root's end tag; this tells the two
        // apart.
        if (ReaderFailed())
            return false;
        // Nothing but whitespace and comments may follow the root.
        while (!m_r.atEnd())
            m_r.readNext();
        if (m_r.hasError())
            return Fail(QStringLiteral("Fehler im XML: %1").arg(m_r.errorString()));
        return true;
    }

    bool ReadVariable()
    {
        TKLReportVariable v;
        v.name = Attribute(QStringLiteral("name"));
        const QString kind = Attribute(QStringLiteral("kind"));
        // The word "text" sets nothing and relies on a new variable being of that kind. A missing
        // attribute reads as an empty text and is refused like an unknown word.
        if (kind == QLatin1String("expression"))
            v.kind = TKLVariableKind::Expression;
        else if (kind != QLatin1String("text"))
            return Fail(QStringLiteral("Variable \"%1\": unbekannte Art \"%2\"").arg(v.name, kind));
        v.value = Attribute(QStringLiteral("value"));
        m_report.variables.append(v);
        // The element is read to its end tag, as NextChild expects; children inside it are passed
        // over.
        m_r.skipCurrentElement();
        return !m_r.hasError() || Fail(m_r.errorString());
    }

    bool ReadStyle()
    {
        TKLReportStyle style;
        style.name = Attribute(QStringLiteral("name"));
        if (!ApplyProperties([&style] { return KLReportStyleProperties(style); },
                             QStringLiteral("Stil \"%1\"").arg(style.name), {QStringLiteral("name")}))
            return false;
        m_report.styles.append(style);
        // An XML error met while skipping is not tested here: the next NextChild call in ReadRoot
        // sees it and reports it.
        m_r.skipCurrentElement();
        return true;
    }

    bool ReadDataSet()
    {
        TKLDataSetDef ds;
        ds.name = Attribute(QStringLiteral("name"));
        const QString owner = QStringLiteral("Datenmenge \"%1\"").arg(ds.name);
        const QString kind = Attribute(QStringLiteral("kind"));
        // As with variables, the second word sets nothing: "bound" is what a new data set is taken
        // to be.
        if (kind == QLatin1String("query"))
            ds.kind = TKLDataSetKind::Query;
        else if (kind != QLatin1String("bound"))
            return Fail(QStringLiteral("%1: unbekannte Art \"%2\"").arg(owner, kind));
        ds.masterName = Attribute(QStringLiteral("master"));
        while (NextChild()) {
            const auto element = m_r.name();
            if (element == QLatin1String("sql")) {
                // readElementText has already moved to the end tag of sql, hence the continue: the
                // skip at the end of the loop would run on past this child and leave the data
                // set's element.
                ds.sql = m_r.readElementText();
                continue;
            }
            if (element == QLatin1String("field"))
                ds.fields.append(Attribute(QStringLiteral("name")));
            else if (element == QLatin1String("parameter"))
                ds.parameters.insert(Attribute(QStringLiteral("name")), Attribute(QStringLiteral("variable")));
            else
                return Fail(QStringLiteral("%1: unbekanntes Element \"%2\"").arg(owner, element.toString()));
            // Field and parameter keep everything in attributes, so the reader still stands on
            // their start tag and has to be taken to the end.
            m_r.skipCurrentElement();
        }
        if (ReaderFailed())
            return false;
        // Added only when complete, unlike pages, bands and objects, which join the report before
        // their contents are read.
        m_report.dataSets.append(ds);
        return true;
    }

    void NoteLine(const QString &name, qint64 line) { m_lines.insert(name.toLower(), int(line)); }

    bool ReadPage()
    {
        // The page joins the report first and is then filled through the pointer. The line is
        // noted before the properties are applied, while the reader is still at the start tag.
        TKLPage *page = m_report.addPage(Attribute(QStringLiteral("name")));
        NoteLine(page->name, m_r.lineNumber());
        if (!ApplyProperties([page] { return KLReportPageProperties(*page); },
                             QStringLiteral("Seite \"%1\"").arg(page->name), {QStringLiteral("name")}))
            return false;
        while (NextChild()) {
            if (m_r.name() != QLatin1String("band"))
                return Fail(QStringLiteral("Seite \"%1\": unbekanntes Element \"%2\"").arg(page->name, m_r.name().toString()));
            if (!ReadBand(*page))
                return false;
        }
        return !ReaderFailed();
    }

    bool ReadBand(TKLPage &page)
    {
        const QString name = Attribute(QStringLiteral("name"));
        TKLBandType type;
        // The type is needed to create the band, so it is read ahead of the other attributes and
        // left out of ApplyProperties below, together with the name.
        if (!KLReportBandTypeFromName(Attribute(QStringLiteral("type")), type))
            return Fail(QStringLiteral("Band \"%1\": unbekannte Bandart \"%2\"").arg(name, Attribute(QStringLiteral("type"))));
        TKLBand *band = page.addBand(type, name);
        NoteLine(name, m_r.lineNumber());
        if (!ApplyProperties([band] { return KLReportBandProperties(*band); }, QStringLiteral("Band \"%1\"").arg(name),
                             {QStringLiteral("name"), QStringLiteral("type")}))
            return false;
        while (NextChild())
            if (!ReadObject(*band))
                return false;
        return !ReaderFailed();
    }

    bool ReadObject(TKLBand &band)
    {
        const QString name = Attribute(QStringLiteral("name"));
        TKLObjectType type;
        // The element's own name says which object to create, so an unknown element inside a band
        // is reported as an unknown object type.
        if (!KLReportObjectTypeFromName(m_r.name().toString(), type))
            return Fail(QStringLiteral("Objekt \"%1\": unbekannter Objekttyp \"%2\"").arg(name, m_r.name().toString()));
        // The band takes over the new object, and the pointer it returns is used to fill the
        // object in place.
        TKLReportObject *object = band.add(KLReportCreateObject(type));
        object->name = name;
        NoteLine(name, m_r.lineNumber());
        const QString owner = QStringLiteral("Objekt \"%1\"").arg(name);
        if (!ApplyProperties([object] { return KLReportObjectProperties(*object); }, owner, {QStringLiteral("name")}))
            return false;
        while (NextChild()) {
            const auto element = m_r.name();
            // A child element is tied to its type: "data" is accepted in a picture and "content"
            // in rich text. Anywhere else, or under another name, it is a fault. The casts below
            // rest on the same test of the type.
            if (type == TKLObjectType::Picture && element == QLatin1String("data")) {
                const auto decoded = QByteArray::fromBase64Encoding(m_r.readElementText().toLatin1());
                if (!decoded)
                    return Fail(QStringLiteral("%1: die Bilddaten sind kein Base64").arg(owner));
                static_cast<TKLPicture *>(object)->data = *decoded;
            } else if (type == TKLObjectType::RichText && element == QLatin1String("content")) {
                static_cast<TKLRichTextObject *>(object)->content = m_r.readElementText();
            } else {
                return Fail(QStringLiteral("%1: unbekanntes Element \"%2\"").arg(owner, element.toString()));
            }
        }
        return !ReaderFailed();
    }

    TKLReport &m_report;
    const QByteArray &m_xml;
    QString m_source;
    QXmlStreamReader m_r;
    QString m_error;
    QHash<QString, int> m_lines;   // names (lower case) to the line of their element
};

} // namespace

// Writes the report as it stands, without checking it. Variables, styles, data sets and the script
// come before the pages, though the reader accepts other orders too.
QByteArray KLReportToXml(const TKLReport &report)
{
    // The property lists only read here.
    auto &r = const_cast<TKLReport &>(report);
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    // The line breaks and indents this adds between elements do no harm on reading, as NextChild
    // passes over white space.
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("klreport"));
    w.writeAttribute(QStringLiteral("format"), QString::number(KLReportFileFormat));
    w.writeAttribute(QStringLiteral("name"), report.name);
    w.writeAttribute(QStringLiteral("Tag"), QString::number(report.tag));
    w.writeAttribute(QStringLiteral("DoublePass"), report.doublePass ? QStringLiteral("true") : QStringLiteral("false"));
    w.writeAttribute(QStringLiteral("PrintIfEmpty"), report.printIfEmpty ? QStringLiteral("true") : QStringLiteral("false"));
    // Written only when set; without the attribute the reader leaves the value of a cleared
    // report.
    if (report.showOutline)
        w.writeAttribute(QStringLiteral("ShowOutline"), QStringLiteral("true"));
    w.writeAttribute(QStringLiteral("DataPage"), report.dataPageName);
    for (const TKLReportVariable &v : report.variables) {
        w.writeEmptyElement(QStringLiteral("variable"));
        w.writeAttribute(QStringLiteral("name"), v.name);
        w.writeAttribute(QStringLiteral("kind"), variableKindName(v.kind));
        w.writeAttribute(QStringLiteral("value"), v.value);
    }
    // Styles go through the writable reference because their property list wants one. The pages
    // below do not need it: a const list of owning pointers still gives access to what they point
    // to.
    for (TKLReportStyle &s : r.styles) {
        w.writeEmptyElement(QStringLiteral("style"));
        w.writeAttribute(QStringLiteral("name"), s.name);
        // Made anew for each style and compared right here, so that a style holds only what
        // differs from a plain one.
        TKLReportStyle fresh;
        writeChangedProperties(w, KLReportStyleProperties(s), KLReportStyleProperties(fresh));
    }
    for (const TKLDataSetDef &ds : report.dataSets) {
        w.writeStartElement(QStringLiteral("dataset"));
        w.writeAttribute(QStringLiteral("name"), ds.name);
        w.writeAttribute(QStringLiteral("kind"), dataSetKindName(ds.kind));
        if (!ds.masterName.isEmpty())
            w.writeAttribute(QStringLiteral("master"), ds.masterName);
        for (const QString &f : ds.fields) {
            w.writeEmptyElement(QStringLiteral("field"));
            w.writeAttribute(QStringLiteral("name"), f);
        }
        for (auto it = ds.parameters.begin(); it != ds.parameters.end(); ++it) {
            w.writeEmptyElement(QStringLiteral("parameter"));
            w.writeAttribute(QStringLiteral("name"), it.key());
            w.writeAttribute(QStringLiteral("variable"), it.value());
        }
        if (!ds.sql.isEmpty())
            writeTextElement(w, QStringLiteral("sql"), ds.sql);
        w.writeEndElement();
    }
    if (!report.script.isEmpty())
        writeTextElement(w, QStringLiteral("script"), report.script);
    for (const auto &page : report.pages())
        writePage(w, *page);
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

bool KLReportSaveToFile(const TKLReport &report, const QString &fileName, QString *error)
{
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the real one in commit. If opening,
    // writing or committing fails, a file that was there before keeps its contents.
    if (file.open(QIODevice::WriteOnly) && file.write(KLReportToXml(report)) >= 0 && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("Die Berichtsvorlage \"%1\" kann nicht gespeichert werden: %2").arg(fileName, file.errorString());
    return false;
}

// The report is replaced, not merged. It is cleared first, so that values the XML leaves out are
// defaults and not remains of an earlier report, and again on failure, so that the caller gets an
// empty report and not half of one. The source name appears only in messages.
bool KLReportLoadFromXml(TKLReport &report, const QByteArray &xml, const QString &sourceName, QString *error)
{
    report.Clear();
    if (TReader(report, xml, sourceName).Run(error))
        return true;
    report.Clear();
    return false;
}

bool KLReportLoadFromFile(TKLReport &report, const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // Cleared here as well, so that a file which cannot be opened leaves the same empty report
        // as one which cannot be read as a template.
        report.Clear();
        if (error)
            *error = QStringLiteral("Die Berichtsvorlage \"%1\" kann nicht gelesen werden: %2").arg(fileName, file.errorString());
        return false;
    }
    return KLReportLoadFromXml(report, file.readAll(), fileName, error);
}

bool KLReportLoadStyleFile(TKLReport &report, const QString &fileName, QString *error)
{
    // The file is a whole template and must pass the whole check, so a fault in its script or
    // pages refuses its styles too. It is loaded into a report of its own, which leaves the
    // caller's untouched on failure.
    TKLReport styles;
    if (!KLReportLoadFromFile(styles, fileName, error))
        return false;
    for (const TKLReportStyle &style : styles.styles) {
        // A style of the same name is overwritten where it stands, so the order stays. A report
        // with A and B and a file with B and C end up as A, the file's B, then C. Styles that the
        // file lacks are kept.
        if (TKLReportStyle *own = report.FindStyle(style.name))
            *own = style;
        else
            report.styles.append(style);
    }
    return true;
}

bool KLReportCheck(const TKLReport &report, QString *error)
{
    // The same check that loading runs, for a report in memory. There is no file to point into, so
    // the message is the fault's text without source name or file line.
    TCheckFault fault;
    if (TChecker(report).Run(fault))
        return true;
    if (error)
        *error = fault.text;
    return false;
}

} // namespace kl::report
