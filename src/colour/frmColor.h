#pragma once

#include "common/Colour.h"
#include "common/SharedState.h"
#include "forms/Services.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace orbelin {

class ColorBox;
class SpiralControls;
class cdgOrbelin2;

// The colour window: a small tool window beside the main window that edits a preview colour (from
// the palette, the three sliders or the colour dialog) and applies it to the chosen colour target.
// The user cannot close it; it lives as long as the main window.
class frmColor : public QWidget {
    Q_OBJECT
public:
    // Applies its colour through `controls`; `cdg` shows the colour dialog.
    frmColor(QWidget* owner, SpiralControls& controls, cdgOrbelin2& cdg, SharedState& state,
             Services& services);

    // The palette boxes Color(0)..Color(47).
    ColorBox* Color(int index) const;
    // The palette box the keyboard has selected: the arrow keys move it while the palette has the
    // focus, Space or Enter picks it. It follows every pick.
    int selectedColor() const { return selected_; }

    QGroupBox* fraColor;
    QLabel* lblRed;
    QScrollBar* hscRed;
    QLabel* lblGreen;
    QScrollBar* hscGreen;
    QLabel* lblBlue;
    QScrollBar* hscBlue;
    ColorBox* picColor;
    QPushButton* cmdOk;

    // The colour the Ok button applies.
    ColorValue previewColor() const;

    // Handlers.
    void Color_Click(int index);
    void slider_Change(QScrollBar* slider);
    void picColor_Click();
    void cmdOk_Click();

signals:
    // The window was left: a moment the clipboard may have changed elsewhere.
    void deactivated();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // The width the window needs to show each of its titles whole.
    static int widthForTitles();

private:
    void fitTitles();
    void Form_Load();
    // Writes the slider's value into its caption ("Red: 128").
    void showSliderValue(QScrollBar* slider);
    SpiralControls& controls_;
    cdgOrbelin2& cdg_;
    SharedState& state_;
    Services& services_;
    void selectColor(int index);
    std::array<ColorBox*, 48> palette_{};
    int selected_ = 0;
};

} // namespace orbelin
