#pragma once
// Properties by name: the one list of what an object, band, page or style
// can be read and set as, shared by scripts, expressions ("Page1.PaperWidth")
// and the template file. Each property has a kind that fixes its value and
// its text form in a template file.

#include "kl_reportmodel.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace kl::report {

// FontStyle: bits 1 bold, 2 italic, 4 underline, 8 strike-out.
enum class TKLPropertyKind { Bool, Int, Double, Text, Color, Enum, Event, FontStyle };

// A named property of one thing: a typed view of the field behind it.
class TKLProperty {
public:
    const char *name = "";
    TKLPropertyKind kind = TKLPropertyKind::Text;

    TVariant Get() const;
    // False with *error (without the owner's name) when the value does not fit.
    bool Set(const TVariant &value, QString *error) const;
    // The value as a template file writes it, and back.
    QString ToText() const;
    bool FromText(const QString &text, QString *error) const;
    // The values an Enum property takes, in order (empty for other kinds).
    QStringList EnumNames() const { return m_names ? *m_names : QStringList(); }

    // Builders used by the property lists.
    static TKLProperty Of(const char *name, bool &field);
    static TKLProperty Of(const char *name, int &field);
    static TKLProperty Of(const char *name, double &field);
    static TKLProperty Of(const char *name, QString &field);
    static TKLProperty Of(const char *name, QColor &field);
    static TKLProperty Event(const char *name, QMap<QString, QString> &events);
    static TKLProperty Style(const char *name, TKLReportFont &font);
    template <class E> static TKLProperty Enum(const char *name, E &field, const QStringList &names)
    {
        TKLProperty p = Make(name, TKLPropertyKind::Enum, &field);
        p.m_names = &names;
        p.m_getEnum = [](const void *f) { return int(*static_cast<const E *>(f)); };
        p.m_setEnum = [](void *f, int v) { *static_cast<E *>(f) = E(v); };
        return p;
    }

private:
    static TKLProperty Make(const char *name, TKLPropertyKind kind, void *field);
    void *m_field = nullptr;
    const QStringList *m_names = nullptr;
    int (*m_getEnum)(const void *) = nullptr;
    void (*m_setEnum)(void *, int) = nullptr;
};

using TKLPropertyList = std::vector<TKLProperty>;

// The properties of each kind of thing, in the order a template file writes
// them. The lists point into the thing: it must outlive them.
TKLPropertyList KLReportObjectProperties(TKLReportObject &object);
TKLPropertyList KLReportBandProperties(TKLBand &band);
TKLPropertyList KLReportPageProperties(TKLPage &page);
TKLPropertyList KLReportStyleProperties(TKLReportStyle &style);
// The property of that name (case ignored) or null.
const TKLProperty *KLFindProperty(const TKLPropertyList &list, const QString &name);

// Pages by name like objects: "PaperWidth", "PaperHeight" (as the page is
// turned) and the margins in mm.
bool KLReportGetPageProperty(const TKLPage &page, const QString &property, TVariant &value,
                             QString *error = nullptr);
bool KLReportSetPageProperty(TKLPage &page, const QString &property, const TVariant &value,
                             QString *error = nullptr);

// A new object of the type, and the type's name in a template file ("memo").
std::unique_ptr<TKLReportObject> KLReportCreateObject(TKLObjectType type);
QString KLReportObjectTypeName(TKLObjectType type);
bool KLReportObjectTypeFromName(const QString &name, TKLObjectType &type);
QString KLReportBandTypeName(TKLBandType type);
bool KLReportBandTypeFromName(const QString &name, TKLBandType &type);

// A colour as scripts give it: a number $00BBGGRR (the colour constants of
// report scripts), or a text "#rrggbb" or colour name. clNone is no colour.
inline constexpr int KLReportColorNone = 0x1FFFFFFF;
bool KLReportColorFromValue(const TVariant &value, QColor &color);
TVariant KLReportColorValue(const QColor &color);

} // namespace kl::report
