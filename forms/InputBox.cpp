#include "forms/InputBox.h"

#include <QInputDialog>

namespace pcr1
{

namespace
{

struct Hook {
    std::optional<QString> next;
    QString title;
    QString prompt;
};

// Only the tests set it, on the user-interface thread.
Hook &hook()
{
    static Hook h;
    return h;
}

} // namespace

QString InputBox::pergunta(QWidget *parent, const QString &titulo, const QString &prompt,
                           const QString &padrao)
{
    Hook &h = hook();
    if (h.next) {
        h.title = titulo;
        h.prompt = prompt;
        return *std::exchange(h.next, std::nullopt);
    }
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, titulo, prompt, QLineEdit::Normal, padrao, &ok);
    return ok ? answer : padrao;
}

void InputBox::setNextAnswer(const QString &answer)
{
    hook().next = answer;
}

bool InputBox::hasNextAnswer()
{
    return hook().next.has_value();
}

QString InputBox::lastTitle()
{
    return hook().title;
}

QString InputBox::lastPrompt()
{
    return hook().prompt;
}

} // namespace pcr1
