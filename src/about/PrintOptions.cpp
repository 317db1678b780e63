/*
 * Builds the tab the printer dialog shows for the picture's scale: two radio buttons and a note in
 * a column, with the chosen scale read back through scale(). Object names let each widget be found
 * by name.
 */
#include "about/PrintOptions.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orbelin {

PrintOptions::PrintOptions(PrintScale scale, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fraPrintSize"));
    setWindowTitle(QStringLiteral("Picture &size")); // the tab's caption, Alt+S
    optActualSize = new QRadioButton(QStringLiteral("&Actual size"), this);
    optActualSize->setObjectName(QStringLiteral("optActualSize"));
    // Alt+F is the printer dialog's own "Output file".
    optFitToPage = new QRadioButton(QStringLiteral("Fi&t to page"), this);
    optFitToPage->setObjectName(QStringLiteral("optFitToPage"));
    (scale == PrintScale::FitToPage ? optFitToPage : optActualSize)->setChecked(true);
    auto* note =
        new QLabel(QStringLiteral("The picture is centred on the page. Fit to page makes it as large as "
                                  "the printable area allows, keeping its shape."),
                   this);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(optActualSize);
    layout->addWidget(optFitToPage);
    layout->addWidget(note);
    layout->addStretch();
}

PrintScale PrintOptions::scale() const {
    // Anything other than Fit to page being checked reads as actual size.
    return optFitToPage->isChecked() ? PrintScale::FitToPage : PrintScale::ActualSize;
}

} // namespace orbelin
