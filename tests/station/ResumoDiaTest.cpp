/*
 * Checks the station's day-summary button and the report it opens. The button must sit after the
 * GRF-loading button, both by its tag and by its position. Clicking it must open a read-only
 * summary whose first tab holds one row for the day's lot. Exporting that summary must write a
 * non-empty PDF and CSV into a temporary folder.
 */
#include "StationFixture.h"
#include "report/forms/U_ResumoDia.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace pcr1::test
{
namespace
{

using ResumoDiaTest = StationFixture;

TEST_F(ResumoDiaTest, TheButtonFollowsTheStationsOwnAndOpensTheDaysReport)
{
    // The lot has 10 males and 5 females, so its pens hold 15 heads, and sequences 1 to 3 are
    // registered against it.
    lote(501, 1, 10, 5);
    registros(501, 1, 3);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    ASSERT_NE(f.B_ResumoDia, nullptr);
    EXPECT_EQ(f.B_ResumoDia->text(), u"Resumo do Dia"_s);
    EXPECT_FALSE(f.B_ResumoDia->isHidden());
    EXPECT_GT(f.B_ResumoDia->property("tag").toInt(), f.B_CarregarGRF->property("tag").toInt());
    EXPECT_LE(f.B_CarregarGRF->geometry().right(), f.B_ResumoDia->x());

    QTemporaryDir pasta;
    QString titulo;
    QStringList linhaLote;
    bool somenteLeitura = false;
    // The dialog is inspected from a zero-delay timer because the assertions below only see what
    // this lambda captured before btnFechar closed the dialog and let click() return.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<TF_ResumoDia *>(w);
            if (!d || !d->isVisible())
                continue;
            titulo = d->windowTitle();
            auto *lotes = d->tabTabelas->widget(0)->findChild<QTableWidget *>();
            if (lotes && lotes->rowCount() == 1)
                for (int c = 0; c < lotes->columnCount(); ++c)
                    linhaLote << lotes->item(0, c)->text();
            somenteLeitura = lotes && lotes->editTriggers() == QAbstractItemView::NoEditTriggers;
            // The file chooser is replaced so the export prompts no one; the CSV is expected
            // beside the PDF, with the same base name.
            d->setEscolheArquivo([&] { return pasta.filePath(u"resumo.pdf"_s); });
            d->btnExportar->click();
            d->btnFechar->click();
        }
    });
    f.B_ResumoDia->click();

    EXPECT_EQ(titulo, u"Resumo do Dia"_s);
    // Lot 5201 (the key plus 4700): 15 heads in its pens, 3 registered,
    // none classified.
    EXPECT_EQ(linhaLote, (QStringList{u"5201"_s, u"1"_s, u"15"_s, u"3"_s, u"12"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_TRUE(somenteLeitura);
    EXPECT_GT(QFileInfo(pasta.filePath(u"resumo.pdf"_s)).size(), 0);
    EXPECT_GT(QFileInfo(pasta.filePath(u"resumo.csv"_s)).size(), 0);
}

} // namespace
} // namespace pcr1::test
