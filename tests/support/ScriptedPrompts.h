#pragma once

#include "forms/Prompts.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <utility>

namespace orbelin::test {

// Answers the program's questions from a script and records every question asked. A question
// with no answer queued fails the running test and is answered with Cancel (or the nearest
// cancel-like answer).
class ScriptedPrompts final : public Prompts {
public:
    struct Asked {
        QString kind; // "message", "save", "open", "color", "printer"
        MessageQuestion message;
        FileQuestion file;
    };

    // Queue answers, consumed in order by the questions of the same kind.
    void answerMessage(QMessageBox::StandardButton button) { messages_.push_back(button); }
    void answerSave(std::optional<QString> path) {
        saves_.push_back({path.has_value(), path.value_or(QString())});
    }
    void answerOpen(std::optional<QString> path) {
        opens_.push_back({path.has_value(), path.value_or(QString())});
    }
    void answerColor(std::optional<QColor> color) { colors_.push_back(color); }
    // Runs `action` while the next message question is up (as a person would act while a real
    // one waits for an answer, its own event loop running), before its queued answer is given.
    void whileNextMessageUp(std::function<void()> action) { whileMessageUp_ = std::move(action); }
    // The function sets the printer up (e.g. to print to a PDF file) and returns false to cancel.
    void answerPrinter(std::function<bool(QPrinter&)> f) {
        printers_.push_back([f = std::move(f)](QPrinter& printer, QWidget*) { return f(printer); });
    }
    // The same with the program's own tab of the dialog (null when it has none) at hand.
    void answerPrinter(std::function<bool(QPrinter&, QWidget* options)> f) {
        printers_.push_back(std::move(f));
    }

    const QList<Asked>& asked() const { return asked_; }
    const Asked& last() const { return asked_.last(); }
    void clearAsked() { asked_.clear(); }
    // True when every queued answer was used.
    bool allAnswered() const;

    QMessageBox::StandardButton message(QWidget* parent, const MessageQuestion& question) override;
    std::optional<QString> saveFileName(QWidget* parent, const FileQuestion& question) override;
    std::optional<QString> openFileName(QWidget* parent, const FileQuestion& question) override;
    std::optional<QColor> color(QWidget* parent, const QString& title) override;
    bool printer(QWidget* parent, QPrinter& printer, QWidget* options) override;

private:
    void unexpected(const QString& what);

    QList<Asked> asked_;
    std::deque<QMessageBox::StandardButton> messages_;
    // (chosen, path): chosen false means the dialog was cancelled.
    std::deque<std::pair<bool, QString>> saves_;
    std::deque<std::pair<bool, QString>> opens_;
    std::deque<std::optional<QColor>> colors_;
    std::deque<std::function<bool(QPrinter&, QWidget*)>> printers_;
    std::function<void()> whileMessageUp_;
};

} // namespace orbelin::test
