#pragma once

#include "common/Twips.h"
#include "forms/FormKit.h"

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

namespace orbelin {

// The about window: the program's name, version and description, and two links that open the
// web page in the browser and start an e-mail in the mail program. Modal, fixed, centred on its
// owner; made for one showing and destroyed when it closes.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    // The web page the web link opens (also the link's text).
    static inline const QString kWebAddress = QStringLiteral("https://orbelin.example.org");
    static inline const QString kMailAddress = QStringLiteral("orbelin@example.org");
    static inline const QString kDescription = QStringLiteral("Spirals drawn by rolling circles");

    frmAbout(const Twips& twips, QWidget* owner);

    QFrame* Frame1;
    QFrame* Frame2;
    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QFrame* Frame3;
    QLabel* Label1;
    QLabel* LlblWeb;
    QLabel* Label3;
    QLabel* lblMail;
    QPushButton* cmdOk;

    void LlblWeb_Click();
    void lblMail_Click();
    void cmdOk_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();

    const Twips& twips_;
    // Places this form's controls in twips.
    TwipsPlacer place;
};

} // namespace orbelin
