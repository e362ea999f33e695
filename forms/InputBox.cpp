#include "forms/InputBox.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QStyle>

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
    const std::unique_ptr<QInputDialog> box = cria(parent, titulo, prompt, padrao);
    return box->exec() == QDialog::Accepted ? box->textValue() : padrao;
}

std::unique_ptr<QInputDialog> InputBox::cria(QWidget *parent, const QString &titulo, const QString &prompt,
                                             const QString &padrao)
{
    auto box = std::make_unique<QInputDialog>(parent);
    box->setWindowTitle(titulo);
    box->setLabelText(prompt);
    box->setInputMode(QInputDialog::TextInput);
    box->setTextValue(padrao);
    // The window system cuts a title wider than the box; leave room for it
    // beside the window's icon and buttons.
    // The dialog's layout fixes its size from its contents, so the width
    // goes to the answer's field.
    constexpr int MargemTitulo = 140;
    const int largura = box->fontMetrics().horizontalAdvance(titulo) + MargemTitulo;
    if (auto *campo = box->findChild<QLineEdit *>())
        campo->setMinimumWidth(largura - 2 * box->style()->pixelMetric(QStyle::PM_LayoutLeftMargin));
    return box;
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
