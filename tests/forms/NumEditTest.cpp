/*
 * Tests TNumEdit through real key, mouse and focus events on a shown, active window. Host gives
 * the edit a sibling QLineEdit so focus can leave it, and counts beeps through the setBeep hook.
 * Table-driven cases cover the key filter, parsing, the editing and painted text formats,
 * normalisation and selection on focus, the range check on leaving, and the width limit on typing.
 * The painting tests grab the widget image and look for dark pixels. Every case builds its own
 * Host, so text, focus and beep counts never carry over.
 */
#include "forms/NumEdit.h"

#include "forms/C_Single_Form.h"

#include "FormsTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

// The tests run in pt_BR (see the test main): "," decimal, "." thousands.

namespace pcr1::test
{

namespace
{

// A window with the numeric edit and a second control to leave it for.
struct Host {
    QWidget window;
    TNumEdit *edit;
    QLineEdit *other;
    // Counts each beep the edit asks for; the tests compare it with the number of refused keys.
    int beeps = 0;

    Host()
    {
        auto *layout = new QVBoxLayout(&window);
        edit = new TNumEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        // The lambda keeps this, so a Host must stay where it was built; every test here keeps it
        // as a local.
        edit->setBeep([this] { ++beeps; });
        window.resize(300, 90);
    }
};

// Sends one key click per character; a '\b' in the string stands for Backspace.
void type(QWidget *widget, const char *keys)
{
    for (const char *key = keys; *key; ++key) {
        if (*key == '\b')
            QTest::keyClick(widget, Qt::Key_Backspace);
        else
            QTest::keyClick(widget, *key);
    }
}

} // namespace

TEST(NumEdit, KeyFilter)
{
    // Both sentinels are negative, so they can never be mistaken for a real caret position.
    constexpr int SelectAll = -1;
    constexpr int Any = -2;
    // Trace of "a second separator moves behind the first": on "12,5" with the caret at 1, the
    // comma only moves the caret behind the existing comma (3), then 7 goes in there, giving
    // "12,75" with the caret at 4.
    const struct {
        const char *name;
        quint8 decimals;
        std::optional<const char *> start; // none: as focus leaves it, 0 in editing format
        int caret;                         // SelectAll: the whole text selected
        const char *keys;
        const char *text;
        int caretAfter; // Any: not checked
        int beeps;
    } cases[] = {
        {"a full stop types the comma", 2, {}, SelectAll, "12.5", "12,5", 4, 0},
        {"a second separator moves behind the first", 2, "12,5", 1, ",7", "12,75", 4, 0},
        {"no separator without decimals", 0, "5", 1, ",.", "5", 1, 2},
        {"minus puts the sign in front, caret on the same digit", 0, "15", 1, "-", "-15", 2, 0},
        {"minus again takes it away", 0, "15", 1, "--", "15", 1, 0},
        {"minus at the end", 2, "15,00", 5, "-", "-15,00", 6, 0},
        {"minus on zero changes nothing", 2, "0,00", 4, "-", "0,00", 4, 0},
        {"minus over the whole text is typed", 2, {}, SelectAll, "-5", "-5", 2, 0},
        {"nothing in front of the sign", 0, "-15", 0, "5", "-15", 0, 1},
        {"minus in front of the sign", 0, "-15", 0, "-", "15", 0, 0},
        {"full decimal part: a digit at the end beeps", 2, "3,14", 4, "9", "3,14", 4, 1},
        {"full decimal part: a digit behind the comma", 2, "3,14", 2, "9", "3,91", 3, 0},
        {"full decimal part: backspace at the end", 2, "3,14", 4, "\b", "3,1", 3, 0},
        {"the separator cuts the text to the decimals", 2, "12345", 1, ",", "1,23", 2, 0},
        {"letters and blanks beep", 2, "12", 2, "a b", "12", 2, 3},
        {"partial decimals are completed by typing", 3, "7,1", 3, "25", "7,125", 5, 0},
    };
    for (const auto &c : cases) {
        Host host;
        host.edit->setDecimals(c.decimals);
        // The window must be active so that setFocus really focuses the edit and its focus-in
        // handling runs before the case sets its own text.
        ASSERT_TRUE(showActive(host.window));
        host.edit->setFocus();
        if (c.start)
            host.edit->setText(QString::fromLatin1(*c.start));
        if (c.caret == SelectAll)
            host.edit->selectAll();
        else
            host.edit->setCursorPosition(c.caret);

        type(host.edit, c.keys);

        EXPECT_EQ(host.edit->text(), QString::fromLatin1(c.text)) << c.name;
        if (c.caretAfter != Any) {
            EXPECT_EQ(host.edit->cursorPosition(), c.caretAfter) << c.name;
        }
        EXPECT_EQ(host.beeps, c.beeps) << c.name;
    }
}

// Alt and Ctrl+Alt give characters on some layouts: they are filtered like
// any other typed key.
TEST(NumEdit, AltCombinationsTypeNothing)
{
    Host host;
    ASSERT_TRUE(showActive(host.window));
    host.edit->setFocus();
    type(host.edit, "12");
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::AltModifier), Qt::ControlModifier | Qt::AltModifier}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, modifiers, QStringLiteral("a"));
        QApplication::sendEvent(host.edit, &press);
        QKeyEvent digit(QEvent::KeyPress, Qt::Key_7, modifiers, QStringLiteral("7"));
        QApplication::sendEvent(host.edit, &digit);
    }
    EXPECT_EQ(host.edit->text(), QStringLiteral("12"));
    // Two modifier sets times two keys give four refused presses, so four beeps and no change to
    // "12".
    EXPECT_EQ(host.beeps, 4);
    // Without Alt the filter is the usual one.
    type(host.edit, "3");
    EXPECT_EQ(host.edit->text(), QStringLiteral("123"));
}

TEST(NumEdit, TypedNumberIsTheValue)
{
    Host host;
    ASSERT_TRUE(showActive(host.window));
    host.edit->setFocus();

    type(host.edit, "12.5");

    // The full stop was typed as the comma, and 12.5 is exact in binary, so the long double
    // comparison can be exact.
    EXPECT_EQ(host.edit->value(), 12.5L);
}

TEST(NumEdit, Parse)
{
    const struct {
        const char *text;
        long double value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"12,5", 12.5L},
        {"-12,5", -12.5L},
        {"1.234,56", 1234.56L},
        {"12,3,4", 12.34L},
        {" 7 ", 7},
        {"5-", 5},
        {"--5", -5},
        {"-a3", -3},
        {",5", 0.5L},
        {"1e3", 13},
    };
    // Going by these cases, parse keeps only digits, the first comma and a minus before the first
    // digit, and ignores the "." thousands marks: "1e3" reads as 13, "12,3,4" as 12.34, "5-" as 5,
    // and text with no digits as 0.
    for (const auto &c : cases)
        EXPECT_EQ(TNumEdit::parse(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(NumEdit, EditingAndPaintedFormats)
{
    const struct {
        long double value;
        int decimals;
        const char *editing;
        const char *painted;
    } cases[] = {
        {1234567, 0, "1234567", "1.234.567"},
        {-1234.5L, 2, "-1234,50", "-1.234,50"},
        {123, 3, "123,000", "123,000"},
        {0, 2, "0,00", "0,00"},
        {0, 0, "0", "0"},
        {2.5L, 0, "3", "3"},
        {-2.5L, 0, "-3", "-3"},
        {0.125L, 2, "0,13", "0,13"},
        {999.999L, 2, "1000,00", "1.000,00"},
        {0.0096L, 2, "0,01", "0,01"},
        {-0.001L, 2, "0,00", "0,00"},
        {123456789012345678.0L, 0, "123456789012345678", "123.456.789.012.345.678"},
    };
    // Rounding is half away from zero (2.5 gives 3, -2.5 gives -3, 0.125 gives 0,13), a value that
    // rounds to zero loses its sign, and 999.999 carries into 1000,00. Only the painted form
    // groups integer digits with "."; the 18-digit case lies above 2^53, which a double cannot
    // hold exactly, so the digits must come through the long double intact.
    for (const auto &c : cases) {
        EXPECT_EQ(TNumEdit::format(c.value, c.decimals, false), QString::fromLatin1(c.editing)) << c.editing;
        EXPECT_EQ(TNumEdit::format(c.value, c.decimals, true), QString::fromLatin1(c.painted)) << c.painted;
    }
}

TEST(NumEdit, FocusNormalisesTheTextAndSelectsIt)
{
    const struct {
        quint8 decimals;
        const char *text;
        const char *focused;
    } cases[] = {
        {2, "", "0,00"}, {0, "", "0"}, {2, "7", "7,00"}, {2, "abc", "0,00"}, {1, "-3,14", "-3,1"},
    };
    for (const auto &c : cases) {
        Host host;
        host.edit->setDecimals(c.decimals);
        host.edit->setText(QString::fromLatin1(c.text));
        ASSERT_TRUE(showActive(host.window));
        // Focus goes to the other control first so that focusing the edit is a real focus-in; that
        // is what rewrites the text ("abc" becomes 0,00, "-3,14" with one decimal becomes -3,1)
        // and selects it.
        host.other->setFocus();

        host.edit->setFocus();

        EXPECT_EQ(host.edit->text(), QString::fromLatin1(c.focused)) << c.text;
        EXPECT_EQ(host.edit->selectedText(), host.edit->text()) << c.text;
    }
}

TEST(NumEdit, TheClickThatFocusesSelectsAll)
{
    Host host;
    host.edit->setValue(12.5L);
    ASSERT_TRUE(showActive(host.window));
    host.other->setFocus();

    QTest::mouseClick(host.edit, Qt::LeftButton, {}, host.edit->rect().center());
    EXPECT_TRUE(host.edit->hasFocus());
    EXPECT_EQ(host.edit->selectedText(), QStringLiteral("12,50"));

    // The field already has focus now, so this click only places the caret and clears the
    // selection.
    QTest::mouseClick(host.edit, Qt::LeftButton, {}, host.edit->rect().center());
    EXPECT_FALSE(host.edit->hasSelectedText()) << "a click in the focused field places the caret";
}

TEST(NumEdit, RangeCheckOnLeaving)
{
    const struct {
        const char *name;
        long double value;
        long double min;
        long double max;
        bool handler;
        bool staysFocused;
        int handlerCalls;
        int beeps;
    } cases[] = {
        {"above the range, with a handler", 120, 0, 100, true, true, 1, 0},
        {"above the range, without a handler: beep", 120, 0, 100, false, true, 0, 1},
        {"below the range", 0, 1, 100, true, true, 1, 0},
        {"on the upper bound", 100, 0, 100, true, false, 0, 0},
        {"no range when both bounds are 0", -5, 0, 0, true, false, 0, 0},
        {"negative range", -5, -10, -1, true, false, 0, 0},
    };
    // A range applies unless both bounds are 0, and the upper bound itself is accepted. Leaving an
    // out-of-range value with Tab keeps the focus, calls OnOutOfRange with the edit as sender or
    // beeps when there is no handler, selects the whole text, and does not emit exited.
    for (const auto &c : cases) {
        Host host;
        host.edit->setMinValue(c.min);
        host.edit->setMaxValue(c.max);
        int calls = 0;
        if (c.handler) {
            host.edit->OnOutOfRange = [&](TNumEdit *sender) {
                EXPECT_EQ(sender, host.edit);
                ++calls;
            };
        }
        // The spy is made before focus moves, so it sees every exited emission from the Tab.
        QSignalSpy exited(host.edit, &TNumEdit::exited);
        ASSERT_TRUE(showActive(host.window));
        host.edit->setFocus();
        // setValue while focused writes the text in its editing format, the same text the range
        // check reads on leaving.
        host.edit->setValue(c.value);

        QTest::keyClick(host.edit, Qt::Key_Tab);

        EXPECT_EQ(QApplication::focusWidget() == host.edit, c.staysFocused) << c.name;
        EXPECT_EQ(calls, c.handlerCalls) << c.name;
        EXPECT_EQ(host.beeps, c.beeps) << c.name;
        EXPECT_EQ(exited.count(), c.staysFocused ? 0 : 1) << c.name;
        if (c.staysFocused) {
            EXPECT_EQ(host.edit->selectedText(), host.edit->text()) << c.name;
        }
    }
}

TEST(NumEdit, RangeCheckKeepsTheFocusWhenEnterMovesOnInAForm)
{
    TCF_Single_Form7 form;
    auto *content = new QWidget(&form);
    auto *layout = new QVBoxLayout(content);
    auto *edit = new TNumEdit(content);
    auto *next = new QLineEdit(content);
    layout->addWidget(edit);
    layout->addWidget(next);
    // The form's own layout must be a QVBoxLayout; the content gets stretch 1 beside whatever the
    // form already holds.
    auto *formLayout = qobject_cast<QVBoxLayout *>(form.layout());
    ASSERT_NE(formLayout, nullptr);
    formLayout->addWidget(content, 1);
    edit->setDecimals(0);
    edit->setMaxValue(100);
    int calls = 0;
    edit->OnOutOfRange = [&](TNumEdit *) { ++calls; };
    ASSERT_TRUE(showActive(form));
    edit->setFocus();

    type(edit, "120");
    // In this form Return moves on to the next control, but the range check must still hold the
    // focus on 120 and select it.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("120"));

    // With 120 selected, typing replaces it; 99 is within the bound, so Return moves to next and
    // the handler is not called again.
    type(edit, "99");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(calls, 1);
}

TEST(NumEdit, SettersRewriteTheTextAndSelectItWhileFocused)
{
    Host host;
    ASSERT_TRUE(showActive(host.window));
    host.edit->setFocus();

    host.edit->setValue(12.5L);
    EXPECT_EQ(host.edit->text(), QStringLiteral("12,50"));
    EXPECT_EQ(host.edit->selectedText(), QStringLiteral("12,50"));

    // Moving the caret clears the selection, so the next check shows that setDecimals itself
    // selects the rewritten text again.
    host.edit->setCursorPosition(0);
    host.edit->setDecimals(3);
    EXPECT_EQ(host.edit->text(), QStringLiteral("12,500"));
    EXPECT_EQ(host.edit->selectedText(), QStringLiteral("12,500"));
}

TEST(NumEdit, NoMoreIsTypedThanFitsTheWidth)
{
    Host host;
    host.edit->setFixedWidth(60);
    host.edit->setDecimals(0);
    ASSERT_TRUE(showActive(host.window));
    host.edit->setFocus();

    // At 60 pixels the 20 digits cannot all fit; the checks require a non-empty prefix of what was
    // typed, so keys that would not fit are refused rather than scrolled in.
    type(host.edit, "12345678901234567890");

    const QString text = host.edit->text();
    EXPECT_GT(text.size(), 0);
    EXPECT_LT(text.size(), 20);
    EXPECT_TRUE(QStringLiteral("12345678901234567890").startsWith(text)) << text.toStdString();
}

namespace
{

// Columns of the rendered field that hold text ink, within its frame.
struct Ink {
    // -1 means no column with ink was found.
    int left = -1;
    int right = -1;
};

// Scans columns left to right inside a border band; a column counts as ink at its first pixel
// darker than mid grey, and the break leaves only the column's inner loop. left keeps the first
// such column and right the last.
Ink inkOf(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    const int frame = 4;
    Ink ink;
    for (int x = frame; x < image.width() - frame; ++x) {
        for (int y = frame; y < image.height() - frame; ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (ink.left < 0)
                    ink.left = x;
                ink.right = x;
                break;
            }
        }
    }
    return ink;
}

} // namespace

TEST(NumEdit, UnfocusedItPaintsTheValueWithThousandsSeparators)
{
    Host host;
    host.edit->setDecimals(0);
    host.edit->setValue(1234567);
    ASSERT_TRUE(showActive(host.window));
    host.other->setFocus();

    EXPECT_EQ(host.edit->paintedText(), QStringLiteral("1.234.567"));
    const QImage withSeparators = host.edit->grab().toImage();
    // Comparing grabbed images proves the painting, not just paintedText, follows ShowSeparator.
    host.edit->setShowSeparator(false);
    EXPECT_EQ(host.edit->paintedText(), QStringLiteral("1234567"));
    EXPECT_NE(host.edit->grab().toImage(), withSeparators) << "the painting ignores ShowSeparator";

    host.edit->setShowSeparator(true);
    host.edit->setFocus();
    // Focused, the edit shows the editing format, which never has thousands marks.
    EXPECT_EQ(host.edit->text(), QStringLiteral("1234567"));
}

TEST(NumEdit, UnfocusedItPaintsAlignedLeftRightOrCentred)
{
    const struct {
        const char *name;
        Qt::Alignment alignment;
    } cases[] = {
        {"left", Qt::AlignLeft},
        {"right", Qt::AlignRight},
        {"centre", Qt::AlignHCenter},
    };
    for (const auto &c : cases) {
        Host host;
        host.edit->setDecimals(0);
        host.edit->setValue(42);
        host.edit->setAlignment(c.alignment | Qt::AlignVCenter);
        ASSERT_TRUE(showActive(host.window));
        host.other->setFocus();

        const Ink ink = inkOf(*host.edit);
        ASSERT_GE(ink.left, 0) << c.name << ": nothing painted";
        const int leftGap = ink.left;
        // Measured to the last pixel column, width minus 1, so both gaps use the same scale.
        const int rightGap = host.edit->width() - 1 - ink.right;
        if (c.alignment == Qt::AlignLeft) {
            EXPECT_LT(leftGap, 12) << c.name;
        } else if (c.alignment == Qt::AlignRight) {
            EXPECT_LT(rightGap, 12) << c.name;
        } else {
            EXPECT_LE(std::abs(leftGap - rightGap), 4) << c.name;
        }
        // With "42" the ink must cover less than half the width, so the gaps above come from
        // alignment and not from text that fills the field.
        EXPECT_GT(leftGap + rightGap, host.edit->width() / 2) << c.name;
    }
}

} // namespace pcr1::test
