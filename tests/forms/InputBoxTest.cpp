// The one-line question box: wide enough for its title, and its test hook.

#include "forms/InputBox.h"

#include "FormsTestSupport.h"

#include <QInputDialog>

#include <gtest/gtest.h>

namespace pcr1::test
{
namespace
{

// Each title is checked for the window title, label and starting text, and the box must be wider
// than the title's text by more than 100 pixels; show() comes first so the width is the one the
// box takes when shown.
TEST(InputBox, WideEnoughForItsTitle)
{
    for (const QString &titulo :
         {QStringLiteral("Alteração Data Abate"), QStringLiteral("Código de Barras - MANUAL"),
          QStringLiteral("Um título bem mais comprido que a caixa de duzentos pontos")}) {
        SCOPED_TRACE(titulo.toStdString());
        const auto box =
            InputBox::cria(nullptr, titulo, QStringLiteral("Data Abate:"), QStringLiteral("01/02/2026"));
        box->show();
        EXPECT_EQ(box->windowTitle(), titulo);
        EXPECT_EQ(box->labelText(), QStringLiteral("Data Abate:"));
        EXPECT_EQ(box->textValue(), QStringLiteral("01/02/2026"));
        EXPECT_GT(box->width(), box->fontMetrics().horizontalAdvance(titulo) + 100);
    }
}

TEST(InputBox, HookAnswersTheNextBoxOnce)
{
    // setNextAnswer arms a single answer: pergunta returns it, hasNextAnswer turns false once it
    // is used, and the title and prompt of that call stay readable through lastTitle and
    // lastPrompt.
    InputBox::setNextAnswer(QStringLiteral("123"));
    EXPECT_TRUE(InputBox::hasNextAnswer());
    EXPECT_EQ(InputBox::pergunta(nullptr, QStringLiteral("T"), QStringLiteral("P:")), QStringLiteral("123"));
    EXPECT_FALSE(InputBox::hasNextAnswer());
    EXPECT_EQ(InputBox::lastTitle(), QStringLiteral("T"));
    EXPECT_EQ(InputBox::lastPrompt(), QStringLiteral("P:"));
}

} // namespace
} // namespace pcr1::test
