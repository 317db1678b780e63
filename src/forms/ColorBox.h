#pragma once

#include "common/Colour.h"

#include <QWidget>

namespace orbelin {

// A colour swatch: a small box filled with its background colour that reports clicks.
// The colour may be a system colour reference, painted through the palette. A box that takes the
// keyboard focus shows a focus frame, and Space or Enter on it is a click.
class ColorBox : public QWidget {
    Q_OBJECT
public:
    explicit ColorBox(QWidget* parent = nullptr);

    ColorValue BackColor() const { return color_; }
    void setBackColor(ColorValue color);
    // A box marked as the selection of a control it belongs to shows the focus frame.
    void setMarked(bool marked);
    bool isMarked() const { return marked_; }

signals:
    void clicked();
    // Space or Enter pressed on the box, after its click.
    void keyActivated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ColorValue color_ = kWhite;
    bool marked_ = false;
};

} // namespace orbelin
