// How the plant's and the workstation's parameters shape the screen.

#include "StationCases.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

namespace pcr1::test
{
namespace
{

using TelaTest = StationFixture;

TEST_F(TelaTest, CaptionAndControlsByName)
{
    // Checks the form as opened with the base plant only: its title, the key shown on each
    // shortcut panel, and the initial state of its fields.
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    EXPECT_EQ(f.windowTitle(), u"Ponto de Controle da Rastreabilidade #1"_s);
    // Each panel is looked up by object name, and its label must show the key given beside it.
    const struct {
        const char *painel;
        QString tecla;
    } atalhos[] = {{"pnlAtalhoLote", u"F3"_s},
                   {"pnlAtalhoBrinco", u"F2"_s},
                   {"pnlAtalhoCracha", u"F4"_s},
                   {"pnlAtalhoSexo", u"F5"_s},
                   {"pnlAtalhoIdade", u"F6"_s},
                   {"pnlAtalhoRaca", u"F7"_s},
                   {"pnlAtalhoDesclassificacao", u"F8"_s},
                   {"pnlAtalhoGenero", u"F9"_s},
                   {"pnlAtalhoCarimbo", u"F10"_s},
                   {"pnlAtalhoTipificacao", u"F1"_s},
                   {"pnlAtalhoQualidade", u"F11"_s},
                   {"pnlAtalhoConfirma", u"F12"_s}};
    for (const auto &a : atalhos) {
        auto *label = f.findChild<QLabel *>(QLatin1String(a.painel));
        ASSERT_NE(label, nullptr) << a.painel;
        EXPECT_EQ(label->text(), a.tecla) << a.painel;
    }
    EXPECT_EQ(f.btnConfirma->text(), u"Confirma"_s);
    EXPECT_FALSE(f.btnConfirma->isEnabled());
    EXPECT_FALSE(f.edtDataAbate->isEnabled());
    EXPECT_EQ(f.edtDataAbate->date(), kHoje) << "the server's date";
    EXPECT_EQ(f.mmLegendaIdade->toPlainText(), u"1 - 0 a 12 meses\n2 - 13 a 24 meses"_s);
    EXPECT_EQ(f.lblTopoCracha->text(), u"Crachá"_s);
    EXPECT_EQ(f.dblkDesclassificacao->count(), 0) << "the animal reset of state 0 empties the motives";
    EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F3);
    EXPECT_EQ(textoLote(), u"? | ? | ?"_s);
    EXPECT_EQ(f.RegistroAbate.anomalias.sexoRecebimento.siglaMotivo, u"S#RECEB"_s);
    EXPECT_EQ(estilo::corFundo(f.pnlAtalhoLote), estilo::CorDestaque);
}

// One row per combination of parameters, with the expected geometry. Heights are 742 when
// classificacao is 1 and 664 otherwise, so the classification row adds 78 pixels.
struct CasoLayout {
    const char *caso;
    int classificacao; // NAO_ALTERA_CLASSIF_PONTO_ANT
    QVariant genero;   // INFORMA_GENERO_PRIMEIRO_PONTO
    QVariant veiculo;  // INFORMAR_VEICULO_PONTO1
    int rfid;          // ATIVA_LEITOR_2
    int altura;
    bool linhaGeneroCarimbo;
    bool generoVisivel;
    bool carimboVisivel;
    int larguraGenero;  // pnlGenero
    int xCarimbo;       // pnlCarimboContainer in its row
    int larguraCarimbo; // pnlCarimbo
};
using LayoutFollowsTheParameters = StationCases<CasoLayout>;

TEST_P(LayoutFollowsTheParameters, Case)
{
    // With RFID the badge panel is 128 narrower: 691 - 128 = 563 with a reader, and 691 without
    // one.
    constexpr int semRFID = 128;
    const CasoLayout &c = GetParam();
    // Parameters and readers are written before the form opens, since the geometry is read right
    // after abreEstacao().
    parametro(u"NAO_ALTERA_CLASSIF_PONTO_ANT"_s, c.classificacao);
    parametro(u"INFORMA_GENERO_PRIMEIRO_PONTO"_s, c.genero);
    parametro(u"INFORMAR_VEICULO_PONTO1"_s, c.veiculo);
    leitores(c.rfid);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();

    EXPECT_EQ(f.height(), c.altura);
    // The classification row is shown only when the parameter is exactly 1.
    EXPECT_EQ(f.pnlTipificacaoQualidade->isHidden(), c.classificacao != 1);
    EXPECT_EQ(f.pnlRodape->geometry().bottom() < f.pnlPrincipal->height(), true);
    EXPECT_EQ(f.pnlGeneroCarimbo->isHidden(), !c.linhaGeneroCarimbo);
    EXPECT_EQ(f.pnlGeneroContainer->isHidden(), !c.generoVisivel);
    EXPECT_EQ(f.pnlCarimboContainer->isHidden(), !c.carimboVisivel);
    EXPECT_EQ(f.pnlGenero->width(), c.larguraGenero);
    EXPECT_EQ(f.pnlCarimbo->width(), c.larguraCarimbo);
    // The stamp's x is checked only when it is shown: 0 when it is alone in the row, 386 after the
    // gender panel.
    if (c.carimboVisivel) {
        EXPECT_EQ(f.pnlCarimboContainer->x(), c.xCarimbo);
    }

    const bool rfid = c.rfid == 1;
    EXPECT_EQ(f.pnlIdentificadorRFIDContainer->isHidden(), !rfid);
    EXPECT_EQ(f.ComLedRFID->isHidden(), !rfid);
    EXPECT_EQ(f.btnLeitorRFID->isHidden(), !rfid);
    EXPECT_EQ(f.btnLeitorRFID->isEnabled(), rfid);
    EXPECT_EQ(f.pnlCracha->width(), 691 - semRFID + (rfid ? 0 : semRFID));
    // The badge-point warning is always 16 narrower than the badge panel, whichever width that
    // panel takes.
    EXPECT_EQ(f.pnlAvisoPontoCracha->width(), f.pnlCracha->width() - 16);
}

// When only one of gender and stamp is shown, it widens to fill the row. Gender alone goes from
// 324 to 324 + 367 = 691. Stamp alone goes from 305 to 305 + 386 + 3 = 694, at x 0. Null
// parameters behave like 0.
INSTANTIATE_TEST_SUITE_P(
    TelaTest, LayoutFollowsTheParameters,
    ::testing::Values(
        CasoLayout{"both, RFID", 1, 1, 1, 1, 742, true, true, true, 324, 386, 305},
        CasoLayout{"neither, no classification", 0, 0, 0, 0, 664, false, false, false, 324, 386, 305},
        CasoLayout{"gender only", 0, 1, 0, 1, 664, true, true, false, 324 + 367, 386, 305},
        CasoLayout{"stamp only", 1, 0, 1, 0, 742, true, false, true, 324, 0, 305 + 386 + 3},
        CasoLayout{"nulls", 0, QVariant(), QVariant(), 0, 664, false, false, false, 324, 386, 305}),
    NomeDoCaso());

// F1, F9, F10 and F11 do nothing visible when their row is hidden: not
// even the highlight moves.
TEST_F(TelaTest, KeysOfHiddenPanelsDoNothing)
{
    // All three rows are hidden, so the keys below have no visible panel to act on.
    parametro(u"NAO_ALTERA_CLASSIF_PONTO_ANT"_s, 0);
    parametro(u"INFORMA_GENERO_PRIMEIRO_PONTO"_s, 0);
    parametro(u"INFORMAR_VEICULO_PONTO1"_s, 0);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    for (const int key : {Qt::Key_F1, Qt::Key_F9, Qt::Key_F10, Qt::Key_F11}) {
        SCOPED_TRACE(key);
        tecla(key);
        // The key is still recorded. Qt's F-keys are consecutive, so F9 gives Atalho::F1 + 8.
        EXPECT_EQ(f.operacaoTela.atalhoAcionado, Atalho::F1 + (key - Qt::Key_F1));
        EXPECT_NE(estilo::corFundo(f.pnlAtalhoTipificacao), estilo::CorDestaque);
        EXPECT_NE(estilo::corFundo(f.pnlAtalhoQualidade), estilo::CorDestaque);
        // After any of these keys the lot panel loses its initial highlight and shows silver.
        EXPECT_EQ(estilo::corFundo(f.pnlAtalhoLote), estilo::CorSilver);
    }
}

struct CasoImpressora {
    const char *caso;
    QString metodo;
    int ponto;
    bool visivel;
};
using PrinterButtonOnlyForLabelMethodAtThisPoint = StationCases<CasoImpressora>;

// The printer button shows only for method "E" at point 1. The top label reads Crachá for "C" and
// Etiqueta for anything else, the null method included. The badge panel is enabled only at point
// 1, and the warning shows only at point 2.
TEST_P(PrinterButtonOnlyForLabelMethodAtThisPoint, Case)
{
    const CasoImpressora &c = GetParam();
    parametro(u"METODO_IDENTIFICA_ANIMAL_ABATE"_s, c.metodo);
    parametro(u"PONTO_LEITURA_CRACHA_RASTREAB"_s, c.ponto);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    EXPECT_EQ(!f.B_Impressora->isHidden(), c.visivel);
    EXPECT_EQ(f.lblTopoCracha->text(), c.metodo == u"C"_s ? u"Crachá"_s : u"Etiqueta"_s);
    EXPECT_EQ(f.pnlCracha->isEnabled(), c.ponto == 1);
    EXPECT_EQ(f.pnlAvisoPontoCracha->isHidden(), c.ponto != 2);
}

INSTANTIATE_TEST_SUITE_P(TelaTest, PrinterButtonOnlyForLabelMethodAtThisPoint,
                         ::testing::Values(CasoImpressora{"label here", u"E"_s, 1, true},
                                           CasoImpressora{"label at the second point", u"E"_s, 2, false},
                                           CasoImpressora{"badge", u"C"_s, 1, false},
                                           CasoImpressora{"no method", QString(), 1, false}),
                         NomeDoCaso());

struct CasoGrade {
    const char *caso;
    int exibe;
};
using SequenceGridWidensTheFormOnlyWhenShown = StationCases<CasoGrade>;

TEST_P(SequenceGridWidensTheFormOnlyWhenShown, Case)
{
    const int exibe = GetParam().exibe;
    parametro(u"EXIBIR_QUADRO_PONTO1"_s, exibe);
    lote(501, 1, 10, 0);
    registros(501, 1, 2);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    // A shown grid widens the form from 753 to 753 + 441 = 1194.
    EXPECT_EQ(f.width(), exibe ? 753 + 441 : 753);
    EXPECT_EQ(f.pnlSequenciaGerada->isHidden(), exibe != 1);
    EXPECT_EQ(f.Q_SequenciaGerada->isOpen(), exibe == 1) << "a hidden grid is never queried";
}

INSTANTIATE_TEST_SUITE_P(TelaTest, SequenceGridWidensTheFormOnlyWhenShown,
                         ::testing::Values(CasoGrade{"shown", 1}, CasoGrade{"hidden", 0}), NomeDoCaso());

// Every column of the grid shows within the panel at the form's width: no
// horizontal scroll bar hides the last one.
TEST_F(TelaTest, SequenceGridColumnsFitThePanel)
{
    lote(501, 1, 10, 0);
    registros(501, 1, 3);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    QTableView *grid = f.cxGrid1DBSequenciasGeradas;
    QHeaderView *cabecalho = grid->horizontalHeader();
    // ASSERT rather than EXPECT, so the section indices below are never used on a header with
    // fewer than six sections.
    ASSERT_EQ(cabecalho->count(), 6);
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    // The last section's right edge must lie within the viewport's width.
    EXPECT_LE(cabecalho->sectionPosition(5) + cabecalho->sectionSize(5), grid->viewport()->width());
    // Each section wider than 20 means no column was squeezed to nothing to make the grid fit.
    for (int c = 0; c < 6; ++c)
        EXPECT_GT(cabecalho->sectionSize(c), 20) << c;
}

// The RFID field's "?" is as large as the other fields'; a whole tag fits
// its narrow field.
TEST_F(TelaTest, RfidFieldFontFitsItsText)
{
    leitores(1);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    QLineEdit *rfid = f.edtIdentificadorRFID;
    // An empty RFID field shows "?".
    EXPECT_EQ(rfid->text(), u"?"_s);
    EXPECT_EQ(rfid->font().pixelSize(), f.edtBrinco->font().pixelSize());
    rfid->setText(u"982000123456789"_s);
    // A 15-character tag makes the font shrink below the other fields' size, until the text's
    // width fits the field's contents rectangle.
    EXPECT_LT(rfid->font().pixelSize(), f.edtBrinco->font().pixelSize());
    EXPECT_LE(QFontMetrics(rfid->font()).horizontalAdvance(rfid->text()), rfid->contentsRect().width());
}

// The visible tool-bar controls lie left to right in the order of their
// tags; hidden ones leave no gap.
struct CasoBarra {
    const char *caso;
    int rfid;
    QString metodo;
};
using ToolbarOrderedByTag = StationCases<CasoBarra>;

TEST_P(ToolbarOrderedByTag, Case)
{
    const CasoBarra &c = GetParam();
    leitores(c.rfid);
    parametro(u"METODO_IDENTIFICA_ANIMAL_ABATE"_s, c.metodo);
    TF_PontoControleRastreabilidade1 &f = abreEstacao();
    QList<QWidget *> visiveis;
    // The controls are listed in their expected tag order; B_Sair is looked up by object name.
    for (QWidget *w : {static_cast<QWidget *>(f.findChild<QToolButton *>(u"B_Sair"_s)),
                       static_cast<QWidget *>(f.btnLeitorRFID), static_cast<QWidget *>(f.SpeedButton1),
                       static_cast<QWidget *>(f.SpeedButton2), static_cast<QWidget *>(f.B_UltimaEtiqueta),
                       static_cast<QWidget *>(f.B_Impressora), static_cast<QWidget *>(f.B_CarregarGRF),
                       static_cast<QWidget *>(f.ComLed1), static_cast<QWidget *>(f.ComLedRFID)}) {
        ASSERT_NE(w, nullptr);
        if (!w->isHidden())
            visiveis << w;
    }
    // The RFID-and-label row expects all nine controls. The badge-only row loses btnLeitorRFID,
    // ComLedRFID and B_Impressora, leaving six.
    EXPECT_EQ(visiveis.size(), c.rfid ? 9 : 6);
    for (int i = 1; i < visiveis.size(); ++i) {
        // Tags must rise strictly. QRect::right() is x + width - 1, so neighbours that touch pass,
        // while any overlap fails.
        EXPECT_LT(visiveis[i - 1]->property("tag").toInt(), visiveis[i]->property("tag").toInt());
        EXPECT_LE(visiveis[i - 1]->geometry().right(), visiveis[i]->x())
            << visiveis[i - 1]->objectName().toStdString() << " before "
            << visiveis[i]->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(TelaTest, ToolbarOrderedByTag,
                         ::testing::Values(CasoBarra{"RFID and label", 1, u"E"_s},
                                           CasoBarra{"badge only", 0, u"C"_s}),
                         NomeDoCaso());

} // namespace
} // namespace pcr1::test
