#pragma once

#include <QDialog>

class QFrame;
class QKeyEvent;
class QVBoxLayout;

namespace pcr1
{

// The general base of the module's forms: a fixed-size window centred on the
// screen, a white tool bar strip docked at the top, and a key preview in which
// Enter moves to the next control as Tab would.
//
// A dialog, because the same form is run modal (exec) and shown modeless.
// Descendants put their content below the tool bar with
// formLayout()->addWidget(content, 1), or place it themselves under the
// tool bar's 37 pixels, and their buttons on ToolBar1 with addToolBarControl().
class TCF_Global_Form7 : public QDialog
{
    Q_OBJECT

public:
    explicit TCF_Global_Form7(QWidget *parent = nullptr);
    ~TCF_Global_Form7() override;

    // Whether the form sees every key pressed in it before the focused
    // control (on by default). The station turns it off while an edit of its
    // own has the focus, as those edits handle Enter and F1 to F12 themselves.
    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }

    // Puts a control on ToolBar1 right of the visible ones (moves it there
    // when it is already on the bar), centred in the bar's height.
    void addToolBarControl(QWidget *control);

    static constexpr int ToolBarPanelHeight = 37;
    static constexpr int ToolBarHeight = 30;
    static constexpr int ToolButtonWidth = 70;
    static constexpr int ToolButtonHeight = 26;

protected:
    // Key preview, key-down stage: every key, with its Qt key code, before the
    // focused control. Setting key to 0 consumes it. Does nothing here.
    virtual void FormKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);

    // Key preview, key-press stage: the typed character (see keyCharacter())
    // of a key that FormKeyDown left alone. Setting key to a null character
    // consumes it; another character is typed in its place. Here: Enter
    // moves to the next control as Tab, or, in a standard grid (QTableView),
    // moves the grid's current column right with wrap-around and lets the
    // grid have the key. Descendants that override it call it first.
    virtual void FormKeyPress(QObject *sender, QChar &key);

    QVBoxLayout *formLayout() const { return m_formLayout; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

    QFrame *Panel_ToolBar;
    QFrame *Panel_TopToolBar;
    QFrame *ToolBar1;
    QFrame *Template_Separator1;
    QFrame *Panel_Separator_1;
    QFrame *Bevel_Panel;

private:
    bool previewKey(QWidget *receiver, QKeyEvent *event);
    bool isFirstReceiver(const QWidget *receiver) const;

    QVBoxLayout *m_formLayout;
    bool m_keyPreview = true;
    bool m_forwarding = false;
    bool m_shownOnce = false;
};

} // namespace pcr1
