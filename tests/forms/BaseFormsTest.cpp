/*
 * Tests what TCF_Single_Form7 gives every form built on it: the tool bar strips, the exit button,
 * and the popup menu. It also covers Enter moving focus in tab order, Enter in a grid moving to
 * the next visible column, and Ctrl+F4 as the only closing key. Ctrl+F4 must reach a descendant's
 * overridden B_SairClick, and a descendant's FormKeyPress may replace the typed character.
 * WorkForm adds three line edits, a combo and a 3x4 grid below the tool bar; the two subclasses
 * each override one virtual. Most tests first make the form active with showActive, because focus
 * and shortcuts act only in the active window.
 */
#include "forms/C_Single_Form.h"

#include "FormsTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace pcr1::test
{

namespace
{

// A work form as the module's screens are: content below the tool bar.
class WorkForm : public TCF_Single_Form7
{
public:
    WorkForm()
    {
        // The content goes into formLayout with stretch 1, so it fills the space under the tool
        // bar. The edits are kept in creation order, edt1 to edt3, so tests can index them.
        auto *content = new QWidget(this);
        auto *layout = new QVBoxLayout(content);
        for (const char *name : {"edt1", "edt2", "edt3"}) {
            auto *edit = new QLineEdit(content);
            edit->setObjectName(QString::fromLatin1(name));
            layout->addWidget(edit);
            edits.push_back(edit);
        }
        combo = new QComboBox(content);
        combo->addItems({QStringLiteral("M"), QStringLiteral("F")});
        layout->addWidget(combo);
        grid = new QTableWidget(3, 4, content);
        layout->addWidget(grid);
        formLayout()->addWidget(content, 1);
        resize(400, 400);
    }

    // Gives the tests access to B_Sair.
    QToolButton *exitButton() const { return B_Sair; }
    std::vector<QLineEdit *> edits;
    QComboBox *combo;
    QTableWidget *grid;
};

// Binds its own exit handling, as the lot search does.
class FormWithOwnExit : public WorkForm
{
public:
    // Counts calls to the override. The test expects exactly one.
    int ownExits = 0;

protected:
    // Replaces the base exit handling without calling it, so Ctrl+F4 leaves this form open.
    void B_SairClick() override { ++ownExits; }
};

// Types upper case, as a descendant's key-press handler may.
class UpperCaseForm : public WorkForm
{
protected:
    void FormKeyPress(QObject *sender, QChar &key) override
    {
        // The base handler runs first, then whatever character it leaves is upper-cased. Typing
        // "ab1" therefore gives "AB1", and Enter still moves focus.
        TCF_Single_Form7::FormKeyPress(sender, key);
        key = key.toUpper();
    }
};

// Reads focus at application level, after each key has been handled.
QWidget *focused()
{
    return QApplication::focusWidget();
}

} // namespace

TEST(BaseForms, ToolBarExitButtonAndMenuAreThoseOfEveryForm)
{
    WorkForm form;
    ASSERT_TRUE(showActive(form));

    auto *panel = form.findChild<QFrame *>(QStringLiteral("Panel_ToolBar"));
    ASSERT_NE(panel, nullptr);
    // The tool bar panel is 37 pixels high. Its strips cover rows 0-4, 5-34 and 34-36, so ToolBar1
    // and the bevel share row 34.
    EXPECT_EQ(panel->geometry(), QRect(0, 0, form.width(), 37));
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::white));
    const struct {
        const char *name;
        QRect geometry;
    } strips[] = {
        {"Panel_TopToolBar", QRect(0, 0, form.width(), 5)},
        {"ToolBar1", QRect(0, 5, form.width(), 30)},
        {"Bevel_Panel", QRect(0, 34, form.width(), 3)},
    };
    for (const auto &strip : strips) {
        auto *frame = panel->findChild<QFrame *>(QString::fromLatin1(strip.name));
        ASSERT_NE(frame, nullptr) << strip.name;
        EXPECT_EQ(frame->geometry(), strip.geometry) << strip.name;
    }
    // Not resizable.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());

    QToolButton *exit = form.exitButton();
    EXPECT_EQ(exit->objectName(), QStringLiteral("B_Sair"));
    EXPECT_EQ(exit->parentWidget()->objectName(), QStringLiteral("ToolBar1"));
    EXPECT_EQ(exit->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(exit->toolTip(), QStringLiteral("Fechar a janela"));
    EXPECT_TRUE(exit->font().bold());
    EXPECT_EQ(exit->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
    EXPECT_TRUE(exit->autoRaise());
    EXPECT_EQ(exit->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(exit->size(), QSize(70, 26));

    auto *menu = form.findChild<QMenu *>(QStringLiteral("Main_PopupMenu"));
    ASSERT_NE(menu, nullptr);
    // Localizar (F9) and LimparFiltro (F10) exist but are hidden, N2 is a separator, and Sair1
    // carries Ctrl+F4.
    const struct {
        const char *name;
        const char *caption;
        QKeySequence shortcut;
        bool visible;
        bool separator;
    } entries[] = {
        {"Localizar", "Localizar", QKeySequence(Qt::Key_F9), false, false},
        {"LimparFiltro", "Limpar Filtro", QKeySequence(Qt::Key_F10), false, false},
        {"N2", "", QKeySequence(), true, true},
        {"Sair1", "&Sair", QKeySequence(Qt::CTRL | Qt::Key_F4), true, false},
    };
    const QList<QAction *> actions = menu->actions();
    // The entries are checked by position, so the menu's order matters as well as its contents.
    ASSERT_EQ(actions.size(), 4);
    for (qsizetype i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i]->objectName(), QString::fromLatin1(entries[i].name));
        EXPECT_EQ(actions[i]->text(), QString::fromUtf8(entries[i].caption)) << entries[i].name;
        EXPECT_EQ(actions[i]->shortcut(), entries[i].shortcut) << entries[i].name;
        EXPECT_EQ(actions[i]->isVisible(), entries[i].visible) << entries[i].name;
        EXPECT_EQ(actions[i]->isSeparator(), entries[i].separator) << entries[i].name;
    }
}

TEST(BaseForms, EnterMovesThroughTheControlsInTabOrderAndTypesNothing)
{
    WorkForm form;
    // A tab order other than the creation order.
    QWidget::setTabOrder(form.edits[0], form.edits[2]);
    QWidget::setTabOrder(form.edits[2], form.combo);
    QWidget::setTabOrder(form.combo, form.edits[1]);
    ASSERT_TRUE(showActive(form));

    std::vector<QWidget *> byTab;
    form.edits[0]->setFocus();
    // Records four Tab stops from edt1. The fourth is checked only against the fourth Enter stop.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        byTab.push_back(focused());
    }

    std::vector<QWidget *> byEnter;
    // No returnPressed on edt1 and the combo staying on its first item together show that Enter
    // only moved focus.
    QSignalSpy returnPressed(form.edits[0], &QLineEdit::returnPressed);
    form.edits[0]->setFocus();
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(focused(), Qt::Key_Return);
        byEnter.push_back(focused());
    }

    const std::vector<QWidget *> expected = {form.edits[2], form.combo, form.edits[1]};
    EXPECT_EQ(std::vector<QWidget *>(byEnter.begin(), byEnter.begin() + 3), expected);
    EXPECT_EQ(byEnter, byTab);
    EXPECT_EQ(returnPressed.count(), 0);
    EXPECT_EQ(form.combo->currentIndex(), 0);
}

TEST(BaseForms, EnterReachesTheControlWhenTheKeyPreviewIsOff)
{
    WorkForm form;
    ASSERT_TRUE(showActive(form));
    // With key preview off, the form does not see Enter first. The line edit then emits
    // returnPressed once and keeps focus.
    form.setKeyPreview(false);
    form.edits[0]->setFocus();
    QSignalSpy returnPressed(form.edits[0], &QLineEdit::returnPressed);

    QTest::keyClick(form.edits[0], Qt::Key_Return);

    EXPECT_EQ(returnPressed.count(), 1);
    EXPECT_EQ(focused(), form.edits[0]);
}

TEST(BaseForms, EnterInAGridMovesToTheNextColumnAndTheGridStillGetsTheKey)
{
    // Columns 0-3 of the 4-column grid. Hidden columns are skipped, and past the last visible
    // column the move wraps to column 0 on the same row, 1.
    const struct {
        const char *name;
        int hiddenColumn; // -1: none
        int fromColumn;
        int toColumn;
    } cases[] = {
        {"to the right", -1, 0, 1},
        {"from the last column to the first", -1, 3, 0},
        {"over a hidden column", 2, 1, 3},
        {"hidden last column: wraps", 3, 2, 0},
    };
    for (const auto &c : cases) {
        WorkForm form;
        ASSERT_TRUE(showActive(form));
        if (c.hiddenColumn >= 0)
            form.grid->setColumnHidden(c.hiddenColumn, true);
        form.grid->setFocus();
        form.grid->setCurrentCell(1, c.fromColumn);
        // The activated spy shows that the grid still handled Return after the form moved the
        // column.
        QSignalSpy activated(form.grid, &QAbstractItemView::activated);

        QTest::keyClick(form.grid, Qt::Key_Return);

        EXPECT_EQ(form.grid->currentRow(), 1) << c.name;
        EXPECT_EQ(form.grid->currentColumn(), c.toColumn) << c.name;
        EXPECT_EQ(focused(), form.grid) << c.name;
        EXPECT_EQ(activated.count(), 1) << c.name << ": the grid did not receive Enter";
    }
}

TEST(BaseForms, CtrlF4RunsTheDescendantsOwnExitHandler)
{
    FormWithOwnExit form;
    ASSERT_TRUE(showActive(form));
    form.edits[1]->setFocus();

    // Ctrl+F4 must reach only the overridden B_SairClick, counted once, while the form stays
    // visible.
    QTest::keyClick(form.edits[1], Qt::Key_F4, Qt::ControlModifier);

    EXPECT_EQ(form.ownExits, 1);
    EXPECT_TRUE(form.isVisible()) << "the base handler ran instead";
}

TEST(BaseForms, OnlyTheExitKeysCloseTheForm)
{
    const struct {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    } cases[] = {
        {"Ctrl+F4", Qt::Key_F4, Qt::ControlModifier, true},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, false},
        {"F9, the hidden Localizar", Qt::Key_F9, Qt::NoModifier, false},
        {"F10, the hidden Limpar Filtro", Qt::Key_F10, Qt::NoModifier, false},
    };
    for (const auto &c : cases) {
        WorkForm form;
        ASSERT_TRUE(showActive(form));
        form.edits[0]->setFocus();
        QSignalSpy searched(form.findChild<QAction *>(QStringLiteral("Localizar")), &QAction::triggered);
        QSignalSpy filtered(form.findChild<QAction *>(QStringLiteral("LimparFiltro")), &QAction::triggered);

        QTest::keyClick(form.edits[0], c.key, c.modifiers);

        // closes is compared with the negation of isVisible.
        EXPECT_EQ(!form.isVisible(), c.closes) << c.name;
        EXPECT_EQ(searched.count() + filtered.count(), 0) << c.name;
    }
}

TEST(BaseForms, ExitEndsTheModalRun)
{
    WorkForm form;
    bool keyed = false;
    // Runs inside exec's event loop. If the window never becomes active, done(-1) makes exec
    // return something other than Rejected, and keyed fails the test.
    QTimer::singleShot(0, &form, [&] {
        // Shortcuts act in the active window only.
        keyed = QTest::qWaitForWindowActive(&form);
        if (!keyed) {
            form.done(-1);
            return;
        }
        // Sends the key to the focused widget, or to the form itself when nothing has focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_F4,
                        Qt::ControlModifier);
        if (form.isVisible())
            form.done(-2); // the key did not end the run; fail instead of hanging
    });

    const int result = form.exec();

    EXPECT_TRUE(keyed);
    // The base exit must end the modal run with Rejected and hide the form.
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
}

TEST(BaseForms, ADescendantsKeyPressHandlerCanReplaceTheCharacter)
{
    UpperCaseForm form;
    ASSERT_TRUE(showActive(form));
    form.edits[0]->setFocus();

    // Types each character separately, so each one passes through the overridden FormKeyPress.
    QTest::keyClicks(form.edits[0], QStringLiteral("ab1"));
    QTest::keyClick(form.edits[0], Qt::Key_Return);

    EXPECT_EQ(form.edits[0]->text(), QStringLiteral("AB1"));
    // Enter after typing still moves focus, here to edt2, which follows edt1 in the default tab
    // order.
    EXPECT_EQ(focused(), form.edits[1]);
}

} // namespace pcr1::test
