#pragma once

#include "common/SharedState.h"
#include "common/Twips.h"
#include "forms/FormKit.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace orbelin {

// The question asked when a slide's file exists already. Each button sets its answer in the
// replies and closes; the close box closes with no answer.
class DialogOverwrite : public QDialog {
    Q_OBJECT
public:
    // `frame` is the number of the file in question.
    DialogOverwrite(OverwriteReplies& reply, int frame, const Twips& twips, QWidget* owner);

    QLabel* imgIcon;
    QLabel* Label1;
    QPushButton* cmdYes;
    QPushButton* cmdYestoAll;
    QPushButton* cmdNo;
    QPushButton* cmdNoToAll;

    void cmdYes_Click();
    void cmdYestoAll_Click();
    void cmdNo_Click();
    void cmdNoToAll_Click();

private:
    void Form_Load(int frame);

    OverwriteReplies& reply_;
    const Twips& twips_;
    // Places this form's controls in twips.
    TwipsPlacer place;
};

} // namespace orbelin
