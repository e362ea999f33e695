#include "forms/C_Single_Form.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace pcr1
{

namespace
{

constexpr QColor Navy(0, 0, 128);
constexpr int GlyphSize = 12;

} // namespace

TCF_Single_Form7::TCF_Single_Form7(QWidget *parent) : TCF_Global_Form7(parent)
{
    setObjectName(QStringLiteral("CF_Single_Form7"));

    B_Sair = new QToolButton(ToolBar1);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    B_Sair->setText(QStringLiteral("&Sair"));
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    B_Sair->setAutoRaise(true);
    B_Sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // QIcon derives the disabled glyph from the normal one.
    B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    B_Sair->setIconSize(QSize(GlyphSize, GlyphSize));
    B_Sair->setFocusPolicy(Qt::NoFocus);
    QFont font = B_Sair->font();
    font.setBold(true);
    B_Sair->setFont(font);
    QPalette palette = B_Sair->palette();
    palette.setColor(QPalette::ButtonText, Navy);
    B_Sair->setPalette(palette);
    B_Sair->resize(ToolButtonWidth, ToolButtonHeight);
    // Every control's tag is 0 unless set: the toolbar ordering by tag puts
    // the exit button first, before the descendant's tagged buttons.
    B_Sair->setProperty("tag", 0);
    addToolBarControl(B_Sair);
    connect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    Main_PopupMenu = new QMenu(this);
    Main_PopupMenu->setObjectName(QStringLiteral("Main_PopupMenu"));
    Localizar = Main_PopupMenu->addAction(QStringLiteral("Localizar"));
    Localizar->setObjectName(QStringLiteral("Localizar"));
    Localizar->setShortcut(Qt::Key_F9);
    LimparFiltro = Main_PopupMenu->addAction(QStringLiteral("Limpar Filtro"));
    LimparFiltro->setObjectName(QStringLiteral("LimparFiltro"));
    LimparFiltro->setShortcut(Qt::Key_F10);
    N2 = Main_PopupMenu->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    Sair1 = Main_PopupMenu->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });

    // The entries' shortcuts work while the menu is closed only when the
    // form itself carries the actions.
    addActions(Main_PopupMenu->actions());
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { Main_PopupMenu->popup(mapToGlobal(position)); });

    FormCreate();
}

void TCF_Single_Form7::FormCreate()
{
    // Hidden entries keep their shortcuts from firing: F9 and F10 do nothing
    // on the base form.
    Localizar->setVisible(false);
    LimparFiltro->setVisible(false);
}

void TCF_Single_Form7::B_SairClick()
{
    close();
}

void TCF_Single_Form7::Sair1Click()
{
    B_Sair->click();
}

} // namespace pcr1
