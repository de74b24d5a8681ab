#pragma once
// The report model of our report engine: a report holds variables, named
// styles, data sets, a data page and report pages; a page holds bands; a band
// holds objects (memo texts, lines, shapes, pictures, QR codes, rich texts).
// Everything has a name that is unique in the report and found without
// regard to case. Positions and sizes are report pixels: 96 per inch, so one
// centimetre is KLReportPixelsPerCm.

#include "kl_variant.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kl::report {

inline constexpr double KLReportPixelsPerCm = 37.7953;
inline constexpr double KLReportPixelsPerMm = KLReportPixelsPerCm / 10.0;

// ---- looks

struct TKLReportFont {
    QString name = QStringLiteral("Arial");
    double size = 10;   // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color = Qt::black;
    bool operator==(const TKLReportFont &) const = default;
};

// Frame lines of an object, by side.
enum TKLFrameLine : int { kflNone = 0, kflLeft = 1, kflTop = 2, kflRight = 4, kflBottom = 8, kflAll = 15 };
enum class TKLLineStyle { Solid, Dash, Dot, DashDot, DashDotDot, Double };

struct TKLReportFrame {
    int lines = kflNone;   // TKLFrameLine bits
    QColor color = Qt::black;
    double width = 1;      // report pixels
    TKLLineStyle style = TKLLineStyle::Solid;
    bool operator==(const TKLReportFrame &) const = default;
};

// A named look: font, fill and frame. Objects that name it take all three.
struct TKLReportStyle {
    QString name;
    TKLReportFont font;
    QColor fill;   // invalid: no fill
    TKLReportFrame frame;
};

// ---- objects

enum class TKLObjectType { Memo, Line, Shape, Picture, QRCode, RichText };

// Where an object sits in its band besides its own left and width.
enum class TKLBandAlign { None, Left, Right, Width, Client, Center, Bottom };
enum class TKLHAlign { Left, Right, Center, Justify };
enum class TKLVAlign { Top, Bottom, Center };
// How an object's height follows its content.
enum class TKLStretchMode { None, ActualHeight, MaxHeight };
// How an object moves when an object above it grows.
enum class TKLShiftMode { Never, Always, WhenOverlapped };

class TKLBand;

class TKLReportObject {
public:
    explicit TKLReportObject(TKLObjectType type) : m_type(type) {}
    virtual ~TKLReportObject() = default;
    TKLObjectType type() const { return m_type; }

    QString name;
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    int tag = 0;
    TKLBandAlign align = TKLBandAlign::None;
    TKLStretchMode stretch = TKLStretchMode::None;
    TKLShiftMode shift = TKLShiftMode::Never;
    TKLReportFrame frame;
    QColor fill;                 // invalid: none
    TKLReportFont font;
    QString styleName;           // empty: own look
    // Script procedures by event ("OnBeforePrint", "OnAfterData", "OnAfterPrint").
    QMap<QString, QString> events;
    TKLBand *band = nullptr;     // the band holding the object

protected:
    TKLReportObject(const TKLReportObject &) = default;

private:
    TKLObjectType m_type;
};

// A conditional look of a memo: when the condition is true, font colour and fill.
struct TKLHighlight {
    QString condition;
    QColor fontColor;
    QColor fill;
    bool active() const { return !condition.trimmed().isEmpty(); }
};

// How a memo shows a value: by kind and format text.
enum class TKLDisplayFormatKind { Text, Numeric, DateTime, Boolean };
struct TKLDisplayFormat {
    TKLDisplayFormatKind kind = TKLDisplayFormatKind::Text;
    QString format;          // "%2.2f", "%2.2n", "#,##0.00", "dd.mm.yyyy", "Ja,Nein"
    bool operator==(const TKLDisplayFormat &) const = default;
};

// A text object; its text holds [expressions] when allowed.
class TKLMemo : public TKLReportObject {
public:
    TKLMemo() : TKLReportObject(TKLObjectType::Memo) {}
    QString text;
    bool allowExpressions = true;
    QString expressionDelimiters = QStringLiteral("[,]");
    bool allowHtmlTags = false;   // <b>, <i>, <u>, <font color=...>
    TKLDisplayFormat displayFormat;
    bool hideZeros = false;
    bool suppressRepeated = false;
    bool autoWidth = false;
    bool wordWrap = true;
    double gapX = 2, gapY = 1;
    TKLHAlign hAlign = TKLHAlign::Left;
    TKLVAlign vAlign = TKLVAlign::Top;
    TKLHighlight highlight;
};

class TKLLine : public TKLReportObject {
public:
    TKLLine() : TKLReportObject(TKLObjectType::Line) {}
    bool diagonal = false;   // else horizontal (height 0) or vertical (width 0)
};

enum class TKLShapeKind { Rectangle, RoundRectangle, Ellipse };
class TKLShape : public TKLReportObject {
public:
    TKLShape() : TKLReportObject(TKLObjectType::Shape) {}
    TKLShapeKind shape = TKLShapeKind::Rectangle;
    double curve = 0;   // corner curve of a round rectangle
};

// A picture: embedded bytes, or a linked file that hides the object when it
// is missing.
class TKLPicture : public TKLReportObject {
public:
    TKLPicture() : TKLReportObject(TKLObjectType::Picture) {}
    QString fileLink;
    QByteArray data;         // PNG or JPEG bytes; used when no file is linked
    bool keepAspectRatio = true;
    bool stretched = true;
    bool hideWhenMissing = true;
};

// A QR code (ECC level M, UTF-8 without byte-order mark); its text is an
// expression text like a memo's.
class TKLQRCode : public TKLReportObject {
public:
    TKLQRCode() : TKLReportObject(TKLObjectType::QRCode) {}
    QString text;
    double pixelSize = 2;    // report pixels per module
    bool showText = false;
    TKLHAlign hAlign = TKLHAlign::Left;
};

// A rich-text object: RTF from a data field, a file or its own content, with
// embedded expressions replaced.
class TKLRichTextObject : public TKLReportObject {
public:
    TKLRichTextObject() : TKLReportObject(TKLObjectType::RichText) {}
    QString dataSetName;
    QString dataField;
    QString fileName;
    QString content;         // RTF
    QString expressionDelimiters = QStringLiteral("[,]");
};

// ---- bands

enum class TKLBandType {
    ReportTitle,
    PageHeader,
    PageFooter,
    ColumnHeader,
    ColumnFooter,
    MasterData,
    DetailData,
    GroupHeader,
    GroupFooter,
    Child,
    ReportSummary,
};

class TKLPage;

class TKLBand {
public:
    explicit TKLBand(TKLBandType type) : m_type(type) {}
    TKLBandType type() const { return m_type; }

    QString name;
    double top = 0;       // design position only: bands print in their order
    double height = 0;
    bool visible = true;
    bool stretch = false;            // grows to its tallest stretched object
    bool startNewPage = false;
    // Group header: never left alone at the foot of a page; when its first
    // data row goes to the next page, the header goes with it. Group footer:
    // never alone at the top of a page; when it does not fit below the last
    // row of its group, that row goes to the next page with it.
    bool keepTogether = false;
    // Group header or footer of a data band without rows: printed once all
    // the same (the sums of a document that has no items).
    bool printIfNoRows = false;
    int tag = 0;
    QString childName;               // the band printed right after this one
    // The child band prints also while this band is hidden (else a hidden
    // band hides its child with it).
    bool printChildIfInvisible = false;
    // Page footer: false keeps it off the last page.
    bool printOnLastPage = true;
    // Report summary: printed at the bottom of the last page.
    bool printAtBottom = false;
    // Group header: the condition whose change starts a new group.
    QString condition;
    // An expression whose value is the band's entry in the preview's outline,
    // each time it prints (empty: none). Group headers nest by their group,
    // data bands under their innermost group.
    QString outlineText;
    // Master and detail data: the data set and, for a detail band, its master band.
    QString dataSetName;
    QString masterBandName;
    // Data bands without a data set print this many rows.
    int rowCount = 0;
    QMap<QString, QString> events;   // "OnBeforePrint", "OnAfterPrint"
    TKLPage *page = nullptr;

    const std::vector<std::unique_ptr<TKLReportObject>> &objects() const { return m_objects; }
    // Takes the object; it gets this band as its band.
    TKLReportObject *add(std::unique_ptr<TKLReportObject> object);
    template <class T> T *add() { return static_cast<T *>(add(std::make_unique<T>())); }
    std::unique_ptr<TKLReportObject> remove(TKLReportObject *object);

private:
    TKLBandType m_type;
    std::vector<std::unique_ptr<TKLReportObject>> m_objects;
};

// ---- pages

enum class TKLOrientation { Portrait, Landscape };

// Paper codes: 1 Letter, 9 A4, 11 A5; 256 a size of its own.
inline constexpr int KLPaperLetter = 1;
inline constexpr int KLPaperA4 = 9;
inline constexpr int KLPaperA5 = 11;
inline constexpr int KLPaperCustom = 256;

class TKLPage {
public:
    QString name;
    int paper = KLPaperA4;
    double paperWidthMm = 210, paperHeightMm = 297;   // portrait size; set with the code
    TKLOrientation orientation = TKLOrientation::Portrait;
    double leftMarginMm = 10, topMarginMm = 10, rightMarginMm = 10, bottomMarginMm = 10;
    TKLReportFont font;
    int tag = 0;
    QMap<QString, QString> events;   // "OnBeforePrint"

    // Sets the paper code with its size (a custom code keeps the size).
    void SetPaper(int code);
    // The printed page and the area inside the margins, in report pixels,
    // after the orientation.
    QSizeF PageSize() const;
    QSizeF PrintableSize() const;

    const std::vector<std::unique_ptr<TKLBand>> &bands() const { return m_bands; }
    TKLBand *add(std::unique_ptr<TKLBand> band);
    TKLBand *addBand(TKLBandType type, const QString &name);
    std::unique_ptr<TKLBand> remove(TKLBand *band);

private:
    std::vector<std::unique_ptr<TKLBand>> m_bands;
};

// ---- variables and data sets

// Text variables print as stored; expression variables are evaluated.
enum class TKLVariableKind { Text, Expression };
struct TKLReportVariable {
    QString name;
    TKLVariableKind kind = TKLVariableKind::Text;
    QString value;
};

// Bound data sets are filled by code; query data sets read the database.
enum class TKLDataSetKind { Bound, Query };
struct TKLDataSetDef {
    QString name;
    TKLDataSetKind kind = TKLDataSetKind::Bound;
    QString sql;                       // query: macros are expanded before it runs
    QMap<QString, QString> parameters; // query parameter -> variable name giving its value
    QString masterName;                // a detail data set's master
    QStringList fields;                // declared fields (bound sets); empty: not known before the run
};

// ---- the report

class TKLReport {
public:
    TKLReport();
    ~TKLReport();
    TKLReport(const TKLReport &) = delete;
    TKLReport &operator=(const TKLReport &) = delete;
    // Back to a new report's state: no pages, variables, styles, data sets or script.
    void Clear();

    QString name;
    int tag = 0;
    bool doublePass = false;
    bool printIfEmpty = false;
    // The preview opens with the outline shown, every entry expanded.
    bool showOutline = false;
    QString dataPageName = QStringLiteral("Data");
    QString script;   // the template's own script text

    // Variables in their order; names unique without regard to case.
    QList<TKLReportVariable> variables;
    QList<TKLReportStyle> styles;
    QList<TKLDataSetDef> dataSets;

    // A variable, set as text (printed as stored) or as an expression.
    void SetVariable(const QString &name, const QString &value, TKLVariableKind kind = TKLVariableKind::Text);
    const TKLReportVariable *FindVariable(const QString &name) const;
    TKLReportStyle *FindStyle(const QString &name);
    const TKLReportStyle *FindStyle(const QString &name) const;
    TKLDataSetDef *FindDataSet(const QString &name);

    const std::vector<std::unique_ptr<TKLPage>> &pages() const { return m_pages; }
    TKLPage *addPage(const QString &name);
    TKLPage *FindPage(const QString &name) const;
    TKLBand *FindBand(const QString &name) const;
    TKLReportObject *FindObject(const QString &name) const;
    // Any named thing: page, band or object (null when none).
    bool NameExists(const QString &name) const;
    // A name of the form base + number that is not used yet.
    QString UniqueName(const QString &base) const;

    // Every object of every page, in page, band and object order.
    QList<TKLReportObject *> AllObjects() const;

    // While a report is prepared its bands and objects stay as they are, and
    // its scripts look them up by name for every row: an index of their
    // names then answers FindBand and FindObject (BeginNameIndex builds it,
    // EndNameIndex drops it; a name the index does not know is still looked
    // for among the bands and objects).
    void BeginNameIndex();
    void EndNameIndex();

private:
    std::vector<std::unique_ptr<TKLPage>> m_pages;
    struct TNameIndex;
    std::unique_ptr<TNameIndex> m_nameIndex;
};

// Names compare without regard to case.
inline bool KLReportSameName(const QString &a, const QString &b)
{
    // Names are mostly spelled alike: the plain comparison decides those.
    return a.size() == b.size() && (a == b || a.compare(b, Qt::CaseInsensitive) == 0);
}

// A report name as a hash key: equal and hashed without regard to case, as
// names compare.
struct TKLReportNameKey {
    QString name;
    bool operator==(const TKLReportNameKey &other) const { return KLReportSameName(name, other.name); }
};
inline size_t qHash(const TKLReportNameKey &key, size_t seed = 0)
{
    size_t h = seed;
    for (const QChar c : key.name) {
        // names are mostly ASCII: folded here without the Unicode tables
        const char16_t u = c.unicode();
        h = h * 31 + (u < 0x80 ? (u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u) : c.toCaseFolded().unicode());
    }
    return h;
}

// ---- properties by name (template files and scripts)

// Reads or sets a property of an object, band or page by its name as
// templates and scripts spell it ("Visible", "Left", "Top", "Width",
// "Height", "Text", "Tag", "Color", "Font.Color", "Font.Style", "Font.Size",
// "Font.Name", "GapX", "GapY", ...; case ignored). Geometry is in report
// pixels. False with *error naming object and property when there is no such
// property or the value does not fit.
bool KLReportGetProperty(const TKLReportObject &object, const QString &property, TVariant &value,
                         QString *error = nullptr);
bool KLReportSetProperty(TKLReportObject &object, const QString &property, const TVariant &value,
                         QString *error = nullptr);
bool KLReportGetBandProperty(const TKLBand &band, const QString &property, TVariant &value,
                             QString *error = nullptr);
bool KLReportSetBandProperty(TKLBand &band, const QString &property, const TVariant &value,
                             QString *error = nullptr);

} // namespace kl::report
