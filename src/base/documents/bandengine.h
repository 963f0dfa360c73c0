#pragma once

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <variant>
#include <vector>

// A small banded report engine: a document template is plain data (bands of positioned items in pixels at 96 per
// inch), the data module hands over named data sets and variables, and the engine stacks the bands from top to
// bottom and paints them onto one image.
namespace vantorix::documents {

enum class Typeface { Sans, SansSemiBold, Mono, MonoSemiBold };
enum class HAlign { Left, Center, Right };

// Decides whether a band (or an item's emphasis) applies, looking at a field of the current row or a variable.
struct Condition {
    enum class Kind { Always, NonZero, NonEmpty, Empty, True, False };
    Kind kind = Kind::Always;
    QString name;
};

// One piece of an item's text: a literal, or the value of a field or variable, formatted as the item asks.
struct TextPart {
    enum class Format { Plain, Fixed2, General };
    QString literal;
    QString name;
    Format format = Format::Plain;
};

struct TextItem {
    double x = 0, y = 0, w = 0, h = 0;
    std::vector<TextPart> parts;
    Typeface face = Typeface::Sans;
    double pt = 10;
    HAlign align = HAlign::Left;
    bool vcenter = false;
    bool grow = false;
    Condition emphasis{Condition::Kind::Empty, {}}; // never, unless set
    Typeface emphasisFace = Typeface::SansSemiBold;
    double emphasisPt = 0;
};

struct QrItem {
    double x = 0, y = 0, w = 0, h = 0;
    QString name; // variable holding the text to encode
};

struct Band {
    QString name;
    double height = 0;
    Condition visible;
    std::vector<double> separators; // y of a full-width rule
    std::vector<TextItem> texts;
    std::vector<QrItem> qrCodes;
};

// A band per row of a data set, with optional heading and closing bands printed only when the set has rows.
struct DataGroup {
    QString dataSet;
    std::vector<Band> header;
    std::vector<Band> rows; // master band first, then its child bands in order
    std::vector<Band> footer;
};

using Section = std::variant<Band, DataGroup>;

struct ReportTemplate {
    QString name;
    double pageWidth = 360; // pixels at 96 per inch
    double marginLeft = 24;
    double marginRight = 24;
    std::vector<Section> sections;

    double printableWidth() const { return pageWidth - marginLeft - marginRight; }
};

// A named table as the engine sees it: a row count and a field reader. An unknown field gives an invalid QVariant.
struct DataSet {
    QString name;
    int rowCount = 0;
    std::function<QVariant(int row, QStringView field)> value;
};

struct ReportData {
    QHash<QString, QString> variables;
    std::vector<DataSet> dataSets;
};

// Parses "[name]", "[name:2]" (two decimals) and "[name:g]" (general number format) inside literal text.
std::vector<TextPart> parseText(const QString& text);

// Resolves a design font name to the registered IBM Plex family and weight at the given size.
QFont documentFont(Typeface face, double pointSize);

class BandEngine {
public:
    static constexpr double kTemplateDpi = 96.0;

    explicit BandEngine(double dpi = 150.0) : m_dpi(dpi) {}

    // A visible band in document order with its top and height in template pixels.
    struct PlacedBand {
        QString name;
        double top = 0;
        double height = 0;
    };

    // A text as it was laid out: its box and the rectangle of all its lines (both in template pixels, absolute,
    // x from the page's left edge), the text of each line and how many of them were painted.
    struct PlacedText {
        QString text;
        QRectF box;
        QRectF textRect;
        QStringList lines;
        int paintedLines = 0;
    };

    struct Layout {
        std::vector<PlacedBand> bands;
        std::vector<PlacedText> texts;
    };

    // Lays the template out over the data and paints it on a white image at the engine's resolution. The image
    // carries that resolution in its dots-per-metre fields so that an exported file says so.
    QImage render(const ReportTemplate& tpl, const ReportData& data, std::vector<PlacedBand>* bands = nullptr) const;
    QImage render(const ReportTemplate& tpl, const ReportData& data, Layout* layout) const;

    // The page's height in template pixels, for a device that must know its page size before painting.
    static double pageHeight(const ReportTemplate& tpl, const ReportData& data);
    // Paints the page from the painter's origin onto a device of `deviceDpi` pixels per inch. On a vector device
    // (a PDF) the text stays text.
    static void paint(QPainter& painter, const ReportTemplate& tpl, const ReportData& data, double deviceDpi);

private:
    double m_dpi;
};

} // namespace vantorix::documents
