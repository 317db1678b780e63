#pragma once

#include <QScrollBar>

namespace orbelin {

// A horizontal scroll bar the keyboard reaches with Tab (the arrow, Page and Home/End keys move
// it) and that shows a focus frame while it has the focus, which the platform style omits.
class FocusScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit FocusScrollBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace orbelin
