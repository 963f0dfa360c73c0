/*
 * Turns SVG path data into a QPainterPath in one pass. pathFromData runs the loop: a Scanner walks
 * the text with one forward cursor and hands out command letters, numbers and arc flags. A
 * PathBuilder shares that scanner and the output path, and applies one command's argument set at a
 * time. It remembers the last command kind and control point so that S and T can reflect it. Arcs
 * go through arcTo, which appends cubic curves to the same path, and parsing stops at the first
 * command that cannot be read whole.
 */
#include "gui/toolkit/pathdata.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vantorix {

namespace {

// Apart from skipping separators, each reader leaves the cursor where it was when it finds nothing
// it accepts, so the caller can try another reading of the same text.
class Scanner {
public:
    explicit Scanner(QStringView data) : m_data(data) {}

    void skipSeparators() {
        while (m_at < m_data.size() && (m_data[m_at].isSpace() || m_data[m_at] == u','))
            ++m_at;
    }

    bool atEnd() {
        skipSeparators();
        return m_at >= m_data.size();
    }

    // The next command letter, if the next thing is one.
    std::optional<QChar> command() {
        skipSeparators();
        // 'e' and 'E' are never taken as commands, so a stray one stops parsing as unreadable
        // instead of being applied.
        if (m_at < m_data.size() && m_data[m_at].isLetter() && m_data[m_at] != u'e' && m_data[m_at] != u'E')
            return m_data[m_at++];
        return std::nullopt;
    }

    bool startsNumber() {
        skipSeparators();
        if (m_at >= m_data.size())
            return false;
        const QChar c = m_data[m_at];
        // Only a possible start is checked here; "-" or "." with no digit passes and is then
        // rejected by number().
        return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
    }

    // A number as the grammar writes it: "-12", ".5", "1e-3"; "1-12" and "0.5.5" are two numbers each.
    std::optional<qreal> number() {
        skipSeparators();
        const qsizetype start = m_at;
        if (m_at < m_data.size() && (m_data[m_at] == u'-' || m_data[m_at] == u'+'))
            ++m_at;
        const qsizetype digitsStart = m_at;
        skipDigits();
        if (m_at < m_data.size() && m_data[m_at] == u'.') {
            ++m_at;
            skipDigits();
        }
        // A sign with no digits ("-") or a lone point ("+.") is no number, and the cursor goes
        // back so nothing is consumed.
        if (m_at == digitsStart || (m_at == digitsStart + 1 && m_data[digitsStart] == u'.')) {
            m_at = start;
            return std::nullopt;
        }
        // The exponent is taken only if a digit follows, so in "2e" or "2e-" the number ends at
        // "2" and the rest stays in the text.
        if (m_at < m_data.size() && (m_data[m_at] == u'e' || m_data[m_at] == u'E')) {
            qsizetype exponent = m_at + 1;
            if (exponent < m_data.size() && (m_data[exponent] == u'-' || m_data[exponent] == u'+'))
                ++exponent;
            if (exponent < m_data.size() && m_data[exponent].isDigit()) {
                m_at = exponent;
                skipDigits();
            }
        }
        bool ok = false;
        const qreal value = m_data.sliced(start, m_at - start).toDouble(&ok);
        if (!ok || !std::isfinite(value)) {
            m_at = start;
            return std::nullopt;
        }
        return value;
    }

    // An arc's flag is one character, so "a6 6 0 01-12 0" reads as flags 0 and 1.
    std::optional<bool> flag() {
        skipSeparators();
        if (m_at < m_data.size() && (m_data[m_at] == u'0' || m_data[m_at] == u'1'))
            return m_data[m_at++] == u'1';
        return std::nullopt;
    }

private:
    void skipDigits() {
        while (m_at < m_data.size() && m_data[m_at].isDigit())
            ++m_at;
    }

    QStringView m_data;
    qsizetype m_at = 0;
};

// The elliptical arc from the current point to `to`: its centre and angles found from the two end points, the radii
// and the two flags (SVG's endpoint-to-centre conversion), then drawn as cubic curves of at most a quarter turn each.
void arcTo(QPainterPath& path, qreal rx, qreal ry, qreal rotationDegrees, bool largeArc, bool sweep, QPointF to) {
    const QPointF from = path.currentPosition();
    // Equal end points draw nothing, and a zero radius turns the arc into a straight line.
    if (from == to)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return;
    }
    const qreal phi = qDegreesToRadians(rotationDegrees);
    const qreal cosPhi = std::cos(phi);
    const qreal sinPhi = std::sin(phi);
    const qreal dx = (from.x() - to.x()) / 2;
    const qreal dy = (from.y() - to.y()) / 2;
    // Half the chord, rotated into the ellipse's own axes: from (0,0) to (2,0) with no rotation
    // gives x1 = -1, y1 = 0.
    const qreal x1 = cosPhi * dx + sinPhi * dy;
    const qreal y1 = -sinPhi * dx + cosPhi * dy;
    // Radii too small to reach the end point grow until they just do.
    const qreal lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // From (0,0) to (4,0) with radius 1, x1 = -2 and lambda = 4, so both radii double to 2 and the
    // centre falls on the chord's midpoint (2,0).
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const qreal numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const qreal denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // The clamp keeps a numerator that rounds just below zero from giving NaN under the square
    // root.
    qreal coefficient = denominator > 0 ? std::sqrt(std::max<qreal>(0, numerator / denominator)) : 0;
    // Equal flags put the centre on the other side of the chord, which picks the other of the two
    // candidate ellipses.
    if (largeArc == sweep)
        coefficient = -coefficient;
    const qreal cx1 = coefficient * rx * y1 / ry;
    const qreal cy1 = -coefficient * ry * x1 / rx;
    const QPointF centre(cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2,
                         sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2);
    // Angles are measured on the unit circle after dividing by the radii. From (0,0) to (2,0) with
    // radius 1 the centre is (1,0), the start is π and the raw sweep is -π; sweep = 1 turns that
    // into +π.
    const qreal startAngle = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
    qreal sweepAngle = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx) - startAngle;
    if (sweep && sweepAngle < 0)
        sweepAngle += 2 * M_PI;
    else if (!sweep && sweepAngle > 0)
        sweepAngle -= 2 * M_PI;

    const auto onEllipse = [&](qreal x, qreal y) {
        return QPointF(centre.x() + rx * cosPhi * x - ry * sinPhi * y, centre.y() + rx * sinPhi * x + ry * cosPhi * y);
    };
    // The 0.001 keeps an exact quarter turn to one segment despite rounding; a half turn gives
    // ceil(3.1416 / 1.5718) = 2.
    const int segments = std::max(1, int(std::ceil(std::abs(sweepAngle) / (M_PI / 2 + 0.001))));
    const qreal step = sweepAngle / segments;
    // Control arm length for a circular segment: a quarter turn gives 4/3 · tan(π/8) ≈ 0.552 of
    // the radius.
    const qreal handle = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < segments; ++i) {
        const qreal a = startAngle + i * step;
        const qreal b = a + step;
        // The last segment ends exactly at `to`, so cos/sin rounding leaves no gap before the next
        // command starts.
        const QPointF end = i + 1 == segments ? to : onEllipse(std::cos(b), std::sin(b));
        path.cubicTo(onEllipse(std::cos(a) - handle * std::sin(a), std::sin(a) + handle * std::cos(a)),
                     onEllipse(std::cos(b) + handle * std::sin(b), std::sin(b) - handle * std::cos(b)), end);
    }
}

// Reads one command's arguments (one set of them) and adds it to the path; false if they are not all there.
class PathBuilder {
public:
    PathBuilder(Scanner& scanner, QPainterPath& path) : m_in(scanner), m_path(path) {}

    bool apply(QChar command) {
        const bool relative = command.isLower();
        // Every point of a relative command is offset from the position before the command, so a
        // relative C's three points share one origin.
        const QPointF origin = relative ? m_path.currentPosition() : QPointF();
        // Letters outside Latin-1 become 0 and fall through to the failing default case.
        const char kind = char(command.toUpper().toLatin1());
        std::optional<QPointF> control = m_lastControl;
        // Clearing it here means every command that sets no control point leaves none, and a
        // following S or T then starts from the current point.
        m_lastControl.reset();
        switch (kind) {
        case 'M':
        case 'L':
        case 'T': {
            const auto p = point(origin);
            if (!p)
                return false;
            if (kind == 'M') {
                m_path.moveTo(*p);
            } else if (kind == 'L') {
                m_path.lineTo(*p);
            } else {
                // T reflects only after Q or T; otherwise its control is the current point and the
                // curve is drawn straight.
                const QPointF c =
                    m_lastKind == 'Q' || m_lastKind == 'T' ? reflected(control) : m_path.currentPosition();
                m_path.quadTo(c, *p);
                m_lastControl = c;
            }
            break;
        }
        case 'H':
        case 'V': {
            const auto v = m_in.number();
            if (!v)
                return false;
            QPointF p = m_path.currentPosition();
            (kind == 'H' ? p.rx() : p.ry()) = *v + (relative ? (kind == 'H' ? p.x() : p.y()) : 0);
            m_path.lineTo(p);
            break;
        }
        case 'C':
        case 'S':
        case 'Q': {
            std::optional<QPointF> c1;
            if (kind == 'S')
                c1 = m_lastKind == 'C' || m_lastKind == 'S' ? reflected(control) : m_path.currentPosition();
            else
                c1 = point(origin);
            // A quadratic has one control, so c2 is c1, and that is the point remembered for a
            // following T.
            const auto c2 = kind == 'Q' ? c1 : point(origin);
            const auto end = point(origin);
            // On failure nothing is added, although the numbers already read stay consumed;
            // pathFromData stops parsing in that case.
            if (!c1 || !c2 || !end)
                return false;
            if (kind == 'Q')
                m_path.quadTo(*c1, *end);
            else
                m_path.cubicTo(*c1, *c2, *end);
            m_lastControl = *c2;
            break;
        }
        case 'A': {
            const auto rx = m_in.number();
            const auto ry = m_in.number();
            const auto rotation = m_in.number();
            const auto largeArc = m_in.flag();
            const auto sweep = m_in.flag();
            const auto end = point(origin);
            if (!rx || !ry || !rotation || !largeArc || !sweep || !end)
                return false;
            arcTo(m_path, *rx, *ry, *rotation, *largeArc, *sweep, *end);
            break;
        }
        case 'Z':
            m_path.closeSubpath();
            break;
        default:
            return false;
        }
        m_lastKind = kind;
        return true;
    }

private:
    std::optional<QPointF> point(QPointF origin) {
        const auto x = m_in.number();
        // y is read only once x has been read.
        const auto y = x ? m_in.number() : std::nullopt;
        if (!y)
            return std::nullopt;
        return QPointF(*x, *y) + origin;
    }

    QPointF reflected(std::optional<QPointF> control) const {
        const QPointF current = m_path.currentPosition();
        // With the current point at (10,10) and the previous control at (8,6), the reflection is
        // (12,14).
        return control ? 2 * current - *control : current;
    }

    Scanner& m_in;
    QPainterPath& m_path;
    // Stays 0 until the first command is applied, so an opening S or T cannot reflect anything.
    char m_lastKind = 0;
    std::optional<QPointF> m_lastControl;
};

} // namespace

QPainterPath pathFromData(QStringView data, bool* complete) {
    Scanner in(data);
    QPainterPath path;
    PathBuilder builder(in, path);
    bool whole = true;
    std::optional<QChar> current;
    // The data must open with a move; after it, numbers without a letter repeat the last command, a move's as lines.
    while (!in.atEnd()) {
        if (auto next = in.command())
            current = next;
        else if (!current || !in.startsNumber() || current->toUpper() == u'Z')
            current.reset();
        // Data that opens with anything but a move, such as "L1 1", gives an empty path with
        // complete false.
        if (!current || (path.elementCount() == 0 && current->toUpper() != u'M') || !builder.apply(*current)) {
            whole = false;
            break;
        }
        // "M1 2 3 4" moves to (1,2) and draws a line to (3,4); "m" turns into "l", so the repeated
        // points stay relative.
        if (*current == u'M')
            current = u'L';
        else if (*current == u'm')
            current = u'l';
    }
    if (complete)
        *complete = whole;
    return path;
}

} // namespace vantorix
