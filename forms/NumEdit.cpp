/*
 * Implements the numeric edit. A keystroke goes through keyCharacter(), then filter() refuses it
 * with a beep, adjusts the text in place, or hands it to type(), which inserts it only if the
 * result still fits the visible width. The text is the only store of the number: value() parses it
 * each time and format() writes it back in the default locale's separators. Focus events track
 * whether the control counts as entered, normalise the text on entry and enforce the range on
 * exit, and paintEvent() draws the formatted value itself while unfocused.
 */
#include "forms/NumEdit.h"

#include "forms/KeyCharacter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace pcr1
{

namespace
{

// Significant digits of the editing and painted formats.
constexpr int Precision = 20;
// QLineEdit's own space between its contents rectangle and the text.
constexpr int TextMarginX = 2;
constexpr int TextMarginY = 1;

// The codes keyCharacter() gives for Backspace, Ctrl+C, Ctrl+X and Ctrl+V.
constexpr QChar Backspace(8);
constexpr QChar CopyKey(3);
constexpr QChar CutKey(24);
constexpr QChar PasteKey(22);

QChar decimalSeparator()
{
    // Only the first character of the locale's separator is used.
    return QLocale().decimalPoint().at(0);
}

QChar thousandsSeparator()
{
    return QLocale().groupSeparator().at(0);
}

bool isDigit(QChar c)
{
    return c >= QChar(u'0') && c <= QChar(u'9');
}

// "999" -> "1000", "" -> "1".
void increment(std::string &digits)
{
    // Carries from the last digit: each 9 becomes 0 until a lower digit takes the increment; if
    // all were 9, a leading 1 lengthens the string.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

TNumEdit::TNumEdit(QWidget *parent) : QLineEdit(parent), m_beep(&QApplication::beep)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TNumEdit::setDecimals(quint8 decimals)
{
    // The value is read under the old count and written under the new one, so "1,5" set to 0
    // decimals becomes "2", and back at 1 decimal "2,0".
    const Extended current = value();
    m_decimals = decimals;
    setText(format(current, m_decimals, false));
    // Reselecting lets the next key typed replace the whole rewritten text.
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == m_showSeparator)
        return;
    m_showSeparator = show;
    update();
}

void TNumEdit::setValue(Extended value)
{
    setText(format(value, m_decimals, false));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::format(Extended value, int decimals, bool thousandsSeparators)
{
    // NaN and infinities have no digits to round and are written as words.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    // The value as 0.D x 10^point with D its first 20 significant digits.
    std::string digits;
    int point = 0;
    // For 1234.5, to_chars gives "1.2345000000000000000e+03": digits drops the point, giving
    // "12345000000000000000", and point is 3 + 1 = 4. Zero keeps no digits and point 0.
    if (value != 0) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                          std::chars_format::scientific, Precision - 1);
        const std::string scientific(buffer, result.ptr);
        const auto e = scientific.find('e');
        digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
        point = std::stoi(scientific.substr(e + 1)) + 1;
    }

    // Keep the digits up to the last decimal, rounding half away from zero.
    const int keep = point + decimals;
    std::string kept;
    // A negative keep means the value is below a tenth of the last decimal's unit, so it prints as
    // zero.
    if (keep >= 0) {
        if (keep >= static_cast<int>(digits.size())) {
            kept = digits + std::string(keep - digits.size(), '0');
        } else {
            kept = digits.substr(0, keep);
            // 0.006 at 2 decimals has point -2 and keep 0, so kept starts empty, the 6 increments
            // it to "1", and the longer result moves point to -1, giving "0,01". 9.996 likewise
            // becomes "1000" with point 2, giving "10,00".
            if (digits[keep] >= '5')
                increment(kept);
            if (static_cast<int>(kept.size()) > keep)
                ++point;
        }
    }

    QString integerPart;
    QString fraction;
    // Nothing kept: the value prints as 0 with zero decimals.
    if (keep < 0 || kept.empty()) {
        integerPart = QStringLiteral("0");
        fraction = QString(decimals, QChar(u'0'));
    } else if (point > 0) {
        integerPart = QString::fromLatin1(kept.data(), point);
        fraction = QString::fromLatin1(kept.data() + point, static_cast<qsizetype>(kept.size()) - point);
    } else {
        integerPart = QStringLiteral("0");
        fraction = QString(-point, QChar(u'0')) + QString::fromLatin1(kept.data(), kept.size());
    }
    // Pads a short fraction with zeros, or cuts a longer one, to exactly decimals characters.
    fraction = fraction.leftJustified(decimals, QChar(u'0'), true);

    if (thousandsSeparators) {
        const QChar separator = thousandsSeparator();
        // Groups from the right: "1234567" gets separators at 4 and then at 1, giving "1.234.567"
        // in pt_BR.
        for (qsizetype at = integerPart.size() - 3; at > 0; at -= 3)
            integerPart.insert(at, separator);
    }

    // The sign is dropped when every kept digit is 0, so -0.001 at 2 decimals prints "0,00", not
    // "-0,00".
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    QString text = (value < 0 && !zero) ? QStringLiteral("-") : QString();
    text += integerPart;
    if (decimals > 0)
        text += decimalSeparator() + fraction;
    return text;
}

TNumEdit::Extended TNumEdit::parse(const QString &text)
{
    const QChar separator = decimalSeparator();
    // The leading "0" gives from_chars a number even when the text has no digits or starts with
    // the separator: ",5" becomes "0.5".
    std::string collected = "0";
    bool separatorSeen = false;
    for (const QChar c : text) {
        if (isDigit(c)) {
            collected += static_cast<char>(c.unicode());
        } else if (c == separator && !separatorSeen) {
            collected += '.';
            separatorSeen = true;
        }
    }
    Extended number = 0;
    std::from_chars(collected.data(), collected.data() + collected.size(), number);
    // The sign comes only from the first character; a "-" elsewhere is ignored.
    if (collected != "0" && text.startsWith(QChar(u'-')))
        number = -number;
    return number;
}

int TNumEdit::caret() const
{
    // With a selection, filtering and inserting work from its start, where typed text replaces it.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TNumEdit::beep() const
{
    if (m_beep)
        m_beep();
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    const QChar key = keyCharacter(*event);
    // Alt and Ctrl+Alt (AltGr) combinations carry a character too; they
    // must not slip past the filter into the text.
    if (key.isNull() && !isReadOnly() && (event->modifiers() & Qt::AltModifier) && !event->text().isEmpty() &&
        event->text().at(0).isPrint()) {
        event->accept();
        beep();
        return;
    }
    if (key.isNull() || isReadOnly()) {
        // Keys that type nothing (arrows, Home, End, Delete) are the edit's.
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    const QChar filtered = filter(key);
    if (!filtered.isNull())
        type(filtered, event);
}

QChar TNumEdit::filter(QChar key)
{
    const QChar separator = decimalSeparator();
    if (key == QChar(u',') || key == QChar(u'.'))
        key = separator;

    const QString current = text();
    const int at = caret();
    const bool selection = hasSelectedText();
    const bool digit = isDigit(key);

    bool accepted = digit || key == QChar(u'-') || key == separator || key == Backspace || key == CopyKey ||
                    key == CutKey || key == PasteKey;
    // Nothing may be typed in front of the sign.
    if (accepted && key != QChar(u'-') && at == 0 && !selection && value() < 0)
        accepted = false;
    // With 0 decimals, no separator can be typed.
    if (accepted && key == separator && m_decimals == 0)
        accepted = false;
    if (!accepted) {
        beep();
        return {};
    }

    // A key replacing the whole text is typed as it is, so "-" or the separator can start a new
    // number; an empty text counts as wholly selected, since both sizes are 0.
    const bool allSelected = selectedText().size() == current.size();
    if (key == QChar(u'-') && !allSelected) {
        // Otherwise "-" flips the sign wherever the caret is and types nothing.
        toggleSign(at);
        return {};
    }

    const qsizetype separatorAt = current.indexOf(separator);
    if (key == separator && !allSelected) {
        // A second separator only moves the caret past the existing one.
        if (separatorAt >= 0) {
            setCursorPosition(separatorAt + 1);
            return {};
        }
        // The digits after the caret are cut to decimals: "12345" with the caret at 2 and 2
        // decimals becomes "1234", and the typed separator gives "12,34".
        if (current.size() - at > m_decimals) {
            setText(current.left(at + m_decimals));
            setCursorPosition(at);
        }
        return key;
    }

    // A full decimal part stays at its length.
    if (separatorAt >= 0 && at > separatorAt && !selection &&
        current.size() - separatorAt - 1 >= m_decimals) {
        if (at < current.size()) {
            if (digit) {
                setText(current.left(current.size() - 1));
                setCursorPosition(at);
            }
        } else if (key != Backspace) {
            beep();
            return {};
        }
    }
    return key;
}

void TNumEdit::toggleSign(int at)
{
    const QString current = text();
    const Extended number = value();
    QString toggled;
    // Zero has no sign to toggle, so "-" on a zero value does nothing.
    if (number > 0)
        toggled = QChar(u'-') + current;
    else if (number < 0)
        toggled = current.mid(1);
    else
        return;
    // The caret keeps its place among the digits: one right when a sign is added, one left when
    // removed, never below 0.
    const int moved = at + static_cast<int>(toggled.size() - current.size());
    setText(toggled);
    setCursorPosition(std::max(0, moved));
}

void TNumEdit::type(QChar key, QKeyEvent *event)
{
    // Deletion and the clipboard keys go to QLineEdit's own handling, without the width check
    // below.
    if (key == Backspace || key == CopyKey || key == CutKey || key == PasteKey) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString candidate = text();
    // The candidate is the text as it would be once the key replaced the selection, measured
    // before anything changes.
    if (hasSelectedText())
        candidate.remove(selectionStart(), selectedText().size());
    candidate.insert(caret(), key);
    // The control does not scroll: no more can be typed than fits its width.
    if (!fits(candidate))
        return;
    insert(QString(key));
}

QRect TNumEdit::textArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The same area is used for the width check and for painting, so what fits is what is drawn.
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
}

bool TNumEdit::fits(const QString &candidate) const
{
    // TextMarginX on both sides keeps the margin QLineEdit leaves around its text.
    return fontMetrics().horizontalAdvance(candidate) <= textArea().width() - 2 * TextMarginX;
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    // A focus-in while already entered, or one returning from a pop-up, passes through without
    // rewriting or reselecting.
    const bool entering = !m_entered && event->reason() != Qt::PopupFocusReason;
    if (!entering) {
        QLineEdit::focusInEvent(event);
        return;
    }
    m_entered = true;
    // Normalises the text: an empty field becomes 0 in the editing format.
    setText(editingText());
    QLineEdit::focusInEvent(event);
    selectAll();
    // Only focus gained by a click arms the select-all of mousePressEvent(), since QLineEdit's own
    // handling of that click would replace the selection with a caret.
    m_clickSelects = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    // Losing focus to another window or a pop-up keeps the control entered, with no range check
    // and no exited().
    if (!m_entered || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    m_entered = false;
    m_clickSelects = false;
    const Extended number = value();
    // Both limits 0 turns the check off; otherwise both limits are inclusive.
    const bool inRange =
        (m_minValue == 0 && m_maxValue == 0) || (m_minValue <= number && number <= m_maxValue);
    // A control that is being disabled or hidden cannot keep the focus.
    if (inRange || !isEnabled() || !isVisible()) {
        update();
        QLineEdit::focusOutEvent(event);
        Q_EMIT exited();
        return;
    }
    if (OnOutOfRange)
        OnOutOfRange(this);
    else
        beep();
    // The focus is taken back with the text selected; m_entered was already reset, so this refocus
    // enters again and rewrites the text in the editing format.
    selectAll();
    setFocus(Qt::OtherFocusReason);
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    // The click that brought the focus selects the whole content; later
    // clicks place the caret as usual.
    const bool selectAllAfter = m_clickSelects && event->button() == Qt::LeftButton;
    m_clickSelects = false;
    QLineEdit::mousePressEvent(event);
    if (selectAllAfter)
        selectAll();
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    // Focused, the edit paints itself with caret and selection; otherwise the formatted text is
    // drawn over the style's panel.
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QRect area = textArea();
    const QString shown = paintedText();
    const QFontMetrics metrics = fontMetrics();
    const int width = metrics.horizontalAdvance(shown);
    const int left = area.left();
    const int right = area.left() + area.width();
    int x = left + TextMarginX;
    switch (alignment() & Qt::AlignHorizontal_Mask) {
    case Qt::AlignRight:
        x = right - width - TextMarginX - 1;
        break;
    case Qt::AlignHCenter:
        x = (left + right - width) / 2;
        break;
    default:
        break;
    }
    // Vertically where the edit puts its text, so nothing jumps on focus.
    const QRect lines = area.adjusted(0, TextMarginY, 0, -TextMarginY);
    // Adding 1 before halving rounds the centring offset up when the leftover height is odd.
    const int y = lines.top() + (lines.height() - metrics.height() + 1) / 2;

    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    // Clipping keeps a text wider than the area from drawing over the frame.
    painter.setClipRect(area);
    painter.drawText(x, y + metrics.ascent(), shown);
}

} // namespace pcr1
