#include "module/StationPlaceholder.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pcr1
{

StationPlaceholder::StationPlaceholder(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PontoControleRastreabilidade1"));
    setWindowTitle(QStringLiteral("Ponto de Controle da Rastreabilidade #1"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(windowTitle(), this);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    // Esc or the window's close button closes it, as any dialog.
    resize(640, 360);
}

} // namespace pcr1
