#pragma once

#include "common/Colour.h"

#include <QWidget>

namespace orbelin {

// A colour swatch: a small box filled with its background colour that reports clicks.
// The colour may be a system colour reference, painted through the palette.
class ColorBox : public QWidget {
    Q_OBJECT
public:
    explicit ColorBox(QWidget* parent = nullptr);

    ColorValue BackColor() const { return color_; }
    void setBackColor(ColorValue color);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ColorValue color_ = kWhite;
};

} // namespace orbelin
