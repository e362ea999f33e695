#include "forms/C_Global_Form7.h"

#include "forms/KeyCharacter.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace pcr1
{

namespace
{

constexpr int TopStripHeight = 5;
constexpr int BevelHeight = 3;

// The tool bar strip keeps its children docked as the form's width changes:
// the top strip and the tool bar from the top, the bevel line on the bottom
// edge (over the tool bar's last pixel, as the bar is 5 + 30 of 37 pixels).
class ToolBarPanel : public QFrame
{
public:
    using QFrame::QFrame;
    QFrame *top = nullptr;
    QFrame *bar = nullptr;
    QFrame *bevel = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QFrame::resizeEvent(event);
        top->setGeometry(0, 0, width(), TopStripHeight);
        bar->setGeometry(0, TopStripHeight, width(), TCF_Global_Form7::ToolBarHeight);
        bevel->setGeometry(0, height() - BevelHeight, width(), BevelHeight);
        bevel->raise();
    }
};

void paintWhite(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// One column to the right in the grid's visual order, skipping hidden
// columns; from the last one back to the first.
void selectNextColumn(QTableView &grid)
{
    const QAbstractItemModel *model = grid.model();
    if (!model || model->columnCount() == 0 || model->rowCount() == 0)
        return;
    const QHeaderView *header = grid.horizontalHeader();
    const QModelIndex current = grid.currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const int count = header->count();
    int visual = current.isValid() ? header->visualIndex(current.column()) : -1;
    for (int step = 0; step < count; ++step) {
        visual = (visual + 1) % count;
        const int column = header->logicalIndex(visual);
        if (!grid.isColumnHidden(column)) {
            grid.setCurrentIndex(model->index(row, column));
            return;
        }
    }
}

} // namespace

TCF_Global_Form7::TCF_Global_Form7(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CF_Global_Form7"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setSizeGripEnabled(false);

    auto *panel = new ToolBarPanel(this);
    Panel_ToolBar = panel;
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setFrameShape(QFrame::NoFrame);
    Panel_ToolBar->setFixedHeight(ToolBarPanelHeight);
    paintWhite(Panel_ToolBar);

    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFrameShape(QFrame::NoFrame);
    paintWhite(Panel_TopToolBar);

    ToolBar1 = new QFrame(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFrameShape(QFrame::NoFrame);
    paintWhite(ToolBar1);

    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);

    panel->top = Panel_TopToolBar;
    panel->bar = ToolBar1;
    panel->bevel = Bevel_Panel;
    Panel_TopToolBar->setGeometry(0, 0, width(), TopStripHeight);
    ToolBar1->setGeometry(0, TopStripHeight, width(), ToolBarHeight);
    Bevel_Panel->setGeometry(0, ToolBarPanelHeight - BevelHeight, width(), BevelHeight);

    // Spacers only: the toolbar ordering by tag may lay buttons over them.
    Template_Separator1 = new QFrame(ToolBar1);
    Template_Separator1->setObjectName(QStringLiteral("Template_Separator1"));
    Template_Separator1->setFrameShape(QFrame::NoFrame);
    Template_Separator1->setFixedSize(4, ToolButtonHeight);
    addToolBarControl(Template_Separator1);

    Panel_Separator_1 = new QFrame(ToolBar1);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFrameShape(QFrame::NoFrame);
    Panel_Separator_1->setFixedSize(1, ToolButtonHeight);
    addToolBarControl(Panel_Separator_1);

    m_formLayout = new QVBoxLayout(this);
    m_formLayout->setContentsMargins(0, 0, 0, 0);
    m_formLayout->setSpacing(0);
    m_formLayout->addWidget(Panel_ToolBar, 0, Qt::AlignTop);

    // The preview sees key presses before the focused control does; only
    // those meant for this form's own widgets are handled (isFirstReceiver).
    qApp->installEventFilter(this);
}

TCF_Global_Form7::~TCF_Global_Form7()
{
    qApp->removeEventFilter(this);
}

void TCF_Global_Form7::addToolBarControl(QWidget *control)
{
    int x = 0;
    const auto children = ToolBar1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *other : children) {
        if (other != control && other->isVisibleTo(ToolBar1))
            x = std::max(x, other->geometry().right() + 1);
    }
    if (control->parentWidget() != ToolBar1) {
        control->setParent(ToolBar1);
        control->show();
    }
    control->move(x, (ToolBarHeight - control->height()) / 2);
}

void TCF_Global_Form7::FormKeyDown(QObject *, int &, Qt::KeyboardModifiers) {}

void TCF_Global_Form7::FormKeyPress(QObject *, QChar &key)
{
    if (key != QChar(13))
        return;
    if (auto *grid = qobject_cast<QTableView *>(QApplication::focusWidget())) {
        selectNextColumn(*grid);
        return;
    }
    key = QChar();
    focusNextChild();
}

bool TCF_Global_Form7::isFirstReceiver(const QWidget *receiver) const
{
    // A key that the focused widget ignores travels up to its parents, and
    // application filters see it again at each one.
    const QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() == this)
        return receiver == focus;
    return receiver == this;
}

bool TCF_Global_Form7::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_keyPreview && !m_forwarding && watched->isWidgetType()) {
        auto *receiver = static_cast<QWidget *>(watched);
        if (receiver->window() == this && isFirstReceiver(receiver))
            return previewKey(receiver, static_cast<QKeyEvent *>(event));
    }
    return QDialog::eventFilter(watched, event);
}

bool TCF_Global_Form7::previewKey(QWidget *receiver, QKeyEvent *event)
{
    int key = event->key();
    FormKeyDown(this, key, event->modifiers());
    if (key == 0)
        return true;

    const QChar typed = keyCharacter(*event);
    if (typed.isNull())
        return false;
    QChar character = typed;
    FormKeyPress(this, character);
    if (character.isNull())
        return true;
    if (character == typed)
        return false;

    QKeyEvent replaced(QEvent::KeyPress, event->key(), event->modifiers(), QString(character),
                       event->isAutoRepeat(), event->count());
    m_forwarding = true;
    QCoreApplication::sendEvent(receiver, &replaced);
    m_forwarding = false;
    return true;
}

void TCF_Global_Form7::keyPressEvent(QKeyEvent *event)
{
    // QDialog would end the form on Esc and click a default button on Enter;
    // these forms do neither unless a descendant binds those keys itself.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TCF_Global_Form7::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || m_shownOnce)
        return;
    m_shownOnce = true;
    // The form keeps the size it is first shown with; code that resizes a
    // shown form uses setFixedSize or setFixedWidth.
    setFixedSize(size());
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

} // namespace pcr1
