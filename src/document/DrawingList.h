#pragma once

#include "common/Colour.h"
#include "engine/DrawnSpiral.h"
#include "engine/RenderDrawings.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace orbelin {

// One drawing of the document, as a value: what was drawn (curve, pen, colours as painted,
// placement, how far, shown or hidden), the record its run wrote, a stable id, and a revision that
// changes whenever what it draws changes (so that two drawings of the same id and revision draw the
// same pixels).
struct Drawing {
    quint64 id = 0;
    quint64 revision = 0;
    DrawnSpiral drawn;
    QString record;

    friend bool operator==(const Drawing&, const Drawing&) = default;
};

// What lies under the drawings: the canvas's size, the colour the drawings lie on (`painted`, an
// RGB value) with the colours as the Background box and the canvas keep them (which may be system
// colour references), and the photo or pasted picture, shared between every state that has it.
struct DocumentBackground {
    QSize size;
    ColorValue boxColour = kWhite;
    ColorValue canvasColour = kWhite;
    QRgb painted = qRgb(255, 255, 255);
    QImage picture;

    bool operator==(const DocumentBackground& o) const {
        return size == o.size && boxColour == o.boxColour && canvasColour == o.canvasColour &&
               painted == o.painted && picture.cacheKey() == o.picture.cacheKey();
    }
};

// The document's drawings: the background and the drawings in the order drawn (the first lies
// lowest). A value: the undo history keeps one per step, sharing the picture and the drawings'
// data. Only the document changes the list it shows.
class DrawingList {
public:
    const DocumentBackground& background() const { return background_; }
    void setBackground(const DocumentBackground& background) { background_ = background; }

    const QList<Drawing>& drawings() const { return drawings_; }
    qsizetype size() const { return drawings_.size(); }
    bool isEmpty() const { return drawings_.isEmpty(); }
    const Drawing& at(qsizetype index) const { return drawings_[index]; }
    // The place of the drawing with the id, or -1.
    qsizetype indexOf(quint64 id) const;

    void append(const Drawing& drawing) { drawings_.append(drawing); }
    void insert(qsizetype index, const Drawing& drawing) { drawings_.insert(index, drawing); }
    void remove(qsizetype index) { drawings_.remove(index); }
    void move(qsizetype from, qsizetype to) { drawings_.move(from, to); }
    void replace(qsizetype index, const Drawing& drawing) { drawings_[index] = drawing; }
    void clearDrawings() { drawings_.clear(); }

    // Every drawing as drawn, hidden ones marked (for the design), and the shown ones only (for
    // the picture).
    QList<DrawnSpiral> allDrawn() const;
    QList<DrawnSpiral> shownDrawn() const;
    qsizetype shownCount() const;
    // The records of the shown drawings, in order: what the records list holds.
    QStringList shownRecords() const;

    Backdrop backdrop() const { return {background_.size, background_.painted, background_.picture}; }

    // Names the picture of the backdrop with the first `shown` shown drawings over it: two lists
    // with the same key draw the same pixels.
    QByteArray renderKey(qsizetype shown) const;

    friend bool operator==(const DrawingList&, const DrawingList&) = default;

private:
    DocumentBackground background_;
    QList<Drawing> drawings_;
};

} // namespace orbelin
