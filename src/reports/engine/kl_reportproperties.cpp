/*
 * Gives the fields of report objects, bands, pages and styles a name, so that they can be read and
 * written as TVariant or as text. A list function builds entries that hold the address of a field
 * and its kind; Get, Set, ToText and FromText switch on that kind to cast the address back. The
 * by-name functions build such a list anew for a call, find the entry and use it once. The values
 * live only in the model, so a list must not outlast the object it was made from. The last part
 * turns object types, band types and colours into names or numbers and back.
 */
#include "kl_reportproperties.h"

#include "kl_exceptions.h"

namespace kl::report {

namespace {

// In this and the following tables the position of a name is the number of the enum value it
// stands for. Putting a name in the middle without doing the same in the enum shifts the meaning
// of those after it. Being static, the lists outlive the properties that reach them through
// m_names.
const QStringList &bandAlignNames()
{
    static const QStringList names{"None", "Left", "Right", "Width", "Client", "Center", "Bottom"};
    return names;
}
const QStringList &hAlignNames()
{
    static const QStringList names{"Left", "Right", "Center", "Justify"};
    return names;
}
const QStringList &vAlignNames()
{
    static const QStringList names{"Top", "Bottom", "Center"};
    return names;
}
const QStringList &stretchNames()
{
    static const QStringList names{"None", "ActualHeight", "MaxHeight"};
    return names;
}
const QStringList &shiftNames()
{
    static const QStringList names{"Never", "Always", "WhenOverlapped"};
    return names;
}
const QStringList &lineStyleNames()
{
    static const QStringList names{"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Double"};
    return names;
}
const QStringList &formatKindNames()
{
    static const QStringList names{"Text", "Numeric", "DateTime", "Boolean"};
    return names;
}
const QStringList &shapeNames()
{
    static const QStringList names{"Rectangle", "RoundRectangle", "Ellipse"};
    return names;
}
const QStringList &orientationNames()
{
    static const QStringList names{"Portrait", "Landscape"};
    return names;
}
// The lower-case names are matched exactly by KLReportObjectTypeFromName; the other tables are
// searched with KLReportSameName.
const QStringList &objectTypeNames()
{
    static const QStringList names{"memo", "line", "shape", "picture", "qrcode", "richtext"};
    return names;
}
const QStringList &bandTypeNames()
{
    static const QStringList names{"ReportTitle", "PageHeader",  "PageFooter", "ColumnHeader",
                                   "ColumnFooter", "MasterData", "DetailData", "GroupHeader",
                                   "GroupFooter", "Child",      "ReportSummary"};
    return names;
}

// The position found is used directly as the enum number, so -1 has to be tested before any cast.
int indexOfName(const QStringList &names, const QString &name)
{
    for (int i = 0; i < names.size(); ++i)
        if (KLReportSameName(names.at(i), name))
            return i;
    return -1;
}

// Callers may pass a null error when they want only the true or false.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The look every object and style has: font, fill and frame.
void addLook(TKLPropertyList &list, TKLReportFont &font, QColor &fill, TKLReportFrame &frame)
{
    // The entries keep the addresses of these references, so font, fill and frame must be parts of
    // the model and not local copies.
    list.push_back(TKLProperty::Of("Color", fill));
    list.push_back(TKLProperty::Of("Font.Name", font.name));
    list.push_back(TKLProperty::Of("Font.Size", font.size));
    // Takes the whole font, since the four style flags are read and written together as one
    // number.
    list.push_back(TKLProperty::Style("Font.Style", font));
    list.push_back(TKLProperty::Of("Font.Color", font.color));
    list.push_back(TKLProperty::Of("Frame.Lines", frame.lines));
    list.push_back(TKLProperty::Of("Frame.Color", frame.color));
    list.push_back(TKLProperty::Of("Frame.Width", frame.width));
    list.push_back(TKLProperty::Enum("Frame.Style", frame.style, lineStyleNames()));
}

QString notFitting(const TKLProperty &p, const TVariant &value)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the value's own text
    // is not taken for a placeholder.
    return QStringLiteral("Der Wert \"%1\" passt nicht zur Eigenschaft \"%2\"").arg(value.toString(), QString::fromLatin1(p.name));
}

} // namespace

// ---- one property

TKLProperty TKLProperty::Make(const char *name, TKLPropertyKind kind, void *field)
{
    // The address loses its type here. Get and Set cast it back by kind alone, without a check, so
    // kind and field type must agree; a wrong pair would read or write foreign memory.
    TKLProperty p;
    p.name = name;
    p.kind = kind;
    p.m_field = field;
    return p;
}

// The overloads choose the kind from the field's type, which keeps the two in step. A new field
// type needs its own kind and a case in Get and Set; ToText and FromText hand kinds they don't
// list on to those two.
TKLProperty TKLProperty::Of(const char *name, bool &field) { return Make(name, TKLPropertyKind::Bool, &field); }
TKLProperty TKLProperty::Of(const char *name, int &field) { return Make(name, TKLPropertyKind::Int, &field); }
TKLProperty TKLProperty::Of(const char *name, double &field) { return Make(name, TKLPropertyKind::Double, &field); }
TKLProperty TKLProperty::Of(const char *name, QString &field) { return Make(name, TKLPropertyKind::Text, &field); }
TKLProperty TKLProperty::Of(const char *name, QColor &field) { return Make(name, TKLPropertyKind::Color, &field); }

// The field is the whole event map; the property's own name is the key that picks the entry.
TKLProperty TKLProperty::Event(const char *name, QMap<QString, QString> &events)
{
    return Make(name, TKLPropertyKind::Event, &events);
}

TKLProperty TKLProperty::Style(const char *name, TKLReportFont &font)
{
    return Make(name, TKLPropertyKind::FontStyle, &font);
}

TVariant TKLProperty::Get() const
{
    switch (kind) {
    case TKLPropertyKind::Bool: return TVariant(*static_cast<const bool *>(m_field));
    case TKLPropertyKind::Int: return TVariant(*static_cast<const int *>(m_field));
    case TKLPropertyKind::Double: {
        return TVariant(*static_cast<const double *>(m_field));
    }
    case TKLPropertyKind::Text: return TVariant(*static_cast<const QString *>(m_field));
    case TKLPropertyKind::Color: return KLReportColorValue(*static_cast<const QColor *>(m_field));
    // QStringList::value gives an empty string for a number outside the table instead of failing.
    case TKLPropertyKind::Enum: return TVariant(m_names->value(m_getEnum(m_field)));
    case TKLPropertyKind::Event:
        // An event without a procedure has no entry in the map and reads as an empty string.
        return TVariant(static_cast<const QMap<QString, QString> *>(m_field)->value(QString::fromLatin1(name)));
    case TKLPropertyKind::FontStyle: {
        const auto *f = static_cast<const TKLReportFont *>(m_field);
        // One bit per flag: bold 1, italic 2, underline 4, strikeout 8. Bold and underlined gives
        // 1 + 4 = 5.
        return TVariant((f->bold ? 1 : 0) | (f->italic ? 2 : 0) | (f->underline ? 4 : 0) | (f->strikeOut ? 8 : 0));
    }
    }
    return TVariant();
}

// Const because the property itself stays as it is; what changes is the field in the model that it
// points to.
bool TKLProperty::Set(const TVariant &value, QString *error) const
{
    // A conversion that throws does so before its assignment, so the field keeps its old value and
    // the caller gets false instead of an exception.
    try {
        switch (kind) {
        case TKLPropertyKind::Bool: *static_cast<bool *>(m_field) = value.toBool(); return true;
        case TKLPropertyKind::Int: *static_cast<int *>(m_field) = value.toInt(); return true;
        case TKLPropertyKind::Double: {
            *static_cast<double *>(m_field) = value.toDouble();
            return true;
        }
        case TKLPropertyKind::Text: *static_cast<QString *>(m_field) = value.toString(); return true;
        case TKLPropertyKind::Color: {
            QColor c;
            if (!KLReportColorFromValue(value, c))
                break;
            *static_cast<QColor *>(m_field) = c;
            return true;
        }
        case TKLPropertyKind::Enum: {
            int index = -1;
            // An enum can be set by number or by name: for "Frame.Style" both 2 and "Dot" choose
            // the third entry.
            if (value.isIntegerKind())
                index = value.toInt();
            else
                index = indexOfName(*m_names, value.toString());
            // Catches an unknown name (-1) as well as a number past the table. "Frame.Style" has
            // six names, so 5 is the last one taken and 6 is refused.
            if (index < 0 || index >= m_names->size())
                break;
            // The field's real type is an enum, so it is written through m_setEnum and not through
            // a cast to int.
            m_setEnum(m_field, index);
            return true;
        }
        case TKLPropertyKind::Event: {
            auto *events = static_cast<QMap<QString, QString> *>(m_field);
            const QString procedure = value.toString().trimmed();
            // An empty or blank procedure name removes the entry, so the map holds no events with
            // empty names.
            if (procedure.isEmpty())
                events->remove(QString::fromLatin1(name));
            else
                events->insert(QString::fromLatin1(name), procedure);
            return true;
        }
        case TKLPropertyKind::FontStyle: {
            const int bits = value.toInt();
            // 15 is all four flags together (1 + 2 + 4 + 8); a higher number has bits without a
            // flag and is refused before the font is touched.
            if (bits < 0 || bits > 15)
                break;
            auto *f = static_cast<TKLReportFont *>(m_field);
            f->bold = bits & 1;
            f->italic = bits & 2;
            f->underline = bits & 4;
            f->strikeOut = bits & 8;
            return true;
        }
        }
    } catch (const Exception &) {
    }
    // Reached by each break above and after a caught Exception, in both cases with the field
    // unchanged.
    setError(error, notFitting(*this, value));
    return false;
}

// The text form that FromText reads back. Bool, Double and Color are written here in a fixed form;
// the other kinds use the text of their TVariant, so a font style becomes its number, such as "5".
QString TKLProperty::ToText() const
{
    switch (kind) {
    case TKLPropertyKind::Bool: return *static_cast<const bool *>(m_field) ? QStringLiteral("true") : QStringLiteral("false");
    // Twelve significant digits hide binary rounding: 0.1 + 0.2 is written as "0.3". Digits beyond
    // that are lost, so 1234567.1234567 comes back as 1234567.12346. QString::number writes a
    // point in every locale.
    case TKLPropertyKind::Double: return QString::number(Get().toDouble(), 'g', 12);
    case TKLPropertyKind::Color: {
        const QColor &c = *static_cast<const QColor *>(m_field);
        if (!c.isValid())
            return QStringLiteral("none");
        // Opaque red is "#ff0000", the same red with alpha 128 is "#80ff0000". The alpha survives
        // only in this text form, as the number from KLReportColorValue has no room for it.
        return c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
    }
    default: return Get().toString();
    }
}

// Stricter than Set, which leaves the reading of a text to TVariant. Here a text is first parsed
// by fixed rules and only the result is handed on, so that ToText and FromText stay a pair.
bool TKLProperty::FromText(const QString &text, QString *error) const
{
    bool ok = true;
    switch (kind) {
    case TKLPropertyKind::Bool:
        // Only these two spellings count; "True" or "1" ends in the error below.
        if (text == QLatin1String("true") || text == QLatin1String("false"))
            return Set(TVariant(text == QLatin1String("true")), error);
        ok = false;
        break;
    case TKLPropertyKind::Int:
    case TKLPropertyKind::FontStyle: {
        // toInt must take the whole text, so "5x" or an empty text is refused. For a font style,
        // Set then checks the range 0 to 15.
        const int v = text.toInt(&ok);
        if (ok)
            return Set(TVariant(v), error);
        break;
    }
    case TKLPropertyKind::Double: {
        const double v = text.toDouble(&ok);   // the file's numbers use a point, whatever the user's settings
        if (ok)
            return Set(TVariant(v), error);
        break;
    }
    case TKLPropertyKind::Color:
        // Written straight to the field, as is the colour below, because Set would also take an
        // empty text and colour names.
        if (text == QLatin1String("none")) {
            *static_cast<QColor *>(m_field) = QColor();
            return true;
        }
        // QColor::fromString knows names such as "red" too; the test for # lets only the hex forms
        // through.
        if (const QColor c = QColor::fromString(text); c.isValid() && text.startsWith(u'#')) {
            *static_cast<QColor *>(m_field) = c;
            return true;
        }
        ok = false;
        break;
    // Text, enum and event values need no parsing; an enum arrives by its name, and Set looks it
    // up.
    default: return Set(TVariant(text), error);
    }
    setError(error, notFitting(*this, TVariant(text)));
    return false;
}

// The pointer leads into the list passed in, so it is good only while that list lives and isn't
// changed. The result must not be kept from a call with a temporary list. The first match wins.
const TKLProperty *KLFindProperty(const TKLPropertyList &list, const QString &name)
{
    for (const TKLProperty &p : list)
        if (KLReportSameName(QString::fromLatin1(p.name), name))
            return &p;
    return nullptr;
}

// ---- the lists

TKLPropertyList KLReportObjectProperties(TKLReportObject &o)
{
    // The object's name is not among the entries, so asking for "Name" gives the error for an
    // unknown property.
    TKLPropertyList list;
    // A memo has the longest list: 10 common entries, 9 of the look, 17 of its own and 3 events
    // make 39, which fits without growing.
    list.reserve(48);
    list.push_back(TKLProperty::Of("Left", o.left));
    list.push_back(TKLProperty::Of("Top", o.top));
    list.push_back(TKLProperty::Of("Width", o.width));
    list.push_back(TKLProperty::Of("Height", o.height));
    list.push_back(TKLProperty::Of("Visible", o.visible));
    list.push_back(TKLProperty::Of("Tag", o.tag));
    list.push_back(TKLProperty::Enum("Align", o.align, bandAlignNames()));
    list.push_back(TKLProperty::Enum("StretchMode", o.stretch, stretchNames()));
    list.push_back(TKLProperty::Enum("ShiftMode", o.shift, shiftNames()));
    // Style, like DataSet further down, is a plain name. Setting it stores the text, and nothing
    // here checks that something of that name exists or applies its look.
    list.push_back(TKLProperty::Of("Style", o.styleName));
    addLook(list, o.font, o.fill, o.frame);
    // The static casts rely on type() matching the real class. A new object type needs a case
    // here, a class in KLReportCreateObject and a name in objectTypeNames.
    switch (o.type()) {
    case TKLObjectType::Memo: {
        auto &m = static_cast<TKLMemo &>(o);
        list.push_back(TKLProperty::Of("Text", m.text));
        list.push_back(TKLProperty::Of("AllowExpressions", m.allowExpressions));
        list.push_back(TKLProperty::Of("ExpressionDelimiters", m.expressionDelimiters));
        list.push_back(TKLProperty::Of("AllowHTMLTags", m.allowHtmlTags));
        list.push_back(TKLProperty::Enum("DisplayFormat.Kind", m.displayFormat.kind, formatKindNames()));
        list.push_back(TKLProperty::Of("DisplayFormat.FormatStr", m.displayFormat.format));
        list.push_back(TKLProperty::Of("HideZeros", m.hideZeros));
        list.push_back(TKLProperty::Of("SuppressRepeated", m.suppressRepeated));
        list.push_back(TKLProperty::Of("AutoWidth", m.autoWidth));
        list.push_back(TKLProperty::Of("WordWrap", m.wordWrap));
        list.push_back(TKLProperty::Of("GapX", m.gapX));
        list.push_back(TKLProperty::Of("GapY", m.gapY));
        list.push_back(TKLProperty::Enum("HAlign", m.hAlign, hAlignNames()));
        list.push_back(TKLProperty::Enum("VAlign", m.vAlign, vAlignNames()));
        list.push_back(TKLProperty::Of("Highlight.Condition", m.highlight.condition));
        // An invalid colour is allowed for these two like for the other colours; it reads as
        // KLReportColorNone and is written as "none".
        list.push_back(TKLProperty::Of("Highlight.Font.Color", m.highlight.fontColor));
        list.push_back(TKLProperty::Of("Highlight.Color", m.highlight.fill));
        break;
    }
    case TKLObjectType::Line:
        list.push_back(TKLProperty::Of("Diagonal", static_cast<TKLLine &>(o).diagonal));
        break;
    case TKLObjectType::Shape: {
        auto &s = static_cast<TKLShape &>(o);
        list.push_back(TKLProperty::Enum("Shape", s.shape, shapeNames()));
        list.push_back(TKLProperty::Of("Curve", s.curve));
        break;
    }
    case TKLObjectType::Picture: {
        auto &p = static_cast<TKLPicture &>(o);
        list.push_back(TKLProperty::Of("FileLink", p.fileLink));
        list.push_back(TKLProperty::Of("KeepAspectRatio", p.keepAspectRatio));
        list.push_back(TKLProperty::Of("Stretched", p.stretched));
        list.push_back(TKLProperty::Of("HideWhenMissing", p.hideWhenMissing));
        break;
    }
    case TKLObjectType::QRCode: {
        auto &q = static_cast<TKLQRCode &>(o);
        list.push_back(TKLProperty::Of("Text", q.text));
        list.push_back(TKLProperty::Of("PixelSize", q.pixelSize));
        list.push_back(TKLProperty::Of("ShowText", q.showText));
        list.push_back(TKLProperty::Enum("HAlign", q.hAlign, hAlignNames()));
        break;
    }
    case TKLObjectType::RichText: {
        auto &r = static_cast<TKLRichTextObject &>(o);
        list.push_back(TKLProperty::Of("DataSet", r.dataSetName));
        list.push_back(TKLProperty::Of("DataField", r.dataField));
        list.push_back(TKLProperty::Of("FileName", r.fileName));
        list.push_back(TKLProperty::Of("ExpressionDelimiters", r.expressionDelimiters));
        break;
    }
    }
    // The three entries share one map and differ only by their name, so another event needs just a
    // line here and no new field.
    list.push_back(TKLProperty::Event("OnBeforePrint", o.events));
    list.push_back(TKLProperty::Event("OnAfterData", o.events));
    list.push_back(TKLProperty::Event("OnAfterPrint", o.events));
    return list;
}

TKLPropertyList KLReportBandProperties(TKLBand &b)
{
    TKLPropertyList list;
    list.reserve(18);
    list.push_back(TKLProperty::Of("Top", b.top));
    list.push_back(TKLProperty::Of("Height", b.height));
    list.push_back(TKLProperty::Of("Visible", b.visible));
    list.push_back(TKLProperty::Of("Stretched", b.stretch));
    list.push_back(TKLProperty::Of("StartNewPage", b.startNewPage));
    list.push_back(TKLProperty::Of("KeepTogether", b.keepTogether));
    list.push_back(TKLProperty::Of("PrintIfNoRows", b.printIfNoRows));
    list.push_back(TKLProperty::Of("Tag", b.tag));
    // Child and MasterBand refer to other bands by name only, so renaming a band doesn't change
    // the entries that mention it.
    list.push_back(TKLProperty::Of("Child", b.childName));
    list.push_back(TKLProperty::Of("PrintChildIfInvisible", b.printChildIfInvisible));
    list.push_back(TKLProperty::Of("PrintOnLastPage", b.printOnLastPage));
    list.push_back(TKLProperty::Of("PrintAtBottom", b.printAtBottom));
    list.push_back(TKLProperty::Of("Condition", b.condition));
    list.push_back(TKLProperty::Of("OutlineText", b.outlineText));
    list.push_back(TKLProperty::Of("DataSet", b.dataSetName));
    list.push_back(TKLProperty::Of("MasterBand", b.masterBandName));
    list.push_back(TKLProperty::Of("RowCount", b.rowCount));
    list.push_back(TKLProperty::Event("OnBeforePrint", b.events));
    list.push_back(TKLProperty::Event("OnAfterPrint", b.events));
    return list;
}

TKLPropertyList KLReportPageProperties(TKLPage &p)
{
    TKLPropertyList list;
    list.reserve(16);
    // Width and height as the page is turned, like the printed page.
    const bool landscape = p.orientation == TKLOrientation::Landscape;
    // Whether width and height are swapped is settled when the list is built. After setting
    // Orientation through a list, its PaperWidth and PaperHeight still point to the fields chosen
    // before, so a new list is needed.
    list.push_back(TKLProperty::Enum("Orientation", p.orientation, orientationNames()));
    // Through the list only the code is stored; the size is left alone. KLReportSetPageProperty
    // goes through SetPaper instead.
    list.push_back(TKLProperty::Of("PaperSize", p.paper));
    // For a sheet held as 210 x 297 mm, PaperWidth reads 210 in portrait and 297 in landscape.
    // Writing follows the same swap, so a new landscape width lands in paperHeightMm.
    list.push_back(TKLProperty::Of("PaperWidth", landscape ? p.paperHeightMm : p.paperWidthMm));
    list.push_back(TKLProperty::Of("PaperHeight", landscape ? p.paperWidthMm : p.paperHeightMm));
    list.push_back(TKLProperty::Of("LeftMargin", p.leftMarginMm));
    list.push_back(TKLProperty::Of("TopMargin", p.topMarginMm));
    list.push_back(TKLProperty::Of("RightMargin", p.rightMarginMm));
    list.push_back(TKLProperty::Of("BottomMargin", p.bottomMarginMm));
    list.push_back(TKLProperty::Of("Font.Name", p.font.name));
    list.push_back(TKLProperty::Of("Font.Size", p.font.size));
    list.push_back(TKLProperty::Style("Font.Style", p.font));
    list.push_back(TKLProperty::Of("Font.Color", p.font.color));
    list.push_back(TKLProperty::Of("Tag", p.tag));
    list.push_back(TKLProperty::Event("OnBeforePrint", p.events));
    return list;
}

// Consists of addLook alone, so a style's properties carry the same names and kinds as the look of
// an object.
TKLPropertyList KLReportStyleProperties(TKLReportStyle &s)
{
    TKLPropertyList list;
    list.reserve(9);
    addLook(list, s.font, s.fill, s.frame);
    return list;
}

// ---- by name

namespace {

// The list is taken by value, which keeps it alive while p points into it. When the property is
// unknown, value stays as the caller left it.
template <class T>
bool getFrom(TKLPropertyList list, const QString &owner, const QString &property, TVariant &value, QString *error)
{
    if (const TKLProperty *p = KLFindProperty(list, property)) {
        value = p->Get();
        return true;
    }
    setError(error, QStringLiteral("\"%1\" hat keine Eigenschaft \"%2\"").arg(owner, property));
    return false;
}

bool setIn(TKLPropertyList list, const QString &owner, const QString &property, const TVariant &value,
           QString *error)
{
    const TKLProperty *p = KLFindProperty(list, property);
    if (!p) {
        setError(error, QStringLiteral("\"%1\" hat keine Eigenschaft \"%2\"").arg(owner, property));
        return false;
    }
    // Set's message doesn't say whose property it is, so it is caught here and given the owner's
    // name: setting "Frame.Style" of Memo1 to 7 reports Memo1: Der Wert "7" passt nicht zur
    // Eigenschaft "Frame.Style".
    QString why;
    if (p->Set(value, &why))
        return true;
    setError(error, QStringLiteral("%1: %2").arg(owner, why));
    return false;
}

} // namespace

bool KLReportGetProperty(const TKLReportObject &object, const QString &property, TVariant &value, QString *error)
{
    // The list only reads here.
    auto &o = const_cast<TKLReportObject &>(object);
    return getFrom<TKLReportObject>(KLReportObjectProperties(o), object.name, property, value, error);
}

bool KLReportSetProperty(TKLReportObject &object, const QString &property, const TVariant &value, QString *error)
{
    return setIn(KLReportObjectProperties(object), object.name, property, value, error);
}

bool KLReportGetBandProperty(const TKLBand &band, const QString &property, TVariant &value, QString *error)
{
    // The list function needs a writable band, but getFrom calls only Get and then drops the list,
    // so the const promise holds.
    auto &b = const_cast<TKLBand &>(band);
    return getFrom<TKLBand>(KLReportBandProperties(b), band.name, property, value, error);
}

bool KLReportSetBandProperty(TKLBand &band, const QString &property, const TVariant &value, QString *error)
{
    return setIn(KLReportBandProperties(band), band.name, property, value, error);
}

bool KLReportGetPageProperty(const TKLPage &page, const QString &property, TVariant &value, QString *error)
{
    auto &p = const_cast<TKLPage &>(page);
    return getFrom<TKLPage>(KLReportPageProperties(p), page.name, property, value, error);
}

// PaperSize is picked out before the list is asked, because it is the one page property whose
// change has to reach further than its own field.
bool KLReportSetPageProperty(TKLPage &page, const QString &property, const TVariant &value, QString *error)
{
    // A paper code brings its size along.
    if (KLReportSameName(property, QStringLiteral("PaperSize"))) {
        try {
            page.SetPaper(value.toInt());
            return true;
        } catch (const Exception &) {
        }
    }
    return setIn(KLReportPageProperties(page), page.name, property, value, error);
}

// ---- types and colours

std::unique_ptr<TKLReportObject> KLReportCreateObject(TKLObjectType type)
{
    // The class made for a type must be the one KLReportObjectProperties casts to. A number
    // outside the enum gives a null pointer.
    switch (type) {
    case TKLObjectType::Memo: return std::make_unique<TKLMemo>();
    case TKLObjectType::Line: return std::make_unique<TKLLine>();
    case TKLObjectType::Shape: return std::make_unique<TKLShape>();
    case TKLObjectType::Picture: return std::make_unique<TKLPicture>();
    case TKLObjectType::QRCode: return std::make_unique<TKLQRCode>();
    case TKLObjectType::RichText: return std::make_unique<TKLRichTextObject>();
    }
    return nullptr;
}

QString KLReportObjectTypeName(TKLObjectType type)
{
    // A type without a name in the table gives an empty string.
    return objectTypeNames().value(int(type));
}

bool KLReportObjectTypeFromName(const QString &name, TKLObjectType &type)
{
    // indexOf compares exactly: "memo" is found, "Memo" is not. On failure the caller's type is
    // left unchanged.
    const int i = objectTypeNames().indexOf(name);
    if (i < 0)
        return false;
    type = TKLObjectType(i);
    return true;
}

QString KLReportBandTypeName(TKLBandType type)
{
    return bandTypeNames().value(int(type));
}

bool KLReportBandTypeFromName(const QString &name, TKLBandType &type)
{
    // Compared with KLReportSameName, unlike the object types; here too the caller's type changes
    // only on success.
    const int i = indexOfName(bandTypeNames(), name);
    if (i < 0)
        return false;
    type = TKLBandType(i);
    return true;
}

// Takes a colour as number, name or hex text. When it returns false, color is unchanged.
bool KLReportColorFromValue(const TVariant &value, QColor &color)
{
    if (value.isIntegerKind()) {
        const qint64 v = value.toInt64();
        // Tested ahead of the range check, so the number for "no colour" gets through whatever its
        // value is.
        if (v == KLReportColorNone) {
            color = QColor();
            return true;
        }
        if (v < 0 || v > 0xFFFFFF)
            return false;
        // Red is in the lowest byte, blue in the highest: 33023 is 0x0080FF, which gives red 255,
        // green 128 and blue 0. Read as the usual hex RRGGBB, red and blue would change places.
        color = QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
        return true;
    }
    const QString text = value.toString().trimmed();
    // An empty text means no colour and counts as success, not as an error.
    if (text.isEmpty() || KLReportSameName(text, QStringLiteral("none"))) {
        color = QColor();
        return true;
    }
    const QColor c = QColor::fromString(text);
    if (!c.isValid())
        return false;
    color = c;
    return true;
}

TVariant KLReportColorValue(const QColor &color)
{
    if (!color.isValid())
        return TVariant(KLReportColorNone);
    // The reverse of the unpacking in KLReportColorFromValue: red 255, green 128, blue 0 gives 255
    // + 128 * 256 = 33023. The alpha is dropped, so a half-transparent colour read and set again
    // as a number comes back opaque.
    return TVariant(color.red() | (color.green() << 8) | (color.blue() << 16));
}

} // namespace kl::report
