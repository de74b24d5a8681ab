#include "kl_reportengine.h"

#include "kl_clock.h"
#include "kl_reportoutput.h"
#include "kl_reportproperties.h"
#include "kl_reportrichtext.h"
#include "kl_reporttext.h"

#include <QFile>
#include <QHash>
#include <QTextDocument>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

namespace kl::report {

namespace {

QString key(const QString &name)
{
    return name.toLower();
}

bool isTotalPagesName(const QString &name)
{
    return name.compare(u"totalpages#", Qt::CaseInsensitive) == 0 || name.compare(u"totalpages", Qt::CaseInsensitive) == 0;
}

// A display format that shows a whole number as its digits.
bool plainFormat(const TKLDisplayFormat &format)
{
    return format.format.isEmpty() || format.kind == TKLDisplayFormatKind::Text;
}

// A copy of an object's whole state, to undo what scripts change while preparing.
std::unique_ptr<TKLReportObject> cloneObject(const TKLReportObject &object)
{
    switch (object.type()) {
    case TKLObjectType::Memo: return std::make_unique<TKLMemo>(static_cast<const TKLMemo &>(object));
    case TKLObjectType::Line: return std::make_unique<TKLLine>(static_cast<const TKLLine &>(object));
    case TKLObjectType::Shape: return std::make_unique<TKLShape>(static_cast<const TKLShape &>(object));
    case TKLObjectType::Picture: return std::make_unique<TKLPicture>(static_cast<const TKLPicture &>(object));
    case TKLObjectType::QRCode: return std::make_unique<TKLQRCode>(static_cast<const TKLQRCode &>(object));
    case TKLObjectType::RichText:
        return std::make_unique<TKLRichTextObject>(static_cast<const TKLRichTextObject &>(object));
    }
    return nullptr;
}

void restoreObject(TKLReportObject &object, const TKLReportObject &saved)
{
    switch (object.type()) {
    case TKLObjectType::Memo: static_cast<TKLMemo &>(object) = static_cast<const TKLMemo &>(saved); break;
    case TKLObjectType::Line: static_cast<TKLLine &>(object) = static_cast<const TKLLine &>(saved); break;
    case TKLObjectType::Shape: static_cast<TKLShape &>(object) = static_cast<const TKLShape &>(saved); break;
    case TKLObjectType::Picture: static_cast<TKLPicture &>(object) = static_cast<const TKLPicture &>(saved); break;
    case TKLObjectType::QRCode: static_cast<TKLQRCode &>(object) = static_cast<const TKLQRCode &>(saved); break;
    case TKLObjectType::RichText:
        static_cast<TKLRichTextObject &>(object) = static_cast<const TKLRichTextObject &>(saved);
        break;
    }
}

// A running aggregate of one SUM/COUNT/MIN/MAX/AVG call.
struct AggregateState {
    const TKLAggregate *aggregate = nullptr;
    const TKLBand *owner = nullptr;   // the band printing the total; reset after it (not for running totals)
    int count = 0;
    double sum = 0;
    qint64 currencySum = 0;
    bool allCurrency = true;
    bool allInteger = true;
    TVariant min, max;

    void reset()
    {
        count = 0;
        sum = 0;
        currencySum = 0;
        allCurrency = allInteger = true;
        min = max = TVariant();
    }
};

bool lessThan(const TVariant &a, const TVariant &b)
{
    if (a.isTextKind() || b.isTextKind())
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) < 0;
    return a.toDouble() < b.toDouble();
}

// An object laid out in its band: its rectangle in band pixels and what it draws.
struct Placed {
    TKLReportObject *object = nullptr;
    QRectF rect;
    double designTop = 0, designBottom = 0;
    QVarLengthArray<TKLPreparedItem, 1> items;   // mostly one
    // A rich text taller than the page: its parts.
    std::shared_ptr<QTextDocument> document;
    QList<TKLRichTextPart> parts;
    // A memo whose text leaves the total page count to be filled in: where
    // it goes in the text.
    QList<qsizetype> totalPagesCuts;
};

} // namespace

struct TKLReportEngine::Impl : TKLExprContext {
    Impl(TKLReportEngine &engine, TKLReport &report) : engine(engine), report(report), script(report) {}

    TKLReportEngine &engine;
    TKLReport &report;
    QHash<TKLReportNameKey, std::shared_ptr<TKLReportDataSet>> dataSets;
    TKLADConnection *connection = nullptr;
    // Template procedures and the program's handlers, by name.
    TKLReportScriptRunner script;
    QString sender;   // whose event runs
    TKLReportObject *senderObject = nullptr;   // the object whose event runs, if an object's
    TKLPreparedReport prepared;

    // Pass state.
    bool preparing = false;
    bool finalPass = true;
    bool firstPass = true;
    int pageNo = 0;
    int totalPages = 0;
    int lineNo = 0;

    // A report of two passes is prepared in one as long as nothing asks for
    // the pass or the total page count but memo texts that show the total
    // and nothing else ("[Page#] / [TotalPages#]"): those get the number
    // once the pages are counted. What asks otherwise makes the pass the
    // counting one of two, as if it had been from the start: it sees
    // FinalPass false and a total of 0, and the pass makes no more items.
    bool onePass = false;
    bool secondPassAsked = false;
    // The texts on the prepared pages that wait for the total.
    struct TTotalPagesText {
        int page = 0;
        qsizetype item = 0;
        QList<qsizetype> cuts;   // where the number goes, in the text without it
        bool autoWidth = false;  // the item is as wide as its text
    };
    std::vector<TTotalPagesText> totalPagesTexts;

    void passOrTotalAsked()
    {
        if (!onePass)
            return;
        onePass = false;
        secondPassAsked = true;
        finalPass = false;
        totalPagesTexts.clear();
    }

    // The one pass done: the total page count into the texts waiting for it.
    void fillInTotalPages()
    {
        const QString total = FormattedValue(TVariant(totalPages), TKLDisplayFormat());
        for (const TTotalPagesText &waiting : totalPagesTexts) {
            TKLPreparedItem &item = prepared.pages[waiting.page].items[waiting.item];
            for (auto cut = waiting.cuts.crbegin(); cut != waiting.cuts.crend(); ++cut)
                item.text.insert(*cut, total);
            if (waiting.autoWidth)
                item.rect.setWidth(
                    KLReportTextSize(item.text, item.font, 0, false, item.html, item.gapX, item.gapY).width());
        }
        totalPagesTexts.clear();
    }

    // Compiled once per Prepare.
    QHash<const TKLReportObject *, QList<TKLTextPart>> texts;
    QHash<const TKLReportObject *, QString> textSources;   // the text the parts were split from
    // Each object's texts so far (by delimiters and text).
    QHash<const TKLReportObject *, QHash<std::pair<QString, QString>, QList<TKLTextPart>>> compiledTexts;
    QHash<const TKLReportObject *, std::shared_ptr<const TKLExpression>> highlights;
    QHash<const TKLBand *, std::shared_ptr<const TKLExpression>> conditions;
    QHash<const TKLBand *, std::shared_ptr<const TKLExpression>> outlines;
    // The outline level of the band printed next (its group's depth).
    int outlineLevel = 0;
    QHash<QString, std::shared_ptr<const TKLExpression>> variableExpressions;
    QStringList variablesInEvaluation;
    QHash<QString, std::shared_ptr<const TKLExpression>> adHoc;   // texts handlers evaluate
    QHash<int, AggregateState> aggregates;
    // The aggregates over each data band, found when its first row adds up
    // (made anew when an aggregate is registered).
    QHash<const TKLBand *, QList<int>> aggregatesOfBand;
    QHash<const TKLReportObject *, QString> lastTexts;
    // Values shown in display formats, made into text once per preparation.
    TKLShownValues shownValues;

    // The page being filled.
    TKLPage *designPage = nullptr;
    int pageIndex = -1;
    double curY = 0;
    double bodyTop = 0;
    double bodyBottom = 0;

    // ---- names

    // The data set asked for last, by its name as written: the expressions
    // of a report ask for the same data set by the same name row after row.
    mutable QString lastDataSetName;
    mutable TKLReportDataSet *lastDataSet = nullptr;

    TKLReportDataSet *findDataSet(const QString &name) const
    {
        if (lastDataSet && name == lastDataSetName)
            return lastDataSet;
        const auto it = dataSets.constFind({name});
        TKLReportDataSet *set = it == dataSets.cend() ? nullptr : it->get();
        lastDataSetName = name;
        lastDataSet = set;
        return set;
    }

    void addDataSet(std::shared_ptr<TKLReportDataSet> set)
    {
        lastDataSet = nullptr;
        lastDataSetName.clear();
        dataSets.insert({set->Name()}, std::move(set));
    }

    // ---- expression context

    bool FieldValue(const QString &dataSet, const QString &field, TVariant &value, QString *error) override
    {
        TKLReportDataSet *set = findDataSet(dataSet);
        if (!set) {
            if (error)
                *error = QStringLiteral("Unbekannte Datenmenge \"%1\"").arg(dataSet);
            return false;
        }
        if (!set->Value(field, value)) {
            if (error)
                *error = QStringLiteral("Unbekanntes Feld \"%1\" der Datenmenge \"%2\"").arg(field, dataSet);
            return false;
        }
        return true;
    }

    bool VariableValue(const QString &name, TVariant &value, QString *error) override
    {
        const QString k = key(name);
        if (k == u"date") {
            value = TVariant(DateOf(Now()));
            return true;
        }
        if (k == u"time") {
            value = TVariant(TimeOf(Now()));
            return true;
        }
        if (k == u"page#" || k == u"page") {
            value = TVariant(pageNo);
            return true;
        }
        if (k == u"totalpages#" || k == u"totalpages") {
            passOrTotalAsked();
            value = TVariant(totalPages);
            return true;
        }
        if (k == u"line#" || k == u"line") {
            value = TVariant(lineNo);
            return true;
        }
        if (script.VariableValue(name, value))
            return true;
        const TKLReportVariable *variable = report.FindVariable(name);
        if (!variable) {
            if (error)
                *error = QStringLiteral("Unbekannte Variable \"%1\"").arg(name);
            return false;
        }
        if (variable->kind == TKLVariableKind::Text) {
            value = TVariant(variable->value);
            return true;
        }
        return evaluateVariable(*variable, value, error);
    }

    bool evaluateVariable(const TKLReportVariable &variable, TVariant &value, QString *error)
    {
        const QString k = key(variable.name);
        if (variablesInEvaluation.contains(k)) {
            if (error)
                *error = QStringLiteral("Die Variable \"%1\" verweist auf sich selbst").arg(variable.name);
            return false;
        }
        auto compiled = variableExpressions.value(k);
        if (!compiled || compiled->Text() != variable.value) {
            QString message;
            compiled = TKLExpression::Compile(variable.value, &message);
            if (!compiled) {
                if (error)
                    *error = QStringLiteral("Variable \"%1\": %2").arg(variable.name, message);
                return false;
            }
            registerAggregates(*compiled, nullptr);
            variableExpressions.insert(k, compiled);
        }
        variablesInEvaluation << k;
        const bool ok = compiled->Evaluate(*this, value, error);
        variablesInEvaluation.removeAll(k);
        return ok;
    }

    bool PropertyValue(const QString &object, const QString &property, TVariant &value, QString *error) override
    {
        const QString prop = key(property);
        if (key(object) == u"engine") {
            if (prop == u"finalpass" || prop == u"totalpages")
                passOrTotalAsked();
            if (prop == u"finalpass")
                value = TVariant(finalPass);
            else if (prop == u"pageno")
                value = TVariant(pageNo);
            else if (prop == u"totalpages")
                value = TVariant(totalPages);
            else
                return unknownProperty(object, property, error);
            return true;
        }
        if (const TKLPage *page = report.FindPage(object))
            return KLReportGetPageProperty(*page, property, value, error);
        if (const TKLBand *band = report.FindBand(object))
            return KLReportGetBandProperty(*band, property, value, error);
        if (const TKLReportObject *item = report.FindObject(object))
            return KLReportGetProperty(*item, property, value, error);
        if (const TKLReportDataSet *set = findDataSet(object)) {
            if (prop == u"recordcount")
                value = TVariant(set->RecordCount());
            else if (prop == u"recno")
                value = TVariant(set->RecNo() + 1);
            else if (prop == u"eof")
                value = TVariant(set->Eof());
            else
                return unknownProperty(object, property, error);
            return true;
        }
        if (error)
            *error = QStringLiteral("Unbekanntes Objekt \"%1\"").arg(object);
        return false;
    }

    static bool unknownProperty(const QString &object, const QString &property, QString *error)
    {
        if (error)
            *error = QStringLiteral("Unbekannte Eigenschaft \"%1.%2\"").arg(object, property);
        return false;
    }

    QString FormattedValue(const TVariant &value, const TKLDisplayFormat &format) override
    {
        return shownValues.Text(value, format);
    }

    bool AggregateValue(const TKLAggregate &aggregate, TVariant &value, QString *error) override
    {
        auto it = aggregates.find(aggregate.id);
        if (it == aggregates.end()) {
            if (error)
                *error = QStringLiteral("%1 über \"%2\" ist nicht bekannt").arg(aggregate.function, aggregate.bandName);
            return false;
        }
        const AggregateState &state = *it;
        const QString function = aggregate.function.toUpper();
        if (function == u"COUNT") {
            value = TVariant(state.count);
        } else if (function == u"MIN") {
            value = state.min;
        } else if (function == u"MAX") {
            value = state.max;
        } else if (function == u"AVG") {
            value = state.count ? TVariant(state.sum / state.count) : TVariant(0.0);
        } else if (state.count && state.allInteger) {
            value = TVariant(qint64(std::llround(state.sum)));
        } else if (state.count && state.allCurrency) {
            value = TVariant::fromCurrencyInt(state.currencySum);
        } else {
            value = state.count ? TVariant(state.sum) : TVariant(0);
        }
        return true;
    }

    void registerAggregates(const TKLExpression &expression, const TKLBand *owner)
    {
        for (const TKLAggregate *aggregate : expression.Aggregates()) {
            AggregateState state;
            state.aggregate = aggregate;
            state.owner = owner;
            aggregates.insert(aggregate->id, state);
            aggregatesOfBand.clear();
        }
    }

    const QList<int> &aggregateIdsOf(const TKLBand *band)
    {
        if (const auto known = aggregatesOfBand.constFind(band); known != aggregatesOfBand.cend())
            return *known;
        QList<int> ids;
        for (const AggregateState &state : std::as_const(aggregates))
            if (KLReportSameName(state.aggregate->bandName, band->name))
                ids << state.aggregate->id;
        // The order of the hash, as the aggregates were always added up in.
        return *aggregatesOfBand.insert(band, ids);
    }

    // Adds the current row of the data band to every aggregate over it.
    bool accumulate(const TKLBand *band, bool printed, QString *error)
    {
        // An argument that reads a variable may register aggregates of its
        // own: the list is a copy, and each state is looked up after its
        // argument is evaluated.
        const QList<int> ids = aggregateIdsOf(band);
        for (const int id : ids) {
            const auto found = aggregates.constFind(id);
            if (found == aggregates.cend())
                continue;
            const TKLAggregate *aggregate = found->aggregate;
            if (!printed && !(aggregate->flags & 1))
                continue;
            TVariant value;
            if (aggregate->argument && !aggregate->argument->Evaluate(*this, value, error))
                return false;
            AggregateState &state = aggregates[id];
            if (aggregate->function == u"COUNT") {   // the parser keeps the names upper case
                ++state.count;
                continue;
            }
            if (value.isEmpty())
                continue;
            ++state.count;
            if (value.isTextKind() || value.kind() == TVarKind::Date) {
                state.allCurrency = state.allInteger = false;
            } else {
                state.sum += value.toDouble();
                if (value.kind() == TVarKind::Currency || value.isIntegerKind())
                    state.currencySum += value.kind() == TVarKind::Currency ? value.toCurrency() : value.toInt64() * 10000;
                else
                    state.allCurrency = false;
                if (!value.isIntegerKind())
                    state.allInteger = false;
            }
            if (state.count == 1 || lessThan(value, state.min))
                state.min = value;
            if (state.count == 1 || lessThan(state.max, value))
                state.max = value;
        }
        return true;
    }

    void resetAggregatesOf(const TKLBand *band)
    {
        for (AggregateState &state : aggregates)
            if (state.owner == band && !(state.aggregate->flags & 2))
                state.reset();
    }

    bool runEvent(const QMap<QString, QString> &events, const QString &event, const QString &senderName, QString *error,
                  TKLReportObject *object = nullptr)
    {
        for (auto it = events.cbegin(); it != events.cend(); ++it) {
            if (!KLReportSameName(it.key(), event))
                continue;
            const QString procedure = it.value().trimmed();
            if (!procedure.isEmpty()) {
                const QString saved = sender;
                TKLReportObject *const savedObject = senderObject;
                sender = senderName;
                senderObject = object;
                const bool ok = script.RunProcedure(procedure, *this, error);
                sender = saved;
                senderObject = savedObject;
                if (!ok && error)
                    *error = QStringLiteral("%1 (%2 von \"%3\")").arg(*error, event, senderName);
                return ok;
            }
        }
        return true;
    }

    // ---- compiling

    bool compileText(const TKLReportObject *object, const QString &text, const QString &delimiters, QString *error)
    {
        // A handler that switches an object between a few texts (one per
        // kind of row) finds them compiled.
        QHash<std::pair<QString, QString>, QList<TKLTextPart>> &known = compiledTexts[object];
        if (const auto found = known.constFind({delimiters, text}); found != known.cend()) {
            texts.insert(object, *found);
            textSources.insert(object, text);
            return true;
        }
        QList<TKLTextPart> parts;
        QString message;
        if (!KLSplitReportText(text, delimiters, parts, &message)) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(object->name, message);
            return false;
        }
        for (TKLTextPart &part : parts)
            if (part.expression) {
                registerAggregates(*part.expression, object->band);
                part.totalPages = isTotalPagesName(part.expression->VariableName());
            }
        if (known.size() >= 16)
            known.clear();
        known.insert({delimiters, text}, parts);
        texts.insert(object, parts);
        textSources.insert(object, text);
        return true;
    }

    bool compile(QString *error)
    {
        texts.clear();
        textSources.clear();
        compiledTexts.clear();
        highlights.clear();
        conditions.clear();
        outlines.clear();
        aggregates.clear();
        aggregatesOfBand.clear();
        variableExpressions.clear();
        for (TKLReportObject *object : report.AllObjects()) {
            if (object->type() == TKLObjectType::Memo) {
                const auto *memo = static_cast<const TKLMemo *>(object);
                if (memo->allowExpressions && !compileText(object, memo->text, memo->expressionDelimiters, error))
                    return false;
                if (memo->highlight.active()) {
                    QString message;
                    std::shared_ptr<const TKLExpression> condition =
                        TKLExpression::Compile(memo->highlight.condition, &message);
                    if (!condition) {
                        if (error)
                            *error = QStringLiteral("%1: %2").arg(memo->name, message);
                        return false;
                    }
                    // a condition may sum over its band's rows like the texts do
                    registerAggregates(*condition, object->band);
                    highlights.insert(object, condition);
                }
            } else if (object->type() == TKLObjectType::QRCode) {
                const auto *qr = static_cast<const TKLQRCode *>(object);
                if (!compileText(object, qr->text, QStringLiteral("[,]"), error))
                    return false;
            }
        }
        for (const auto &page : report.pages())
            for (const auto &band : page->bands()) {
                if (!band->outlineText.trimmed().isEmpty()) {
                    QString message;
                    std::shared_ptr<const TKLExpression> outline = TKLExpression::Compile(band->outlineText, &message);
                    if (!outline) {
                        if (error)
                            *error = QStringLiteral("%1: %2").arg(band->name, message);
                        return false;
                    }
                    outlines.insert(band.get(), outline);
                }
                if (band->type() != TKLBandType::GroupHeader)
                    continue;
                const QString text = band->condition.trimmed().isEmpty() ? QStringLiteral("true") : band->condition;
                QString message;
                std::shared_ptr<const TKLExpression> condition = TKLExpression::Compile(text, &message);
                if (!condition) {
                    if (error)
                        *error = QStringLiteral("%1: %2").arg(band->name, message);
                    return false;
                }
                conditions.insert(band.get(), condition);
            }
        return true;
    }

    // ---- evaluation of objects

    // With totalPagesCuts the total page count is left out where a part
    // is just that (see KLEvaluateReportText).
    bool evaluateText(const TKLReportObject *object, const QString &raw, const TKLDisplayFormat *format,
                      bool hideZeros, QString &text, QString *error, QList<qsizetype> *totalPagesCuts = nullptr)
    {
        // A script may have given the object a new text.
        if (const auto source = textSources.constFind(object); source != textSources.cend() && *source != raw
            && !compileText(object, raw, object->type() == TKLObjectType::Memo
                                             ? static_cast<const TKLMemo *>(object)->expressionDelimiters
                                             : QStringLiteral("[,]"),
                            error))
            return false;
        const auto it = texts.constFind(object);
        if (it == texts.cend()) {
            text = raw;
            return true;
        }
        QString message;
        if (!KLEvaluateReportText(*it, *this, text, format ? *format : TKLDisplayFormat(), hideZeros, &message,
                                  totalPagesCuts)) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(object->name, message);
            return false;
        }
        return true;
    }

    QRectF alignedRect(const TKLReportObject &object, double bandWidth, double bandHeight) const
    {
        QRectF rect(object.left, object.top, object.width, object.height);
        switch (object.align) {
        case TKLBandAlign::None: break;
        case TKLBandAlign::Left: rect.moveLeft(0); break;
        case TKLBandAlign::Right: rect.moveLeft(bandWidth - rect.width()); break;
        case TKLBandAlign::Width: rect.setLeft(0); rect.setWidth(bandWidth); break;
        case TKLBandAlign::Client: rect = QRectF(0, 0, bandWidth, bandHeight); break;
        case TKLBandAlign::Center: rect.moveLeft((bandWidth - rect.width()) / 2); break;
        case TKLBandAlign::Bottom: rect.moveTop(bandHeight - rect.height()); break;
        }
        return rect;
    }

    void applyLook(const TKLReportObject &object, TKLPreparedItem &item) const
    {
        item.font = object.font;
        item.fill = object.fill;
        item.frame = object.frame;
        if (!object.styleName.isEmpty())
            if (const TKLReportStyle *style = report.FindStyle(object.styleName)) {
                item.font = style->font;
                item.fill = style->fill;
                item.frame = style->frame;
            }
    }

    bool placeMemo(TKLMemo &memo, Placed &placed, QString *error)
    {
        // The counting pass needs the text's size only (emitBand makes no items then).
        std::optional<TKLPreparedItem> counted;
        TKLPreparedItem &item = finalPass ? placed.items.emplace_back() : counted.emplace();
        item.kind = TKLPreparedKind::Text;
        applyLook(memo, item);
        QString text;
        // The number may wait only where it changes nothing but the text
        // (or the width of a text as wide as it is).
        const bool totalMayWait = onePass && !memo.suppressRepeated && !memo.hideZeros
                                  && memo.stretch == TKLStretchMode::None && plainFormat(memo.displayFormat);
        if (!evaluateText(&memo, memo.text, &memo.displayFormat, memo.hideZeros, text, error,
                          totalMayWait ? &placed.totalPagesCuts : nullptr))
            return false;
        if (memo.suppressRepeated) {
            const auto last = lastTexts.constFind(&memo);
            const QString shown = text;
            if (last != lastTexts.cend() && *last == text)
                text.clear();
            lastTexts.insert(&memo, shown);
        }
        if (const auto condition = highlights.value(&memo)) {
            TVariant value;
            QString message;
            if (!condition->Evaluate(*this, value, &message)) {
                if (error)
                    *error = QStringLiteral("%1: %2: %3").arg(memo.name, memo.highlight.condition, message);
                return false;
            }
            if (value.toBool()) {
                if (memo.highlight.fontColor.isValid())
                    item.font.color = memo.highlight.fontColor;
                if (memo.highlight.fill.isValid())
                    item.fill = memo.highlight.fill;
            }
        }
        item.text = text;
        item.html = memo.allowHtmlTags;
        item.hAlign = memo.hAlign;
        item.vAlign = memo.vAlign;
        item.wordWrap = memo.wordWrap;
        item.gapX = memo.gapX;
        item.gapY = memo.gapY;
        // A text that waits for the total gets its width with it.
        if (memo.autoWidth && placed.totalPagesCuts.isEmpty()) {
            const QSizeF size = KLReportTextSize(text, item.font, 0, false, item.html, memo.gapX, memo.gapY);
            placed.rect.setWidth(size.width());
        }
        if (memo.stretch == TKLStretchMode::ActualHeight || memo.stretch == TKLStretchMode::MaxHeight) {
            const double height = KLReportTextHeight(text, item.font, placed.rect.width(), memo.wordWrap, item.html,
                                                     memo.gapX, memo.gapY, &item.line);
            if (memo.stretch == TKLStretchMode::ActualHeight || height > placed.rect.height())
                placed.rect.setHeight(height);
        }
        return true;
    }

    bool placeQRCode(TKLQRCode &qr, Placed &placed, QString *error)
    {
        QString text;
        if (!evaluateText(&qr, qr.text, nullptr, false, text, error))
            return false;
        QString message;
        const QImage image = KLQRCodeImage(text, &message);
        if (image.isNull()) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(qr.name, message);
            return false;
        }
        TKLPreparedItem item;
        item.kind = TKLPreparedKind::Image;
        applyLook(qr, item);
        item.image = image;
        item.smooth = false;
        item.modules = true;
        item.keepAspectRatio = true;
        const double side = image.width() * qr.pixelSize;
        placed.rect.setSize(QSizeF(std::max(placed.rect.width(), side), std::max(placed.rect.height(), side)));
        placed.items << item;
        return true;
    }

    // A picture from its file link (hidden when the file is missing) or its own bytes.
    bool placePicture(TKLPicture &picture, Placed &placed)
    {
        QImage image;
        if (!picture.fileLink.isEmpty()) {
            if ((!QFile::exists(picture.fileLink) || !image.load(picture.fileLink)) && picture.hideWhenMissing)
                return false;
        } else if (!picture.data.isEmpty()) {
            image.loadFromData(picture.data);
        }
        TKLPreparedItem item;
        item.kind = TKLPreparedKind::Image;
        applyLook(picture, item);
        item.image = image;
        item.keepAspectRatio = picture.keepAspectRatio;
        placed.items << item;
        return true;
    }

    // Data-field text is evaluated with the names of report variables and
    // data-set fields only; anything else stays as it is written.
    QString evaluateBareName(const QString &expression, const QString &delimiters)
    {
        const QString open = delimiters.section(u',', 0, 0);
        const QString close = delimiters.section(u',', 1, 1);
        const QString kept = open + expression + close;
        QString name = expression.trimmed();
        if (name.startsWith(u'<') && name.endsWith(u'>'))
            name = name.mid(1, name.size() - 2).trimmed();
        TVariant value;
        const int dot = int(name.indexOf(u'.'));
        if (dot > 0) {
            QString field = name.mid(dot + 1).trimmed();
            if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
                field = field.mid(1, field.size() - 2);
            const QString set = name.left(dot).trimmed();
            if (findDataSet(set) && FieldValue(set, field, value, nullptr))
                return KLReportValueText(value);
            return kept;
        }
        if (report.FindVariable(name) && VariableValue(name, value, nullptr))
            return KLReportValueText(value);
        return kept;
    }

    bool placeRichText(TKLRichTextObject &rich, Placed &placed, QString *error)
    {
        QByteArray data;
        const bool fromField = !rich.dataField.isEmpty();
        if (fromField) {
            TVariant value;
            QString message;
            if (!FieldValue(rich.dataSetName, rich.dataField, value, &message)) {
                if (error)
                    *error = QStringLiteral("%1: %2").arg(rich.name, message);
                return false;
            }
            data = value.toString().toUtf8();
        } else if (!rich.fileName.isEmpty()) {
            QFile file(rich.fileName);
            if (!file.open(QIODevice::ReadOnly)) {
                if (error)
                    *error = QStringLiteral("%1: Die Datei \"%2\" kann nicht gelesen werden.").arg(rich.name, rich.fileName);
                return false;
            }
            data = file.readAll();
        } else {
            data = rich.content.toUtf8();
        }
        auto document = std::make_shared<QTextDocument>();
        QString message;
        if (!data.isEmpty() && !KLReportRichTextLoad(*document, data, &message)) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(rich.name, message);
            return false;
        }
        QString failure;
        const QString delimiters = rich.expressionDelimiters;
        KLReportRichTextReplace(*document, delimiters, [&](const QString &expression) -> QString {
            if (fromField)
                return evaluateBareName(expression, delimiters);
            TVariant value;
            QString evalError;
            if (!engine.Evaluate(expression, value, &evalError)) {
                if (failure.isEmpty())
                    failure = QStringLiteral("%1: [%2]: %3").arg(rich.name, expression, evalError);
                return QString();
            }
            return KLReportValueText(value);
        });
        if (!failure.isEmpty()) {
            if (error)
                *error = failure;
            return false;
        }
        const double first = std::max(1.0, bodyBottom - curY - placed.rect.top());
        placed.parts = KLReportRichTextParts(*document, placed.rect.width(), first, bodyBottom - bodyTop);
        placed.document = document;
        if (rich.stretch != TKLStretchMode::None && !placed.parts.isEmpty())
            placed.rect.setHeight(placed.parts.first().height);
        TKLPreparedItem item;
        item.kind = TKLPreparedKind::RichText;
        applyLook(rich, item);
        item.document = document;
        item.documentTop = placed.parts.isEmpty() ? 0 : placed.parts.first().top;
        item.documentHeight = placed.rect.height();
        placed.items << item;
        return true;
    }

    bool placeObject(TKLReportObject &object, double bandWidth, double bandHeight, Placed &placed, bool runEvents,
                     QString *error)
    {
        if (runEvents && !runEvent(object.events, QStringLiteral("OnBeforePrint"), object.name, error, &object))
            return false;
        if (!object.visible)
            return true;
        placed.object = &object;
        placed.rect = alignedRect(object, bandWidth, bandHeight);
        placed.designTop = placed.rect.top();
        placed.designBottom = placed.rect.bottom();
        switch (object.type()) {
        case TKLObjectType::Memo:
            return placeMemo(static_cast<TKLMemo &>(object), placed, error);
        case TKLObjectType::QRCode:
            return placeQRCode(static_cast<TKLQRCode &>(object), placed, error);
        case TKLObjectType::Picture:
            if (!placePicture(static_cast<TKLPicture &>(object), placed))
                placed.object = nullptr;
            return true;
        case TKLObjectType::RichText:
            return placeRichText(static_cast<TKLRichTextObject &>(object), placed, error);
        case TKLObjectType::Line: {
            TKLPreparedItem item;
            item.kind = TKLPreparedKind::Line;
            applyLook(object, item);
            placed.items << item;
            return true;
        }
        case TKLObjectType::Shape: {
            const auto &shape = static_cast<const TKLShape &>(object);
            TKLPreparedItem item;
            item.kind = shape.shape == TKLShapeKind::Ellipse          ? TKLPreparedKind::Ellipse
                        : shape.shape == TKLShapeKind::RoundRectangle ? TKLPreparedKind::RoundRect
                                                                      : TKLPreparedKind::Rect;
            applyLook(object, item);
            item.curve = shape.curve;
            placed.items << item;
            return true;
        }
        }
        return true;
    }

    // Lays the band's objects out: evaluated, grown and shifted. Returns the band height.
    bool layoutBand(TKLBand &band, bool runEvents, QList<Placed> &placedObjects, double &height, QString *error)
    {
        placedObjects.clear();
        const double width = designPage->PrintableSize().width();
        for (const auto &object : band.objects()) {
            // Laid out in its place in the list: an item moves once, onto the page.
            Placed &placed = placedObjects.emplace_back();
            if (!placeObject(*object, width, band.height, placed, runEvents, error))
                return false;
            if (!placed.object)
                placedObjects.removeLast();
        }
        // Objects below a grown one move down by its growth.
        const auto above = [](const Placed &a, const Placed &b) { return a.designTop < b.designTop; };
        if (!std::is_sorted(placedObjects.begin(), placedObjects.end(), above))
            std::stable_sort(placedObjects.begin(), placedObjects.end(), above);
        for (int i = 0; i < placedObjects.size(); ++i) {
            Placed &placed = placedObjects[i];
            if (placed.object->shift == TKLShiftMode::Never)
                continue;
            double delta = 0;
            for (int j = 0; j < i; ++j) {
                const Placed &above = placedObjects[j];
                if (above.designBottom > placed.designTop + 0.01)
                    continue;
                if (placed.object->shift == TKLShiftMode::WhenOverlapped
                    && (above.rect.right() <= placed.rect.left() || above.rect.left() >= placed.rect.right()))
                    continue;
                delta = std::max(delta, above.rect.bottom() - above.designBottom);
            }
            placed.rect.moveTop(placed.rect.top() + delta);
        }
        height = band.height;
        if (band.stretch)
            for (const Placed &placed : placedObjects)
                height = std::max(height, placed.rect.bottom());
        for (Placed &placed : placedObjects)
            if (placed.object->stretch == TKLStretchMode::MaxHeight && placed.object->type() != TKLObjectType::RichText)
                placed.rect.setBottom(std::max(placed.rect.bottom(), height));
        return true;
    }

    TKLPreparedPage &page() { return prepared.pages[pageIndex]; }

    // Puts the band's items on the page; they move there, but for a rich
    // text whose further parts go to the next pages.
    void emitBand(const TKLBand &band, QList<Placed> &placedObjects, double y)
    {
        // The first of two passes only counts the pages: its pages are
        // thrown away, so their items are never made.
        if (!finalPass)
            return;
        const double left = designPage->leftMarginMm * KLReportPixelsPerMm;
        const double top = designPage->topMarginMm * KLReportPixelsPerMm + y;
        QList<TKLPreparedItem> &items = page().items;
        for (Placed &placed : placedObjects) {
            const bool keep = placed.parts.size() > 1;
            for (TKLPreparedItem &from : placed.items) {
                TKLPreparedItem &item = keep ? items.emplace_back(from) : items.emplace_back(std::move(from));
                item.rect = placed.rect.translated(left, top);
                if (item.kind == TKLPreparedKind::RichText)
                    item.documentHeight = item.rect.height();
                item.objectName = placed.object->name;
                item.bandName = band.name;
            }
            if (!placed.totalPagesCuts.isEmpty() && onePass)
                totalPagesTexts.push_back({pageIndex, items.size() - 1, placed.totalPagesCuts,
                                           static_cast<const TKLMemo *>(placed.object)->autoWidth});
        }
    }

    // ---- bands and pages

    // The objects laid out in the bands being printed, one list per depth
    // (a deque: a deeper band's list must not move the lists of the outer ones).
    std::deque<QList<Placed>> placedLists;
    int printDepth = 0;

    // What a data row takes along to the next page when it breaks the page:
    // the group headers printed right before it, from their first item on
    // the page and the position they began at.
    struct CarriedHeaders {
        int page = -1;
        qsizetype firstItem = 0;
        double top = 0;
    };

    // Prints a band at the current position (breaking the page when it does
    // not fit and breaking is allowed), then its child band. A band that
    // breaks the page takes the carried headers along when they stand on the
    // page below its top.
    //
    // keepWith names the group footers that follow the band (the last row of
    // a group) and must not stand alone at the top of the next page: when the
    // band, its child and they do not fit together, the band goes to the next
    // page with them.
    bool printBand(TKLBand &band, bool mayBreak, QString *error, bool *printed = nullptr,
                   const CarriedHeaders *carried = nullptr, const QList<TKLBand *> *keepWith = nullptr)
    {
        if (printed)
            *printed = false;
        if (!runEvent(band.events, QStringLiteral("OnBeforePrint"), band.name, error))
            return false;
        if (!band.visible) {
            // A footer that stays hidden still closes its group: its sums
            // start again with the next one.
            resetAggregatesOf(&band);
            return !band.printChildIfInvisible || printChild(band, mayBreak, error);
        }
        if (mayBreak && band.startNewPage && curY > bodyTop + 0.01 && !newPage(error))
            return false;
        // A band prints the bands of a page break and its child inside it:
        // each depth lays out into a list of its own, kept from band to band.
        struct TDepth {
            int &depth;
            explicit TDepth(int &d) : depth(d) { ++depth; }
            ~TDepth() { --depth; }
        } depth(printDepth);
        if (int(placedLists.size()) < printDepth)
            placedLists.resize(size_t(printDepth));
        QList<Placed> &placedObjects = placedLists[size_t(printDepth - 1)];
        double height = 0;
        if (!layoutBand(band, true, placedObjects, height, error))
            return false;
        // The report summary prints on the last page: a page footer that
        // stays off the last page leaves it its room.
        const double bottom = band.type() == TKLBandType::ReportSummary ? lastPageBottom() : bodyBottom;
        double below = 0;
        if (mayBreak && keepWith && curY + height <= bottom + 0.01 && curY > bodyTop + 0.01) {
            if (!band.childName.isEmpty())
                if (TKLBand *child = report.FindBand(band.childName); child && child != &band && !measureBand(*child, below, error))
                    return false;
            for (TKLBand *footer : *keepWith)
                if (!measureBand(*footer, below, error))
                    return false;
        }
        if (mayBreak && curY + height + below > bottom + 0.01 && curY > bodyTop + 0.01) {
            QList<TKLPreparedItem> moved;
            double movedHeight = 0;
            const bool carry = carried && carried->page == pageIndex && carried->top > bodyTop + 0.01;
            if (carry) {
                QList<TKLPreparedItem> &items = page().items;
                moved = items.mid(carried->firstItem);
                items.resize(carried->firstItem);
                movedHeight = curY - carried->top;
                // Texts waiting for the total move along (counted from the first moved item meanwhile).
                for (TTotalPagesText &waiting : totalPagesTexts)
                    if (waiting.page == pageIndex && waiting.item >= carried->firstItem) {
                        waiting.page = -1;
                        waiting.item -= carried->firstItem;
                    }
            }
            if (!newPage(error))
                return false;
            if (carry) {
                const double delta = curY - carried->top;
                const double fromTop = designPage->topMarginMm * KLReportPixelsPerMm + carried->top;
                for (TKLOutlineEntry &entry : prepared.outline)
                    if (entry.page == pageIndex - 1 && entry.top >= fromTop - 0.01) {
                        entry.page = pageIndex;
                        entry.top += delta;
                    }
                const qsizetype base = page().items.size();
                for (TKLPreparedItem &item : moved) {
                    item.rect.translate(0, delta);
                    page().items << item;
                }
                for (TTotalPagesText &waiting : totalPagesTexts)
                    if (waiting.page == -1) {
                        waiting.page = pageIndex;
                        waiting.item += base;
                    }
                curY += movedHeight;
            }
            if (!layoutBand(band, false, placedObjects, height, error))
                return false;
        }
        double y = curY;
        if (band.type() == TKLBandType::ReportSummary && band.printAtBottom)
            y = std::max(curY, lastPageBottom() - height);
        emitBand(band, placedObjects, y);
        if (!addOutlineEntry(band, y, error))
            return false;
        curY = y + height;
        if (!printRichTextRest(band, placedObjects, error))
            return false;
        if (printed)
            *printed = true;
        if (!runEvent(band.events, QStringLiteral("OnAfterPrint"), band.name, error))
            return false;
        resetAggregatesOf(&band);
        return printChild(band, mayBreak, error);
    }

    bool printChild(const TKLBand &band, bool mayBreak, QString *error)
    {
        if (band.childName.isEmpty())
            return true;
        TKLBand *child = report.FindBand(band.childName);
        if (!child) {
            if (error)
                *error = QStringLiteral("%1: Unbekanntes Kind-Band \"%2\"").arg(band.name, band.childName);
            return false;
        }
        return child == &band || printBand(*child, mayBreak, error);
    }

    // The band's outline entry where it printed (the final pass only).
    bool addOutlineEntry(const TKLBand &band, double y, QString *error)
    {
        const auto outline = outlines.value(&band);
        if (!finalPass || !outline)
            return true;
        TVariant value;
        QString message;
        if (!outline->Evaluate(*this, value, &message)) {
            if (error)
                *error = QStringLiteral("%1: %2: %3").arg(band.name, band.outlineText, message);
            return false;
        }
        const double top = designPage->topMarginMm * KLReportPixelsPerMm + y;
        prepared.outline.append(TKLOutlineEntry{KLReportValueText(value), outlineLevel, pageIndex, top});
        return true;
    }

    // Adds the height the band would take here (with its child) to `height`:
    // its before-print event runs, as it will again when it prints.
    bool measureBand(TKLBand &band, double &height, QString *error)
    {
        if (!runEvent(band.events, QStringLiteral("OnBeforePrint"), band.name, error))
            return false;
        if (!band.visible) {
            if (band.printChildIfInvisible && !band.childName.isEmpty())
                if (TKLBand *child = report.FindBand(band.childName); child && child != &band)
                    return measureBand(*child, height, error);
            return true;
        }
        QList<Placed> scratch;
        double own = 0;
        if (!layoutBand(band, true, scratch, own, error))
            return false;
        height += own;
        if (!band.childName.isEmpty())
            if (TKLBand *child = report.FindBand(band.childName); child && child != &band)
                return measureBand(*child, height, error);
        return true;
    }

    // The parts of a rich text after its first go to the following pages.
    bool printRichTextRest(const TKLBand &band, const QList<Placed> &placedObjects, QString *error)
    {
        for (const Placed &placed : placedObjects) {
            for (int i = 1; i < placed.parts.size(); ++i) {
                if (!newPage(error))
                    return false;
                Placed part = placed;
                part.rect = QRectF(placed.rect.left(), 0, placed.rect.width(), placed.parts[i].height);
                part.items.first().documentTop = placed.parts[i].top;
                QList<Placed> one{std::move(part)};
                emitBand(band, one, curY);
                curY += placed.parts[i].height;
            }
        }
        return true;
    }

    // The foot of the body on the last page: without the page footer when it
    // does not print there.
    double lastPageBottom() const
    {
        const TKLBand *footer = bandOfType(TKLBandType::PageFooter);
        return footer && footer->visible && !footer->printOnLastPage ? bodyBottom + footer->height : bodyBottom;
    }

    TKLBand *bandOfType(TKLBandType type) const
    {
        for (const auto &band : designPage->bands())
            if (band->type() == type)
                return band.get();
        return nullptr;
    }

    bool startPage(bool withTitle, QString *error)
    {
        ++pageNo;
        TKLPreparedPage sheet;
        sheet.size = designPage->PageSize();
        sheet.orientation = designPage->orientation;
        // The pages of a list hold about as many items as the one before.
        if (finalPass && !prepared.pages.isEmpty())
            sheet.items.reserve(prepared.pages.last().items.size() + 16);
        prepared.pages << std::move(sheet);
        pageIndex = int(prepared.pages.size()) - 1;
        lastTexts.clear();
        curY = 0;
        const double printable = designPage->PrintableSize().height();
        bodyBottom = printable;
        if (TKLBand *footer = bandOfType(TKLBandType::PageFooter); footer && footer->visible)
            bodyBottom -= footer->height;
        if (TKLBand *footer = bandOfType(TKLBandType::ColumnFooter); footer && footer->visible)
            bodyBottom -= footer->height;
        if (!runEvent(designPage->events, QStringLiteral("OnBeforePrint"), designPage->name, error))
            return false;
        if (withTitle)
            if (TKLBand *title = bandOfType(TKLBandType::ReportTitle); title && !printBand(*title, false, error))
                return false;
        if (TKLBand *header = bandOfType(TKLBandType::PageHeader); header && !printBand(*header, false, error))
            return false;
        if (TKLBand *header = bandOfType(TKLBandType::ColumnHeader); header && !printBand(*header, false, error))
            return false;
        bodyTop = curY;
        return true;
    }

    bool endPage(bool last, QString *error)
    {
        if (TKLBand *footer = bandOfType(TKLBandType::ColumnFooter); footer && !printBand(*footer, false, error))
            return false;
        TKLBand *footer = bandOfType(TKLBandType::PageFooter);
        if (footer && (!last || footer->printOnLastPage)) {
            const double saved = curY;
            double height = footer->height;
            curY = designPage->PrintableSize().height() - height;
            if (!printBand(*footer, false, error))
                return false;
            curY = saved;
        }
        return true;
    }

    bool newPage(QString *error)
    {
        return endPage(false, error) && startPage(false, error);
    }

    // The group headers right before a data band (outermost first) and the
    // group footers after it (innermost first).
    void groupsOf(const TKLBand &band, QList<TKLBand *> &headers, QList<TKLBand *> &footers) const
    {
        const auto &bands = designPage->bands();
        int index = 0;
        while (index < int(bands.size()) && bands[index].get() != &band)
            ++index;
        for (int i = index - 1; i >= 0; --i) {
            const TKLBandType type = bands[i]->type();
            if (type == TKLBandType::Child)
                continue;
            if (type != TKLBandType::GroupHeader)
                break;
            headers.prepend(bands[i].get());
        }
        for (int i = index + 1; i < int(bands.size()); ++i) {
            const TKLBandType type = bands[i]->type();
            if (type == TKLBandType::Child || type == TKLBandType::DetailData)
                continue;
            if (type != TKLBandType::GroupFooter)
                break;
            footers << bands[i].get();
        }
    }

    bool hasDetails(const TKLBand &band) const
    {
        for (const auto &other : designPage->bands())
            if (other->type() == TKLBandType::DetailData && KLReportSameName(other->masterBandName, band.name))
                return true;
        return false;
    }

    bool rowsOf(const TKLBand &band, TKLReportDataSet *&set, int &rows, QString *error)
    {
        set = nullptr;
        rows = band.rowCount;
        if (band.dataSetName.isEmpty())
            return true;
        set = findDataSet(band.dataSetName);
        if (!set) {
            if (error)
                *error = QStringLiteral("%1: Unbekannte Datenmenge \"%2\"").arg(band.name, band.dataSetName);
            return false;
        }
        rows = set->RecordCount();
        return true;
    }

    // Prints a data band over its rows with its groups and detail bands.
    bool printData(TKLBand &band, QString *error)
    {
        if (const TKLDataSetDef *detail = detailQueries.value({band.dataSetName}); detail && !openQuery(*detail, error))
            return false;
        TKLReportDataSet *set = nullptr;
        int rows = 0;
        if (!rowsOf(band, set, rows, error))
            return false;
        QList<TKLBand *> headers, footers;
        groupsOf(band, headers, footers);
        const auto footerOf = [&](int group) -> TKLBand * {
            const int index = int(headers.size()) - 1 - group;
            return index >= 0 && index < footers.size() ? footers[index] : nullptr;
        };
        QList<TVariant> previous;
        const int savedLine = lineNo;
        // the outline: groups nest from the band's own level, its rows under
        // the innermost group, detail rows under their master row
        const int baseLevel = outlineLevel;
        const struct TRestoreLevel {
            int &level;
            int saved;
            ~TRestoreLevel() { level = saved; }
        } restoreLevel{outlineLevel, outlineLevel};
        for (int row = 0; row < rows; ++row) {
            if (set)
                set->SetRecNo(row);
            lineNo = row + 1;
            QList<TVariant> keys;
            for (TKLBand *header : headers) {
                TVariant value;
                QString message;
                if (!conditions.value(header)->Evaluate(*this, value, &message)) {
                    if (error)
                        *error = QStringLiteral("%1: %2: %3").arg(header->name, header->condition, message);
                    return false;
                }
                keys << value;
            }
            int changed = 0;
            if (row > 0) {
                changed = int(headers.size());
                for (int i = 0; i < keys.size(); ++i)
                    if (!(keys[i] == previous[i]) && KLReportValueText(keys[i]) != KLReportValueText(previous[i])) {
                        changed = i;
                        break;
                    }
                if (set)
                    set->SetRecNo(row - 1);
                for (int i = int(headers.size()) - 1; i >= changed; --i) {
                    outlineLevel = baseLevel + i;
                    if (TKLBand *footer = footerOf(i); footer && !printBand(*footer, true, error))
                        return false;
                }
                if (set)
                    set->SetRecNo(row);
            }
            CarriedHeaders carried{pageIndex, page().items.size(), curY};
            bool keep = false;
            for (int i = changed; i < headers.size(); ++i) {
                bool shown = false;
                outlineLevel = baseLevel + i;
                if (!printBand(*headers[i], true, error, &shown))
                    return false;
                keep = keep || (shown && headers[i]->keepTogether);
            }
            previous = keys;
            // The last row keeps the footers after it that keep together
            // with it (and the footers inside them), unless details follow it.
            QList<TKLBand *> keepWith;
            if (row == rows - 1 && !hasDetails(band)) {
                QList<TKLBand *> after;
                for (int i = int(headers.size()) - 1; i >= 0; --i)
                    if (TKLBand *footer = footerOf(i)) {
                        after << footer;
                        if (footer->keepTogether)
                            keepWith = after;
                    }
            }
            bool printed = false;
            outlineLevel = baseLevel + int(headers.size());
            if (!printBand(band, true, error, &printed, keep ? &carried : nullptr, keepWith.isEmpty() ? nullptr : &keepWith)
                || !accumulate(&band, printed, error))
                return false;
            for (const auto &other : designPage->bands()) {
                outlineLevel = baseLevel + int(headers.size()) + 1;
                if (other->type() == TKLBandType::DetailData && KLReportSameName(other->masterBandName, band.name)
                    && !printData(*other, error))
                    return false;
            }
        }
        if (rows > 0)
            for (int i = int(headers.size()) - 1; i >= 0; --i) {
                outlineLevel = baseLevel + i;
                if (TKLBand *footer = footerOf(i); footer && !printBand(*footer, true, error))
                    return false;
            }
        if (rows == 0) {
            // the groups that print without rows all the same, once
            for (TKLBand *header : headers)
                if (header->printIfNoRows && !printBand(*header, true, error))
                    return false;
            for (int i = int(headers.size()) - 1; i >= 0; --i)
                if (TKLBand *footer = footerOf(i); footer && footer->printIfNoRows && !printBand(*footer, true, error))
                    return false;
        }
        lineNo = savedLine;
        return true;
    }

    bool preparePage(TKLPage &page, QString *error)
    {
        designPage = &page;
        QList<TKLBand *> masters;
        int rows = 0;
        for (const auto &band : page.bands())
            if (band->type() == TKLBandType::MasterData) {
                masters << band.get();
                TKLReportDataSet *set = nullptr;
                int count = 0;
                if (!rowsOf(*band, set, count, error))
                    return false;
                rows += count;
            }
        if (!masters.isEmpty() && rows == 0 && !report.printIfEmpty)
            return true;
        if (!startPage(true, error))
            return false;
        for (TKLBand *master : masters)
            if (!printData(*master, error))
                return false;
        if (TKLBand *summary = bandOfType(TKLBandType::ReportSummary); summary && !printBand(*summary, true, error))
            return false;
        return endPage(true, error);
    }

    bool runPass(bool final, QString *error)
    {
        finalPass = final;
        totalPagesTexts.clear();
        prepared = TKLPreparedReport();
        prepared.title = report.name;
        prepared.showOutline = report.showOutline;
        outlineLevel = 0;
        pageNo = 0;
        lineNo = 0;
        // Script variables start from their initial values in every pass.
        if (!script.Load(error))
            return false;
        for (AggregateState &state : aggregates)
            state.reset();
        for (const auto &page : report.pages()) {
            if (KLReportSameName(page->name, report.dataPageName))
                continue;
            if (!preparePage(*page, error))
                return false;
        }
        return true;
    }

    // Detail queries: opened anew for every row of their master data set.
    QHash<TKLReportNameKey, const TKLDataSetDef *> detailQueries;

    // Opens a query with its parameters: a field of the master data set of
    // that name for the master's current row, else a report variable.
    bool openQuery(const TKLDataSetDef &def, QString *error)
    {
        auto query = std::make_shared<TKLQueryDataSet>(def.name, def.sql);
        TKLReportDataSet *master = def.masterName.isEmpty() ? nullptr : findDataSet(def.masterName);
        for (auto it = def.parameters.cbegin(); it != def.parameters.cend(); ++it) {
            TVariant value;
            QString message;
            const bool found = master && master->HasField(it.value()) ? master->Value(it.value(), value)
                                                                       : VariableValue(it.value(), value, &message);
            if (!found) {
                if (error)
                    *error = QStringLiteral("%1: %2").arg(def.name, message);
                return false;
            }
            query->SetParameter(it.key(), value);
        }
        if (!query->Open(connection, error))
            return false;
        addDataSet(query);
        return true;
    }

    bool openQueries(QString *error)
    {
        detailQueries.clear();
        for (const TKLDataSetDef &def : report.dataSets) {
            if (def.kind != TKLDataSetKind::Query)
                continue;
            if (!def.masterName.isEmpty()) {
                detailQueries.insert({def.name}, &def);
                addDataSet(std::make_shared<TKLQueryDataSet>(def.name, def.sql));
                continue;
            }
            if (!openQuery(def, error))
                return false;
        }
        return true;
    }
};

// ---- the engine

TKLReportEngine::TKLReportEngine(TKLReport &report) : m_report(report), d(std::make_unique<Impl>(*this, report)) {}

TKLReportEngine::~TKLReportEngine() = default;

void TKLReportEngine::BindDataSet(std::shared_ptr<TKLReportDataSet> dataSet)
{
    if (dataSet)
        d->addDataSet(std::move(dataSet));
}

TKLReportDataSet *TKLReportEngine::DataSet(const QString &name) const
{
    return d->findDataSet(name);
}

void TKLReportEngine::SetConnection(TKLADConnection *connection)
{
    d->connection = connection;
}

void TKLReportEngine::RegisterHandler(const QString &procedure, TKLScriptHandler handler, TKLHandlerPasses passes)
{
    d->script.RegisterHandler(procedure, [this, handler = std::move(handler), passes](const QList<TVariant> &,
                                                                                     QString *error) {
        // Nothing it did so far can have relied on this pass: it first runs now.
        if (passes == TKLHandlerPasses::MayNeedCountingPass)
            d->passOrTotalAsked();
        return handler(*this, d->sender, error);
    });
}

bool TKLReportEngine::Prepare(QString *error)
{
    QString message;
    // What scripts change while preparing is undone afterwards: the report
    // prepares the same way every time.
    std::vector<std::pair<TKLReportObject *, std::unique_ptr<TKLReportObject>>> savedObjects;
    for (TKLReportObject *object : m_report.AllObjects())
        savedObjects.emplace_back(object, cloneObject(*object));
    std::vector<std::pair<TKLBand *, std::unique_ptr<TKLBand>>> savedBands;
    for (const auto &page : m_report.pages())
        for (const auto &band : page->bands()) {
            auto copy = std::make_unique<TKLBand>(band->type());
            copy->visible = band->visible;
            copy->height = band->height;
            copy->tag = band->tag;
            copy->startNewPage = band->startNewPage;
            savedBands.emplace_back(band.get(), std::move(copy));
        }
    const QList<TKLReportVariable> savedVariables = m_report.variables;
    const auto restore = [&] {
        for (auto &[object, saved] : savedObjects)
            restoreObject(*object, *saved);
        for (auto &[band, saved] : savedBands) {
            band->visible = saved->visible;
            band->height = saved->height;
            band->tag = saved->tag;
            band->startNewPage = saved->startNewPage;
        }
        m_report.variables = savedVariables;
    };

    d->preparing = true;
    d->totalPages = 0;
    d->firstPass = true;
    // Nothing adds or removes bands and objects while the report prepares.
    struct TNameIndexScope {
        TKLReport &report;
        explicit TNameIndexScope(TKLReport &r) : report(r) { report.BeginNameIndex(); }
        ~TNameIndexScope() { report.EndNameIndex(); }
    } nameIndex(m_report);
    bool ok = d->compile(&message) && d->openQueries(&message);
    if (ok && m_report.doublePass) {
        d->onePass = true;
        d->secondPassAsked = false;
        ok = d->runPass(true, &message);
        d->totalPages = d->pageNo;
        if (ok && d->onePass) {
            d->onePass = false;
            d->finalPass = true;
            d->fillInTotalPages();
        } else if (ok) {
            restore();
            d->firstPass = false;
            ok = d->runPass(true, &message);
        }
        d->onePass = false;
    } else if (ok) {
        ok = d->runPass(true, &message);
        d->totalPages = d->pageNo;
    }
    restore();
    d->preparing = false;
    if (!ok) {
        d->prepared = TKLPreparedReport();
        if (error)
            *error = message;
    }
    return ok;
}

const TKLPreparedReport &TKLReportEngine::Prepared() const
{
    return d->prepared;
}

bool TKLReportEngine::FinalPass() const
{
    d->passOrTotalAsked();
    return d->finalPass;
}

TKLReportObject *TKLReportEngine::SenderObject() const
{
    return d->senderObject;
}

bool TKLReportEngine::FirstPass() const
{
    return d->firstPass;
}

int TKLReportEngine::PageNo() const
{
    return d->pageNo;
}

int TKLReportEngine::TotalPages() const
{
    d->passOrTotalAsked();
    return d->totalPages;
}

bool TKLReportEngine::Evaluate(const QString &expression, TVariant &result, QString *error)
{
    std::shared_ptr<const TKLExpression> compiled = d->adHoc.value(expression);
    if (!compiled) {
        QString message;
        compiled = TKLExpression::Compile(expression, &message);
        if (!compiled) {
            if (error)
                *error = message;
            return false;
        }
        d->registerAggregates(*compiled, nullptr);
        d->adHoc.insert(expression, compiled);
    }
    return compiled->Evaluate(*d, result, error);
}

bool TKLReportEngine::Assign(const QString &target, const TVariant &value, QString *error)
{
    return d->script.Assign(target, value, error);
}

} // namespace kl::report
