#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// What a container leaves drawn when it is too small to walk: a picture of
// it a few device pixels big, made by the painter at one zoom, and what the
// painter learnt of its content. Kept by the container until it or anything
// inside it changes.
struct StyleContainerSummary
{
    // Drawn at scale device pixels to a unit, area's top left falling phase
    // into its first pixel.
    QImage map;
    QRectF area;
    QSizeF scale;
    QPointF phase;
    // Where the container was last drawn without a picture.
    QSizeF seenScale;
    QPointF seenPhase;
    // Whether the content was looked at since the last change.
    bool surveyed = false;
    // The widest or tallest shape inside, in its own coordinates.
    double largestShape = 0.0;
    // False when something inside cannot be drawn into a picture of its own
    // (a composition with what lies below, a mask, a grid, an instance): the
    // container must then be walked.
    bool complete = false;
};
