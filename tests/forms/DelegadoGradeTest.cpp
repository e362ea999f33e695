// The grid delegate draws what the standard delegate draws, from texts it
// lays out once.

#include "forms/DelegadoGrade.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace pcr1::test
{

namespace
{

// A grid like the station's: one line a cell, numbers to the right, texts
// to the left, two too long for their column, the second row selected.
struct Grade {
    QStandardItemModel model{3, 3};
    QTableView view;

    Grade()
    {
        const QStringList textos{u"67"_qs,
                                 u"105510185495217"_qs,
                                 u"Acima de 36 meses, a descrição longa"_qs,
                                 u"66"_qs,
                                 u"105352606514676"_qs,
                                 u"25 a 36 meses"_qs,
                                 u"7"_qs,
                                 u""_qs,
                                 u"Ação"_qs};
        for (int i = 0; i < textos.size(); ++i) {
            auto *item = new QStandardItem(textos[i]);
            if (i % 3 == 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            model.setItem(i / 3, i % 3, item);
        }
        view.setModel(&model);
        view.setTextElideMode(Qt::ElideRight);
        view.setWordWrap(false);
        view.setFocusPolicy(Qt::NoFocus);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.verticalHeader()->hide();
        view.horizontalHeader()->resizeSection(0, 40);
        view.horizontalHeader()->resizeSection(1, 140);
        view.horizontalHeader()->resizeSection(2, 90);
        view.resize(300, 120);
        view.selectRow(1);
        view.show();
    }

    QImage imagem()
    {
        QCoreApplication::processEvents();
        QImage out(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        view.viewport()->render(&out);
        return out;
    }
};

} // namespace

TEST(DelegadoGrade, PaintsAndMeasuresAsTheStandardDelegate)
{
    Grade padrao;
    const QImage esperado = padrao.imagem();
    Grade grade;
    TDelegadoGrade delegado;
    grade.view.setItemDelegate(&delegado);
    // Twice: the second time from the texts kept.
    for (int vez = 0; vez < 2; ++vez)
        EXPECT_TRUE(grade.imagem() == esperado) << "painting " << vez;

    QStyleOptionViewItem opcao;
    opcao.initFrom(&grade.view);
    QStyledItemDelegate referencia;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(delegado.sizeHint(opcao, grade.model.index(row, col)),
                      referencia.sizeHint(opcao, grade.model.index(row, col)))
                << row << "," << col;
    // A cell whose text changes is measured again.
    const QSize antes = delegado.sizeHint(opcao, grade.model.index(0, 0));
    grade.model.item(0, 0)->setText(u"12345678"_qs);
    EXPECT_GT(delegado.sizeHint(opcao, grade.model.index(0, 0)).width(), antes.width());
}

} // namespace pcr1::test
