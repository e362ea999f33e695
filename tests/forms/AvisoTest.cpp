/*
 * Tests the TF_Aviso notice shown by mostrarAviso with a message and a font size. The tests cover
 * how it trims the message and turns carriage returns into lines, its look and layout, its release
 * through a deferred delete after the run, and which keys end it. Every test that calls
 * mostrarAviso first creates an AvisoAnswerer. From a zero-interval timer, the answerer records
 * the visible notice's text, runs inspect, and clicks OK, so the blocking call returns. The last
 * test instead runs a TF_Aviso with exec and drives it from a single-shot timer.
 */
#include "forms/U_Aviso.h"

#include "AvisoTestSupport.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace pcr1::test
{

namespace
{

// Finds the notice's label and OK button by object name.
QLabel *label(TF_Aviso &aviso)
{
    return aviso.findChild<QLabel *>(QStringLiteral("lblAviso"));
}

QPushButton *okButton(TF_Aviso &aviso)
{
    return aviso.findChild<QPushButton *>(QStringLiteral("btnOk"));
}

} // namespace

TEST(Aviso, ShowsTheTrimmedMessageWithItsCarriageReturnsAsLines)
{
    // A lone "\r" and a "\r\n" each become one "\n". Whitespace and line breaks at both ends are
    // removed, but the space before an inner "\r" stays.
    const struct {
        const char *message;
        const char *shown;
    } cases[] = {
        {"   Layout não encontrado \t ", "Layout não encontrado"},
        {"Operação não permitida! \rIdentificado mais de um brinco com o número informado.\r"
         "Informe o brinco inteiro.",
         "Operação não permitida! \nIdentificado mais de um brinco com o número informado.\n"
         "Informe o brinco inteiro."},
        {"\r\n  Linha 1\r\nLinha 2\r\n\r\n", "Linha 1\nLinha 2"},
    };
    for (const auto &c : cases) {
        // A fresh answerer for each case, so texts() holds only this case's notice, which must be
        // exactly one.
        AvisoAnswerer answerer;
        mostrarAviso(QString::fromUtf8(c.message), 15);
        ASSERT_EQ(answerer.texts().size(), 1) << c.message;
        EXPECT_EQ(answerer.texts().front(), QString::fromUtf8(c.shown));
    }
}

TEST(Aviso, IsABigBoldDarkRedCentredModalNotice)
{
    AvisoAnswerer answerer;
    bool inspected = false;
    // Runs from the answerer's timer while the notice is shown and before OK is clicked, so sizes
    // and positions are those of the laid-out dialog.
    answerer.inspect = [&](TF_Aviso &aviso) {
        inspected = true;
        EXPECT_TRUE(aviso.isModal());
        EXPECT_EQ(aviso.objectName(), QStringLiteral("F_Aviso"));
        EXPECT_TRUE(aviso.windowTitle().isEmpty());
        const QLabel *text = label(aviso);
        EXPECT_EQ(text->font().pointSize(), 15);
        EXPECT_TRUE(text->font().bold());
        EXPECT_EQ(text->palette().color(QPalette::WindowText), QColor(191, 0, 0));
        EXPECT_EQ(text->alignment(), Qt::AlignCenter);
        EXPECT_TRUE(text->wordWrap());
        EXPECT_EQ(text->textFormat(), Qt::PlainText);
        EXPECT_EQ(okButton(aviso)->size(), QSize(138, 28));
        // The button sits centred at the bottom of the box.
        const QRect button(okButton(aviso)->mapTo(&aviso, QPoint(0, 0)), okButton(aviso)->size());
        EXPECT_LE(std::abs(button.center().x() - aviso.rect().center().x()), 1);
        EXPECT_GT(button.top(), aviso.height() / 2);
    };

    mostrarAviso(QStringLiteral("O Crachá será lido no 2º Ponto de Controle!"), 15);

    EXPECT_TRUE(inspected);
}

TEST(Aviso, IsReleasedThroughTheEventLoopAfterItsRun)
{
    // The QPointer turns null once the dialog is destroyed. This lets the test see when that
    // happens without touching a dangling pointer.
    QPointer<TF_Aviso> shown;
    AvisoAnswerer answerer;
    answerer.inspect = [&](TF_Aviso &aviso) { shown = &aviso; };

    mostrarAviso(QStringLiteral("Aviso"), 15);

    ASSERT_FALSE(shown.isNull()) << "released before the event loop ran";
    EXPECT_FALSE(shown->isVisible());
    // Delivering only the pending DeferredDelete events must destroy the notice. This shows it was
    // released by a deferred delete rather than directly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

TEST(Aviso, TheWindowsCloseButtonEndsItLikeOk)
{
    const struct {
        const char *name;
        std::function<void(TF_Aviso &)> end;
    } cases[] = {
        {"OK clicked", [](TF_Aviso &aviso) { okButton(aviso)->click(); }},
        {"Enter", [](TF_Aviso &aviso) { QTest::keyClick(okButton(aviso), Qt::Key_Return); }},
        {"window closed", [](TF_Aviso &aviso) { aviso.close(); }},
    };
    for (const auto &c : cases) {
        TF_Aviso aviso;
        bool escapeKeptIt = false;
        // Fires once exec's event loop is running. Esc is tried first, then the case's way out.
        QTimer::singleShot(0, &aviso, [&] {
            // Esc is not a way out of a notice.
            QTest::keyClick(okButton(aviso), Qt::Key_Escape);
            escapeKeptIt = aviso.isVisible();
            c.end(aviso);
            if (aviso.isVisible())
                aviso.done(-1); // not ended: fail instead of hanging
        });

        // Every way out, including closing the window, must make exec return Accepted.
        EXPECT_EQ(aviso.exec(), QDialog::Accepted) << c.name;
        EXPECT_TRUE(escapeKeptIt) << c.name;
    }
}

} // namespace pcr1::test
