#pragma once

#include <QPointF>
#include <QRectF>

#include <vector>

namespace orbelin {

using Polyline = std::vector<QPointF>;

// The distance from p to the segment from a to b.
double distanceToSegment(QPointF p, QPointF a, QPointF b);

// The points of an open polyline that a line through them keeps within `tolerance` of every point
// left out (Douglas-Peucker, without recursion): the first and the last point always, in order.
// A tolerance of 0 keeps every point but those that repeat the one before.
Polyline simplifyOpen(const Polyline& points, double tolerance);

// The same for a closed polyline (the last point joins the first; the first is not repeated at
// the end): the result is closed in the same way and keeps the first point.
Polyline simplifyClosed(const Polyline& points, double tolerance);

// The pieces of a polyline that lie inside the rectangle, cut where they cross its edge. For a
// closed polyline (first point not repeated) the whole loop is kept as it is when nothing lies
// outside; otherwise its pieces are open, the piece that runs over the start joined into one.
// `wholeInside` tells whether nothing was cut.
std::vector<Polyline> clipToRect(const Polyline& points, bool closed, const QRectF& rect,
                                 bool* wholeInside = nullptr);

// The polyline without points that repeat the point before them.
void dropRepeats(Polyline& points);

} // namespace orbelin
