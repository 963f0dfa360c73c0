// SVG path data ("M4 4h16v16H4z") read into a QPainterPath, so that the outline icons are drawn with QPainter alone.
//
//     bool complete = false;
//     const QPainterPath path = vantorix::pathFromData(u"M12 21a9 9 0 1 0 0-18z"_s, &complete);
//
// Every command of the path grammar is read, absolute and relative, with its implicit repetitions; elliptical arcs
// become cubic curves of at most a quarter turn each. Data that breaks off gives the path up to the last whole
// command, as an SVG renderer draws it, and `complete` false.
#pragma once

#include <QPainterPath>
#include <QStringView>

namespace vantorix {

QPainterPath pathFromData(QStringView data, bool* complete = nullptr);

} // namespace vantorix
