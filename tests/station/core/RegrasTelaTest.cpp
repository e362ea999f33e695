// The screen's decisions, without a window: the Confirm rule, the
// highlighter, the anomaly colours and what the keys mean in a field.

#include "station/core/RegrasTela.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace pcr1::test
{
namespace
{

using namespace Qt::Literals::StringLiterals;

// The test's name for CTest: the case's description with its blanks and
// punctuation as underscores.
template <class Caso> std::string nomeDoCaso(const ::testing::TestParamInfo<Caso> &info)
{
    // The case text becomes the parameterised test's name. gtest accepts only letters, digits and
    // underscores in names, so every other character is replaced.
    std::string nome = info.param.caso;
    std::replace_if(
        nome.begin(), nome.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return nome;
}

// The states whose shortcut panels the highlighter marks.
std::vector<qint32> destacados(const TOperacao &o, const TParametros &p, const TRegistroAbate &r, qint32 rfid)
{
    std::vector<qint32> out;
    // Adds the panel for the last shortcut pressed, when atalhoDestacado gives one for the current
    // Confirm state.
    if (const auto atual = regras::atalhoDestacado(o.atalhoAcionado, regras::confirmaHabilitado(o, p, r)))
        out.push_back(*atual);
    // Once the animal is ready to confirm, every panel in AtalhosProntos is marked as well.
    if (regras::prontoParaConfirmar(o, p, r, rfid))
        out.insert(out.end(), regras::AtalhosProntos.begin(), regras::AtalhosProntos.end());
    // Sorting and removing duplicates turn the list into a set. A current panel that is also in
    // the ready list then appears once, and the comparison does not depend on insertion order.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The marks expected for a ready animal. The list must be in ascending order because destacados
// sorts its result.
const std::vector<qint32> Pronto{Atalho::F1, Atalho::F5,  Atalho::F6, Atalho::F7,
                                 Atalho::F9, Atalho::F11, Atalho::F12};

// Each default describes a ready animal: a lot chosen, ear tag and badge read, 3 of 10 heads
// slaughtered, method C, the badge at point 1 and an RFID reader. A case overrides only what it
// tests.
struct CasoConfirma {
    const char *caso;
    qint32 atalho;
    bool lote = true;
    bool brinco = true;
    QVariant abatidos = 3;
    QVariant cabecas = 10;
    bool cracha = true;
    bool erroRFID = false;
    QString metodo = u"C"_s;
    int pontoCracha = 1;
    int rfid = 1;
    bool confirma = true;
    std::vector<qint32> destaque = Pronto;
};

class ConfirmaEDestaque : public ::testing::TestWithParam<CasoConfirma>
{
};

// Confirm is enabled exactly when every condition holds; the highlighter
// marks the current state's panel, the confirm panel while Confirm is
// enabled, and every attribute's panel once the animal is ready.
TEST_P(ConfirmaEDestaque, SegueARegra)
{
    const CasoConfirma &c = GetParam();
    TParametros p;
    p.metodoIdentificaAnimalAbate = c.metodo;
    p.pontoLeituraCracha = c.pontoCracha;
    TRegistroAbate r;
    r.quantidadeCbLote = c.cabecas;
    r.quantidadeCbAbatidaLote = c.abatidos;
    // TOperacao is built in field order: the shortcut pressed, lot chosen, a third field left at
    // 0, ear tag read, badge read, RFID error.
    const TOperacao o{c.atalho, c.lote, 0, c.brinco, c.cracha, c.erroRFID};

    EXPECT_EQ(regras::confirmaHabilitado(o, p, r), c.confirma);
    // Only the highlighter gets the RFID reader setting; the Confirm rule does not take it.
    EXPECT_EQ(destacados(o, p, r, c.rfid), c.destaque);
}

// Read each case against the defaults. "lot full" (10 of 10) turns Confirm off and marks only F3.
// "start" marks F3 and "next animal" marks F2, though the key pressed is neither. F8 marks the
// confirm panel F12 while Confirm is enabled ("label method") and nothing when it is not. "badge
// at the second point" is confirmable and ready without a badge. "RFID error, no reader" is ready
// but not confirmable.
INSTANTIATE_TEST_SUITE_P(Tela, ConfirmaEDestaque,
                         ::testing::Values(CasoConfirma{.caso = "all read", .atalho = Atalho::F5},
                                           CasoConfirma{.caso = "after Enter, ready",
                                                        .atalho = Atalho::Enter},
                                           CasoConfirma{.caso = "no lot",
                                                        .atalho = Atalho::F2,
                                                        .lote = false,
                                                        .confirma = false,
                                                        .destaque = {Atalho::F2}},
                                           CasoConfirma{.caso = "ear tag not read",
                                                        .atalho = Atalho::F2,
                                                        .brinco = false,
                                                        .confirma = false,
                                                        .destaque = {Atalho::F2}},
                                           CasoConfirma{.caso = "lot full",
                                                        .atalho = Atalho::F3,
                                                        .abatidos = 10,
                                                        .confirma = false,
                                                        .destaque = {Atalho::F3}},
                                           CasoConfirma{.caso = "heads unknown",
                                                        .atalho = Atalho::F5,
                                                        .abatidos = 0,
                                                        .cabecas = QVariant(),
                                                        .confirma = false,
                                                        .destaque = {Atalho::F5}},
                                           CasoConfirma{.caso = "slaughtered unknown",
                                                        .atalho = Atalho::F5,
                                                        .abatidos = QVariant(),
                                                        .confirma = false,
                                                        .destaque = {Atalho::F5}},
                                           CasoConfirma{.caso = "badge missing",
                                                        .atalho = Atalho::F4,
                                                        .cracha = false,
                                                        .confirma = false,
                                                        .destaque = {Atalho::F4}},
                                           // With a label printed here the badge is not required to confirm,
                                           // but the ready test still asks for it.
                                           CasoConfirma{.caso = "label method",
                                                        .atalho = Atalho::F8,
                                                        .cracha = false,
                                                        .metodo = u"E"_s,
                                                        .destaque = {Atalho::F12}},
                                           CasoConfirma{.caso = "badge at the second point",
                                                        .atalho = Atalho::F6,
                                                        .cracha = false,
                                                        .pontoCracha = 2},
                                           CasoConfirma{.caso = "RFID refused",
                                                        .atalho = Atalho::F7,
                                                        .erroRFID = true,
                                                        .confirma = false,
                                                        .destaque = {Atalho::F7}},
                                           // Without the RFID reader an RFID error blocks Confirm but not the
                                           // ready test.
                                           CasoConfirma{.caso = "RFID error, no reader",
                                                        .atalho = Atalho::F6,
                                                        .erroRFID = true,
                                                        .rfid = 0,
                                                        .confirma = false},
                                           CasoConfirma{.caso = "start",
                                                        .atalho = Atalho::Inicio,
                                                        .lote = false,
                                                        .brinco = false,
                                                        .abatidos = 0,
                                                        .cracha = false,
                                                        .confirma = false,
                                                        .destaque = {Atalho::F3}},
                                           CasoConfirma{.caso = "next animal",
                                                        .atalho = Atalho::ProximoAnimal,
                                                        .brinco = false,
                                                        .cracha = false,
                                                        .confirma = false,
                                                        .destaque = {Atalho::F2}},
                                           CasoConfirma{.caso = "confirm key",
                                                        .atalho = Atalho::F12,
                                                        .brinco = false,
                                                        .cracha = false,
                                                        .confirma = false,
                                                        .destaque = {Atalho::F12}},
                                           CasoConfirma{.caso = "typification",
                                                        .atalho = Atalho::F1,
                                                        .brinco = false,
                                                        .cracha = false,
                                                        .confirma = false,
                                                        .destaque = {Atalho::F1}},
                                           CasoConfirma{.caso = "stamp",
                                                        .atalho = Atalho::F10,
                                                        .brinco = false,
                                                        .cracha = false,
                                                        .confirma = false,
                                                        .destaque = {Atalho::F10}},
                                           CasoConfirma{.caso = "manual disqualification, nothing read",
                                                        .atalho = Atalho::F8,
                                                        .brinco = false,
                                                        .cracha = false,
                                                        .confirma = false,
                                                        .destaque = {}}),
                         nomeDoCaso<CasoConfirma>);

TEST(Tela, LoteSemCabecasSoComLoteEscolhido)
{
    TRegistroAbate r;
    TOperacao o;
    // loteSemCabecas needs a chosen lot: without one, a null head count is not reported.
    EXPECT_FALSE(regras::loteSemCabecas(o, r)) << "no lot";
    o.selecionouLoteAbate = true;
    EXPECT_TRUE(regras::loteSemCabecas(o, r));
    // With a chosen lot, the same null head count keeps Confirm off.
    EXPECT_FALSE(regras::confirmaHabilitado({Atalho::F5, true, 0, true, true, false}, {}, r))
        << "as the Confirm rule";
    r.quantidadeCbLote = 10;
    EXPECT_FALSE(regras::loteSemCabecas(o, r));
}

TEST(Tela, LoteEncerradoPrecisaDasDuasContagens)
{
    const struct {
        QVariant abatidos;
        QVariant cabecas;
        bool encerrado;
        bool vaga;
    } casos[] = {
        {9, 10, false, true},
        {10, 10, true, false},
        {11, 10, true, false},
        {QVariant(), 10, false, false},
        {0, QVariant(), false, false},
        {QVariant(), QVariant(), false, false},
        // Counts arrive as texts from some columns.
        {u"10"_s, 10, true, false},
    };
    // A lot is closed when the slaughtered count is at least the head count, and it has room when
    // the count is below it. A null in either count gives neither result, and a count given as
    // text is read as a number ("10" of 10 is closed).
    for (const auto &c : casos) {
        SCOPED_TRACE(c.abatidos.toString().toStdString() + " of " + c.cabecas.toString().toStdString());
        TRegistroAbate r;
        r.quantidadeCbAbatidaLote = c.abatidos;
        r.quantidadeCbLote = c.cabecas;
        EXPECT_EQ(regras::loteEncerrado(r), c.encerrado);
        EXPECT_EQ(regras::loteComVaga(r), c.vaga);
    }
}

struct CasoAnomalia {
    const char *caso;
    // Pointers to members let one test body reach each anomaly item and the red field expected for
    // it.
    TAnomaliaItem TAnomalia::*item;
    bool regras::CamposAnomalia::*campo;
};

class CamposVermelhos : public ::testing::TestWithParam<CasoAnomalia>
{
};

// Only both flags together make a counting anomaly and a red field.
TEST_P(CamposVermelhos, SoComAsDuasMarcas)
{
    const CasoAnomalia &c = GetParam();
    // Bit 0 sets validar and bit 1 sets desclassificado; only 0b11 has both.
    for (const int flags : {0b00, 0b01, 0b10, 0b11}) {
        SCOPED_TRACE(flags);
        TAnomalia a;
        (a.*c.item).validar = flags & 1;
        (a.*c.item).desclassificado = flags & 2;
        regras::CamposAnomalia esperado;
        // Only the field under test is set. Comparing the whole struct also checks that no other
        // field turns red.
        esperado.*c.campo = flags == 0b11;
        EXPECT_EQ(regras::camposComAnomalia(a), esperado);
    }
}

// Sex at reception shares the sex field with sex, and chronology shares the age field with age.
INSTANTIATE_TEST_SUITE_P(
    Tela, CamposVermelhos,
    ::testing::Values(CasoAnomalia{"ear tag", &TAnomalia::DIA, &regras::CamposAnomalia::brinco},
                      CasoAnomalia{"sex", &TAnomalia::sexo, &regras::CamposAnomalia::sexo},
                      CasoAnomalia{"sex at reception", &TAnomalia::sexoRecebimento,
                                   &regras::CamposAnomalia::sexo},
                      CasoAnomalia{"age", &TAnomalia::idade, &regras::CamposAnomalia::idade},
                      CasoAnomalia{"chronology", &TAnomalia::cronologia, &regras::CamposAnomalia::idade},
                      CasoAnomalia{"breed", &TAnomalia::raca, &regras::CamposAnomalia::raca}),
    nomeDoCaso<CasoAnomalia>);

TEST(Tela, DesclassificacaoManualSozinha)
{
    TAnomalia a;
    a.desclassificadoCanaleta = true;
    // Manual disqualification alone marks only the disqualification field; no validar flag is
    // involved.
    EXPECT_EQ(regras::camposComAnomalia(a), regras::CamposAnomalia{.desclassificacao = true});
}

TEST(Tela, TeclasDeAtalhoEDeCampo)
{
    // Only F1 to F12 map to shortcuts, so F13 and Return give none.
    EXPECT_EQ(regras::atalhoDaTecla(Qt::Key_F1), Atalho::F1);
    EXPECT_EQ(regras::atalhoDaTecla(Qt::Key_F12), Atalho::F12);
    EXPECT_EQ(regras::atalhoDaTecla(Qt::Key_F13), std::nullopt);
    EXPECT_EQ(regras::atalhoDaTecla(Qt::Key_Return), std::nullopt);
    // teclaFinalDeCampo treats both Return and the keypad Enter as Enter and passes shortcut keys
    // through; a letter ends nothing.
    EXPECT_EQ(regras::teclaFinalDeCampo(Qt::Key_Return), Atalho::Enter);
    EXPECT_EQ(regras::teclaFinalDeCampo(Qt::Key_Enter), Atalho::Enter);
    EXPECT_EQ(regras::teclaFinalDeCampo(Qt::Key_F7), Atalho::F7);
    EXPECT_EQ(regras::teclaFinalDeCampo(Qt::Key_A), std::nullopt);
}

// Enter and the field's own key leave the ear tag and the badge where they
// are; other fields move on with every final key.
TEST(Tela, CampoFicaComEnterESuaTecla)
{
    const struct {
        qint32 campo;
        qint32 tecla;
        bool fica;
    } casos[] = {
        {Atalho::F2, Atalho::Enter, true}, {Atalho::F2, Atalho::F2, true},
        {Atalho::F2, Atalho::F3, false},   {Atalho::F2, Atalho::F4, false},
        {Atalho::F4, Atalho::Enter, true}, {Atalho::F4, Atalho::F4, true},
        {Atalho::F4, Atalho::F2, false},   {Atalho::F5, Atalho::Enter, false},
        {Atalho::F5, Atalho::F5, false},   {Atalho::Nenhum, Atalho::Enter, false},
    };
    // The ear tag (F2) and the badge (F4) stay on Enter or on their own key and move on with any
    // other shortcut. F5 moves on even with its own key, and Nenhum never stays.
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.campo) + " " + std::to_string(c.tecla));
        EXPECT_EQ(regras::campoFicaComTecla(c.campo, c.tecla), c.fica);
    }
}

TEST(Tela, EntradaManualVerificadaAteSerAceita)
{
    TOperacao o;
    // Manual entry of the ear tag and the badge is checked only until that field has been read; F5
    // is never checked.
    EXPECT_TRUE(regras::verificaEntradaManual(Atalho::F2, o));
    EXPECT_TRUE(regras::verificaEntradaManual(Atalho::F4, o));
    EXPECT_FALSE(regras::verificaEntradaManual(Atalho::F5, o));
    o.leuBrinco = true;
    // Reading the ear tag stops the check for F2 only; the badge is still checked until leuCracha
    // is set.
    EXPECT_FALSE(regras::verificaEntradaManual(Atalho::F2, o));
    EXPECT_TRUE(regras::verificaEntradaManual(Atalho::F4, o));
    o.leuCracha = true;
    EXPECT_FALSE(regras::verificaEntradaManual(Atalho::F4, o));
}

} // namespace
} // namespace pcr1::test
