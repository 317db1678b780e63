#pragma once

#include "about/PrintImage.h"

#include <QWidget>

class QRadioButton;

namespace orbelin {

// The printer dialog's own tab for the picture's size on the page: "Actual size" or "Fit to page".
class PrintOptions : public QWidget {
    Q_OBJECT
public:
    explicit PrintOptions(PrintScale scale, QWidget* parent = nullptr);

    PrintScale scale() const;

    QRadioButton* optActualSize;
    QRadioButton* optFitToPage;
};

} // namespace orbelin
