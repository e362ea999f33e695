/*
 * Routes every message box through show(), which either answers from a process-wide test hook or
 * builds and runs a modal QMessageBox; the four public entry points differ only in the icon they
 * pass. A test arms the hook with setNextAnswer(). The next box is then recorded with its icon,
 * title, text and buttons, is not shown, and returns the armed answer. Returning it disarms the
 * hook, so each armed answer serves exactly one box.
 */
#include "forms/MessageBox.h"

#include <utility>

namespace pcr1
{

namespace
{

struct TestHook {
    // NoButton means no answer is armed, which is why setNextAnswer(NoButton) withdraws one.
    QMessageBox::StandardButton nextAnswer = QMessageBox::NoButton;
    std::vector<MessageBox::Shown> answered;
};

TestHook &testHook()
{
    // A function-local static is built on first use, so the hook exists before the first box
    // whatever the order of static initialisation.
    static TestHook hook;
    return hook;
}

} // namespace

QMessageBox::StandardButton MessageBox::information(QWidget *parent, const QString &title,
                                                    const QString &text, QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton)
{
    return show(parent, QMessageBox::Information, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MessageBox::warning(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    return show(parent, QMessageBox::Warning, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MessageBox::critical(QWidget *parent, const QString &title, const QString &text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    return show(parent, QMessageBox::Critical, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MessageBox::question(QWidget *parent, const QString &title, const QString &text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    return show(parent, QMessageBox::Question, title, text, buttons, defaultButton);
}

void MessageBox::setNextAnswer(QMessageBox::StandardButton answer)
{
    testHook().nextAnswer = answer;
}

bool MessageBox::hasNextAnswer()
{
    return testHook().nextAnswer != QMessageBox::NoButton;
}

std::vector<MessageBox::Shown> MessageBox::takeAnswered()
{
    return std::exchange(testHook().answered, {});
}

QMessageBox::StandardButton MessageBox::show(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                             const QString &text, QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton)
{
    TestHook &hook = testHook();
    if (hook.nextAnswer != QMessageBox::NoButton) {
        hook.answered.push_back({icon, title, text, buttons});
        // Resetting to NoButton means a second box is shown for real unless the test arms another
        // answer.
        return std::exchange(hook.nextAnswer, QMessageBox::NoButton);
    }
    QMessageBox box(icon, title, text, buttons, parent);
    // A NoButton default leaves the choice of default button to QMessageBox.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // exec() returns the value of the standard button clicked, so the cast gives that button back.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace pcr1
