#pragma once

#include <QLineEdit>

#include <functional>
#include <utility>

namespace pcr1
{

// A single-line edit for one decimal number.
//
// While focused it shows the plain number and filters every keystroke so that
// only a well-formed number can come into being: digits, one decimal
// separator ("," and "." both type it), at most Decimals decimals, and a sign
// that "-" toggles instead of typing. Refused keys beep. While not focused it
// paints the value itself, with Decimals decimals and, when ShowSeparator is
// on, thousands separators. On leaving it can enforce MinValue..MaxValue.
//
// The decimal and thousands separators are those of the default QLocale
// (the module's number format): in pt_BR, "," and ".".
//
// Handlers of particular keys (Enter, function keys) are event filters on the
// control: they see a key before the filter, which refuses Enter with a beep.
//
// Alignment is QLineEdit's alignment (Qt::AlignLeft, Qt::AlignRight or
// Qt::AlignHCenter), right by default; it applies both while editing and when
// painted.
class TNumEdit : public QLineEdit
{
    Q_OBJECT

public:
    // The original's extended precision: 80-bit on x86.
    using Extended = long double;

    explicit TNumEdit(QWidget *parent = nullptr);

    // Decimal digits shown and accepted (default 2). Rewrites the text with
    // the new count.
    quint8 decimals() const { return m_decimals; }
    void setDecimals(quint8 decimals);

    // Thousands separators in the painted text (default on).
    bool showSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);

    // The number in the text: its digits and first decimal separator, all
    // else dropped, negative when the text begins with "-". Letters only: 0.
    Extended value() const { return parse(text()); }
    // Sets the text to the editing format of the value.
    void setValue(Extended value);

    // Range enforced on leaving; both 0 (the default) means none.
    Extended minValue() const { return m_minValue; }
    void setMinValue(Extended value) { m_minValue = value; }
    Extended maxValue() const { return m_maxValue; }
    void setMaxValue(Extended value) { m_maxValue = value; }

    // Called when the range check on leaving fails; without it, a beep.
    std::function<void(TNumEdit *sender)> OnOutOfRange;

    // What sounds a refusal; QApplication::beep unless replaced (tests).
    void setBeep(std::function<void()> beep) { m_beep = std::move(beep); }

    // Fixed notation with exactly Decimals decimals, no thousands separators.
    QString editingText() const { return format(value(), m_decimals, false); }
    // What the control paints while not focused.
    QString paintedText() const { return format(value(), m_decimals, m_showSeparator); }

    // Fixed notation rounded half away from zero at the given decimals, from
    // the value's first 20 significant digits, in the default locale's
    // separators.
    static QString format(Extended value, int decimals, bool thousandsSeparators);
    static Extended parse(const QString &text);

Q_SIGNALS:
    // The control was left with its value in range (the exit event).
    void exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QChar filter(QChar key);
    void toggleSign(int caret);
    void type(QChar key, QKeyEvent *event);
    bool fits(const QString &candidate) const;
    QRect textArea() const;
    int caret() const;
    void beep() const;

    quint8 m_decimals = 2;
    bool m_showSeparator = true;
    Extended m_minValue = 0;
    Extended m_maxValue = 0;
    // Entered as the form sees it: window switches and pop-up menus take the
    // keyboard without leaving the control.
    bool m_entered = false;
    bool m_clickSelects = false;
    std::function<void()> m_beep;
};

} // namespace pcr1
