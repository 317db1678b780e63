/*
 * Builds the help window as a top-level window owned by the main window. It shows the Markdown
 * manual, loaded from a local file, in a text browser that fills the whole window; Esc closes it.
 */
#include "about/frmHelp.h"

#include "forms/Titles.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace orbelin {

frmHelp::frmHelp(const QString& manualFile, QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(titles::program() + QStringLiteral(" Help"));
    // Closing this window alone does not make the application quit.
    setAttribute(Qt::WA_QuitOnClose, false);

    txtManual = new QTextBrowser(this);
    txtManual->setObjectName(QStringLiteral("txtManual"));
    txtManual->setOpenExternalLinks(true);
    // The resource type is given, so the file is parsed as Markdown.
    txtManual->setSource(QUrl::fromLocalFile(manualFile), QTextDocument::MarkdownResource);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtManual);

    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    resize(760, 680);
}

} // namespace orbelin
