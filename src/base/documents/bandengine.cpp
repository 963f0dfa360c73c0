/*
 * Lays out and paints banded report pages such as receipts. A Composer walks the template's
 * sections in order and stacks each visible band under the previous one; a data group repeats its
 * row bands once per data-set row, with a Scope that looks names up in the row first and then
 * among the report's variables. Each text box is measured with a QTextLayout at the template's
 * resolution and then grows, or is cut to whole lines. The results collect in a DisplayList of
 * texts, rule positions and QR areas. paintPage then draws that list scaled to the target, so
 * render, paint and pageHeight all rest on the same composing pass.
 */
#include "base/documents/bandengine.h"

#include "base/common/fonts.h"
#include "base/documents/docformat.h"
#include "base/documents/qrsymbol.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numeric>

namespace vantorix::documents {

namespace {

// Inner padding of a text box, as receipt printers' report designers leave it so that glyphs never touch a rule.
constexpr double kGapX = 2.0;
// No vertical padding: text starts at the box's top, and the whole box height is available to
// lines.
constexpr double kGapY = 0.0;
// Rules are solid black and at least one template pixel thick (two dots at 150 dpi): a thermal printer prints one bit
// per dot, and a hairline or a grey rule disappears when the page is scaled and thresholded for it.
constexpr double kRuleWidth = 1.0;
const QChar kTenge(0x20B8);

// Text measured at the template's own resolution: the painter then scales everything by the same factor, so the
// layout does not depend on the export resolution.
const QImage& measuringDevice() {
    // Built once on first use; one pixel is enough because the text layouts measured against it
    // only read its resolution, and dots per metre are dots per inch divided by 0.0254.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(BandEngine::kTemplateDpi / 0.0254));
        image.setDotsPerMeterY(qRound(BandEngine::kTemplateDpi / 0.0254));
        return image;
    }();
    return device;
}

// Keeps one font per face and exact point size for the life of a Composer, so documentFont runs
// once per pair rather than once per text box; lookup is a linear scan.
class FontCache {
public:
    const QFont& get(Typeface face, double pt) {
        for (const auto& entry : m_entries)
            if (entry.face == face && entry.pt == pt)
                return entry.font;
        m_entries.push_back({face, pt, documentFont(face, pt)});
        return m_entries.back().font;
    }

private:
    struct Entry {
        Typeface face;
        double pt;
        QFont font;
    };
    std::vector<Entry> m_entries;
};

// A row's field is used only when a data set is set and it gives a valid value; otherwise the name
// falls back to the report's variables. Row -1 with no data set means variables only.
struct Scope {
    const ReportData& data;
    const DataSet* dataSet = nullptr;
    int row = -1;

    QVariant lookup(const QString& name) const {
        if (dataSet) {
            QVariant value = dataSet->value(row, name);
            if (value.isValid())
                return value;
        }
        return data.variables.value(name);
    }
};

// Floating values use fixed2Text for Fixed2 and generalText otherwise; integers go through
// fixed2Text only for Fixed2 and are otherwise printed as they are, so General on an integer
// changes nothing. Every other type, an invalid value included, gives its string form.
QString formatValue(const QVariant& value, TextPart::Format format) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return format == TextPart::Format::Fixed2 ? fixed2Text(value.toDouble()) : generalText(value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return format == TextPart::Format::Fixed2 ? fixed2Text(value.toDouble()) : value.toString();
    default:
        return value.toString();
    }
}

// A missing name gives an invalid value: it fails NonZero, NonEmpty and True and passes Empty and
// False. NonZero tests a string for emptiness and anything else by its numeric value, so both ""
// and 0 fail it.
bool holds(const Condition& condition, const Scope& scope) {
    if (condition.kind == Condition::Kind::Always)
        return true;
    const QVariant value = scope.lookup(condition.name);
    switch (condition.kind) {
    case Condition::Kind::NonZero:
        return value.typeId() == QMetaType::QString ? !value.toString().isEmpty() : value.toDouble() != 0.0;
    case Condition::Kind::NonEmpty:
        return !value.toString().isEmpty();
    case Condition::Kind::Empty:
        return value.toString().isEmpty();
    case Condition::Kind::True:
        return value.toBool();
    case Condition::Kind::False:
        return !value.toBool();
    case Condition::Kind::Always:
        break;
    }
    // Reached only for Always, which returned above.
    return true;
}

// Joins literal parts and formatted named values in their order; a name that resolves to nothing
// adds an empty string.
QString composeText(const TextItem& item, const Scope& scope) {
    QString text;
    for (const TextPart& part : item.parts) {
        if (part.name.isEmpty())
            text += part.literal;
        else
            text += formatValue(scope.lookup(part.name), part.format);
    }
    // Two-line captions are written with '\n'; a text layout only breaks at the Unicode line separator.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    // An amount and its currency sign stay together: a lone "₸" on the next line reads as a different number.
    text.replace(QString(QLatin1Char(' ')) + kTenge, QString(QChar::Nbsp) + kTenge);
    return text;
}

struct PaintedText {
    std::unique_ptr<QTextLayout> layout;
    QRectF clip;       // the box in template pixels, absolute
    int lineCount = 0; // complete lines that fit; a text cut at its height never shows a sliver of the next line
};

struct PlacedQr {
    QRectF area;
    QString text;
};

// Texts and QR areas are kept relative to the left margin, which paintPage adds back; separators
// are only y positions, because rules span the printable width. height is the sum of all placed
// band heights.
struct DisplayList {
    std::vector<BandEngine::PlacedBand> bands;
    std::vector<PaintedText> texts;
    std::vector<double> separators;
    std::vector<PlacedQr> qrCodes;
    double height = 0;
};

class Composer {
public:
    Composer(const ReportTemplate& tpl, const ReportData& data, DisplayList& out, BandEngine::Layout* layout)
        : m_tpl(tpl), m_data(data), m_out(out), m_layout(layout) {}

    // A plain band sees only the variables. m_top, advanced by every placed band, ends as the page
    // height.
    void run() {
        for (const Section& section : m_tpl.sections) {
            if (const Band* band = std::get_if<Band>(&section))
                place(*band, Scope{m_data});
            else
                placeGroup(std::get<DataGroup>(section));
        }
        m_out.height = m_top;
    }

private:
    // If several data sets share the group's name, the last one wins. A missing or empty set drops
    // the whole group, header and footer included. Each row band gets that row's scope, so 3 rows
    // with 2 row bands place 6 bands.
    void placeGroup(const DataGroup& group) {
        const DataSet* set = nullptr;
        for (const DataSet& candidate : m_data.dataSets)
            if (candidate.name == group.dataSet)
                set = &candidate;
        if (!set || set->rowCount <= 0)
            return;
        for (const Band& band : group.header)
            place(band, Scope{m_data});
        for (int row = 0; row < set->rowCount; ++row)
            for (const Band& band : group.rows)
                place(band, Scope{m_data, set, row});
        for (const Band& band : group.footer)
            place(band, Scope{m_data});
    }

    struct Measured {
        double grownHeight = 0;
        PaintedText placed;
        double textHeight = 0; // of the lines painted
        double fullHeight = 0; // of all lines
        QString text;
    };

    // An invisible band takes no room. The band's height starts at its designed height and grows
    // to cover the lowest moved box and anything pushed at its foot.
    void place(const Band& band, const Scope& scope) {
        if (!holds(band.visible, scope))
            return;
        const double top = m_top;
        std::vector<Measured> measured;
        measured.reserve(band.texts.size());
        for (const TextItem& item : band.texts)
            measured.push_back(measure(item, scope));

        // Boxes are placed from the top of the band down. One that grows, or was pushed down itself, pushes down
        // whatever starts at or below its designed bottom by as far as its own bottom moved, so lines under it never
        // overlap however many growing boxes stand one under another.
        std::vector<size_t> order(band.texts.size());
        // Sorting by top and then by height places the shorter of two boxes that start at the same
        // y first; stable_sort keeps template order for exact ties.
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return band.texts[a].y < band.texts[b].y ||
                   (band.texts[a].y == band.texts[b].y && band.texts[a].h < band.texts[b].h);
        });
        std::vector<double> moved(band.texts.size(), 0.0);
        std::vector<bool> placed(band.texts.size(), false);
        // The push for something that starts at y is the largest movement of any box already
        // placed whose designed bottom is at or above y, allowing 0.01 for rounding. Example: A at
        // y 0, h 10 grows to 30 (moved 20). B at y 10, h 10 is shifted 20, grows to 15 and so
        // moved 25. A box at y 20 is then pushed 25.
        auto shiftFor = [&](double y) {
            double shift = 0;
            for (size_t j = 0; j < band.texts.size(); ++j)
                if (placed[j] && y >= band.texts[j].y + band.texts[j].h - 0.01)
                    shift = std::max(shift, moved[j]);
            return shift;
        };

        double height = band.height;
        // The slots are reserved first and filled by index, so painted texts keep template order
        // although they are placed in sorted order.
        const size_t first = m_out.texts.size();
        m_out.texts.resize(first + band.texts.size());
        for (size_t i : order) {
            const TextItem& item = band.texts[i];
            Measured& m = measured[i];
            const double shift = shiftFor(item.y);
            const double y = top + item.y + shift;
            const QRectF box(item.x, y, item.w, m.grownHeight);
            double textTop = y + kGapY;
            // Centring uses the height of the painted lines; a text as tall as its box or taller
            // starts at the box's top.
            if (item.vcenter && m.textHeight < box.height())
                textTop = y + (box.height() - m.textHeight) / 2.0;
            m.placed.clip = box;
            m.placed.layout->setPosition(QPointF(item.x + kGapX, textTop));
            // The movement of this box's bottom is its own push plus its growth; a fixed box
            // pushed by 4 passes on 4.
            moved[i] = shift + m.grownHeight - item.h;
            placed[i] = true;
            height = std::max(height, box.bottom() - top);
            // Only for a caller that asked for the layout. Box and line rectangles move to page
            // coordinates by adding the left margin, the line rectangle's height covers all lines
            // even when fewer are painted, and each line's text is kept.
            if (m_layout) {
                QRectF lines = m.placed.layout->boundingRect();
                lines.setHeight(m.fullHeight);
                QStringList lineTexts;
                for (int l = 0; l < m.placed.layout->lineCount(); ++l) {
                    const QTextLine line = m.placed.layout->lineAt(l);
                    lineTexts << m.text.mid(line.textStart(), line.textLength());
                }
                m_layout->texts.push_back({m.text, box.translated(m_tpl.marginLeft, 0),
                                           lines.translated(m.placed.layout->position() + QPointF(m_tpl.marginLeft, 0)),
                                           lineTexts, m.placed.lineCount});
            }
            m_out.texts[first + i] = std::move(m.placed);
        }
        // Pushes that reach the band's designed foot lengthen the band itself, so the next band
        // starts below the moved boxes.
        height = std::max(height, band.height + shiftFor(band.height));
        // Rules and QR codes move down by whatever moved above their own y, just as texts do.
        for (double y : band.separators)
            m_out.separators.push_back(top + y + shiftFor(y));
        for (const QrItem& qr : band.qrCodes) {
            const double y = top + qr.y + shiftFor(qr.y);
            m_out.qrCodes.push_back({QRectF(qr.x, y, qr.w, qr.h), scope.lookup(qr.name).toString()});
        }
        // The next band starts at this band's top plus its final height.
        m_out.bands.push_back({band.name, top, height});
        m_top += height;
    }

    Measured measure(const TextItem& item, const Scope& scope) {
        Measured result;
        // Emphasis applies only with a positive emphasisPt and a condition that holds; then its
        // face and size replace the normal ones.
        const bool emphasised = item.emphasisPt > 0 && holds(item.emphasis, scope);
        const QFont& font =
            m_fonts.get(emphasised ? item.emphasisFace : item.face, emphasised ? item.emphasisPt : item.pt);
        result.text = composeText(item, scope);
        auto layout = std::make_unique<QTextLayout>(result.text, font, &measuringDevice());
        QTextOption option(item.align == HAlign::Left    ? Qt::AlignLeft
                           : item.align == HAlign::Right ? Qt::AlignRight
                                                         : Qt::AlignHCenter);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        // The line width leaves the horizontal gap on both sides but never drops below one pixel,
        // so a box narrower than its gaps still lays out.
        const double lineWidth = std::max(1.0, item.w - 2 * kGapX);
        const double available = item.h - 2 * kGapY;
        double textHeight = 0;
        int fitting = 0;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, textHeight));
            textHeight += line.height();
            if (textHeight <= available + 0.5)
                fitting = layout->lineCount();
        }
        layout->endLayout();
        result.textHeight = textHeight;
        result.fullHeight = textHeight;
        // A growing box takes the text's full height when that is larger and paints every line. A
        // fixed box keeps its height and paints the fitting lines, but always at least one when
        // there is text. Its textHeight is then the height of just those lines, so centring
        // matches what is shown.
        if (item.grow) {
            result.grownHeight = std::max(item.h, textHeight + 2 * kGapY);
            result.placed.lineCount = layout->lineCount();
        } else {
            result.grownHeight = item.h;
            result.placed.lineCount = std::max(fitting, std::min(1, layout->lineCount()));
            result.textHeight = 0;
            for (int i = 0; i < result.placed.lineCount; ++i)
                result.textHeight += layout->lineAt(i).height();
        }
        result.placed.layout = std::move(layout);
        return result;
    }

    const ReportTemplate& m_tpl;
    const ReportData& m_data;
    DisplayList& m_out;
    BandEngine::Layout* m_layout;
    FontCache m_fonts;
    double m_top = 0;
};

} // namespace

// Registration runs on each call, and repeat calls add no face twice. The Typeface's value picks
// the name in this order: Sans, Sans SemiBold, Mono, Mono SemiBold.
QFont documentFont(Typeface face, double pointSize) {
    registerDesignFonts();
    static const char* const kNames[] = {kFontPlexSans, kFontPlexSansSemiBold, kFontPlexMono, kFontPlexMonoSemiBold};
    QFont font = designFont(QString::fromLatin1(kNames[int(face)]), pointSize);
    // Glyph outlines are scaled from the template's resolution to the export's; hinting at the smaller size would
    // shift glyphs against the measured layout.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A name in brackets ending in ":2" or ":g" selects Fixed2 or General and loses the suffix. A '['
// with no later ']' makes the rest literal. Example: "Sum [total:2] ₸" gives "Sum ", total as
// Fixed2, then " ₸".
std::vector<TextPart> parseText(const QString& text) {
    std::vector<TextPart> parts;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('['), pos);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open);
        if (open < 0 || close < 0) {
            parts.push_back({text.mid(pos), {}, TextPart::Format::Plain});
            break;
        }
        if (open > pos)
            parts.push_back({text.mid(pos, open - pos), {}, TextPart::Format::Plain});
        QString name = text.mid(open + 1, close - open - 1);
        TextPart::Format format = TextPart::Format::Plain;
        if (name.endsWith(QLatin1String(":2"))) {
            format = TextPart::Format::Fixed2;
            name.chop(2);
        } else if (name.endsWith(QLatin1String(":g"))) {
            format = TextPart::Format::General;
            name.chop(2);
        }
        parts.push_back({{}, name, format});
        pos = close + 1;
    }
    return parts;
}

QImage BandEngine::render(const ReportTemplate& tpl, const ReportData& data, std::vector<PlacedBand>* bands) const {
    Layout layout;
    // The full layout is built only when bands are wanted, and only its bands are handed back.
    QImage image = render(tpl, data, bands ? &layout : nullptr);
    if (bands)
        *bands = std::move(layout.bands);
    return image;
}

namespace {

// Paints a laid-out page; `scale` is device pixels per template pixel and `deviceHeight` the page's height in them.
void paintPage(QPainter& painter, const ReportTemplate& tpl, const DisplayList& list, double scale, int deviceHeight) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QTransform base = painter.transform();

    // Rules snap to whole device rows so that they stay solid black instead of two half-grey rows.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Example: at scale 2 a rule is 2 rows. It starts half its rows above its y and is clamped so
    // that it stays inside the page at the very top or bottom.
    const int ruleRows = std::max(1, int(std::lround(kRuleWidth * scale)));
    const int ruleLeft = int(std::lround(tpl.marginLeft * scale));
    const int ruleRight = int(std::lround((tpl.marginLeft + tpl.printableWidth()) * scale));
    for (double y : list.separators) {
        const int row = std::clamp(int(std::lround(y * scale)) - ruleRows / 2, 0, std::max(0, deviceHeight - ruleRows));
        painter.fillRect(QRect(ruleLeft, row, ruleRight - ruleLeft, ruleRows), Qt::black);
    }
    painter.setRenderHint(QPainter::Antialiasing);

    painter.scale(scale, scale);
    painter.translate(tpl.marginLeft, 0);
    painter.setPen(Qt::black);
    for (const PaintedText& text : list.texts) {
        // Each text draws only its counted lines, under the scaled and margin-shifted transform.
        // The clip cuts off anything that reaches past the box.
        if (text.lineCount == 0)
            continue;
        painter.save();
        painter.setClipRect(text.clip);
        const QPointF origin = text.layout->position();
        for (int i = 0; i < text.lineCount; ++i)
            text.layout->lineAt(i).draw(&painter, origin);
        painter.restore();
    }

    // Modules are drawn in device pixels: a fractional module size makes rows of unequal width that phones
    // fail to read.
    painter.setTransform(base);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const PlacedQr& qr : list.qrCodes) {
        // A text that cannot be encoded gives no symbol, and its area stays blank. The area is in
        // device pixels with the margin added back, because the transform was reset. Its size is
        // floored so the symbol never exceeds it.
        const auto symbol = QrSymbol::encode(qr.text);
        if (!symbol)
            continue;
        const QRect area(qRound((tpl.marginLeft + qr.area.x()) * scale), qRound(qr.area.y() * scale),
                         int(std::floor(qr.area.width() * scale)), int(std::floor(qr.area.height() * scale)));
        painter.drawImage(symbol->placement(area), symbol->moduleImage());
    }
    painter.restore();
}

} // namespace

QImage BandEngine::render(const ReportTemplate& tpl, const ReportData& data, Layout* layout) const {
    DisplayList list;
    Composer(tpl, data, list, layout).run();
    if (layout)
        layout->bands = list.bands;

    // Example: a page 300 template pixels wide at scale 2 is 600 pixels wide; the height follows
    // the composed height and is at least one pixel.
    const double scale = m_dpi / kTemplateDpi;
    const int width = int(std::ceil(tpl.pageWidth * scale));
    const int height = std::max(1, int(std::ceil(list.height * scale)));
    QImage image(width, height, QImage::Format_RGB32);
    // While painting, the image reports the template's resolution, as the measuring device does,
    // so fonts sized in points resolve to the pixel sizes they were measured at and the painter's
    // scale does the rest. The export resolution is set afterwards.
    image.setDotsPerMeterX(qRound(kTemplateDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kTemplateDpi / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintPage(painter, tpl, list, scale, height);
    }
    image.setDotsPerMeterX(qRound(m_dpi / 0.0254));
    image.setDotsPerMeterY(qRound(m_dpi / 0.0254));
    return image;
}

// Composes without painting; the result is in template pixels.
double BandEngine::pageHeight(const ReportTemplate& tpl, const ReportData& data) {
    DisplayList list;
    Composer(tpl, data, list, nullptr).run();
    return list.height;
}

// Draws on any painter's device at deviceDpi; the height passed on only bounds where rules are
// clamped.
void BandEngine::paint(QPainter& painter, const ReportTemplate& tpl, const ReportData& data, double deviceDpi) {
    DisplayList list;
    Composer(tpl, data, list, nullptr).run();
    const double scale = deviceDpi / kTemplateDpi;
    paintPage(painter, tpl, list, scale, int(std::ceil(list.height * scale)));
}

} // namespace vantorix::documents
